#include "core/link.h"

#include <QLoggingCategory>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/globals.h"
#include "core/host_window.h"
#include "core/link_steps.h"
#include "core/numtext.h"
#include "platform/clock.h"
#include "platform/portobject.h"

Q_LOGGING_CATEGORY(lcLink, "veltrane.link", QtWarningMsg)

namespace {

const QString kNoResponse = QStringLiteral("[NO RESPONSE ERROR]");
const QString kCrcError = QStringLiteral("[CRC ERROR]");
const QString kApplicationError = QStringLiteral("[APPLICATION ERROR]");

// The waits and attempt count of one transaction mode.
struct ModeTiming {
    int counterStart;  // the attempt counter's start; attempts end when it passes RetryCount
    int waitLimit;     // polls of 5 ms for the first byte; polls of 10 ms for the whole reply, plus one
    int pauseMs;       // pause after sending
    bool extraWaitAfterFirstAttempt;
};

ModeTiming TimingOf(CommMode mode) {
    switch (mode) {
    case CommMode::Store: return {RetryCount, 10, 24, false};
    case CommMode::Waveform: return {0, 10, CommSpeed == QLatin1String("9600") ? 480 : 24, false};
    case CommMode::ProcessValue: return {4, 0, 154, true};
    case CommMode::UnitQuery: return {4, 2, 154, false};
    case CommMode::Normal: break;
    }
    return {0, 10, 24, false};
}

bool transactionRunning = false;

// The open run scopes, oldest first: where each keeps its first failure, and the order in
// which they were opened.
struct OpenScope {
    QString* firstFailure;
    quint64 serial;
};
std::vector<OpenScope> openScopes;
quint64 scopesOpened = 0;
quint64 scopesOpenedBeforeRunningTransaction = 0;

// CommError becomes the first failure of every open scope opened after `serial` that has none.
void RecordFailureInScopesAfter(quint64 serial) {
    for (const OpenScope& scope : openScopes) {
        if (scope.serial > serial && scope.firstFailure->isEmpty()) *scope.firstFailure = CommError;
    }
}

// CommSpeed as a number of baud; nullopt for a text from a file that is no speed a line runs at.
std::optional<qint64> SpeedOfLine() {
    const double speed = LeadingNumber(CommSpeed);
    if (!(speed >= 1 && speed <= 10000000)) return std::nullopt;
    return qint64(speed);
}

port::PortObject& Port() {
    return HostWindow::Current().Port();
}

QString ReceiveErrorText(const port::PortError& failure) {
    return QStringLiteral("[RECEIVE ERROR(%1)]").arg(failure.number());
}

quint16 WordAt(const QByteArray& bytes, int i) {
    return quint16(quint8(bytes.at(i)) << 8 | quint8(bytes.at(i + 1)));
}

// The failure text of an exception code from the instrument.
QString ExceptionText(quint8 code) {
    switch (code) {
    case 1: return QStringLiteral("[FUNCTON CODE ERROR(01H)]");
    case 2: return QStringLiteral("[ADDRESS ERROR(02H)]");
    case 3: return QStringLiteral("[REGISTER COUNT ERROR(03H)]");
    default: return QStringLiteral("[UNKNOWN FUNCTION CODE ERROR]");
    }
}

// A reply reading step takes the `count` bytes it needs when that many are waiting, in one read
// (byte by byte cost a tenth of a millisecond per reply).
bool ReadReplyHead(QByteArray& rx, qint16& index, qint16 count) {
    if (Port().inBufferCount() < count) return false;
    Port().setInputLen(count);
    const QByteArray bytes = Port().input();
    for (const char byte : bytes) rx[index++] = byte;
    return bytes.size() == count;
}

bool ReadReplyRest(QByteArray& rx, qint16& index, qint16 count) {
    return ReadReplyHead(rx, index, count);
}

void ReadExceptionByte(QByteArray& rx, qint16& index) {
    if (Port().inBufferCount() < 1) return;  // the text then comes from whatever rx(2) held
    ReadReplyHead(rx, index, 1);
}

bool CheckReplyHeader(QByteArray& rx, quint8 requestFunction, qint16& index) {
    if (!ReadReplyHead(rx, index, 2)) return false;
    if (quint8(rx.at(1)) == requestFunction) return true;
    ReadExceptionByte(rx, index);
    CommError = ExceptionText(quint8(rx.at(2)));
    return false;
}

bool CheckReplyCrc(const QByteArray& rx, qint16 rxLast) {
    quint8 high = 0, low = 0;
    CalcCrc16(rx, qint16(rxLast - 1), high, low);
    return quint8(rx.at(rxLast - 1)) == low && quint8(rx.at(rxLast)) == high;
}

// The reply came from the station asked.
bool CheckReplySender(const QByteArray& tx, const QByteArray& rx) {
    // On RS-232C requests carry station 0 and the instrument may answer with its own number.
    const quint8 station = quint8(tx.at(0));
    return station == 0 || quint8(rx.at(0)) == station;
}

// Events run inside a transaction's waits. CommError belongs to the running transaction
// meanwhile: a request refused in an event handler leaves its text for its own caller to read,
// and the transaction's own text is put back once the events have run.
void LetEventsRun() {
    const QString own = CommError;
    clock_ms::DoEvents();
    CommError = own;
}

void Pause(qint32 ms) {
    const QString own = CommError;
    WaitMs(ms);
    CommError = own;
}

// A pause in the wait for a reply, letting events run: it ends early as soon as more of the
// reply comes in, also while its first events run, so the reply is taken when its last bytes
// arrive rather than at the end of a poll.
void PauseForReply(qint32 ms) {
    const QString own = CommError;
    Port().runEventsUntilInput(ms);
    CommError = own;
}

// The trace of the link's exchanges: off unless the "veltrane.link" category's debug output is
// switched on, and then one line per request and one per outcome, with bytes in hex.
void TraceRequest(const QByteArray& tx) {
    qCDebug(lcLink).noquote() << "request" << tx.toHex(' ');
}

void TraceOutcome(const QByteArray& rx, qint16 bytesRead, qint64 sentMs, bool ok) {
    if (!lcLink().isDebugEnabled()) return;
    const qint64 elapsed = clock_ms::TickCountMs() - sentMs;
    const QString result = ok ? QStringLiteral("ok") : CommError.isEmpty() ? QStringLiteral("failed") : CommError;
    const QByteArray reply = rx.left(bytesRead);
    if (reply.isEmpty()) qCDebug(lcLink).noquote() << "no reply after" << elapsed << "ms:" << result;
    else qCDebug(lcLink).noquote() << "reply" << reply.toHex(' ') << "after" << elapsed << "ms:" << result;
}

// Bytes still to be sent must leave within their wire time plus a second, else the port is
// taken as failed: the port runs without handshaking, so a longer wait means a dead device.
void WaitUntilSent(qsizetype bytes) {
    const qint64 speed = std::max<qint64>(SpeedOfLine().value_or(0), 300);
    const qint64 deadline = clock_ms::TickCountMs() + bytes * 11 * 1000 / speed + 1000;
    while (Port().outBufferCount() > 0) {
        if (clock_ms::TickCountMs() > deadline)
            throw port::PortError(port::kSendTimedOut, QStringLiteral("Send timed out"));
        LetEventsRun();
        Pause(3);
    }
}

// Start, data, parity and stop bits of one character; a parity not given counts as one.
int BitsPerCharacter() {
    const int parity = CommParity == QLatin1String("N") ? 0 : 1;
    const int stop = CommStopBit == QLatin1String("2") ? 2 : 1;
    return 1 + 8 + parity + stop;
}

// Milliseconds that `bytes` characters take on the line, rounded up.
qint64 WireTimeMs(qsizetype bytes) {
    const qint64 speed = std::max<qint64>(SpeedOfLine().value_or(0), 300);
    return (bytes * BitsPerCharacter() * 1000 + speed - 1) / speed;
}

// The window for the whole reply: the mode's polls of 10 ms, stretched while a reply is
// arriving to its wire time and one poll more, so that a long block at a low speed (52 words
// take 125 ms at 9600 baud with parity) is not cut off as a bad reply. Near its end a poll
// sleeps half the missing characters' wire time: a driver hands characters on in chunks, so
// fewer may have come than the time suggests, and the complete reply is still taken at once.
void WaitForReply(qint16 rxLast, const ModeTiming& timing) {
    if (Port().inBufferCount() == 0) {
        for (int k = 0; Port().inBufferCount() == 0 && k != timing.waitLimit; ++k) {
            PauseForReply(5);
        }
    }
    const qint64 start = clock_ms::TickCountMs();
    const qint64 modeWindowMs = (timing.waitLimit + 1) * 10;
    const qint64 arrivingWindowMs = std::max(modeWindowMs, WireTimeMs(rxLast + 1) + 10);
    for (;;) {
        const int waiting = Port().inBufferCount();
        if (waiting >= rxLast + 1) return;
        const qint64 left = start + (waiting > 0 ? arrivingWindowMs : modeWindowMs) - clock_ms::TickCountMs();
        if (left <= 0) return;
        PauseForReply(qint32(std::clamp<qint64>(WireTimeMs(rxLast + 1 - waiting) / 2, 1, std::min<qint64>(10, left))));
    }
}

// Frame, check and match the waiting reply.
bool ReadReply(const QByteArray& tx, QByteArray& rx, qint16 rxLast, qint16& index) {
    if (!CheckReplyHeader(rx, quint8(tx.at(1)), index)) {
        // An exception reply from another station is no reply to us.
        if (index >= 2 && !CheckReplySender(tx, rx)) CommError = kNoResponse;
        return false;
    }
    if (!ReadReplyRest(rx, index, rxLast - 1) || !CheckReplyCrc(rx, rxLast)) {
        CommError = kCrcError;
        return false;
    }
    if (!CheckReplySender(tx, rx)) {
        CommError = kNoResponse;
        return false;
    }
    if (!CheckReplyShape(tx, rx, rxLast)) {
        CommError = kCrcError;
        return false;
    }
    return true;
}

// A port failure while the reply is read fails this attempt only, unless it closed the port
// (the device is gone): then no attempt can follow and the transaction ends with it.
bool ReadReplyOrFailAttempt(const QByteArray& tx, QByteArray& rx, qint16 rxLast, qint16& index) {
    try {
        return ReadReply(tx, rx, rxLast, index);
    } catch (const port::PortError& failure) {
        if (!Port().portOpen()) throw;
        CommError = ReceiveErrorText(failure);
        return false;
    }
}

// One attempt: send, wait, then read the reply. Throws PortError. The events waiting when it
// starts (the paint of what the last reply changed, often) run in the pause after sending,
// while the request is on the line, rather than holding the request back.
bool Attempt(const QByteArray& tx, QByteArray& rx, qint16 rxLast, const ModeTiming& timing) {
    qint16 index = 0;
    Port().setInBufferCount(0);
    Port().setOutBufferCount(0);
    TraceRequest(tx);
    Port().output(tx);
    const qint64 sentMs = clock_ms::TickCountMs();
    WaitUntilSent(tx.size());
    Pause(timing.pauseMs);
    WaitForReply(rxLast, timing);
    bool ok = false;
    if (Port().inBufferCount() == 0) CommError = kNoResponse;
    else ok = ReadReplyOrFailAttempt(tx, rx, rxLast, index);
    TraceOutcome(rx, index, sentMs, ok);
    return ok;
}

void EmptyInputAfterFailure() {
    try {
        Port().setInBufferCount(0);
    } catch (const port::PortError&) {
        // The port is unusable; the caller learns of it through CommError.
    }
}

// The attempts of one transaction with the frame as it is, CRC included.
bool CommSendReceive(const QByteArray& tx, QByteArray& rx, qint16 rxLast, CommMode mode) {
    const ModeTiming timing = TimingOf(mode);
    if (rx.size() < std::max<int>(rxLast + 1, 3)) rx.resize(std::max<int>(rxLast + 1, 3));
    try {
        Port().reopenAfterFailure();
        for (int counter = timing.counterStart, attempt = 1;; ++attempt) {
            if (Attempt(tx, rx, rxLast, timing)) {
                Pause(FrameGapMs);
                Port().setInBufferCount(0);
                if (timing.extraWaitAfterFirstAttempt && attempt == 1) Pause(200);
                return true;
            }
            ++counter;
            Pause(FrameGapMs);
            if (counter > RetryCount) {
                Port().setInBufferCount(0);
                if (CommError.isEmpty()) CommError = kApplicationError;
                return false;
            }
        }
    } catch (const port::PortError& failure) {
        EmptyInputAfterFailure();
        CommError = ReceiveErrorText(failure);
        qCDebug(lcLink).noquote() << "port failure:" << CommError << failure.what();
        return false;
    }
}

}  // namespace

