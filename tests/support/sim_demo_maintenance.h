#pragma once
// The demo instrument's maintenance registers (analog output calibration, output checks, test
// mode, supply and return temperatures) and the status word of each channel.

#include "tests/support/sim_instrument.h"

namespace sim {

// The status-word input register of channel 0 (CH1), 1 or 2.
int StatusWordAddress(int channel);

void LoadDemoMaintenanceRegisters(SimInstrument& instrument);

}  // namespace sim
