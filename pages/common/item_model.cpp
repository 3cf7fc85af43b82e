/*
 * Converts settings-page values between register bytes and box text, and moves them between bound
 * controls, register blocks and saved strings. A page's item table is bound to its controls by
 * object name (Bind). Each Bound then feeds BuildWrite and SetItems for a Set, Show for a block
 * read, and PutAside and Restore for saved values. The Codec sets a value's word count, its
 * encoding and its text. The unit settings from CurrentUnits set the length and temperature
 * decimals, so one register reads differently in metric and English.
 */
#include "pages/common/item_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <limits>

#include "core/code_tables.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/input_lock.h"
#include "core/numtext.h"
#include "core/strings.h"
#include "pages/common/controls.h"

namespace item_model {
namespace {

// String ids of the fixed captions that UnitCaption loads for the Percent, Seconds and Msec units.
constexpr int kStringPercent = 10;
constexpr int kStringSeconds = 100;
constexpr int kStringMilliseconds = 80;

// Digits and sign a real or coefficient keeps of the value read: seven characters in all.
constexpr int kDigitBudget = 6;
// A Coefficient is first cut to the digit budget, then padded or rounded to exactly this many
// decimals.
constexpr int kCoefficientDecimals = 3;
// Digits and sign a Real8 value keeps: eight characters in all.
constexpr int kWideDigitBudget = 7;

// A fixed pattern past 15 integer digits would show digits that the double does not hold.
constexpr double kLargestFixed = 1e15;

// Decimals a length keeps in each unit system: hundredths of a mm, ten-thousandths of an inch.
int LengthDecimals(qint16 unitFlag) {
    // Metric (0) keeps 2 decimals and any other flag keeps 4, so a Length register holding 12345
    // reads 123.45 mm or 1.2345 inch.
    return unitFlag == 0 ? 2 : 4;
}

// Any unit other than 0, 1 and 2 gives nullopt, which TemperatureText and DecodeText pass on, and
// Show then empties the box.
std::optional<int> TemperatureDecimals(qint16 tempUnit) {
    switch (tempUnit) {
    case 0: return 1;  // degC
    case 1:            // K
    case 2: return 2;  // F
    default: return std::nullopt;
    }
}

// `value` with exactly `decimals` decimals, a half at the last one rounded away from zero.
// The scaled value goes through the program's number text first, so that 1.2345 rounds up.
// A value too large for the pattern is shown in the number text's exponent form.
QString FixedText(double value, int decimals) {
    // Values of 1e15 or more skip the scaling, since multiplying them would exceed the digits a
    // double holds.
    if (std::fabs(value) >= kLargestFixed) return NumberText(value);
    const double scale = std::pow(10.0, decimals);
    // std::round rounds a half away from zero (2.5 to 3, -2.5 to -3). If the number text does not
    // parse back, the raw product is rounded instead.
    const double rounded = std::round(ParseNumber(NumberText(value * scale)).value_or(value * scale));
    // The 'f' pattern pads to the decimals asked for: 1.2 with 3 decimals shows "1.200".
    return QString::number(rounded / scale + 0.0, 'f', decimals);  // + 0.0: no "-0.0"
}

std::optional<QByteArray> EncodeLength(double value, qint16 unitFlag) {
    // The scaled integer must fit 32 bits. For example, 25,000,000 mm times 100 is 2.5e9, above
    // 2,147,483,647, so it is refused rather than wrapped.
    const std::optional<qint64> scaled = ScaledInteger(value, LengthDecimals(unitFlag));
    if (!scaled || *scaled < std::numeric_limits<qint32>::min() || *scaled > std::numeric_limits<qint32>::max())
        return std::nullopt;
    // Four bytes, the two words that WordsOf gives a Length.
    QByteArray bytes(4, '\0');
    LngToBytes(qint32(*scaled), bytes);
    return bytes;
}

std::optional<QByteArray> EncodeWhole(double value) {
    // The range check runs on the cut value, so 32767.9 is sent as 32767 while 32768 is refused,
    // and -3.7 becomes -3.
    const double whole = std::trunc(value);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max()) return std::nullopt;
    QByteArray bytes(2, '\0');
    IntToBytes(qint32(whole), bytes);
    return bytes;
}

// A value with `decimals` fixed decimals as one signed word; nullopt when it does not fit.
std::optional<QByteArray> EncodeScaledWord(double value, int decimals) {
    // With one decimal the largest value a signed word takes is 3276.7. 3276.8 scales to 32768 and
    // is refused.
    const std::optional<qint64> scaled = ScaledInteger(value, decimals);
    if (!scaled || *scaled < std::numeric_limits<qint16>::min() || *scaled > std::numeric_limits<qint16>::max())
        return std::nullopt;
    QByteArray bytes(2, '\0');
    IntToBytes(qint32(*scaled), bytes);
    return bytes;
}

// Eight bytes, the four words that WordsOf gives every IEEE double codec.
QByteArray EncodeDouble(double value) {
    QByteArray bytes(8, '\0');
    DblToBytes(value, bytes);
    return bytes;
}

std::optional<QString> DoubleText(Codec codec, double value, Units units) {
    // A NaN or infinity read from the registers has no text, so the box is emptied by Show.
    if (!std::isfinite(value)) return std::nullopt;
    switch (codec) {
    case Codec::Real: return NumberText(TruncToDigitBudget(value, kDigitBudget));
    case Codec::Coefficient: return FixedText(TruncToDigitBudget(value, kDigitBudget), kCoefficientDecimals);
    // A temperature uses its unit's decimals rather than the digit budget.
    case Codec::Temperature: return TemperatureText(value, units.tempUnit);
    case Codec::Double: return NumberText(value);
    case Codec::Real8: return NumberText(TruncToDigitBudget(value, kWideDigitBudget));
    // Only the double codecs reach this switch from DecodeText, so this branch gives no text.
    default: return std::nullopt;
    }
}

template <class Control>
Control* FindNamed(QWidget* page, const char* name) {
    // A null name, such as an item without a unit label, binds as nullptr. A named control that is
    // not found stops the program, so a table and its page's controls must agree.
    if (!name) return nullptr;
    auto* control = page->findChild<Control*>(QLatin1String(name));
    if (!control) qFatal("item control %s missing", name);
    return control;
}

}  // namespace

