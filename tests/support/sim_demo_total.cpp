#include "tests/support/sim_demo_total.h"

namespace sim {
namespace {

void LoadTotalBank(SimInstrument& instrument, int bank, quint16 unit, double rate) {
    instrument.setHolding(bank + 64, unit);        // totalizer unit
    instrument.setHolding(bank + 66, 0);           // total mode: START
    instrument.setHoldingDouble(bank + 68, rate);  // total rate
    instrument.setHoldingDouble(bank + 76, 0.0);   // total preset
    instrument.setHolding(bank + 84, 1);           // pulse width: 10.0 ms
    instrument.setHolding(bank + 86, 0);           // burnout: hold
    instrument.setHolding(bank + 88, 10);          // burnout timer, s
}

}  // namespace

void LoadDemoTotalRegisters(SimInstrument& instrument) {
    LoadTotalBank(instrument, 0, 2, 1.0);  // CH1: one pulse per m3
    LoadTotalBank(instrument, 5000, 1, 100.0);
    LoadTotalBank(instrument, 7000, 1, 100.0);
    instrument.setHoldingDouble(0x0400, 1.0);  // heat total rate
    instrument.setHoldingDouble(0x0408, 0.0);  // heat total preset
}

}  // namespace sim
