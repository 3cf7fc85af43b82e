#pragma once
// The simulated firmware loader: the instrument's side of the firmware transfer protocol.
// It takes start, data, read and end frames, keeps each downloaded module in memory once its
// end command has come, answers a read request with the module (or the version text) it
// holds, and can be told to answer a command with an error reply, to stay silent, or to spoil
// a read-back.

#include <QByteArray>
#include <QList>
#include <array>

namespace sim {

class SimLoader {
public:
    enum class Fault { None, Silent, ErrorReply, ShortReadBack, WrongByteReadBack, NoFinalLf };

    SimLoader();

    // Bytes of the frame that starts the received bytes: 0 while its length is not known yet.
    // Bytes before an STX are not a frame and are dropped by takeFrame.
    qsizetype expectedFrameLength(const QByteArray& received) const;
    // Cuts the next complete frame off `received`; empty when none is complete yet.
    QByteArray takeFrame(QByteArray& received) const;
    // The reply to one frame; empty for silence.
    QByteArray handle(const QByteArray& frame);

    // What the loader holds of module n (0 to 3): its downloads and anything set here.
    QByteArray module(int number) const { return modules_[size_t(number)]; }
    void setModule(int number, const QByteArray& bytes) { modules_[size_t(number)] = bytes; }
    void setVersion(const QByteArray& text) { version_ = text; }

    // The next frame with this command letter ('A', 'B' or 'C') meets the fault.
    void failNext(char command, Fault fault, const QByteArray& errorText = "WRITE ERROR");

    QList<QByteArray> frames() const { return frames_; }

    // The positive reply: STX, the command letter, its check and the trailer.
    static QByteArray Acknowledge(char command);
    // An error reply with the loader's text ended by 0x0C.
    static QByteArray ErrorReply(const QByteArray& text);

private:
    bool frameIsSound(const QByteArray& frame) const;
    QByteArray start(const QByteArray& frame);
    QByteArray data(const QByteArray& frame);
    QByteArray end(const QByteArray& frame);
    QByteArray readBack() const;

    std::array<QByteArray, 4> modules_;
    QByteArray version_;
    // The transfer the last start command opened.
    quint8 moduleCode_ = 0;
    quint8 moduleNumber_ = 0;
    quint32 dataLength_ = 0;
    bool dataSeen_ = false;
    QByteArray pending_;  // a download's data until its end command
    char faultCommand_ = 0;
    Fault fault_ = Fault::None;
    QByteArray faultText_;
    QList<QByteArray> frames_;
};

}  // namespace sim
