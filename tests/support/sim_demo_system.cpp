#include "tests/support/sim_demo_system.h"

#include <QByteArray>

namespace sim {
namespace {

constexpr int kVersionAddress = 134;
constexpr int kTypeAddress = 148;

// The text in input registers, two characters a word, the first in the high byte.
void SetInputText(SimInstrument& instrument, int address, const QByteArray& text) {
    for (int i = 0; i + 1 < text.size(); i += 2)
        instrument.setInput(address + i, quint16(quint8(text[i]) << 8 | quint8(text[i + 1])));
}

// The settings a memory initialisation gives back: English display, metric units, normal
// operation, one path, the average for CH3, AO1 on the CH1 flow rate, AO2 on its thermal flow.
void LoadFactorySettings(SimInstrument& instrument) {
    instrument.setHolding(kUnitSystemRegister, 0);
    instrument.setHolding(0x0102, 0);
    instrument.setHolding(0x0104, 0);  // ID number
    instrument.setHolding(0x003E, 0);
    instrument.setHolding(kMeasurementModeRegister, 0);
    instrument.setHolding(0x03EA, 0);
    instrument.setHolding(0x03EC, 0);
    instrument.setHolding(0x03EE, 3);
}

void React(SimInstrument& instrument, int address, quint16 before, quint16 value) {
    if (address == kMemoryInitRegister && value == kMemoryInitCommand) {
        LoadFactorySettings(instrument);
        instrument.setHolding(kMemoryInitRegister, 0);
    } else if (address == kModelCodeRegister && value != before) {
        LoadFactorySettings(instrument);
        instrument.restart(kSpecificationRestartMs);
    }
}

}  // namespace

void LoadDemoSystemRegisters(SimInstrument& instrument) {
    LoadFactorySettings(instrument);
    instrument.setHolding(0x0104, 12);  // ID number
    SetInputText(instrument, kVersionAddress, kDemoVersionText);
    SetInputText(instrument, kTypeAddress, kDemoTypeText);
    instrument.addWriteReaction(React);
}

}  // namespace sim
