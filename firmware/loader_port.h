#pragma once
// The firmware tool's own serial port: opened by name ("COM1" to "COM10", the main link's
// mapping to devices), 38400 baud 8N1, one frame written whole and one reply read whole under
// the loader's time-outs. Used from the transfer thread only: it blocks and needs no event loop.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace port {
class PortObject;
}

namespace loader {

// The loader's time-outs and waits. The program uses these values; tests shorten them.
struct Timing {
    int readIntervalMs = 1000;     // a reply ends when the line is quiet this long after a byte
    int startReadTotalMs = 10000;  // the whole reply to a start command
    int longReadTotalMs = 300000;  // the whole reply to a data, read or end command
    double writeMsPerByte = 1;     // a write of n bytes must be done in n times this
    int stepWaitMs = 1000;         // after a start command and before an end command
    int flashWaitMs = 6000;        // after each module, while the instrument writes its flash
};

// The timing new transfers use.
Timing& TimingInUse();

class LoaderPort {
public:
    explicit LoaderPort(const Timing& timing);
    ~LoaderPort();

    // Opens the named port exclusively; a reply may then take up to readTotalMs in all.
    bool open(const QString& portName, int readTotalMs);
    void close();

    // Writes the frame whole and reads one reply; nothing when the write or the read failed.
    // A reply that never came is empty.
    std::optional<QByteArray> sendReceive(const QByteArray& frame);

private:
    bool writeWhole(const QByteArray& frame);
    std::optional<QByteArray> readReply();

    Timing timing_;
    int readTotalMs_ = 0;
    std::unique_ptr<port::PortObject> port_;
};

// The port number of "COM1" to "COM10", or nothing for any other name.
std::optional<int> PortNumberOf(const QString& portName);

}  // namespace loader
