/*
 * Holds the port state that does not depend on the device: the port number, the settings text, the
 * input length and the state after a device failure. bytesWaiting, send, receive and opening and
 * closing the device come from the derived class. Each data operation goes through requireOpen,
 * which first reports, once, a failure that closeFailedDevice recorded between calls. Device paths
 * and the port object itself come from free functions whose hooks tests can replace.
 */
#include "platform/portobject.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <utility>

#include "platform/appenv.h"
#include "platform/clock.h"
#include "platform/serialport.h"

namespace port {

PortError::PortError(int number, const QString& text) : std::runtime_error(text.toStdString()), number_(number) {}

// Accepts exactly four comma-separated fields, each trimmed: "9600, n, 8, 1.5" gives baud 9600,
// parity 'N', 8 data bits and stop bits stored as 3. A value out of range, or a fifth field, gives
// nullopt.
std::optional<SerialSettings> ParseSettings(const QString& text) {
    const QStringList parts = text.split(',');
    if (parts.size() != 4) return std::nullopt;
    SerialSettings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud < 50 || s.baud > 4000000) return std::nullopt;
    const QString parity = parts[1].trimmed().toUpper();
    if (parity.size() != 1 || !QStringLiteral("NEOMS").contains(parity)) return std::nullopt;
    s.parity = parity[0].toLatin1();
    s.dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8) return std::nullopt;
    const QString stop = parts[3].trimmed();
    if (stop == "1") s.stopBits = 1;
    else if (stop == "2") s.stopBits = 2;
    else if (stop == "1.5") s.stopBits = 3;
    else return std::nullopt;
    return s;
}

void PortObject::setCommPort(int number) {
    if (number < 1 || number > 10)
        throw PortError(kInvalidPortNumber, QStringLiteral("Invalid port number %1").arg(number));
    if (portOpen()) throw PortError(kPortAlreadyOpen, QStringLiteral("Port already open"));
    // Another port is a new choice: its device is found afresh, whatever failed on this one.
    if (number != commPort_) forgetFailure();
    commPort_ = number;
}

SerialSettings PortObject::parsedSettings() const {
    const auto parsed = ParseSettings(settings_);
    if (!parsed) throw PortError(kInvalidSettings, QStringLiteral("Invalid settings text: %1").arg(settings_));
    return *parsed;
}

void PortObject::setSettings(const QString& text) {
    const auto parsed = ParseSettings(text);
    // The text is checked before it is stored, so a rejected text leaves the previous settings in
    // place; an open port takes the new ones at once.
    if (!parsed) throw PortError(kInvalidSettings, QStringLiteral("Invalid settings text: %1").arg(text));
    settings_ = text;
    if (portOpen()) applySettings(*parsed);
}

// Closing a port that a failure closed already changes nothing: the port still comes back on
// its own device.
void PortObject::setPortOpen(bool open) {
    if (open == portOpen()) {
        if (open) throw PortError(kPortAlreadyOpen, QStringLiteral("Port already open"));
        return;
    }
    if (!open) {
        closeDevice();
        return;
    }
    // The opening's own outcome is what its caller learns, not a failure found while idle.
    unreportedFailure_.reset();
    // After a failure the device is reopened rather than opened. If either call throws, the
    // failure state is kept and the modem lines are not applied.
    if (closedByFailure_) reopenDevice(parsedSettings());
    else openDevice(parsedSettings());
    forgetFailure();
    applyModemLines();
}

void PortObject::reopenAfterFailure() {
    if (!closedByFailure_) return;
    try {
        reopenDevice(parsedSettings());
    } catch (const PortError&) {
        // A failure recorded between calls wins over the reopening's own error, and it is reported
        // only once because it is taken out here.
        if (const auto failure = std::exchange(unreportedFailure_, std::nullopt)) throw *failure;
        throw;
    }
    forgetFailure();
    applyModemLines();
}

void PortObject::forgetFailure() {
    closedByFailure_ = false;
    unreportedFailure_.reset();
}

void PortObject::closeFailedDevice(std::optional<PortError> unreported) {
    closeDevice();
    closedByFailure_ = true;
    unreportedFailure_ = std::move(unreported);
}

