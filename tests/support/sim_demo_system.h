#pragma once
// The demo instrument's system settings (ID number, CH3 calculation, analog-output sources, the
// version and type texts) and its reactions to the two commands that reset it: a new
// model code initialises its memory and restarts it, and the memory initialisation
// command initialises its memory.

#include "tests/support/sim_instrument.h"

namespace sim {

// The model code, which a page asks on activation; a new one restarts the
// instrument.
inline constexpr int kModelCodeRegister = 0x0148;
// The measurement mode: one path, two paths or two pipes.
inline constexpr int kMeasurementModeRegister = 0x03E8;
// The unit system: 0 metric, 1 English.
inline constexpr int kUnitSystemRegister = 0x0100;
inline constexpr int kMemoryInitRegister = 0x0152;
inline constexpr quint16 kMemoryInitCommand = 100;
// How long the instrument answers nothing after its model code changed.
inline constexpr int kSpecificationRestartMs = 1500;

// The version text (14 characters) and the type text (8) as the input registers hold them.
inline constexpr char kDemoVersionText[] = "V2.10 20260415";
inline constexpr char kDemoTypeText[] = "FSV-20AB";

void LoadDemoSystemRegisters(SimInstrument& instrument);

}  // namespace sim
