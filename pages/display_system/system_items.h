#pragma once
// The system page's pure rules: the output sources each measurement mode offers and how a
// choice carries over when the mode changes, the values its text boxes send, the "0000" form
// of its numbers, the texts the instrument keeps in its version registers.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace system_items {

// Measurement modes, the list index of MEASUREMENT_MODECombo and the instrument's code.
enum MeasurementMode { kNoMode = -1, kOnePath = 0, kTwoPaths = 1, kTwoPipes = 2 };

// Output-source codes: 0 to 2 the flow rate of CH1 to CH3, 3 to 5 their thermal flow.
inline constexpr int kSourceCount = 6;

// The source codes an output-source list holds in `mode`, in list order; none without a mode.
QList<int> OutputSources(int mode);
// The sources of a list filled before any mode is applied: CH1's two on a one-channel
// instrument, all six otherwise.
QList<int> InitialOutputSources(qint32 channelCount);
// The list index chosen after the list is rebuilt from `before` to `after`: the same source
// where the new list has it, none otherwise (-1 for no choice).
int CarriedIndex(const QList<int>& before, int index, const QList<int>& after);

// The ID number register's value of a typed text: blanks ignored, cut towards zero, 0 to 9999;
// nullopt for anything else, which is refused before anything is sent.
std::optional<quint16> IdNumberWord(const QString& text);
// The model code register's value: rounded, an exact half to the even number, a 16-bit
// signed number as its two's-complement word; nullopt when it is no number or does not fit.
std::optional<quint16> SpecificationWord(const QString& text);

// A number in the form "0000": at least four digits with leading zeros, a fraction rounded to
// the nearest whole number; an empty text or one that is not a number stays as it is.
QString FourDigits(const QString& text);
QString FourDigits(qint32 value);

// The characters of a register block, two a word with the high byte first, without control
// characters: the instrument's text is shown as plain text.
QString RegisterText(const QByteArray& block);

}  // namespace system_items
