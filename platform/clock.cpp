#include "platform/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace clock_ms {

qint64 TickCountMs() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void WaitMs(qint64 n) {
    const qint64 start = TickCountMs();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    DoEvents();
    for (qint64 elapsed = TickCountMs() - start; elapsed <= n; elapsed = TickCountMs() - start) {
        timer.start(int(n + 1 - elapsed));
        loop.exec();
    }
}

void DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void SleepMs(qint64 n) {
    QThread::msleep(quint64(std::max<qint64>(n, 0)));
}

}  // namespace clock_ms
