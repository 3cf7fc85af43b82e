#pragma once
// A port object in process with the simulated instrument at the other end of the line. Bytes
// handed over reach the instrument, which answers each complete frame; the reply bytes show
// in the input buffer once their time has come. Times are worked out from the steady clock
// whenever the port is asked, so no timer or event loop is needed.

#include <QString>
#include <deque>
#include <optional>

#include "platform/portobject.h"
#include "tests/support/sim_instrument.h"

namespace sim {

class SimPort : public port::PortObject {
public:
    explicit SimPort(SimInstrument& instrument);

    bool portOpen() const override { return open_; }

    // With a speed, each byte takes 11 bit times on the line both ways; 0 (the default)
    // makes the line instantaneous, leaving only the instrument's Delay fault.
    void setBaud(int baud) { baud_ = baud; }

    // The next open throws PortError(number).
    void failOpen(int number) { openFailure_ = number; }
    // The next bytes-waiting query or send throws PortError(number), as a port failing at run time.
    void failNextIo(int number) { ioFailure_ = number; }
    // The next read of waiting bytes throws PortError(number); the port stays open.
    void failNextRead(int number) { readFailure_ = number; }
    // The device goes away while no operation runs, as an adapter pulled out: the port closes,
    // the next operation throws PortError(number), and the port opens again when asked.
    void loseDevice(int number);

    int openCount() const { return openCount_; }
    QString lastOpenSettings() const { return lastOpenSettings_; }
    int lastOpenPort() const { return lastOpenPort_; }

protected:
    void openDevice(const port::SerialSettings& settings) override;
    void closeDevice() override;
    void applySettings(const port::SerialSettings&) override {}
    int bytesWaiting() override;
    int bytesUnsent() override;
    void clearInput() override;
    void clearOutput() override;
    void send(const QByteArray& bytes) override;
    QByteArray receive(int maxBytes) override;

private:
    // Bytes going over the line one after another from startMs; `done` of them have arrived.
    struct Transfer {
        QByteArray bytes;
        qint64 startMs = 0;
        int done = 0;
    };

    int arrivedBy(const Transfer& transfer, qint64 nowMs) const;
    qint64 arrivalMs(const Transfer& transfer, int count) const;
    void advance();
    void deliverRequestBytes(qint64 nowMs);
    void passFrameToInstrument(qint64 completedMs);
    void deliverReplyBytes(qint64 nowMs);
    void throwIfIoFails();

    SimInstrument& instrument_;
    int baud_ = 0;
    bool open_ = false;
    std::optional<int> openFailure_;
    std::optional<int> ioFailure_;
    std::optional<int> readFailure_;
    int openCount_ = 0;
    QString lastOpenSettings_;
    int lastOpenPort_ = 0;

    Transfer toInstrument_;
    QByteArray partialFrame_;  // what the instrument has received of the frame under way
    std::deque<Transfer> toHost_;
    QByteArray input_;  // arrived, not yet read
};

}  // namespace sim
