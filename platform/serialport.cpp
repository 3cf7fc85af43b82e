#include "platform/serialport.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>

#include "platform/clock.h"

namespace port {

namespace {
bool IsPseudoTerminal(const QString& path) {
    return QFileInfo(path).canonicalFilePath().startsWith(QStringLiteral("/dev/pts/"));
}

// Errors after which the device is of no more use: it went away (a read that finds the line
// hung up reports a read error), and its notifier would fire again at once, for ever.
bool IsDeviceFailure(QSerialPort::SerialPortError error) {
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError || error == QSerialPort::WriteError;
}
}  // namespace

// Device failures found while no operation runs close the port from the event loop: a queued
// call, since closing inside the port's own notification is not safe.
SerialPortObject::SerialPortObject() {
    QObject::connect(
        &serial_, &QSerialPort::errorOccurred, &serial_, [this] { closeIfDeviceFailed(); }, Qt::QueuedConnection);
}

void SerialPortObject::closeIfDeviceFailed() {
    const auto error = serial_.error();
    if (!serial_.isOpen() || !IsDeviceFailure(error)) return;
    const int number = error == QSerialPort::WriteError ? kWriteFailed : kReadFailed;
    const PortError failure(number, serial_.errorString());
    closeFailedDevice(failure);
}

void SerialPortObject::openDevice(const SerialSettings& settings) {
    const QString path = DevicePathForPort(commPort());
    openedThroughLink_ = path == LinkPathForPort(commPort());
    serial_.setPortName(path);
    openNamedDevice(settings);
}

// A port that was opened through its comN link comes back only through that link: while the
// device is away its link is gone too, and the fallback /dev/ttyS device would take the
// exchanges without ever answering, so the device's return would never be noticed. A port
// opened without a link is found afresh, as at its first opening.
void SerialPortObject::reopenDevice(const SerialSettings& settings) {
    if (openedThroughLink_) openNamedDevice(settings);  // the port number, so the link, is the same
    else openDevice(settings);
}

void SerialPortObject::openNamedDevice(const SerialSettings& settings) {
    if (!serial_.open(QIODevice::ReadWrite)) {
        const QString reason = serial_.errorString();
        serial_.clearError();
        throw PortError(kCannotOpenDevice, QStringLiteral("Cannot open %1: %2").arg(serial_.portName(), reason));
    }
    try {
        applySettings(settings);
    } catch (...) {
        serial_.close();
        throw;
    }
}

void SerialPortObject::closeDevice() {
    serial_.close();
    serial_.clearError();
}

void SerialPortObject::applySettings(const SerialSettings& s) {
    static const QHash<char, QSerialPort::Parity> parities{{'N', QSerialPort::NoParity},
                                                           {'E', QSerialPort::EvenParity},
                                                           {'O', QSerialPort::OddParity},
                                                           {'M', QSerialPort::MarkParity},
                                                           {'S', QSerialPort::SpaceParity}};
    const auto stopBits = s.stopBits == 2   ? QSerialPort::TwoStop
                          : s.stopBits == 3 ? QSerialPort::OneAndHalfStop
                                            : QSerialPort::OneStop;
    // A pseudo-terminal carries no parity bit and refuses one; the simulated instrument sits there.
    const bool parityOk = serial_.setParity(parities.value(s.parity)) || IsPseudoTerminal(serial_.portName());
    serial_.clearError();
    const bool ok = parityOk && serial_.setBaudRate(s.baud) && serial_.setDataBits(QSerialPort::DataBits(s.dataBits)) &&
                    serial_.setStopBits(stopBits) &&
                    serial_.setFlowControl(handshaking() == Handshaking::RtsCts ? QSerialPort::HardwareControl
                                           : handshaking() == Handshaking::None ? QSerialPort::NoFlowControl
                                                                                : QSerialPort::SoftwareControl);
    if (!ok) {
        const QString reason = serial_.errorString();
        serial_.clearError();
        throw PortError(kCannotApplySettings, QStringLiteral("Settings refused: %1").arg(reason));
    }
}

// Modem lines are best effort: a pseudo-terminal has none, and the instrument does not use them.
void SerialPortObject::applyModemLines() {
    if (!serial_.isOpen()) return;
    if (handshaking() != Handshaking::RtsCts) serial_.setRequestToSend(rtsEnable());
    serial_.setDataTerminalReady(dtrEnable());
    serial_.clearError();
}

void SerialPortObject::failOnDeviceError(int number) {
    const auto error = serial_.error();
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError ||
        error == QSerialPort::UnsupportedOperationError) {
        return;
    }
    const QString reason = serial_.errorString();
    serial_.clearError();
    if (IsDeviceFailure(error)) closeFailedDevice();
    throw PortError(number, reason);
}

int SerialPortObject::bytesWaiting() {
    failOnDeviceError(kReadFailed);
    return int(serial_.bytesAvailable());
}

int SerialPortObject::bytesUnsent() {
    failOnDeviceError(kWriteFailed);
    return int(serial_.bytesToWrite());
}

void SerialPortObject::clearInput() {
    serial_.clear(QSerialPort::Input);
}

void SerialPortObject::clearOutput() {
    serial_.clear(QSerialPort::Output);
}

// Hands the bytes to the device at once rather than at the next turn of the event loop.
void SerialPortObject::send(const QByteArray& bytes) {
    if (serial_.write(bytes) != bytes.size()) failOnDeviceError(kWriteFailed);
    serial_.flush();
    failOnDeviceError(kWriteFailed);
}

QByteArray SerialPortObject::receive(int maxBytes) {
    const QByteArray bytes = serial_.read(maxBytes);
    failOnDeviceError(kReadFailed);
    return bytes;
}

// QSerialPort reads what the device has received as the event loop runs, and tells of it.
void SerialPortObject::waitForArrival(int ms) {
    clock_ms::WaitEnd arrived;
    const QMetaObject::Connection connection =
        QObject::connect(&serial_, &QSerialPort::readyRead, &serial_, [&arrived] { arrived.Now(); });
    clock_ms::WaitMs(ms, arrived);
    QObject::disconnect(connection);
}

bool SerialPortObject::blockForInput(int timeoutMs) {
    if (serial_.bytesAvailable() == 0) serial_.waitForReadyRead(timeoutMs);
    failOnDeviceError(kReadFailed);
    return serial_.bytesAvailable() > 0;
}

// QSerialPort hands its buffer to the device in pieces as the device takes them; each wait
// returns after one piece, so it is repeated until the buffer is empty or the time is up.
bool SerialPortObject::blockForOutputSent(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (serial_.bytesToWrite() > 0) {
        const qint64 left = deadline.remainingTime();
        if (left == 0) return false;
        if (!serial_.waitForBytesWritten(int(left))) {
            failOnDeviceError(kWriteFailed);
            return serial_.bytesToWrite() == 0;
        }
    }
    return true;
}

}  // namespace port
