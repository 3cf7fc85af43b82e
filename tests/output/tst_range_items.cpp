/*
 * Tests the range page's item table and its rules, which work without any widgets, so a GUI-less
 * main is enough. The rules cover which item has a register on which channel, how a saved channel
 * number is mapped to a channel index, when the thermal items are offered, and whether tick-all
 * covers every item. Channels are indexes 0 to 2 for CH1 to CH3.
 */
#include <QtTest>

#include "pages/output/range_items.h"

using namespace range_items;

class RangeItemsTest : public QObject {
    Q_OBJECT

private slots:
    // Which items have a register on which channel.
    void itemsOnChannels_data() {
        // The item's enum value, converted back with Item() before OnChannel is called.
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<bool>>("onChannel");  // CH1, CH2, CH3
        QTest::newRow("full scale") << int(FULL_SCALE1) << QList<bool>{true, true, true};
        QTest::newRow("thermal") << int(CALORIE_FULL_SCALE2) << QList<bool>{true, false, false};
        QTest::newRow("damping") << int(DAMPING) << QList<bool>{true, true, false};
        QTest::newRow("span") << int(SPAN) << QList<bool>{true, true, false};
    }
    void itemsOnChannels() {
        QFETCH(int, item);
        QFETCH(QList<bool>, onChannel);
        for (int channel = 0; channel < 3; ++channel) QCOMPARE(OnChannel(Item(item), channel), onChannel[channel]);
    }

    void savedChannelOutsideTheRangeIsCh1_data() {
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("channel");
        // 2 is kept as CH3, while -1 and 3, outside 0 to 2, both fall back to 0 (CH1).
        QTest::newRow("CH3") << 2 << 2;
        QTest::newRow("negative") << -1 << 0;
        QTest::newRow("past CH3") << 3 << 0;
    }
    void savedChannelOutsideTheRangeIsCh1() {
        QFETCH(int, saved);
        QFETCH(int, channel);
        QCOMPARE(ChannelOf(saved), channel);
    }

    void thermalAvailability_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("available");
        QTest::newRow("full model") << 0 << 0 << true;
        QTest::newRow("two pipes") << 2 << 0 << false;
        QTest::newRow("smaller model") << 0 << 1 << false;
        // When the instrument gave no answer (both -1), the thermal items stay available rather
        // than being hidden.
        QTest::newRow("no answer") << -1 << -1 << true;
    }
    void thermalAvailability() {
        QFETCH(int, variant);
        QFETCH(int, model);
        QFETCH(bool, available);
        QCOMPARE(ThermalAvailable(variant, qint16(model)), available);
    }

    // Every item ticked once by tick-all, and the table's addresses where the block has them.
    void tableAndTickAllOrder() {
        QSet<int> ticked;
        // Only coverage is checked: if the set has kItemCount members, every item appears, but an
        // item listed twice would not be noticed.
        for (Item item : TickAllOrder()) ticked.insert(item);
        QCOMPARE(ticked.size(), int(kItemCount));
        QCOMPARE(Items()[RATE_LIMIT].address, 36);
        QCOMPARE(Items()[OUTPUT_LIMIT_High].address, 32);
        QCOMPARE(Items()[CALORIE_FULL_SCALE2].address, 0x03F8);
        // CALORIE_FULL_SCALE1 is not banked, unlike items whose address moves with the channel.
        QVERIFY(!Items()[CALORIE_FULL_SCALE1].banked);
    }
};

QTEST_GUILESS_MAIN(RangeItemsTest)
#include "tst_range_items.moc"
