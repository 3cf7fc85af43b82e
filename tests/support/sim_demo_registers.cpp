#include "tests/support/sim_demo_registers.h"

#include "tests/support/sim_demo_display.h"
#include "tests/support/sim_demo_export.h"
#include "tests/support/sim_demo_heat.h"
#include "tests/support/sim_demo_maintenance.h"
#include "tests/support/sim_demo_range.h"
#include "tests/support/sim_demo_sigdet.h"
#include "tests/support/sim_demo_status.h"
#include "tests/support/sim_demo_system.h"
#include "tests/support/sim_demo_total.h"
#include "tests/support/sim_demo_wave.h"

namespace sim {
namespace {

constexpr int kChannelBanks[] = {0, 5000};

// Both channels: a 114.3 mm carbon-steel pipe with a 4.5 mm wall, no lining, water, V mounting,
// and the sensor spacing the instrument computes for it.
void LoadInstallation(SimInstrument& instrument, int bank) {
    instrument.setHolding(bank + 208, 2);             // sensor type
    instrument.setHoldingInt32(bank + 210, 11430);    // outer diameter, 1/100 mm
    instrument.setHolding(bank + 214, 0);             // pipe material: carbon steel
    instrument.setHolding(bank + 216, 3230);          // pipe sound velocity, m/s
    instrument.setHoldingInt32(bank + 218, 450);      // wall thickness, 1/100 mm
    instrument.setHolding(bank + 222, 0);             // lining: none
    instrument.setHolding(bank + 224, 2500);          // lining sound velocity, m/s
    instrument.setHoldingInt32(bank + 226, 0);        // lining thickness
    instrument.setHolding(bank + 230, 0);             // fluid: water
    instrument.setHolding(bank + 232, 1482);          // fluid sound velocity, m/s
    instrument.setHoldingDouble(bank + 234, 1.0038);  // kinematic viscosity, 1E-6 m2/s
    instrument.setHolding(bank + 242, 0);             // mounting: V
    instrument.setInputInt32(bank + 128, 5127);       // sensor spacing, 1/100 mm
    instrument.setInput(bank + 132, 2);               // second spacing value
    instrument.setHolding(bank + 320, 0);             // zero adjustment cleared
}

}  // namespace

// A full model measuring one path, metric units, English display.
void LoadDemoRegisters(SimInstrument& instrument) {
    instrument.setHolding(SimInstrument::kStoreSettingsAddress, 0);  // no store under way
    instrument.setHolding(kUnitSystemRegister, 0);                   // metric
    instrument.setHolding(0x0102, 0);                                // display language: English
    instrument.setHolding(0x003E, 0);                                // operation mode: normal
    instrument.setHolding(kModelCodeRegister, 101);                  // model code of a model with energy measurement
    instrument.setHolding(kMeasurementModeRegister, 0);              // 1PATH
    instrument.setHolding(64, 2);                                    // CH1 totalizer unit: m3
    for (int bank : kChannelBanks) LoadInstallation(instrument, bank);
    LoadDemoExportRegisters(instrument);
    LoadDemoHeatRegisters(instrument);
    LoadDemoRangeRegisters(instrument);
    LoadDemoDisplayRegisters(instrument);
    LoadDemoMaintenanceRegisters(instrument);
    LoadDemoStatusRegisters(instrument);
    LoadDemoSystemRegisters(instrument);
    LoadDemoSignalDetailRegisters(instrument);
    LoadDemoTotalRegisters(instrument);
    LoadDemoWaveRegisters(instrument);
}

}  // namespace sim
