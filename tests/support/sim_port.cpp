#include "tests/support/sim_port.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"

namespace sim {

namespace {
constexpr qint64 kBitsPerByte = 11;  // start, 8 data, parity, stop
}  // namespace

SimPort::SimPort(SimInstrument& instrument) : instrument_(instrument) {}

void SimPort::openDevice(const port::SerialSettings&) {
    if (const auto failure = std::exchange(openFailure_, std::nullopt))
        throw port::PortError(*failure, QStringLiteral("Simulated failure to open"));
    ++openCount_;
    lastOpenSettings_ = settings();
    lastOpenPort_ = commPort();
    open_ = true;
}

void SimPort::closeDevice() {
    open_ = false;
    toInstrument_ = {};
    partialFrame_.clear();
    toHost_.clear();
    input_.clear();
}

void SimPort::loseDevice(int number) {
    closeFailedDevice(port::PortError(number, QStringLiteral("Simulated device lost")));
}

int SimPort::bytesWaiting() {
    throwIfIoFails();
    advance();
    return int(input_.size());
}

int SimPort::bytesUnsent() {
    advance();
    return int(toInstrument_.bytes.size()) - toInstrument_.done;
}

void SimPort::clearInput() {
    advance();
    toHost_.clear();
    input_.clear();
}

// Unsent bytes never reach the instrument, and the part of a frame it already has is dropped
// with them, as the instrument drops a frame cut short by a quiet line.
void SimPort::clearOutput() {
    advance();
    toInstrument_.bytes.truncate(toInstrument_.done);
    partialFrame_.clear();
}

void SimPort::send(const QByteArray& bytes) {
    throwIfIoFails();
    advance();
    if (toInstrument_.done == toInstrument_.bytes.size()) toInstrument_ = {{}, clock_ms::TickCountMs(), 0};
    toInstrument_.bytes.append(bytes);
    advance();
}

QByteArray SimPort::receive(int maxBytes) {
    if (const auto failure = std::exchange(readFailure_, std::nullopt))
        throw port::PortError(*failure, QStringLiteral("Simulated read failure"));
    advance();
    const QByteArray bytes = input_.left(maxBytes);
    input_.remove(0, bytes.size());
    return bytes;
}

int SimPort::arrivedBy(const Transfer& transfer, qint64 nowMs) const {
    const qint64 elapsed = nowMs - transfer.startMs;
    if (elapsed < 0) return 0;
    if (baud_ <= 0) return int(transfer.bytes.size());
    return int(std::min<qint64>(elapsed * baud_ / (kBitsPerByte * 1000), transfer.bytes.size()));
}

// The first millisecond at which `count` bytes of the transfer have arrived.
qint64 SimPort::arrivalMs(const Transfer& transfer, int count) const {
    if (baud_ <= 0) return transfer.startMs;
    const qint64 bits = count * kBitsPerByte * 1000;
    return transfer.startMs + (bits + baud_ - 1) / baud_;
}

void SimPort::advance() {
    const qint64 now = clock_ms::TickCountMs();
    deliverRequestBytes(now);
    deliverReplyBytes(now);
}

// Frames are cut by their length; a frame of an unknown function ends with the bytes handed
// over, where the line goes quiet.
void SimPort::deliverRequestBytes(qint64 nowMs) {
    const int arrived = arrivedBy(toInstrument_, nowMs);
    while (toInstrument_.done < arrived) {
        partialFrame_.append(toInstrument_.bytes[toInstrument_.done++]);
        const int expected = SimInstrument::expectedRequestLength(partialFrame_);
        const bool lineQuiet = toInstrument_.done == toInstrument_.bytes.size();
        if (expected == partialFrame_.size() || (expected == 0 && lineQuiet))
            passFrameToInstrument(arrivalMs(toInstrument_, toInstrument_.done));
    }
}

// The reply starts after its delay, and never before the previous reply has finished.
void SimPort::passFrameToInstrument(qint64 completedMs) {
    const SimInstrument::Reply reply = instrument_.handle(partialFrame_);
    partialFrame_.clear();
    if (reply.bytes.isEmpty()) return;
    qint64 startMs = completedMs + reply.delayMs;
    if (!toHost_.empty()) startMs = std::max(startMs, arrivalMs(toHost_.back(), int(toHost_.back().bytes.size())));
    toHost_.push_back({reply.bytes, startMs, 0});
}

void SimPort::deliverReplyBytes(qint64 nowMs) {
    while (!toHost_.empty()) {
        Transfer& reply = toHost_.front();
        const int arrived = arrivedBy(reply, nowMs);
        input_.append(reply.bytes.mid(reply.done, arrived - reply.done));
        reply.done = arrived;
        if (reply.done < reply.bytes.size()) return;
        toHost_.pop_front();
    }
}

void SimPort::throwIfIoFails() {
    if (const auto failure = std::exchange(ioFailure_, std::nullopt))
        throw port::PortError(*failure, QStringLiteral("Simulated port failure"));
}

}  // namespace sim
