#pragma once
// The registers the demo instrument starts with, so the program's start-up finds a plausible
// instrument. Add presets here as pages need them.

#include "tests/support/sim_instrument.h"

namespace sim {

void LoadDemoRegisters(SimInstrument& instrument);

}  // namespace sim