bool CommTransact(QByteArray& tx, qint16 txLast, QByteArray& rx, qint16 rxLast, CommMode mode) {
    if (transactionRunning) {
        // Another transaction is waiting on the port: refused, never interleaved. Its caller
        // reads this text at once; the running transaction puts its own back when its wait ends.
        CommError = kApplicationError;
        RecordFailureInScopesAfter(scopesOpenedBeforeRunningTransaction);
        return false;
    }
    CommError.clear();
    if (tx.size() < txLast + 1) tx.resize(txLast + 1);
    quint8 high = 0, low = 0;
    CalcCrc16(tx, qint16(txLast - 1), high, low);
    tx[txLast - 1] = char(low);
    tx[txLast] = char(high);
    transactionRunning = true;
    scopesOpenedBeforeRunningTransaction = scopesOpened;
    const bool ok = CommSendReceive(tx.left(txLast + 1), rx, rxLast, mode);
    transactionRunning = false;
    if (!ok) RecordFailureInScopesAfter(0);
    return ok;
}

void CalcCrc16(const QByteArray& buf, qint16 count, quint8& high, quint8& low) {
    quint16 crc = 0xFFFF;
    for (int i = 0; i < count; ++i) {
        crc ^= quint8(buf.at(i));
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    high = quint8(crc >> 8);
    low = quint8(crc & 0xFF);
}

bool CheckReplyShape(const QByteArray& tx, const QByteArray& rx, qint16 rxLast) {
    switch (quint8(tx.at(1))) {
    case 0x03:
    case 0x04: return quint8(rx.at(2)) == 2 * WordAt(tx, 4) && rxLast >= 4;
    // A write reply must echo the address. Its echoed value (06) or word count (16) is the
    // caller's to judge: a well-formed reply that differs there is an answer, not a line fault,
    // so it is neither retried nor reported as a bad reply.
    case 0x06:
    case 0x10: return rxLast >= 5 && WordAt(rx, 2) == WordAt(tx, 2);
    default: return true;
    }
}

bool CheckEchoValue(const QByteArray& rx, qint32 expected, qint16 unsignedFlag) {
    const qint32 echoed = unsignedFlag == 1 ? qint32(WordAt(rx, 4)) : qint32(qint16(WordAt(rx, 4)));
    return echoed == expected;
}

bool CheckEchoInt(const QByteArray& rx, qint32 expected) {
    return qint32(qint16(WordAt(rx, 4))) == expected;
}

quint8 StationByte() {
    return quint8(std::clamp(LeadingNumber(StationNo), 0.0, 255.0));
}

bool OpenMainPort() {
    // A port number from a file that does not fit 16 bits is no port: 0 makes the opening fail.
    const double number = LeadingNumber(CommPortNo);
    const qint16 port = number >= -32768 && number <= 32767 ? qint16(number) : 0;
    return HostWindow::Current().OpenPort(port, CommSettings);
}

qint32 CalcFrameGap() {
    const auto line = SpeedOfLine();
    if (!line) return -1;
    const qint64 speed = *line;
    const qint32 gap = qint32(RoundHalfEven(48000.0 / double(speed)));
    return 48000 % speed == 0 ? gap : gap + 1;
}

void WaitMs(qint32 n) {
    clock_ms::WaitMs(n);
}

CommRunScope::CommRunScope() {
    openScopes.push_back({&firstFailure_, ++scopesOpened});
}

CommRunScope::~CommRunScope() {
    std::erase_if(openScopes, [this](const OpenScope& scope) { return scope.firstFailure == &firstFailure_; });
}

QString CompletionFailureText(const QStringList& failures) {
    QStringList named;
    for (const QString& failure : failures) {
        if (!failure.isEmpty() && !named.contains(failure)) named << failure;
    }
    return named.join(' ');
}