Units CurrentUnits() {
    return {UnitFlag, TempUnit};
}

int AddressIn(const Item& item, int bank) {
    // Only banked items add the bank. For example, address 100 in bank 200 gives 300, and an
    // unbanked item stays at 100 in every bank.
    return item.address + (item.banked ? bank : 0);
}

int WordsOf(Codec codec) {
    switch (codec) {
    case Codec::ListCode:
    case Codec::Whole:
    case Codec::Tenths:
    case Codec::Hundredths: return 1;
    case Codec::Length: return 2;
    case Codec::Real:
    case Codec::Coefficient:
    case Codec::Temperature:
    case Codec::Double:
    case Codec::Real8: break;
    }
    // The double codecs break out of the switch to take four words.
    return 4;
}

// ---- Codecs ---------------------------------------------------------------------------------

std::optional<QByteArray> EncodeText(Codec codec, const QString& text, Units units) {
    // Blanks around the number are ignored, and a text that parses to a non-finite value is
    // refused like a non-number.
    const std::optional<double> value = ParseNumber(text.trimmed());
    if (!value || !std::isfinite(*value)) return std::nullopt;
    switch (codec) {
    case Codec::Length: return EncodeLength(*value, units.unitFlag);
    case Codec::Whole: return EncodeWhole(*value);
    case Codec::Tenths: return EncodeScaledWord(*value, 1);
    case Codec::Hundredths: return EncodeScaledWord(*value, 2);
    case Codec::Real:
    case Codec::Coefficient:
    case Codec::Temperature:
    case Codec::Double:
    case Codec::Real8: return EncodeDouble(*value);
    // List choices are never encoded from text; they go through EncodeListCode.
    case Codec::ListCode: break;
    }
    return std::nullopt;
}

QByteArray EncodeListCode(int index) {
    // The high byte is zero and the low byte is the index, so index 5 gives the bytes 00 05.
    return QByteArray(1, '\0') + char(quint8(index));
}

QString ScaledText(qint64 scaled, int decimals) {
    // Integer arithmetic keeps every digit. For example, -12345 with 2 decimals gives magnitude
    // 12345 and "-123.45", and -5 gives "-0.05", because the sign comes from `scaled` and not from
    // the integer part, which is 0.
    const qint64 divisor = qint64(std::pow(10, decimals));
    const qint64 magnitude = scaled < 0 ? -scaled : scaled;
    const QString fraction = QString::number(magnitude % divisor).rightJustified(decimals, '0');
    return (scaled < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / divisor) + '.' + fraction;
}

