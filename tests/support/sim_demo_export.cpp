#include "tests/support/sim_demo_export.h"

#include <QByteArray>

namespace sim {
namespace {

// Two characters a word, the first in the high byte; `text` has an even length.
void SetInputText(SimInstrument& instrument, int address, const QByteArray& text) {
    for (int i = 0; i + 1 < text.size(); i += 2)
        instrument.setInput(address + i, quint16(quint8(text.at(i)) << 8 | quint8(text.at(i + 1))));
}

void LoadTotalizer(SimInstrument& instrument, int bank, quint16 unit, double rate) {
    instrument.setHolding(bank + 64, unit);        // totalizer unit code
    instrument.setHolding(bank + 66, 0);           // totalizer: start
    instrument.setHoldingDouble(bank + 68, rate);  // pulse rate
    instrument.setHoldingDouble(bank + 76, 0.0);   // preset
    instrument.setHolding(bank + 84, 2);           // pulse width 50.0 ms
    instrument.setHolding(bank + 86, 0);           // burnout: hold
    instrument.setHolding(bank + 88, 30);          // burnout timer, s
}

// One contact output's 16 words from `base`.
void LoadOutput(SimInstrument& instrument, int base, quint16 function, double high, double low, quint16 contact) {
    instrument.setHolding(base + 0, function);       // output function
    instrument.setHolding(base + 2, 0);              // alarm: all
    instrument.setHolding(base + 4, 0);              // flow switch: high
    instrument.setHoldingDouble(base + 6, high);     // flow switch high
    instrument.setHoldingDouble(base + 14, low);     // flow switch low
    instrument.setHoldingDouble(base + 22, 1000.0);  // total switch
    instrument.setHolding(base + 30, contact);       // contact: 0 active on, 1 active off
}

}  // namespace

void LoadDemoExportRegisters(SimInstrument& instrument) {
    SetInputText(instrument, 134, "VER 2.10 A0105");
    SetInputText(instrument, 148, "VT3-F200");
    instrument.setHolding(0x0104, 12);  // ID number
    instrument.setHolding(0x03EA, 0);   // CH3 calculation: average
    instrument.setHolding(0x03EC, 0);   // AO1: CH1 flow rate
    instrument.setHolding(0x03EE, 3);   // AO2: CH1 thermal flow
    LoadTotalizer(instrument, 0, 2, 1.0);
    LoadTotalizer(instrument, 5000, 1, 10.0);
    LoadTotalizer(instrument, 7000, 2, 0.5);
    instrument.setHoldingDouble(0x0400, 0.1);  // heat totalizer pulse rate
    instrument.setHoldingDouble(0x0408, 0.0);  // heat totalizer preset
    // The contact actions differ from output to output, so one read a word off shows in some of them.
    LoadOutput(instrument, 90, 3, 500.0, 20.0, 1);  // DO1 to DO3 in one block
    LoadOutput(instrument, 122, 1, 0.0, 0.0, 0);
    LoadOutput(instrument, 154, 5, 700.0, 50.0, 1);
    LoadOutput(instrument, 1040, 0, 0.0, 0.0, 0);  // DO4
    for (int output = 0; output < 4; ++output) {
        const int heat = 1072 + 26 * output;
        instrument.setHolding(heat, quint16(output % 2));                          // heat switch side
        instrument.setHoldingDouble(heat + 2, 20.0);                               // heat-flow switch high
        instrument.setHoldingDouble(heat + 10, 2.5);                               // heat-flow switch low
        instrument.setHoldingDouble(heat + 18, 100.0);                             // heat-total switch
        instrument.setHolding(0x04A8 + 2 * output, quint16(output == 2 ? 1 : 0));  // channel
    }
    instrument.setHolding(0x00C0, 1);  // display 1: flow rate
    instrument.setHolding(0x00C2, 3);  // display 1: ****.***
    instrument.setHolding(0x00C4, 3);  // display 2: total
    instrument.setHolding(0x00C6, 5);  // display 2: ******.*
    instrument.setHolding(0x00C8, 0);  // back-light: on
    instrument.setHolding(0x00CA, 5);  // lights-out time, min
    instrument.setHolding(0x04B0, 0);  // display 1 channel: CH1
    instrument.setHolding(0x04B2, 1);  // display 2 channel: CH2
}

}  // namespace sim
