/*
 * Table-driven checks of the display_items helpers as pure functions, with no page or instrument
 * involved. The helpers pick the item list a display shows, map list entries to item codes and
 * back, say which items offer a decimal point, choose the entry kept after a list rebuild, and
 * give register addresses. Each *_data slot fills rows that its paired slot fetches and compares
 * against one helper call.
 */
#include <QtTest>

#include "pages/display_system/display_items.h"

using namespace display_items;

// Registering both enums as metatypes is what lets them serve as QTest columns and QFETCH targets.
Q_DECLARE_METATYPE(display_items::ListKind)
Q_DECLARE_METATYPE(display_items::Rebuild)

class DisplayItemsTest : public QObject {
    Q_OBJECT

private slots:
    // The list a display shows for the model answer and its channel (-1: none chosen).
    void listKinds_data() {
        QTest::addColumn<int>("channelCount");
        QTest::addColumn<int>("modelFlag");
        QTest::addColumn<int>("channel");
        QTest::addColumn<ListKind>("kind");
        QTest::newRow("one path") << 1 << 0 << 0 << ListKind::Full;
        QTest::newRow("two paths, CH2") << 2 << 0 << 1 << ListKind::Full;
        // With three channels and a zero model flag the lists split: channel 2 (CH3) gets the CH3
        // list, while every other channel, including -1 for none, gets the short list.
        QTest::newRow("two pipes, CH3") << 3 << 0 << 2 << ListKind::Ch3;
        QTest::newRow("two pipes, CH1") << 3 << 0 << 0 << ListKind::Short;
        QTest::newRow("two pipes, no channel") << 3 << 0 << -1 << ListKind::Short;
        // A model flag of 1 gives the short list even on the one-path row, where a zero flag gives
        // the full list.
        QTest::newRow("smaller model") << 1 << 1 << 0 << ListKind::Short;
        // Counts of -1 and 0 both mean no usable model answer, and both fall back to the full list
        // even on channel 2.
        QTest::newRow("no answer") << -1 << -1 << 2 << ListKind::Full;
        QTest::newRow("before any answer") << 0 << 0 << 2 << ListKind::Full;
    }
    void listKinds() {
        QFETCH(int, channelCount);
        QFETCH(int, modelFlag);
        QFETCH(int, channel);
        QFETCH(ListKind, kind);
        QCOMPARE(KindOf(channelCount, modelFlag, channel), kind);
    }

    // Entry and code both ways, the CH3 list shifted by one; what a list lacks is -1.
    void entriesAndCodes_data() {
        QTest::addColumn<ListKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("codes");    // codes of entries 0 .. count (one past the end)
        QTest::addColumn<QList<int>>("missing");  // codes the list does not hold
        // On the full list, entry n carries code n for all 16 entries, so code 16 and code -1 have
        // no entry.
        QTest::newRow("full") << ListKind::Full << 16
                              << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -1}
                              << QList<int>{-1, 16};
        QTest::newRow("short") << ListKind::Short << 7 << QList<int>{0, 1, 2, 3, 4, 5, 6, -1} << QList<int>{7, 15, 16};
        // The CH3 list starts at code 1, so entry n carries code n+1 and code 0 is absent; for
        // example, entry 5 is code 6.
        QTest::newRow("CH3") << ListKind::Ch3 << 6 << QList<int>{1, 2, 3, 4, 5, 6, -1} << QList<int>{0, 7, 15};
    }
    void entriesAndCodes() {
        QFETCH(ListKind, kind);
        QFETCH(int, count);
        QFETCH(QList<int>, codes);
        QFETCH(QList<int>, missing);
        QCOMPARE(EntryCount(kind), count);
        // Entry -1, the empty choice, has code -1 on every list.
        QCOMPARE(CodeOfEntry(kind, -1), -1);
        // The loop runs one past the end, so the last element of codes (-1) checks that an
        // out-of-range entry has no code; the reverse mapping is checked only for real entries.
        for (int entry = 0; entry <= count; ++entry) {
            QCOMPARE(CodeOfEntry(kind, entry), codes[entry]);
            if (entry < count) QCOMPARE(EntryOfCode(kind, codes[entry]), entry);
        }
        for (int code : missing) QCOMPARE(EntryOfCode(kind, code), -1);
    }

    void decimalPointByItem() {
        // The loop covers -1 and 16 as well, so neither no choice nor the out-of-list code 16 may
        // offer a decimal point.
        const QList<int> offered{1, 2, 3, 5, 7, 9, 11, 12};
        for (int code = -1; code <= 16; ++code) QCOMPARE(DecimalPointOffered(code), offered.contains(code));
    }

    // The entry chosen after a rebuild: the same item where the new list holds it, else the
    // fallback of the reason.
    void rebuildFallbacks_data() {
        QTest::addColumn<ListKind>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<Rebuild>("why");
        QTest::addColumn<int>("entry");
        // Code 4 sits at entry 3 on the CH3 list (code minus one), so the item is kept whatever
        // the reason for the rebuild.
        QTest::newRow("held on CH3") << ListKind::Ch3 << 4 << Rebuild::ChannelChange << 3;
        QTest::newRow("held on full") << ListKind::Full << 12 << Rebuild::Activation << 12;
        // Velocity, code 0, is absent from the CH3 list: a channel change falls back to entry 0,
        // but an activation leaves no choice.
        QTest::newRow("velocity to CH3, channel") << ListKind::Ch3 << 0 << Rebuild::ChannelChange << 0;
        QTest::newRow("velocity to CH3, activation") << ListKind::Ch3 << 0 << Rebuild::Activation << -1;
        // Heat codes 8 and 15 are absent from the short and CH3 lists: a channel change falls back
        // to entry 0, an activation to entry 1.
        QTest::newRow("heat to short, channel") << ListKind::Short << 8 << Rebuild::ChannelChange << 0;
        QTest::newRow("heat to short, activation") << ListKind::Short << 8 << Rebuild::Activation << 1;
        QTest::newRow("heat to CH3, activation") << ListKind::Ch3 << 15 << Rebuild::Activation << 1;
        QTest::newRow("none stays none") << ListKind::Ch3 << -1 << Rebuild::ChannelChange << -1;
    }
    void rebuildFallbacks() {
        QFETCH(ListKind, kind);
        QFETCH(int, code);
        QFETCH(Rebuild, why);
        QFETCH(int, entry);
        QCOMPARE(RebuildChoice(kind, code, why), entry);
    }

    void registers() {
        // Display 1's item register is 4 above 0x00C0, matching the 0x00C0 + 4 * display addresses
        // the page test reads back.
        QCOMPARE(ItemAddress(1), 0x00C4);
        QCOMPARE(PointAddress(0), 0x00C2);
        QCOMPARE(PointAddress(1), 0x00C6);
        QCOMPARE(ChannelAddress(1), 0x04B2);
    }
};

// The helpers need no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(DisplayItemsTest)
#include "tst_display_items.moc"
