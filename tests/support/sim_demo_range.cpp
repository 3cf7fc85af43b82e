#include "tests/support/sim_demo_range.h"

namespace sim {
namespace {

// The items every bank holds, from the bank's base; CH3 has no register at offset 0.
void LoadRangeBank(SimInstrument& instrument, int bank, quint16 kind, double fullScale) {
    instrument.setHolding(bank + 2, kind);                    // range kind: 0 velocity, 1 flow rate
    instrument.setHolding(bank + 4, 8);                       // flow-rate unit: m3/h
    instrument.setHolding(bank + 6, 0);                       // range type: single
    instrument.setHoldingDouble(bank + 8, fullScale);         // full scale 1
    instrument.setHoldingDouble(bank + 16, fullScale * 2);    // full scale 2
    instrument.setHolding(bank + 24, 100);                    // hysteresis 1.00 %
    instrument.setHolding(bank + 26, 1);                      // burnout: hold
    instrument.setHolding(bank + 28, 10);                     // burnout timer, s
    instrument.setHolding(bank + 30, quint16(-20));           // output limit low, %
    instrument.setHolding(bank + 32, 120);                    // output limit high, %
    instrument.setHolding(bank + 34, 5);                      // rate-limit timer, s
    instrument.setHoldingDouble(bank + 36, fullScale / 100);  // rate limit
}

// The output-control items of CH1 and CH2.
void LoadOutputControl(SimInstrument& instrument, int bank) {
    instrument.setHolding(bank + 0, 5);            // damping 0.5 s
    instrument.setHoldingDouble(bank + 44, 0.75);  // low-flow cut-off
    instrument.setHoldingDouble(bank + 52, 0.0);   // calibration zero
    instrument.setHolding(bank + 60, 10000);       // calibration span 100.00 %
    instrument.setHolding(bank + 62, 0);           // the word after the block's items
}

}  // namespace

void LoadDemoRangeRegisters(SimInstrument& instrument) {
    LoadRangeBank(instrument, 0, 0, 5);  // CH1 in m/s
    LoadRangeBank(instrument, 5000, 1, 800);
    LoadRangeBank(instrument, 7000, 1, 400);
    LoadOutputControl(instrument, 0);
    LoadOutputControl(instrument, 5000);
    instrument.setHoldingDouble(0x03F0, 2500);  // thermal full scale 1
    instrument.setHoldingDouble(0x03F8, 5000);  // thermal full scale 2
}

}  // namespace sim
