#include "tests/support/sim_demo_sigdet.h"

namespace sim {

void LoadDemoSignalDetailRegisters(SimInstrument& instrument) {
    for (int bank : {0, 5000}) {
        instrument.setHolding(bank + 262, 2);     // transmission count code: 16
        instrument.setHolding(bank + 264, 0);     // trigger control: AUTO
        instrument.setHolding(bank + 266, 50);    // trigger level, %
        instrument.setHolding(bank + 268, 0);     // window control: AUTO
        instrument.setHolding(bank + 270, 120);   // upstream window open time, us
        instrument.setHolding(bank + 272, 125);   // downstream window open time, us
        instrument.setHolding(bank + 274, 256);   // saturation level
        instrument.setHolding(bank + 276, 1);     // measurement method: METHOD 2
        instrument.setHolding(bank + 278, 50);    // signal balance, %
        instrument.setHolding(bank + 280, 1);     // transmission pattern: BURST 2
        instrument.setHolding(bank + 282, 0);     // gain control: AUTO
        instrument.setHolding(bank + 284, 4550);  // upstream gain, 1/100 %
        instrument.setHolding(bank + 286, 4625);  // downstream gain, 1/100 %
        instrument.setHolding(bank + 288, 2);     // signal peak level: 0.375 V
        instrument.setHolding(bank + 290, 10);    // transmission wait time, ms
    }
}

}  // namespace sim
