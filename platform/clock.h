#pragma once
// Millisecond timing: a steady clock, a wait that lets the user interface run, and a plain
// pause that does not.

#include <QtGlobal>

namespace clock_ms {

// Milliseconds of a steady clock (never jumps with the wall clock).
qint64 TickCountMs();

// Returns once more than n milliseconds have passed, letting pending events run meanwhile.
// Sleeps in the event loop between events: it never spins the CPU.
void WaitMs(qint64 n);

// Lets pending events run once, without waiting for new ones.
void DoEvents();

// A pause that processes no events.
void SleepMs(qint64 n);

}  // namespace clock_ms
