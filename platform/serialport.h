#pragma once
// The port object on a real serial device (or a pseudo-terminal) through QSerialPort.

#include <QSerialPort>

#include "platform/portobject.h"

namespace port {

class SerialPortObject : public PortObject {
public:
    SerialPortObject();
    bool portOpen() const override { return serial_.isOpen(); }

protected:
    void openDevice(const SerialSettings& settings) override;
    void reopenDevice(const SerialSettings& settings) override;
    void closeDevice() override;
    void applySettings(const SerialSettings& settings) override;
    void applyModemLines() override;
    int bytesWaiting() override;
    int bytesUnsent() override;
    void clearInput() override;
    void clearOutput() override;
    void send(const QByteArray& bytes) override;
    QByteArray receive(int maxBytes) override;
    void waitForArrival(int ms) override;
    bool blockForInput(int timeoutMs) override;
    bool blockForOutputSent(int timeoutMs) override;

private:
    void openNamedDevice(const SerialSettings& settings);
    void failOnDeviceError(int number);
    void closeIfDeviceFailed();

    QSerialPort serial_;
    bool openedThroughLink_ = false;  // the device last found afresh was the port's comN link
};

}  // namespace port
