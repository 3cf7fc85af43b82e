#pragma once
// Millisecond timing: a steady clock, a wait that lets the user interface run, and a plain
// pause that does not.

#include <QtGlobal>

class QEventLoop;

namespace clock_ms {

// Milliseconds of a steady clock (never jumps with the wall clock).
qint64 TickCountMs();

// Returns once more than n milliseconds have passed, letting pending events run meanwhile.
// Sleeps in the event loop between events: it never spins the CPU.
void WaitMs(qint64 n);

// Ends a wait before its time: WaitMs(n, end) also returns once end.Now() has been called, by an
// event handler that ran during the wait (so a wait for bytes can end as soon as they come).
// Such a wait lets events run to its end instead of sleeping off its last fraction of a
// millisecond, so it may return up to a millisecond after n when nothing ends it.
class WaitEnd {
public:
    void Now();
    bool Reached() const { return reached_; }

private:
    friend void WaitMs(qint64 n);
    friend void WaitMs(qint64 n, WaitEnd& end);
    bool reached_ = false;
    bool canEndEarly_ = true;
    QEventLoop* loop_ = nullptr;
};

void WaitMs(qint64 n, WaitEnd& end);

// Lets pending events run once, without waiting for new ones.
void DoEvents();

// A pause that processes no events.
void SleepMs(qint64 n);

}  // namespace clock_ms