std::optional<QString> DecodeText(Codec codec, const RegisterBlock& block, int address, Units units) {
    switch (codec) {
    case Codec::ListCode:
    // A list code and a whole number both read as one signed word.
    case Codec::Whole: return QString::number(block.int16(address));
    case Codec::Length: return ScaledText(block.int32(address), LengthDecimals(units.unitFlag));
    case Codec::Tenths: return ScaledText(block.int16(address), 1);
    case Codec::Hundredths: return ScaledText(block.int16(address), 2);
    case Codec::Real:
    case Codec::Coefficient:
    case Codec::Temperature:
    case Codec::Double:
    case Codec::Real8: break;
    }
    // The double codecs read the value as a double and get their text from DoubleText.
    return DoubleText(codec, block.real(address), units);
}

std::optional<QString> TemperatureText(double value, qint16 tempUnit) {
    const std::optional<int> decimals = TemperatureDecimals(tempUnit);
    if (!decimals) return std::nullopt;
    // The value is cut before it is fixed, so 21.37 degC becomes 21.3 and shows "21.3" rather than
    // rounding.
    return FixedText(TruncDecimals(value, *decimals), *decimals);
}

// ---- Items bound to their controls -------------------------------------------------------------

QWidget* Bound::value() const {
    // A list item answers its list; every other item answers its text box.
    return list ? static_cast<QWidget*>(list) : text;
}

std::pair<QCheckBox*, QWidget*> CreateControls(const Item& item, QWidget* parent) {
    auto* check = controls::Named<QCheckBox>(parent, QLatin1String(item.check));
    const QString valueName = QLatin1String(item.value);
    // Only ListCode gets a list; every other codec gets a text box, the same split that Bind uses
    // when it looks controls up.
    if (item.codec == Codec::ListCode) return {check, controls::Named<QComboBox>(parent, valueName)};
    return {check, controls::Named<QLineEdit>(parent, valueName)};
}

std::vector<Bound> Bind(QWidget* page, Table table) {
    std::vector<Bound> items;
    for (const Item& item : table) {
        // Each Bound points into `table`, so the table must outlive the returned vector.
        const bool list = item.codec == Codec::ListCode;
        items.push_back(
            {&item, FindNamed<QCheckBox>(page, item.check), list ? FindNamed<QComboBox>(page, item.value) : nullptr,
             list ? nullptr : FindNamed<QLineEdit>(page, item.value), FindNamed<QLabel>(page, item.unitLabel)});
    }
    return items;
}

QList<QCheckBox*> Checks(const std::vector<Bound>& items) {
    QList<QCheckBox*> checks;
    for (const Bound& bound : items) checks << bound.check;
    return checks;
}

settings_page::ItemWrite BuildWrite(const Bound& bound, int bank, Units units) {
    using settings_page::ItemWrite;
    // An unticked box, or one disabled in its own right, gives the empty ItemWrite, so nothing is
    // sent and nothing is refused.
    if (!bound.check->isChecked() || !IsOwnEnabled(bound.check)) return {};
    const int address = AddressIn(*bound.item, bank);
    if (bound.list) {
        // A list with no choice sends nothing.
        if (bound.list->currentIndex() < 0) return {};
        return {ItemWrite::Write, address, EncodeListCode(bound.list->currentIndex())};
    }
    // A blank box is skipped, not refused; only a text that does not encode is refused.
    if (bound.text->text().trimmed().isEmpty()) return {};
    const std::optional<QByteArray> data = EncodeText(bound.item->codec, bound.text->text(), units);
    // A refused write keeps its address but carries no bytes.
    if (!data) return {ItemWrite::Refused, address, {}};
    return {ItemWrite::Write, address, *data};
}

QList<settings_page::SetItem> SetItems(const std::vector<const Bound*>& order, int bank) {
    QList<settings_page::SetItem> items;
    for (const Bound* bound : order)
        items << settings_page::DecidedItem(bound->item->captionId, BuildWrite(*bound, bank, CurrentUnits()));
    return items;
}

bool Show(const Bound& bound, const RegisterBlock& block, int bank, Units units, settings_page::SettingsPage& page) {
    const int address = AddressIn(*bound.item, bank);
    if (bound.list) {
        controls::SelectCode(bound.list, block.int16(address));
        // Whether a list shows a value depends on whether the code read matched an entry.
        return bound.list->currentIndex() >= 0;
    }
    const std::optional<QString> text = DecodeText(bound.item->codec, block, address, units);
    // A value without a text clears the box, so an earlier value cannot pass for the one read.
    bound.text->setText(text.value_or(QString()));
    if (!text) page.NoteOutOfRange(LoadResString(bound.item->captionId));
    return text.has_value();
}

