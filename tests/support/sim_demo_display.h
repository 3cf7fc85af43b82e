#pragma once
// The demo instrument's display settings: the display block at 0x00C0 (items, decimal points,
// back-light) and the displays' channels at 0x04B0.

#include "tests/support/sim_instrument.h"

namespace sim {

// Display 1 FLOW RATE with two decimals, display 2 +TOTAL(ACTUAL) with three, both on CH1; the
// back-light lit, with 10 minutes kept as its lights-out time.
void LoadDemoDisplayRegisters(SimInstrument& instrument);

}  // namespace sim
