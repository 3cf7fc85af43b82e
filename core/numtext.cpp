#include "core/numtext.h"

#include <cmath>

std::optional<double> ParseNumber(const QString& text) {
    QString normalised;
    bool separator = false;
    bool digit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
            normalised += c;
        } else if ((c == '+' || c == '-') && i == 0) {
            normalised += c;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
            normalised += '.';
        } else {
            return std::nullopt;
        }
    }
    // Empty text, "+" or "," hold no digit and are refused.
    if (!digit) return std::nullopt;
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

double LeadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    QString number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= '0' && c <= '9') number += c;
        else if (c == '.' && !point) point = true, number += c;
        else break;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

double RoundHalfEven(double value) {
    return std::nearbyint(value);  // the default rounding mode rounds halves to even
}

std::optional<qint16> TextToInt16(const QString& text) {
    const auto number = ParseNumber(text.trimmed());
    if (!number) return std::nullopt;
    const double rounded = RoundHalfEven(*number);
    // The range test follows rounding: "32767.4" gives 32767, "-32768.5" rounds to the even -32768
    // and passes, "32767.5" rounds to 32768 and fails.
    if (rounded < -32768 || rounded > 32767) return std::nullopt;
    return qint16(rounded);
}

QString NumberText(double value) {
    // NaN and infinities give "0".
    if (!std::isfinite(value)) return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    if (text.contains('e')) {
        // Plain digits for the instrument's values; exponent form only past 15 digits.
        const double magnitude = std::fabs(value);
        if (magnitude < 1e15 && magnitude >= 1e-15) {
            // Example: 1e-5 prints as "1e-05"; log10 gives -5, so 19 decimals, then trimming
            // leaves "0.00001".
            const int decimals = std::max(0, 14 - int(std::floor(std::log10(magnitude))));
            text = QString::number(value, 'f', decimals);
            if (text.contains('.')) {
                while (text.endsWith('0')) text.chop(1);
                if (text.endsWith('.')) text.chop(1);
            }
        }
    }
    // Negative zero prints as "-0"; it is shown as "0".
    if (text == "-0") text = "0";
    return text;
}
