#include "tests/support/sim_demo_display.h"

namespace sim {

void LoadDemoDisplayRegisters(SimInstrument& instrument) {
    instrument.setHolding(0x00C0, 1);   // display 1 item: FLOW RATE
    instrument.setHolding(0x00C2, 4);   // display 1 decimal point: "*****.**"
    instrument.setHolding(0x00C4, 3);   // display 2 item: +TOTAL(ACTUAL)
    instrument.setHolding(0x00C6, 3);   // display 2 decimal point: "****.***"
    instrument.setHolding(0x00C8, 0);   // back-light: ON
    instrument.setHolding(0x00CA, 10);  // lights-out time, minutes
    instrument.setHolding(0x04B0, 0);   // display 1 channel: CH1
    instrument.setHolding(0x04B2, 0);   // display 2 channel: CH1
}

}  // namespace sim