// ---- Saved values, captions, lists --------------------------------------------------------------

QString UnitCaption(Unit unit, int channel) {
    switch (unit) {
    // Length, Velocity and Viscosity take fixed entries of LengthUnitNames. Bracketed gives an
    // empty caption when the table lacks the entry.
    case Unit::Length: return controls::Bracketed(LengthUnitNames, 0);
    case Unit::Velocity: return controls::Bracketed(LengthUnitNames, 1);
    case Unit::Viscosity: return controls::Bracketed(LengthUnitNames, 2);
    case Unit::Temperature: return controls::Bracketed(TempUnitNames, TempUnit);
    case Unit::Percent: return LoadResString(kStringPercent);
    case Unit::Seconds: return LoadResString(kStringSeconds);
    case Unit::FlowRate:
        // A channel outside the unit table gives an empty caption instead of an index out of
        // range.
        if (channel < 0 || channel >= int(RangeUnitSel.size())) return {};
        return controls::Bracketed(FlowUnitNames, RangeUnitSel[channel]);
    case Unit::HeatFlow: return controls::Bracketed(HeatFlowUnitNames, HeatFlowUnit);
    case Unit::Msec: return LoadResString(kStringMilliseconds);
    case Unit::Total:
        if (channel < 0 || channel >= int(TotalUnitSel.size())) return {};
        return controls::Bracketed(TotalUnitNames, TotalUnitSel[channel]);
    case Unit::HeatTotal: return controls::Bracketed(HeatTotalUnitNames, HeatTotalUnit);
    case Unit::None: break;
    }
    return {};
}

void PutAside(const std::vector<Bound>& items) {
    for (const Bound& bound : items) {
        *bound.item->savedData = bound.list ? controls::ListChoiceText(bound.list) : bound.text->text().trimmed();
        if (bound.unitLabel && bound.item->savedUnit) *bound.item->savedUnit = bound.unitLabel->text().trimmed();
    }
}

void Restore(const std::vector<Bound>& items, int channel) {
    for (const Bound& bound : items) {
        // Restoring a list choice runs its rule, unlike FillList.
        if (bound.list) controls::RestoreListChoice(bound.list, *bound.item->savedData);
        else bound.text->setText(*bound.item->savedData);
        if (!bound.unitLabel || !bound.item->savedUnit) continue;
        const QString& saved = *bound.item->savedUnit;
        // An empty saved caption blanks the label here, whereas ApplySavedCaptions leaves the
        // label as it is.
        bound.unitLabel->setText(saved == QLatin1String("0") ? UnitCaption(bound.item->unit, channel) : saved);
    }
}

void ApplySavedCaptions(const std::vector<Bound>& items, int channel) {
    for (const Bound& bound : items) {
        const Unit unit = bound.item->unit;
        // The fixed units (percent, seconds, milliseconds) never follow a setting, so their labels
        // are skipped.
        if (bound.unitLabel && bound.item->savedUnit && unit != Unit::Percent && unit != Unit::Seconds &&
            unit != Unit::Msec)
            controls::ApplySavedCaption(bound.unitLabel, *bound.item->savedUnit, UnitCaption(unit, channel));
    }
}

void ShowUnitCaptions(const std::vector<Bound>& items, int channel) {
    for (const Bound& bound : items) {
        if (!bound.unitLabel) continue;
        // The unit font is set on every call, together with the caption.
        bound.unitLabel->setFont(controls::UnitFont());
        bound.unitLabel->setText(UnitCaption(bound.item->unit, channel));
    }
}

void ShowCaptions(const std::vector<Bound>& items, const QFont& font) {
    for (const Bound& bound : items) {
        bound.check->setText(LoadResString(bound.item->captionId));
        bound.check->setFont(font);
    }
}

void LimitTyping(const std::vector<Bound>& items, qint16 unitFlag) {
    for (const Bound& bound : items) {
        // The first limit applies when unitFlag is 0 (metric) and the second for any other flag.
        // List items have no text box and are skipped.
        if (bound.text) controls::LimitTyping(bound.text, bound.item->maxLength[unitFlag == 0 ? 0 : 1]);
    }
}

void FillLists(const std::vector<Bound>& items) {
    for (const Bound& bound : items) {
        // Each list gets the texts of codes 0 to codeCount - 1 from its item's code table.
        if (bound.list) controls::FillList(bound.list, CodeTableTexts(bound.item->codeTable, bound.item->codeCount));
    }
}

}  // namespace item_model
