#include "firmware/loader_port.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <cmath>

#include "firmware/loader_protocol.h"
#include "platform/serialport.h"

namespace loader {

Timing& TimingInUse() {
    static Timing timing;
    return timing;
}

std::optional<int> PortNumberOf(const QString& portName) {
    static const QRegularExpression pattern(QStringLiteral("^COM([1-9]|10)$"));
    const QRegularExpressionMatch match = pattern.match(portName);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toInt();
}

LoaderPort::LoaderPort(const Timing& timing) : timing_(timing) {}

LoaderPort::~LoaderPort() {
    close();
}

// Only speed and framing are the loader's; no handshaking, and the modem lines stay raised as
// opening the device leaves them.
bool LoaderPort::open(const QString& portName, int readTotalMs) {
    close();
    const std::optional<int> number = PortNumberOf(portName);
    if (!number) return false;
    auto serial = std::make_unique<port::SerialPortObject>();
    try {
        serial->setCommPort(*number);
        serial->setSettings(QStringLiteral("38400,N,8,1"));
        serial->setHandshaking(port::Handshaking::None);
        serial->setRTSEnable(true);
        serial->setDTREnable(true);
        serial->setInputMode(port::InputMode::Binary);
        serial->setPortOpen(true);
    } catch (const port::PortError&) {
        return false;
    }
    port_ = std::move(serial);
    readTotalMs_ = readTotalMs;
    return true;
}

void LoaderPort::close() {
    if (!port_) return;
    try {
        port_->setPortOpen(false);
    } catch (const port::PortError&) {
        // Closing cannot fail in a way the tool could act on; the object goes either way.
    }
    port_.reset();
}

std::optional<QByteArray> LoaderPort::sendReceive(const QByteArray& frame) {
    if (!port_) return std::nullopt;
    try {
        if (!writeWhole(frame)) return std::nullopt;
        return readReply();
    } catch (const port::PortError&) {
        return std::nullopt;
    }
}

bool LoaderPort::writeWhole(const QByteArray& frame) {
    port_->output(frame);
    const double limitMs = std::ceil(double(frame.size()) * timing_.writeMsPerByte);
    return port_->waitForOutputSent(int(std::min<double>(limitMs, INT_MAX)));
}

// The reply ends when the largest reply has come, when the line stays quiet for the read
// interval after a byte, or when the read's total time is up, whichever is first.
std::optional<QByteArray> LoaderPort::readReply() {
    const QDeadlineTimer total(readTotalMs_);
    QByteArray reply;
    if (!port_->waitForInput(int(total.remainingTime()))) return reply;
    for (;;) {
        port_->setInputLen(kMaxReplyBytes - int(reply.size()));
        reply.append(port_->input());
        if (reply.size() >= kMaxReplyBytes) return reply;
        const qint64 wait = std::min<qint64>(timing_.readIntervalMs, total.remainingTime());
        if (wait <= 0 || !port_->waitForInput(int(wait))) return reply;
    }
}

}  // namespace loader
