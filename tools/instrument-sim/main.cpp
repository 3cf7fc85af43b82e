// The simulated instrument on a pseudo-terminal: the program (or any Modbus RTU master) opens
// the link's slave end as its serial device.
//
//   instrument-sim --link PATH [--station N] [--stations N,N,...] [--speed 9600|19200|38400]
//                  [--parity N|E|O] [--reply-delay MS] [--log FILE]
//
// With --stations, further demo instruments answer on the same line (RS-485), each at its own
// station number with its own values; every other station stays silent.
// Speed and parity only set the timing: a pseudo-terminal carries no parity bit. A reply goes
// out at the line's speed, in chunks a few milliseconds apart, after the instrument's own reply
// delay (--reply-delay, 0 by default). With --log,
// every request frame received is appended to FILE as one line of hex bytes, so scripts
// driving the program from outside can check what reached the instrument.

#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include "tests/support/pty.h"
#include "tests/support/sim_demo_measure.h"
#include "tests/support/sim_demo_registers.h"
#include "tests/support/sim_demo_stations.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/stop_signals.h"

namespace {

struct Options {
    QString link;
    int station = 1;
    QList<int> stations;
    int speed = 9600;
    char parity = 'O';
    int replyDelayMs = 0;
    QString log;
};

std::optional<Options> ParseOptions(const QCoreApplication& app, QString& error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The simulated instrument on a pseudo-terminal."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("link"), QStringLiteral("Symbolic link made to the terminal's slave end."), "path"},
        {QStringLiteral("station"), QStringLiteral("Station number, 1 to 247 (default 1)."), "n", "1"},
        {QStringLiteral("stations"), QStringLiteral("Further stations on the line, e.g. 2,5,31."), "list"},
        {QStringLiteral("speed"), QStringLiteral("9600, 19200 or 38400 (default 9600)."), "baud", "9600"},
        {QStringLiteral("parity"), QStringLiteral("N, E or O (default O)."), "p", "O"},
        {QStringLiteral("reply-delay"), QStringLiteral("Milliseconds before a reply starts (default 0)."), "ms", "0"},
        {QStringLiteral("log"), QStringLiteral("File to which every request frame is appended as hex."), "file"},
    });
    parser.process(app);

    Options options;
    options.link = parser.value("link");
    options.log = parser.value("log");
    options.station = parser.value("station").toInt();
    options.speed = parser.value("speed").toInt();
    bool delayIsNumber = false;
    options.replyDelayMs = parser.value("reply-delay").toInt(&delayIsNumber);
    const QString parity = parser.value("parity").toUpper();
    for (const QString& station : parser.value("stations").split(',', Qt::SkipEmptyParts)) {
        bool number = false;
        options.stations << station.toInt(&number);
        if (!number || options.stations.last() < 1 || options.stations.last() > 247)
            error = QStringLiteral("--stations must list station numbers 1 to 247");
    }
    if (!error.isEmpty()) return std::nullopt;
    if (options.link.isEmpty()) error = QStringLiteral("--link is required");
    else if (options.station < 1 || options.station > 247) error = QStringLiteral("--station must be 1 to 247");
    else if (options.speed != 9600 && options.speed != 19200 && options.speed != 38400)
        error = QStringLiteral("--speed must be 9600, 19200 or 38400");
    else if (parity.size() != 1 || !QStringLiteral("NEO").contains(parity))
        error = QStringLiteral("--parity must be N, E or O");
    else if (!delayIsNumber || options.replyDelayMs < 0 || options.replyDelayMs > 10000)
        error = QStringLiteral("--reply-delay must be 0 to 10000");
    if (!error.isEmpty()) return std::nullopt;
    options.parity = parity[0].toLatin1();
    return options;
}

