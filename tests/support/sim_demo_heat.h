#pragma once
// The demo instrument's energy settings: the instrument-wide block of 50 holding registers
// from byte address 1204 (units, operation, temperature sources, coefficients, set-up and
// calibration temperatures, dampings).

#include "tests/support/sim_instrument.h"

namespace sim {

// Heating with both temperatures from Pt100 inputs, degC, GJ/h and GJ.
void LoadDemoHeatRegisters(SimInstrument& instrument);

}  // namespace sim
