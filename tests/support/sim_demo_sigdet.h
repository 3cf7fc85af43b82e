#pragma once
// The demo instrument's signal-detail settings: fifteen holding registers from byte address
// 262 for CH1 and 5262 for CH2 (transmission, detection, trigger, window and gain control).

#include "tests/support/sim_instrument.h"

namespace sim {

// Both channels: BURST 2, 16 transmissions, METHOD 2, automatic trigger, window and gain.
void LoadDemoSignalDetailRegisters(SimInstrument& instrument);

}  // namespace sim
