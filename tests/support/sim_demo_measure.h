#pragma once
// Measured values of the demo instrument that move over time, so that the measurement page's
// values change and its chart moves: a flow with a slow swing and some noise on each channel,
// totals and pulse counts that count up, and temperatures for the heat block.

#include "tests/support/sim_instrument.h"

namespace sim {

// Writes every channel's measured-value and heat input blocks as they stand `seconds` after
// the instrument started.
void UpdateDemoMeasurement(SimInstrument& instrument, double seconds);

}  // namespace sim
