#pragma once
// The demo instrument's analog-output range settings: the range block of each channel bank
// (CH1 at 0, CH2 at 5000, CH3 at 7002 without the output-control items) and the two thermal
// full scales at 0x03F0.

#include "tests/support/sim_instrument.h"

namespace sim {

// CH1 velocity 0 to 5 m/s, CH2 and CH3 flow rate in m3/h; single range, burnout held after
// 10 s, 0.5 s damping.
void LoadDemoRangeRegisters(SimInstrument& instrument);

}  // namespace sim
