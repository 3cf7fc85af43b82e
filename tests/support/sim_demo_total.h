#pragma once
// The demo instrument's totalizer settings: the totalizer block of each channel bank (13 words
// from 64, 5064 and 7064) and the two heat-total doubles at 0x0400 and 0x0408.

#include "tests/support/sim_instrument.h"

namespace sim {

// CH1 in m3, CH2 and CH3 in L; every totalizer running (START), 10 ms pulses, held on burnout
// after 10 s.
void LoadDemoTotalRegisters(SimInstrument& instrument);

}  // namespace sim
