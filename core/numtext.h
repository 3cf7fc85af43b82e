#pragma once
// The program's rules for numbers in text: one parser for typed and stored numbers,
// independent of the locale; the value of a text's leading number; rounding halves to even;
// and the program's own text form of a number.

#include <QString>
#include <optional>

// A whole number text: optional sign, digits, at most one decimal separator ("." or ","),
// at least one digit. Anything else (blanks, exponents, a second separator) is not a number.
std::optional<double> ParseNumber(const QString& text);

// The value of the text's leading number: leading blanks skipped, optional sign, digits and
// one "." with more digits; 0 when the text starts with no number ("12abc" gives 12).
double LeadingNumber(const QString& text);

// Nearest whole number, an exact half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double value);

// The text, blanks around it ignored, parsed and rounded (halves to even) into a 16-bit
// signed number; nullopt when it is not a number or the result lies outside -32768..32767.
std::optional<qint16> TextToInt16(const QString& text);

// The program's text form of a number: at most 15 significant digits, no exponent for the
// instrument's range of values, no trailing zeros, "." as the decimal separator
// (0.29 * 100 gives "29", 1.005 * 100 gives "100.5").
QString NumberText(double value);
