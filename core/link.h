#pragma once
// The instrument link: a Modbus RTU master over the main window's serial port. One request
// and one reply at a time, with the fixed timing of the transaction modes, retries, and the
// failure text of the last failed attempt left in CommError. Every attempt can be traced
// through the logging category "veltrane.link" (debug messages, off by default).
//
// Requests are built and their replies checked in core/requests.h; CommTransact is the
// primitive beneath them.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Transaction modes: which waits and how many attempts a caller gets.
enum class CommMode {
    Normal,    // pages, start screens, serial settings, queries
    Store,     // the store-settings command: one attempt
    Waveform,  // waveform sample blocks: long pause at 9600 baud
    ProcessValue,
    UnitQuery,
};

// Request frame: tx(0..txLast-2) filled by the caller; the CRC goes into tx(txLast-1) (low)
// and tx(txLast) (high). On true rx(0..rxLast) hold the reply. A failure is recorded in the
// open run scopes.
bool CommTransact(QByteArray& tx, qint16 txLast, QByteArray& rx, qint16 rxLast, CommMode mode);

// The first communication failure of a run. A sequence opens a scope for as long as it runs,
// and the link records in it the failure text of the first transaction that fails meanwhile,
// so no request of the run can be left out of its completion text. Scopes nest: a failure is
// recorded in every open scope that has none yet. A transaction refused because another one
// is running belongs to a handler run inside that one's wait: it is recorded only in the
// scopes opened since the running transaction began.
class CommRunScope {
public:
    CommRunScope();
    ~CommRunScope();
    CommRunScope(const CommRunScope&) = delete;
    CommRunScope& operator=(const CommRunScope&) = delete;

    // Empty while no transaction of the run has failed.
    QString FirstFailure() const { return firstFailure_; }

private:
    QString firstFailure_;
};

// The failures a sequence's completion text names: each text once, in the order given, the
// empty ones left out, joined by blanks; empty when none is left.
QString CompletionFailureText(const QStringList& failures);

// CRC-16/MODBUS of buf(0..count-1).
void CalcCrc16(const QByteArray& buf, qint16 count, quint8& high, quint8& low);

// Echo checks of write replies, the caller's: the word in rx(4), rx(5).
bool CheckEchoValue(const QByteArray& rx, qint32 expected, qint16 unsignedFlag);
bool CheckEchoInt(const QByteArray& rx, qint32 expected);

// The request's station byte: StationNo's number, kept within one byte (the text may come
// from a file and need not be a station number at all).
quint8 StationByte();

// Opens the main window's port with CommPortNo and CommSettings unless it is open already.
bool OpenMainPort();

// Milliseconds of pause after a reply for the current CommSpeed; -1 when it is no speed.
qint32 CalcFrameGap();
void WaitMs(qint32 n);
