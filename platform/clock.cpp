#include "platform/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "platform/forms.h"

namespace clock_ms {

namespace {
const QElapsedTimer& SteadyClock() {
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
}  // namespace

qint64 TickCountMs() {
    return SteadyClock().elapsed();
}

// Measured in nanoseconds, so that the wait ends as soon as n milliseconds are exceeded rather
// than at the next whole millisecond.
void WaitMs(qint64 n) {
    WaitEnd never;
    never.canEndEarly_ = false;
    WaitMs(n, never);
}

void WaitEnd::Now() {
    reached_ = true;
    if (loop_) loop_->quit();
}

void WaitMs(qint64 n, WaitEnd& end) {
    const qint64 endNs = SteadyClock().nsecsElapsed() + n * 1000000;
    const forms::NestedLoop nested;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    DoEvents();
    end.loop_ = &loop;
    for (qint64 left = endNs - SteadyClock().nsecsElapsed(); left >= 0 && !end.Reached();
         left = endNs - SteadyClock().nsecsElapsed()) {
        if (left < 1000000 && !end.canEndEarly_) {
            // Less than a millisecond: a timer cannot wait that finely, so sleep it off.
            QThread::usleep(quint64(left / 1000 + 1));
            continue;
        }
        // A wait that an event can end keeps listening to its last: its final millisecond
        // may run over n, but what it waits for is taken the moment it comes.
        timer.start(int(std::max<qint64>(left / 1000000, 1)));
        loop.exec();
    }
    end.loop_ = nullptr;
}

void DoEvents() {
    const forms::NestedLoop nested;
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void SleepMs(qint64 n) {
    QThread::msleep(quint64(std::max<qint64>(n, 0)));
}

}  // namespace clock_ms
