#pragma once
// The demo instrument's contact outputs: the output blocks of DO1 to DO4 (90, 122, 154, 1040),
// their energy switch blocks (from 1072) and their channel words (from 1192).

#include "tests/support/sim_instrument.h"

namespace sim {

// DO1 an alarm, DO2 a low flow switch, DO3 a total switch, DO4 not used; every output on CH1.
void LoadDemoStatusRegisters(SimInstrument& instrument);

}  // namespace sim
