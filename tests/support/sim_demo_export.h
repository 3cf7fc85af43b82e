#pragma once
// The demo instrument's registers that only the all-settings export reads besides the pages'
// own: the version and type texts, the ID number, the third-channel calculation and the
// analog-output sources, the totalizer blocks of the three channels and the heat totalizer, the
// contact outputs with their heat switches and channels, and the display settings.

#include "tests/support/sim_instrument.h"

namespace sim {

// Version "VER 2.10 A0105" of type "VT3-F200"; ID number 12; totalizers of CH1 and CH3 in m3,
// of CH2 in L; DO1 to DO4 with flow, total and heat switches, DO3 on CH2; display lines
// showing flow rate on CH1 and total on CH2, back-light on, 5 minutes until lights-out.
void LoadDemoExportRegisters(SimInstrument& instrument);

}  // namespace sim
