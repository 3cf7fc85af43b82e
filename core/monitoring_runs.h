#pragma once
// The monitoring runs going on (the measurement page's run, the process-value collection): each
// run enters itself while its cycle timer runs, so the input lock and the pages ask here
// instead of looking windows and timers up. The waveform capture has no cycle timer: AcqRunning
// marks it.

namespace monitoring_runs {

// `run` is any object that stands for one run; entering it twice counts once.
void SetRunning(const void* run, bool running);
bool AnyRunning();

}  // namespace monitoring_runs
