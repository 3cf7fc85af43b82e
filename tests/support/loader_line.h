#pragma once
// The simulated loader on the master end of a pseudo-terminal, with the line's time: bytes
// are taken from the line and replies put on it no faster than the speed carries them
// (10 bits a byte, 8N1), so a writer on the slave end waits as it would on a real port.
// Runs on the event loop of the thread that creates it.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include "firmware/loader_port.h"
#include "tests/support/pty.h"
#include "tests/support/sim_loader.h"

namespace sim {

// The loader's time-outs and waits shortened for tests: the same steps in a fraction of the time.
loader::Timing ShortLoaderTiming();

class LoaderLine : public QObject {
    Q_OBJECT

public:
    LoaderLine(SimLoader& loader, PtyPair& pty, int baud = 38400);

    // Milliseconds on the line clock when each frame had fully arrived, in order.
    QList<qint64> frameTimesMs() const { return frameTimesMs_; }
    // A loader that stops taking bytes: the line fills and a writer's bytes stay unsent.
    void stopReading() { reading_ = false; }

signals:
    // A frame has fully arrived and is not answered yet: the moment a user acts while the
    // reply is on its way.
    void frameArrived(const QByteArray& frame);

private:
    void onTick();
    void takeFromLine();
    void putOnLine();

    SimLoader& loader_;
    PtyPair& pty_;
    double bytesPerMs_;
    QTimer tick_;
    QElapsedTimer clock_;
    double receiveCredit_ = 0;
    qint64 lastTickNs_ = 0;
    QByteArray received_;
    QByteArray sending_;
    qint64 sendStartNs_ = 0;  // when the byte at sendOffset_ may start
    qsizetype sendOffset_ = 0;
    QList<qint64> frameTimesMs_;
    bool reading_ = true;
};

}  // namespace sim
