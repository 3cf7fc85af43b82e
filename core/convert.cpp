/*
 * Converts numbers to and from the big-endian byte order of instrument frames, and trims doubles
 * to decimal places through the program's 15-digit number text. The writers grow a buffer only
 * when it is too short and fill its first bytes. The readers take bytes from a given offset.
 * TruncToDigitBudget builds on IntPartLen and TruncDecimals, and ScaledInteger builds on
 * TruncDecimals.
 */
#include "core/convert.h"

#include <QStringList>
#include <cmath>
#include <cstring>

#include "core/numtext.h"

void IntToBytes(qint32 v, QByteArray& buf) {
    // The buffer grows to two bytes but never shrinks. The high byte comes first (0x1234 gives 12
    // 34), and bits above 16 are dropped.
    buf.resize(std::max<qsizetype>(buf.size(), 2));
    buf[0] = char((v >> 8) & 0xFF);
    buf[1] = char(v & 0xFF);
}

void LngToBytes(qint32 v, QByteArray& buf) {
    buf.resize(std::max<qsizetype>(buf.size(), 4));
    // Shifted as unsigned, so a negative value such as -1 gives FF FF FF FF.
    const quint32 u = quint32(v);
    for (int i = 0; i < 4; ++i) buf[i] = char((u >> (24 - 8 * i)) & 0xFF);
}

QString DblToHexText(double v, bool reverse) {
    quint64 bits = 0;
    std::memcpy(&bits, &v, 8);
    QStringList parts;
    for (int i = 0; i < 8; ++i) {
        // With reverse false, the least significant byte is listed first.
        const int shift = reverse ? 56 - 8 * i : 8 * i;  // memory order of a little-endian machine
        parts << QStringLiteral("%1").arg(uint((bits >> shift) & 0xFF), 2, 16, QChar('0')).toUpper();
    }
    return parts.join(' ');
}

void DblToBytes(double v, QByteArray& buf) {
    buf.resize(std::max<qsizetype>(buf.size(), 8));
    const QStringList pairs = DblToHexText(v, false).split(' ');
    // Text pair i is byte i counted from the low end and is stored at 7 - i, so 1.0 (bits
    // 0x3FF0000000000000) gives 3F F0 00 00 00 00 00 00.
    for (int i = 0; i < 8; ++i) buf[7 - i] = char(pairs[i].toUInt(nullptr, 16));
}

qint32 BytesToInt(quint8 hi, quint8 lo) {
    // Signed: FF FE gives -2.
    return qint16(quint16(hi << 8 | lo));
}

qint32 BytesToUInt(quint8 hi, quint8 lo) {
    // Unsigned: FF FE gives 65534.
    return qint32(hi) << 8 | lo;
}

qint32 BytesToLng(quint8 b0, quint8 b1, quint8 b2, quint8 b3) {
    return qint32(quint32(b0) << 24 | quint32(b1) << 16 | quint32(b2) << 8 | b3);
}

static quint64 BigEndianBits(const QByteArray& buf, int i, int count) {
    quint64 bits = 0;
    for (int k = 0; k < count; ++k) bits = bits << 8 | quint8(buf.at(i + k));
    return bits;
}

void BytesToSng(const QByteArray& buf, int i, float& value) {
    const quint32 bits = quint32(BigEndianBits(buf, i, 4));
    std::memcpy(&value, &bits, 4);
}

void BytesToDbl(const QByteArray& buf, int i, double& value) {
    const quint64 bits = BigEndianBits(buf, i, 8);
    std::memcpy(&value, &bits, 8);
}

// x rounded to 15 significant digits through the program's number text.
static double ThroughNumberText(double x) {
    return ParseNumber(NumberText(x)).value_or(x);
}

double TruncDecimals(double x, int n) {
    const double p = std::pow(10.0, n);
    // A value this large is whole already; scaling it could only overflow.
    if (!std::isfinite(x * p)) return x;
    // Rounding through the number text first keeps binary error from losing a digit: 1.15 * 100 is
    // stored as just under 115, reads "115", and truncates to 115.
    return std::trunc(ThroughNumberText(x * p)) / p;
}

qint32 IntPartLen(double x) {
    const double whole = std::trunc(x);
    // Past 15 digits the number text takes its exponent form; the digits are counted in full.
    if (std::isfinite(whole) && std::fabs(whole) >= 1e15) return qint32(QString::number(whole, 'f', 0).size());
    return qint32(NumberText(whole).size());
}

std::optional<qint64> ScaledInteger(double x, int n) {
    const double scaled = std::trunc(ThroughNumberText(TruncDecimals(x, n) * std::pow(10.0, n)));
    constexpr double kLargestExact = 9007199254740992.0;  // 2^53
    // The negated comparison also rejects NaN.
    if (!(std::fabs(scaled) <= kLargestExact)) return std::nullopt;
    return qint64(scaled);
}

double TruncToDigitBudget(double v, int budget) {
    // The decimals are the budget minus the integer digits plus one: 123.456 with budget 5 has 3
    // integer digits and keeps 3 decimals.
    return TruncDecimals(v, budget - (IntPartLen(v) - 1));
}

void AddressToBytes(int address, QByteArray& frame, int at) {
    // High byte then low byte. There is no resize, so the frame must already hold bytes at and at
    // + 1.
    frame[at] = char((address / 256) & 0xFF);
    frame[at + 1] = char(address % 256);
}
