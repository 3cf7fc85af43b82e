/*
 * Converts between the system page's texts and choices and the instrument's register values. Each
 * function stands alone and keeps no state, and the exchange code calls them while it builds
 * writes and shows what it read.
 */
#include "pages/display_system/system_items.h"

#include <cmath>

#include "core/numtext.h"

namespace system_items {
namespace {

constexpr int kLargestIdNumber = 9999;

}  // namespace

QList<int> OutputSources(int mode) {
    switch (mode) {
    case kOnePath: return {0, 3};
    case kTwoPaths: return {0, 1, 2, 3, 4, 5};
    case kTwoPipes: return {0, 1, 2};
    default: return {};
    }
}

QList<int> InitialOutputSources(qint32 channelCount) {
    return OutputSources(channelCount == 1 ? kOnePath : kTwoPaths);
}

// Maps by source code, not by position: going from {0,1,2,3,4,5} at index 3 (source 3) to {0,3}
// gives 1, while index 2 (source 2) is absent there, so indexOf gives -1.
int CarriedIndex(const QList<int>& before, int index, const QList<int>& after) {
    if (index < 0 || index >= before.size()) return -1;
    return int(after.indexOf(before[index]));
}

std::optional<quint16> IdNumberWord(const QString& text) {
    const std::optional<double> value = ParseNumber(text.trimmed());
    if (!value) return std::nullopt;
    const double whole = std::trunc(*value);
    // Trunc gives -0.0 for "-0.5", which is not below zero, so that text is taken as 0.
    if (whole < 0 || whole > kLargestIdNumber) return std::nullopt;
    return quint16(whole);
}

std::optional<quint16> SpecificationWord(const QString& text) {
    const std::optional<qint16> value = TextToInt16(text);
    if (!value) return std::nullopt;
    return quint16(*value);
}

QString FourDigits(qint32 value) {
    // Abs is taken in 64 bits so that the smallest qint32 does not overflow; -7 becomes "-0007",
    // while 12345 stays "12345".
    const QString digits = QString::number(std::abs(qint64(value))).rightJustified(4, '0');
    return value < 0 ? '-' + digits : digits;
}

QString FourDigits(const QString& text) {
    const std::optional<double> value = ParseNumber(text);
    if (!value) return text;
    const double rounded = RoundHalfEven(*value);
    if (std::abs(rounded) > 2147483647.0) return text;
    return FourDigits(qint32(rounded));
}

QString RegisterText(const QByteArray& block) {
    QString text;
    for (const char byte : block) {
        const QChar character{char16_t(quint8(byte))};
        if (character.isPrint()) text += character;
    }
    return text;
}

}  // namespace system_items
