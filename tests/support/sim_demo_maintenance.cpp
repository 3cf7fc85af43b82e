#include "tests/support/sim_demo_maintenance.h"

namespace sim {
namespace {

constexpr int kStatusWords[] = {36, 5036, 9536};

}  // namespace

int StatusWordAddress(int channel) {
    return kStatusWords[channel];
}

// Calibrated outputs in the middle of their ranges, outputs not forced, test mode off, a
// heating circuit at 65.2 / 45.8 degC; CH1 reports no signal, CH2 a range over.
void LoadDemoMaintenanceRegisters(SimInstrument& instrument) {
    instrument.setHolding(0x0142, 2150);   // AO1 4 mA point
    instrument.setHolding(0x0144, 11000);  // AO1 20 mA point
    instrument.setHolding(0x014A, 2160);   // AO2 4 mA point
    instrument.setHolding(0x014C, 11010);  // AO2 20 mA point
    instrument.setHolding(0x0154, 50);     // analog output check, %
    instrument.setHolding(0x0156, 10);     // total pulse check, pulse/s
    instrument.setHolding(0x0158, 1);      // contact output check: OFF
    instrument.setHolding(SimInstrument::kTestModeAddress, 0);
    instrument.setHolding(0x015E, 25);  // test input data, %
    instrument.setHolding(0x0160, 10);  // tracking time, s
    instrument.setHolding(SimInstrument::kTestReleaseAddress, 0);
    instrument.setHolding(0x0176, 100);     // DO2 frequency check, Hz
    instrument.setInputDouble(4344, 65.2);  // supply temperature
    instrument.setInputDouble(9344, 45.8);  // return temperature
    instrument.setInput(kStatusWords[0], 0x0800);
    instrument.setInput(kStatusWords[1], 0x0002);
    instrument.setInput(kStatusWords[2], 0x0000);
}

}  // namespace sim
