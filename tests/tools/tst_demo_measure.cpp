/*
 * Checks sim::UpdateDemoMeasurement by reading the input registers it fills. There are three
 * channel blocks and three heat blocks at fixed byte addresses, compared after an update with 0
 * and one with 60.
 */
#include <QtTest>

#include "tests/support/sim_demo_measure.h"

class DemoMeasureTest : public QObject {
    Q_OBJECT

private slots:
    // Every channel's flow moves and its totals count up; the heat block has temperatures.
    void valuesMoveAndTotalsCountUp() {
        sim::SimInstrument instrument;
        const int blocks[] = {0, 5000, 9500};
        const int heatBlocks[] = {4288, 9288, 9800};
        sim::UpdateDemoMeasurement(instrument, 0);
        float flows[3];
        double totals[3];
        for (int c = 0; c < 3; ++c) {
            // Offsets 4 and 12 within a channel block hold the flow float and the total double;
            // the second update must change both.
            flows[c] = instrument.inputFloat(blocks[c] + 4);
            totals[c] = instrument.inputDouble(blocks[c] + 12);
            QVERIFY(flows[c] > 50);
        }
        sim::UpdateDemoMeasurement(instrument, 60);
        for (int c = 0; c < 3; ++c) {
            QVERIFY(instrument.inputFloat(blocks[c] + 4) != flows[c]);
            QVERIFY(instrument.inputDouble(blocks[c] + 12) > totals[c]);
            QVERIFY(instrument.inputInt32(blocks[c] + 28) > 0);
            // Within each heat block, the double at offset 32 must exceed the one at offset 40.
            QVERIFY(instrument.inputDouble(heatBlocks[c] + 32) > instrument.inputDouble(heatBlocks[c] + 40));
        }
    }
};

QTEST_MAIN(DemoMeasureTest)
#include "tst_demo_measure.moc"
