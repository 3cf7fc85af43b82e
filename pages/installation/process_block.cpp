/*
 * Converts between the text of the installation page's boxes and the bytes of the process-block
 * and spacing registers. EncodeText parses a typed number and hands it to the encoder for its
 * Encoding: a length becomes a 32-bit fixed-point integer with its unit system's decimals, a
 * velocity a 16-bit whole number, a double eight bytes. List codes are encoded by index through
 * EncodeListCode instead. DecodeText finds a value by the distance of its address from the block's
 * start address and reverses the encoding, falling back to the signed word.
 */
#include "pages/installation/process_block.h"

#include <cmath>
#include <limits>

#include "core/convert.h"
#include "core/numtext.h"

namespace process_block {
namespace {

// Decimals a length keeps in each unit system: hundredths of a mm, ten-thousandths of an inch.
int LengthDecimals(qint16 unitFlag) {
    // Any nonzero flag counts as the English system.
    return unitFlag == 0 ? 2 : 4;
}

// A scaled integer as text with `decimals` places: exact, whatever the size of the integer.
QString FixedPoint(qint64 scaled, int decimals) {
    // 10 to the power of decimals, e.g. 100 for two places; the sign is split off so that -5 with
    // two places gives "-0.05", a sign a zero whole part would otherwise lose.
    const qint64 divisor = qint64(std::pow(10, decimals));
    const qint64 magnitude = scaled < 0 ? -scaled : scaled;
    // The padding keeps leading zeros of the fraction: 1205 with two places gives "05" and so
    // "12.05", not "12.5".
    const QString fraction = QString::number(magnitude % divisor).rightJustified(decimals, '0');
    return (scaled < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / divisor) + '.' + fraction;
}

std::optional<QByteArray> EncodeLength(double value, qint16 unitFlag) {
    const int decimals = LengthDecimals(unitFlag);
    const std::optional<qint64> scaled = ScaledInteger(value, decimals);
    // The register holds 32 bits, so a scaled value outside the qint32 range is refused rather
    // than cut.
    if (!scaled || *scaled < std::numeric_limits<qint32>::min() || *scaled > std::numeric_limits<qint32>::max())
        return std::nullopt;
    QByteArray bytes(4, '\0');
    LngToBytes(qint32(*scaled), bytes);
    return bytes;
}

std::optional<QByteArray> EncodeVelocity(double value) {
    // Cut towards zero (12.9 gives 12, -3.7 gives -3), then checked against the 16-bit range, so
    // 40000 is refused.
    const double whole = std::trunc(value);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max()) return std::nullopt;
    QByteArray bytes(2, '\0');
    IntToBytes(qint32(whole), bytes);
    return bytes;
}

QByteArray EncodeDouble(double value) {
    QByteArray bytes(8, '\0');
    DblToBytes(value, bytes);
    return bytes;
}

int OffsetOf(int blockAddress, int address) {
    return address - blockAddress;
}

qint32 LongAt(const QByteArray& block, int offset) {
    return BytesToLng(quint8(block[offset]), quint8(block[offset + 1]), quint8(block[offset + 2]),
                      quint8(block[offset + 3]));
}

// The viscosity keeps seven significant characters of its integer part and decimals, cut.
QString ViscosityText(double value) {
    // With an integer part of length 3 this keeps 6 - 2 = 4 decimals.
    return NumberText(TruncDecimals(value, 6 - (IntPartLen(value) - 1)));
}

}  // namespace

int WordsOf(Encoding encoding) {
    switch (encoding) {
    case Encoding::Length: return 2;
    case Encoding::Double: return 4;
    default: return 1;
    }
}

std::optional<QByteArray> EncodeText(const QString& text, Encoding encoding, qint16 unitFlag) {
    const std::optional<double> value = ParseNumber(text.trimmed());
    // Infinity and NaN are refused before any encoder sees them.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    switch (encoding) {
    case Encoding::Length: return EncodeLength(*value, unitFlag);
    case Encoding::Velocity: return EncodeVelocity(*value);
    case Encoding::Double: return EncodeDouble(*value);
    // A list code is never encoded from text; it falls through to nullopt.
    case Encoding::ListCode: break;
    }
    return std::nullopt;
}

QByteArray EncodeListCode(int index) {
    // A zero high byte, then the index cut to its low 8 bits (258 gives 2).
    return QByteArray(1, '\0') + char(quint8(index));
}

qint32 WordAt(const QByteArray& block, int blockAddress, int address) {
    const int offset = OffsetOf(blockAddress, address);
    return BytesToInt(quint8(block[offset]), quint8(block[offset + 1]));
}

std::optional<QString> DecodeText(const QByteArray& block, int blockAddress, int address, Encoding encoding,
                                  qint16 unitFlag) {
    const int offset = OffsetOf(blockAddress, address);
    switch (encoding) {
    case Encoding::Length: return FixedPoint(LongAt(block, offset), LengthDecimals(unitFlag));
    case Encoding::Double: {
        double value = 0;
        BytesToDbl(block, offset, value);
        if (!std::isfinite(value)) return std::nullopt;
        return ViscosityText(value);
    }
    // Velocity and list code both show the signed word at the address.
    case Encoding::Velocity:
    case Encoding::ListCode: break;
    }
    return QString::number(WordAt(block, blockAddress, address));
}

QString SpacingText(const QByteArray& spacingBlock, qint16 unitFlag) {
    // The spacing uses three decimals in the English system, one fewer than other lengths.
    return FixedPoint(LongAt(spacingBlock, 0), unitFlag == 0 ? 2 : 3);
}

QString Spacing2Text(const QByteArray& spacingBlock) {
    // Bytes 4 and 5, the third word, read as unsigned.
    return QString::number(BytesToUInt(quint8(spacingBlock[4]), quint8(spacingBlock[5])));
}

}  // namespace process_block
