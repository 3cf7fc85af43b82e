#pragma once
// Register values to request bytes and reply bytes back to values. Everything travels most
// significant byte first; settings with fixed decimals travel as scaled integers.

#include <QByteArray>
#include <QString>
#include <optional>

// 16-bit word of v (-32768..65535 give their two's-complement word) into buf(0..1).
void IntToBytes(qint32 v, QByteArray& buf);
// 32-bit two's complement of v into buf(0..3).
void LngToBytes(qint32 v, QByteArray& buf);
// IEEE 754 binary64 of v into buf(0..7), sign and exponent first.
void DblToBytes(double v, QByteArray& buf);
// The eight bytes of v as they lie in memory (least significant first, or most significant
// first when reverse), two upper-case hex digits each, separated by blanks.
QString DblToHexText(double v, bool reverse);

qint32 BytesToInt(quint8 hi, quint8 lo);   // signed word
qint32 BytesToUInt(quint8 hi, quint8 lo);  // unsigned word
qint32 BytesToLng(quint8 b0, quint8 b1, quint8 b2, quint8 b3);
void BytesToSng(const QByteArray& buf, int i, float& value);
void BytesToDbl(const QByteArray& buf, int i, double& value);

// x cut towards zero to n decimals (n may be negative), after rounding x * 10^n to
// 15 significant digits so that floating-point noise does not cut a digit (0.29 stays 0.29).
double TruncDecimals(double x, int n);

// Characters of the integer part of x as text: its digits plus one for a minus sign.
qint32 IntPartLen(double x);

// The register integer of a value with n fixed decimals: TruncDecimals(x, n) * 10^n, taken
// through the program's number text and cut towards zero; nullopt when it is beyond 2^53,
// where a double no longer holds every integer.
std::optional<qint64> ScaledInteger(double x, int n);

// A value read from the instrument cut to the page's digit budget: a positive value with k
// integer digits keeps budget + 1 - k decimals, a negative one a decimal fewer.
double TruncToDigitBudget(double v, int budget);

// A request's register address bytes: address / 256, address % 256.
void AddressToBytes(int address, QByteArray& frame, int at);
