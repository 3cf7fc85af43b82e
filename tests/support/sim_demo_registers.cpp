#include "tests/support/sim_demo_registers.h"

namespace sim {

void LoadDemoRegisters(SimInstrument& instrument) {
    instrument.setHolding(SimInstrument::kStoreSettingsAddress, 0);  // no store under way
}

}  // namespace sim
