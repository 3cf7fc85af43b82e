#pragma once
// How long the window's thread keeps its window from reacting: the longest stretch in which it
// runs the program without coming back to its event loop. That is an event handler or a paint,
// or the part of a handler between two of its waits that let events run. A stretch opens when
// an event is delivered or the event loop hands control back to its caller, and closes when the
// thread enters the event loop again (the event dispatcher's awake and aboutToBlock). Time the
// thread spent waiting for a processor that the machine's other work held is left out (Linux's
// per-thread scheduler statistics): a busy machine does not read as a frozen window.

#include <fcntl.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/clock.h"

namespace bench {

class LongestHandlerProbe : public QObject {
public:
    // Measures from the end of `window`'s next paint on; the window is shown after this.
    explicit LongestHandlerProbe(QWidget* window) : window_(window) {
        elapsed_.start();
        schedstat_ = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
        QCoreApplication::instance()->installEventFilter(this);
        const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            enterEventLoop();
            openStretch();
        });
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { enterEventLoop(); });
    }
    ~LongestHandlerProbe() override {
        if (schedstat_ >= 0) ::close(schedstat_);
    }
    LongestHandlerProbe(const LongestHandlerProbe&) = delete;
    LongestHandlerProbe& operator=(const LongestHandlerProbe&) = delete;

    // Lets events run until the window has painted, for at most five seconds; false if it did not.
    bool WaitForFirstPaint() {
        const qint64 deadline = clock_ms::TickCountMs() + 5000;
        while (!measuring_ && clock_ms::TickCountMs() < deadline) clock_ms::WaitMs(10);
        if (!measuring_) std::fprintf(stderr, "the window did not paint\n");
        return measuring_;
    }

    double LongestMs() const { return double(longestNs_) / 1e6; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!measuring_ && event->type() == QEvent::Paint && receiver->isWidgetType() &&
            (receiver == window_ || window_->isAncestorOf(static_cast<QWidget*>(receiver))))
            painted_ = true;
        if (!stretchStart_) openStretch();
        return false;
    }

private:
    // A moment by the wall clock, with the time this thread had waited for a processor by then.
    struct Moment {
        qint64 wallNs;
        qint64 runDelayNs;
    };

    Moment Now() const { return {elapsed_.nsecsElapsed(), RunDelayNs()}; }

    // The program's time since `start`: the wall clock's less the waits for a processor.
    qint64 ProgramNsSince(const Moment& start) const {
        const Moment now = Now();
        const qint64 wallNs = now.wallNs - start.wallNs;
        return wallNs - std::clamp<qint64>(now.runDelayNs - start.runDelayNs, 0, wallNs);
    }

    // Nanoseconds this thread has waited for a processor so far, as the scheduler's statistics
    // say ("time on a processor, time waiting for one, time slices"); the last figure read
    // when they cannot be read, 0 where the system keeps none.
    qint64 RunDelayNs() const {
        char text[128];
        const ssize_t length = schedstat_ >= 0 ? ::pread(schedstat_, text, sizeof text, 0) : -1;
        if (length <= 0) return lastRunDelayNs_;
        const char* begin = text;
        const char* end = begin + length;
        const char* waiting = std::find(begin, end, ' ');
        qint64 ns = 0;
        if (waiting != end && std::from_chars(waiting + 1, end, ns).ec == std::errc()) lastRunDelayNs_ = ns;
        return lastRunDelayNs_;
    }

    void openStretch() { stretchStart_ = Now(); }

    void enterEventLoop() {
        if (stretchStart_ && measuring_) longestNs_ = std::max(longestNs_, ProgramNsSince(*stretchStart_));
        stretchStart_.reset();
        measuring_ = measuring_ || painted_;
    }

    QWidget* window_;
    QElapsedTimer elapsed_;
    int schedstat_ = -1;
    bool painted_ = false;
    bool measuring_ = false;
    mutable qint64 lastRunDelayNs_ = 0;
    std::optional<Moment> stretchStart_;
    qint64 longestNs_ = 0;
};

}  // namespace bench
