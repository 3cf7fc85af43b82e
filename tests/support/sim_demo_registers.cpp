#include "tests/support/sim_demo_registers.h"

namespace sim {

// A full model measuring one path, metric units, English display.
void LoadDemoRegisters(SimInstrument& instrument) {
    instrument.setHolding(SimInstrument::kStoreSettingsAddress, 0);  // no store under way
    instrument.setHolding(0x0100, 0);    // unit system: metric
    instrument.setHolding(0x0102, 0);    // display language: English
    instrument.setHolding(0x003E, 0);    // operation mode: normal
    instrument.setHolding(0x0148, 101);  // specification code of a model with energy measurement
    instrument.setHolding(0x03E8, 0);    // measurement mode: 1PATH
    instrument.setHolding(4, 8);         // CH1 flow-rate unit: m3/h
    instrument.setHolding(2, 0);         // CH1 range kind
    instrument.setHolding(64, 2);        // CH1 totalizer unit: m3
    instrument.setHolding(0x04B4, 0);    // temperature unit: degC
    instrument.setHolding(0x04B6, 1);    // heat-flow unit: GJ/h
    instrument.setHolding(0x04B8, 1);    // heat-total unit: GJ
}

}  // namespace sim
