#pragma once
// The instrument link: a Modbus RTU master over the main window's serial port. One request
// and one reply at a time, with the fixed timing of the transaction modes, retries, and the
// failure text of the last failed attempt left in CommError. Every attempt can be traced
// through the logging category "veltrane.link" (debug messages, off by default).

#include <QByteArray>

// Transaction modes: which waits and how many attempts a caller gets.
enum CommMode : qint16 {
    kModeNormal = 0,    // pages, start screens, serial settings, queries
    kModeStore = 1,     // the store-settings command: one attempt
    kModeWaveform = 2,  // waveform sample blocks: long pause at 9600 baud
    kModeProcessValue = 3,
    kModeUnitQuery = 4,
};

// Request frame: tx(0..txLast-2) filled by the caller; the CRC goes into tx(txLast-1) (low)
// and tx(txLast) (high). On true rx(0..rxLast) hold the reply.
bool CommTransact(QByteArray& tx, qint16 txLast, QByteArray& rx, qint16 rxLast, qint16 mode);
bool CommSendReceive(const QByteArray& tx, QByteArray& rx, qint16 rxLast, qint16 mode);

// CRC-16/MODBUS of buf(0..count-1).
void CalcCrc16(const QByteArray& buf, qint16 count, quint8& high, quint8& low);

// Reply reading steps. Each reads bytes from the port one at a time.
bool CheckReplyHeader(QByteArray& rx, quint8 requestFunction, qint16& index);
bool ReadReplyHead(QByteArray& rx, qint16& index, qint16 count);
bool ReadReplyRest(QByteArray& rx, qint16& index, qint16 count);
void ReadExceptionByte(QByteArray& rx, qint16& index);
bool CheckReplyCrc(const QByteArray& rx, qint16 rxLast);
// The reply came from the station asked and matches the request's shape.
bool CheckReplySender(const QByteArray& tx, const QByteArray& rx);
bool CheckReplyShape(const QByteArray& tx, const QByteArray& rx, qint16 rxLast);

// Echo checks of write replies: the word in rx(4), rx(5).
bool CheckEchoValue(const QByteArray& rx, qint32 expected, qint16 unsignedFlag);
bool CheckEchoInt(const QByteArray& rx, qint32 expected);

// The request's station byte: StationNo's number, kept within one byte (the text may come
// from a file and need not be a station number at all).
quint8 StationByte();

// Opens the main window's port with CommPortNo and CommSettings unless it is open already.
bool OpenMainPort();

// The store-settings command (holding register 0x0150) and its two steps.
bool SaveDeviceParams();
bool IsSaveIdle();
bool StartDeviceSave();

// Milliseconds of pause after a reply for the current CommSpeed; -1 when it is no speed.
qint32 CalcFrameGap();
void WaitMs(qint32 n);

// The failure text of an exception code from the instrument.
QString ExceptionText(quint8 code);
