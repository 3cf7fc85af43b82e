/*
 * Data-driven QtTest checks for the totalizer_items helpers and one instrument_facts conversion.
 * Each `_data` slot builds a table of named rows, and the test slot with the same name reads them
 * back with QFETCH. Together the tests cover which value control a tick enables, how the TOTAL
 * MODE choice and the model decide the flow and heat items, unit-code and channel mapping, and the
 * item table's write and tick-all order.
 */
#include <QtTest>

#include "core/instrument_facts.h"
#include "pages/output/totalizer_items.h"

using namespace totalizer_items;

// QtTest runs every private slot as a test function, and a slot ending in `_data` feeds its rows
// to the slot without that suffix.
class TotalizerItemsTest : public QObject {
    Q_OBJECT

private slots:
    // Which value controls a tick enables, by the box's own enabled state; nullopt leaves it.
    void tickDecidesTheValueControl_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("boxEnabled");
        // The optional result is flattened to an int so the table can hold the "left as it was"
        // case.
        QTest::addColumn<int>("enabled");  // 1, 0, or -1 for left as it was
        QTest::addColumn<bool>("checksText");
        // A disabled box does not force the control off: TOTAL_MODE still expects 1 here, while
        // TOTAL_UNIT expects 0.
        QTest::newRow("mode, disabled box") << int(TOTAL_MODE) << true << false << 1 << false;
        QTest::newRow("unit, disabled box") << int(TOTAL_UNIT) << true << false << 0 << false;
        QTest::newRow("rate") << int(TOTAL_RATE) << true << true << 1 << false;
        QTest::newRow("rate, disabled box") << int(TOTAL_RATE) << true << false << 0 << false;
        // Only the preset rows expect nullopt (-1), and with it they expect a text check on tick.
        QTest::newRow("preset, disabled box") << int(TOTAL_PRESET) << true << false << -1 << true;
        QTest::newRow("preset unticked") << int(TOTAL_PRESET) << false << true << 0 << false;
        QTest::newRow("pulse width") << int(PULSE_WIDTH) << true << true << 1 << false;
        QTest::newRow("burnout, disabled box") << int(TOTAL_BURNOUT) << true << false << 1 << false;
        QTest::newRow("burnout timer") << int(BURNOUT_TIMER) << true << true << 1 << true;
        QTest::newRow("heat rate, disabled box") << int(H_TOTAL_RATE) << true << false << 0 << false;
        QTest::newRow("heat preset, disabled box") << int(H_TOTAL_PRESET) << true << false << -1 << true;
        QTest::newRow("heat preset unticked") << int(H_TOTAL_PRESET) << false << false << 0 << false;
    }
    void tickDecidesTheValueControl() {
        QFETCH(int, item);
        QFETCH(bool, ticked);
        QFETCH(bool, boxEnabled);
        QFETCH(int, enabled);
        QFETCH(bool, checksText);
        // Rows store items as ints, so each one is cast back to Item before its rule is looked up.
        const std::optional<bool> result = ValueEnabled(RuleOf(Item(item)), ticked, boxEnabled);
        // For example, true gives 1 and nullopt gives -1, which matches the "preset, disabled box"
        // row.
        QCOMPARE(result.has_value() ? int(*result) : -1, enabled);
        // The text check runs only for ticked rows, so the checksText column of an unticked row is
        // never read.
        if (ticked) QCOMPARE(ChecksTextOnTick(Item(item)), checksText);
    }

    // The TOTAL MODE rule and the activation's heat items, by model and measurement mode.
    void totalModeRule_data() {
        QTest::addColumn<int>("mode");  // -1 no choice, 0 START, 1 STOP, 2 TOTAL RESET
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("flow");
        QTest::addColumn<bool>("heat");
        QTest::addColumn<int>("atActivation");
        // The enum values are stored as ints because the column type is int.
        const int disabled = int(HeatAtActivation::Disabled);
        const int enabled = int(HeatAtActivation::Enabled);
        const int unchanged = int(HeatAtActivation::Unchanged);
        QTest::newRow("STOP, one path") << 1 << 0 << 0 << true << true << enabled;
        QTest::newRow("STOP, two paths") << 1 << 0 << 1 << true << true << enabled;
        // Compared with the row above, only the variant changes (1 to 2), yet the heat items stop
        // applying and activation turns Disabled.
        QTest::newRow("STOP, two pipes") << 1 << 0 << 2 << true << false << disabled;
        QTest::newRow("STOP, smaller model") << 1 << 1 << 0 << true << false << disabled;
        QTest::newRow("STOP, silent after two pipes") << 1 << -1 << 2 << true << false << disabled;
        // With model -1, the heat items do not apply in either row, but activation depends on the
        // variant: 2 gives Disabled and 0 gives Enabled.
        QTest::newRow("STOP, silent") << 1 << -1 << 0 << true << false << enabled;
        QTest::newRow("START") << 0 << 0 << 0 << false << false << unchanged;
        QTest::newRow("TOTAL RESET") << 2 << 0 << 0 << false << false << unchanged;
        QTest::newRow("no choice") << -1 << 0 << 0 << false << false << unchanged;
        // START with model 1 yields Disabled, whereas START with model 0 leaves the heat items
        // Unchanged.
        QTest::newRow("START, smaller model") << 0 << 1 << 0 << false << false << disabled;
    }
    void totalModeRule() {
        QFETCH(int, mode);
        QFETCH(int, model);
        QFETCH(int, variant);
        QFETCH(bool, flow);
        QFETCH(bool, heat);
        QFETCH(int, atActivation);
        QCOMPARE(FlowItemsApply(mode), flow);
        QCOMPARE(HeatItemsApply(mode, qint16(model), variant), heat);
        // HeatOnActivation takes mode last, unlike HeatItemsApply, which takes it first.
        QCOMPARE(int(HeatOnActivation(qint16(model), variant, mode)), atActivation);
    }

    void unitCodeAndChannel_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<int>("taken");
        QTest::newRow("ACRf metric") << 8 << 0 << 0;
        // Code 8 is kept only with unit flag 1; with flag 0 the same code yields 0.
        QTest::newRow("ACRf English") << 8 << 1 << 8;
        QTest::newRow("kBBL metric") << 7 << 0 << 7;
    }
    void unitCodeAndChannel() {
        QFETCH(int, code);
        QFETCH(int, unitFlag);
        QFETCH(int, taken);
        QCOMPARE(instrument_facts::TotalUnitIn(code, qint16(unitFlag)), taken);
        // Channel 2 passes through unchanged, while 3 and -1 both fall back to 0.
        QCOMPARE(ChannelOf(2), 2);
        QCOMPARE(ChannelOf(3), 0);
        QCOMPARE(ChannelOf(-1), 0);
        QVERIFY(OffersMoreChannels(3));
        QVERIFY(!OffersMoreChannels(-1));
    }

    // Table order is the write order; tick-all ticks every item once, the heat items last.
    void tableAndTickAllOrder() {
        QList<int> addresses;
        for (const item_model::Item& item : Items()) addresses << item.address;
        // The last two addresses are hex and belong to the heat items.
        QCOMPARE(addresses, (QList<int>{66, 64, 68, 76, 84, 86, 88, 0x0400, 0x0408}));
        QSet<int> ticked;
        // Duplicates collapse in the set, so its size counts distinct items only.
        for (Item item : TickAllOrder()) ticked.insert(item);
        QCOMPARE(ticked.size(), int(kItemCount));
        // Positions 7 and 8 must hold heat items, so they come last in a nine-item order.
        QVERIFY(IsHeatItem(TickAllOrder()[7]) && IsHeatItem(TickAllOrder()[8]));
        QVERIFY(!Items()[H_TOTAL_RATE].banked);
        QVERIFY(Items()[BURNOUT_TIMER].banked);
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// lives in this .cpp.
QTEST_GUILESS_MAIN(TotalizerItemsTest)
#include "tst_totalizer_items.moc"