void PortObject::requireOpen() {
    // The failure is taken out as it is thrown, so only the first operation after it sees it;
    // later operations check only whether the port is open.
    if (const auto failure = std::exchange(unreportedFailure_, std::nullopt)) throw *failure;
    if (!portOpen()) throw PortError(kPortNotOpen, QStringLiteral("Operation valid only when the port is open"));
}

int PortObject::inBufferCount() {
    requireOpen();
    return bytesWaiting();
}

void PortObject::setInBufferCount(int count) {
    requireOpen();
    if (count == 0) clearInput();
}

int PortObject::outBufferCount() {
    requireOpen();
    return bytesUnsent();
}

void PortObject::setOutBufferCount(int count) {
    requireOpen();
    if (count == 0) clearOutput();
}

void PortObject::output(const QByteArray& bytes) {
    requireOpen();
    send(bytes);
}

QByteArray PortObject::input() {
    requireOpen();
    const int waiting = bytesWaiting();
    // An input length above 0 caps the read: with 10 set and 25 bytes waiting, 10 are read and 15
    // stay. A length of 0 reads every waiting byte.
    return receive(inputLen_ > 0 ? std::min(inputLen_, waiting) : waiting);
}

bool PortObject::waitForInput(int timeoutMs) {
    requireOpen();
    return blockForInput(timeoutMs);
}

bool PortObject::waitForOutputSent(int timeoutMs) {
    requireOpen();
    return blockForOutputSent(timeoutMs);
}

void PortObject::waitForArrival(int ms) {
    // Unlike the blocking waits below, this wait lets events run.
    clock_ms::WaitMs(ms);
}

bool PortObject::blockForInput(int timeoutMs) {
    const qint64 deadline = clock_ms::TickCountMs() + timeoutMs;
    // Polls once a millisecond without running events and returns true as soon as one byte is
    // waiting; a timeout of 0 still checks once.
    while (bytesWaiting() == 0) {
        if (clock_ms::TickCountMs() >= deadline) return false;
        clock_ms::SleepMs(1);
    }
    return true;
}

bool PortObject::blockForOutputSent(int timeoutMs) {
    const qint64 deadline = clock_ms::TickCountMs() + timeoutMs;
    while (bytesUnsent() > 0) {
        if (clock_ms::TickCountMs() >= deadline) return false;
        clock_ms::SleepMs(1);
    }
    return true;
}

QString LinkPathForPort(int number) {
#ifdef Q_OS_WIN
    Q_UNUSED(number);
    return {};
#else
    return QDir(appenv::ProgramFolder()).filePath(QStringLiteral("com%1").arg(number));
#endif
}

namespace {
std::function<QString(int)>& FallbackDevice() {
    static std::function<QString(int)> device;
    return device;
}
}  // namespace

QString DevicePathForPort(int number) {
#ifdef Q_OS_WIN
    // Windows names the device directly; no link is looked for.
    return QStringLiteral("COM%1").arg(number);
#else
    const QString link = LinkPathForPort(number);
    // isSymLink also catches a link whose target is missing, which exists() would report as
    // absent. Failing both, a fallback set with SetFallbackDevice answers; without one, the serial
    // device is numbered from 0, so port 1 gives /dev/ttyS0.
    if (QFileInfo(link).isSymLink() || QFileInfo::exists(link)) return link;
    if (FallbackDevice()) return FallbackDevice()(number);
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
}

void SetFallbackDevice(std::function<QString(int number)> device) {
    FallbackDevice() = std::move(device);
}

namespace {
std::function<std::unique_ptr<PortObject>()>& Factory() {
    static std::function<std::unique_ptr<PortObject>()> factory;
    return factory;
}
}  // namespace

std::unique_ptr<PortObject> CreatePortObject() {
    // A factory installed with SetPortObjectFactory replaces the serial port object; an empty
    // function restores it.
    if (Factory()) return Factory()();
    return std::make_unique<SerialPortObject>();
}

void SetPortObjectFactory(std::function<std::unique_ptr<PortObject>()> factory) {
    Factory() = std::move(factory);
}

}  // namespace port
