#pragma once
// The demo instrument's transit-time diagnostics: the waveform capture behind the control
// register 0x0168, the waveform information block (input registers from 112, CH2 5112) and the
// operating-information block (input registers from 48, CH2 5048).

#include "tests/support/sim_instrument.h"

namespace sim {

inline constexpr int kWaveControlAddress = 0x0168;
inline constexpr int kWaveAreaAddress = 192;  // 1024 samples, two words each
inline constexpr int kWaveSamples = 1024;
inline constexpr int kWaveBusyPolls = 3;

// Sample n of a capture of `kind` (1 to 10): a damped burst after a delay, the filtered kinds
// smoother and the correlation symmetric about its peak.
qint32 DemoWaveSample(int kind, int n);

// A capture starts when a kind code is written to the control register (the reply carries 10),
// answers busy for `busyPolls` reads, then 20 with the samples in the waveform area; writing 0
// ends it (reads give 0 again). Also the information and operating-information blocks of both
// channels.
void LoadDemoWaveRegisters(SimInstrument& instrument, int busyPolls = kWaveBusyPolls);

}  // namespace sim
