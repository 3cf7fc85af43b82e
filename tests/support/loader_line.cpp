#include "tests/support/loader_line.h"

#include <unistd.h>

#include <algorithm>

namespace sim {

namespace {
constexpr int kTickMs = 2;
// Bytes the line may deliver at once after a quiet spell: about 20 ms of line time, so
// that a late tick does not cost throughput while an idle line cannot save up a burst.
constexpr double kBurstMs = 20;
constexpr qsizetype kChunk = 4096;
}  // namespace

loader::Timing ShortLoaderTiming() {
    loader::Timing timing;
    // The interval leaves room for a test machine that holds the simulated loader up a while.
    timing.readIntervalMs = 300;
    timing.startReadTotalMs = 1000;
    timing.longReadTotalMs = 3000;
    timing.stepWaitMs = 60;
    timing.flashWaitMs = 120;
    return timing;
}

LoaderLine::LoaderLine(SimLoader& loader, PtyPair& pty, int baud)
    : loader_(loader), pty_(pty), bytesPerMs_(baud / 10.0 / 1000.0) {
    clock_.start();
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, &LoaderLine::onTick);
    tick_.start();
}

void LoaderLine::onTick() {
    takeFromLine();
    putOnLine();
}

void LoaderLine::takeFromLine() {
    const qint64 now = clock_.nsecsElapsed();
    receiveCredit_ =
        std::min(receiveCredit_ + double(now - lastTickNs_) / 1e6 * bytesPerMs_, kBurstMs * bytesPerMs_ + 1);
    lastTickNs_ = now;
    // The loader works half-duplex: it takes no new bytes while its reply goes out.
    if (!sending_.isEmpty() || !reading_) return;
    for (qsizetype allowed = qsizetype(receiveCredit_); allowed > 0; allowed = qsizetype(receiveCredit_)) {
        char buffer[kChunk];
        const ssize_t n = ::read(pty_.masterFd(), buffer, size_t(std::min(allowed, kChunk)));
        if (n <= 0) break;
        receiveCredit_ -= double(n);
        received_.append(buffer, n);
    }
    for (QByteArray frame = loader_.takeFrame(received_); !frame.isEmpty(); frame = loader_.takeFrame(received_)) {
        frameTimesMs_ << clock_.elapsed();
        emit frameArrived(frame);
        const QByteArray reply = loader_.handle(frame);
        if (reply.isEmpty()) continue;
        sending_ = reply;
        sendOffset_ = 0;
        sendStartNs_ = clock_.nsecsElapsed();
        break;
    }
}

// Sends what the line has carried since the reply began.
void LoaderLine::putOnLine() {
    if (sending_.isEmpty()) return;
    const double elapsedMs = double(clock_.nsecsElapsed() - sendStartNs_) / 1e6;
    const qsizetype due = std::min(sending_.size(), qsizetype(elapsedMs * bytesPerMs_) + 1);
    if (due > sendOffset_) {
        const ssize_t n = ::write(pty_.masterFd(), sending_.constData() + sendOffset_, size_t(due - sendOffset_));
        if (n > 0) sendOffset_ += n;
    }
    if (sendOffset_ >= sending_.size()) sending_.clear();
}

}  // namespace sim