// Character times on the line: start bit, 8 data bits, the parity bit when there is one, stop bit.
class LineTiming {
public:
    LineTiming(int speed, char parity) : bitsPerChar_(parity == 'N' ? 10 : 11), speed_(speed) {}
    qint64 wireNs(qsizetype bytes) const { return (bytes * bitsPerChar_ * kNsPerSecond + speed_ - 1) / speed_; }
    // Characters that have left completely `ns` after the first began.
    qsizetype charsSentIn(qint64 ns) const { return qsizetype(ns * speed_ / (bitsPerChar_ * kNsPerSecond)); }
    // A frame ends when the line is quiet for more than 3.5 character times.
    int quietMs() const { return int(std::ceil(3.5 * bitsPerChar_ * 1000 / speed_)); }

private:
    static constexpr qint64 kNsPerSecond = 1000000000;
    int bitsPerChar_;
    int speed_;
};

// Reads requests from the terminal's master end, cuts them into frames and writes the
// instrument's replies back once their time on the line has passed. Line times are kept in
// nanoseconds: a reply rounded to whole milliseconds would come up to two of them late.
class TerminalServer : public QObject {
public:
    // requestLog, when not null, receives every request frame as a line of hex bytes.
    TerminalServer(sim::SimInstrument& instrument, sim::PtyPair& pty, LineTiming timing, int replyDelayMs,
                   QFile* requestLog)
        : instrument_(instrument),
          pty_(pty),
          timing_(timing),
          replyDelayNs_(replyDelayMs * kNsPerMs),
          requestLog_(requestLog),
          notifier_(pty.masterFd(), QSocketNotifier::Read) {
        connect(&notifier_, &QSocketNotifier::activated, this, &TerminalServer::onBytesArrived);
        for (QTimer* timer : {&quietTimer_, &replyTimer_}) {
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
        }
        quietTimer_.setInterval(timing_.quietMs());
        connect(&quietTimer_, &QTimer::timeout, this, &TerminalServer::onLineQuiet);
        connect(&replyTimer_, &QTimer::timeout, this, &TerminalServer::sendDueReplies);
        line_.start();
    }

private:
    struct PendingReply {
        QByteArray bytes;
        qint64 startNs;      // when its first character begins
        qsizetype sent = 0;  // characters written so far
    };

    bool readWaitingBytes() {
        bool any = false;
        char buffer[512];
        for (ssize_t n; (n = ::read(pty_.masterFd(), buffer, sizeof buffer)) > 0;) {
            received_.append(buffer, n);
            any = true;
        }
        return any;
    }

    void onBytesArrived() {
        if (!readWaitingBytes()) return;
        cutFrames();
        if (!received_.isEmpty()) quietTimer_.start();
    }

    void cutFrames() {
        for (int length = sim::SimInstrument::expectedRequestLength(received_);
             length > 0 && received_.size() >= length; length = sim::SimInstrument::expectedRequestLength(received_)) {
            answer(received_.left(length));
            received_.remove(0, length);
        }
    }

    // Bytes the event loop had not read yet mean the line was not quiet after all. Otherwise a
    // frame of an unknown function ends here, and a frame cut short is dropped.
    void onLineQuiet() {
        if (readWaitingBytes()) {
            onBytesArrived();
            return;
        }
        if (sim::SimInstrument::expectedRequestLength(received_) == 0) answer(received_);
        received_.clear();
    }

    // The request took its wire time to arrive, and the reply takes its own to go back, after
    // the instrument's delay and any reply still on the line.
    void answer(const QByteArray& frame) {
        logRequest(frame);
        const sim::SimInstrument::Reply reply = instrument_.handle(frame);
        if (reply.bytes.isEmpty()) return;
        const qint64 startNs =
            std::max(line_.nsecsElapsed() + timing_.wireNs(frame.size()) + replyDelayNs_ + reply.delayMs * kNsPerMs,
                     lineFreeNs_);
        lineFreeNs_ = startNs + timing_.wireNs(reply.bytes.size());
        replies_.push_back({reply.bytes, startNs});
        if (!replyTimer_.isActive()) scheduleNextReply();
    }

    // Flushed at once: the reader polls the file while this process keeps running.
    void logRequest(const QByteArray& frame) {
        if (!requestLog_) return;
        requestLog_->write(frame.toHex(' ') + '\n');
        requestLog_->flush();
    }

    qint64 endNs(const PendingReply& reply) const { return reply.startNs + timing_.wireNs(reply.bytes.size()); }

    // Wakes every few milliseconds while a reply is on the line, as a serial driver hands on
    // received characters in chunks, and when its last character has left. The timer counts
    // whole milliseconds and is set to wake before the time, never after it.
    void scheduleNextReply() {
        if (replies_.empty()) return;
        const PendingReply& next = replies_.front();
        const qint64 now = line_.nsecsElapsed();
        const qint64 wakeNs = std::min(endNs(next), std::max(next.startNs, now) + kChunkNs);
        replyTimer_.start(int(std::max<qint64>(wakeNs - now, 0) / kNsPerMs));
    }

    // A wake less than a millisecond before a reply's end sleeps the rest, so that the reply
    // is complete when its last character has left and not at the next millisecond.
    void sleepUntilReplyEnds() {
        if (replies_.empty()) return;
        const qint64 left = endNs(replies_.front()) - line_.nsecsElapsed();
        if (left > 0 && left < kNsPerMs) QThread::usleep(quint64(left / 1000 + 1));
    }

    static constexpr qint64 kNsPerMs = 1000000;
    static constexpr qint64 kChunkNs = 4 * kNsPerMs;

    // Writes the characters that have left the line by now.
    void sendDueReplies() {
        sleepUntilReplyEnds();
        while (!replies_.empty()) {
            PendingReply& reply = replies_.front();
            const qint64 elapsed = line_.nsecsElapsed() - reply.startNs;
            const qsizetype due = std::min(reply.bytes.size(), timing_.charsSentIn(std::max<qint64>(elapsed, 0)));
            if (due > reply.sent) pty_.writeToSlave(reply.bytes.mid(reply.sent, due - reply.sent));
            reply.sent = std::max(reply.sent, due);
            if (reply.sent < reply.bytes.size()) break;
            replies_.pop_front();
        }
        scheduleNextReply();
    }

    sim::SimInstrument& instrument_;
    sim::PtyPair& pty_;
    LineTiming timing_;
    qint64 replyDelayNs_;
    QFile* requestLog_;
    QSocketNotifier notifier_;
    QTimer quietTimer_;
    QTimer replyTimer_;
    QByteArray received_;
    std::deque<PendingReply> replies_;
    QElapsedTimer line_;
    qint64 lineFreeNs_ = 0;
};

int Fail(const QString& message) {
    QTextStream(stderr) << "instrument-sim: " << message << Qt::endl;
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QString error;
    const auto options = ParseOptions(app, error);
    if (!options) return Fail(error);
    if (!sim::QuitOnStopSignals(app)) return Fail(QStringLiteral("cannot catch stop signals"));

    QFile requestLog(options->log);
    if (!options->log.isEmpty() && !requestLog.open(QIODevice::WriteOnly | QIODevice::Append))
        return Fail(QStringLiteral("cannot open the log %1").arg(options->log));

    sim::PtyPair pty;
    if (!pty.ok()) return Fail(QStringLiteral("cannot create a pseudo-terminal"));
    if (!pty.linkSlaveTo(options->link)) return Fail(QStringLiteral("cannot make the link %1").arg(options->link));

    sim::SimInstrument instrument;
    instrument.setStation(options->station);
    sim::LoadDemoRegisters(instrument);
    sim::AddDemoStations(instrument, options->stations);
    TerminalServer server(instrument, pty, LineTiming(options->speed, options->parity), options->replyDelayMs,
                          options->log.isEmpty() ? nullptr : &requestLog);

    // The measured values move on a few times a second, between requests.
    QElapsedTimer sinceStart;
    sinceStart.start();
    QTimer measurement;
    QObject::connect(&measurement, &QTimer::timeout, &app,
                     [&] { sim::UpdateDemoStations(instrument, sinceStart.elapsed() / 1000.0); });
    sim::UpdateDemoStations(instrument, 0);
    measurement.start(250);

    QTextStream(stdout) << "instrument-sim: station " << options->station << " on " << options->link << Qt::endl;
    const int status = app.exec();
    QFile::remove(options->link);
    return status;
}
