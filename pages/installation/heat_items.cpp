/*
 * Describes the heat-setting items of an installation page in one table and converts their values
 * between a device block and display text. Each entry ties an item to its caption id, block
 * address, value kind, list code table or text length, unit, saved value and an optional
 * dependency on one list item's choice. Decoders read an item's bytes at its address minus
 * kBlockAddress and give nullopt for out-of-range codes, non-finite doubles or unknown temperature
 * units. Encoders turn list indexes and parsed text back into bytes. The enabling rules decide,
 * from choices and ticks, which dependent items are editable.
 */
#include "pages/installation/heat_items.h"

#include <cmath>
#include <limits>

#include "core/code_tables.h"
#include "core/convert.h"
#include "core/numtext.h"
#include "core/saved_values.h"

namespace heat_items {
namespace {

// Choice indexes of the RUN list, matched against a dependent's dependency.code:
// SWITCH_TEMPERATURE and HYSTERESIS need 2, HTEMPCONV needs 1 and CTEMPCONV needs 0.
constexpr int kOperationCooling = 0;
constexpr int kOperationHeating = 1;
constexpr int kOperationAirConditioning = 2;
// Choice indexes of the supply and return temperature lists: zero, span and filter items need 0,
// the set-up temperatures need 1.
constexpr int kSourceInput = 0;
constexpr int kSourceSetting = 1;

// Digits and sign a coefficient or span keeps of the value read: seven characters in all.
constexpr int kDigitBudget = 6;
// Coefficients are always shown with three decimals, e.g. 1.5 as "1.500".
constexpr int kCoefficientDecimals = 3;

// List entries carry a code table and code count but no text length, unit or dependency.
ItemInfo ListItem(Item item, const char* name, int captionId, int address, qint16 codeTable, int codeCount,
                  QString* savedData) {
    return {item, name, captionId, Kind::List, address, codeTable, codeCount, 0, Unit::None, 0, {}, savedData, nullptr};
}

// Text entries have no code table; temperature ones name which saved unit slot (unitIndex) they
// use.
ItemInfo TextItem(Item item, const char* name, int captionId, Kind kind, int address, int maxLength,
                  Dependency dependency, QString* savedData, Unit unit = Unit::None, int unitIndex = 0,
                  QString* savedUnit = nullptr) {
    return {item, name, captionId, kind, address, 0, 0, maxLength, unit, unitIndex, dependency, savedData, savedUnit};
}

// Entries are spaced two bytes per word of WordsOf, e.g. SWITCH_TEMPERATURE at 1236 and HYSTERESIS
// at 1244 are eight apart for four words. Info indexes this table by the enum value, so each entry
// must sit at the position of its own Item.
const std::array<ItemInfo, kItemCount> kItems{
    ListItem(TEMPERATURE, "TEMPERATURE", 554, 1204, kCodeTempUnit, 3, &Prm_HEAT_SETTING_TEMP_Data),
    ListItem(HEAT_FLOW_RATE, "HEAT_FLOW_RATE", 511, 1206, kCodeHeatFlowUnit, 7, &Prm_HEAT_SETTING_HEATFLOWRATE_Data),
    ListItem(HEAT_FLOW_RATE_Sekisan, "HEAT_FLOW_RATE_Sekisan", 521, 1208, kCodeHeatTotalUnit, 7,
             &Prm_HEAT_SETTING_HEATFLOWRATESEKISAN_Data),
    ListItem(MODE, "MODE", 529, 1210, kCodeUsed, 2, &Prm_HEAT_SETTING_MODE_Data),
    ListItem(RUN, "RUN", 531, 1212, kCodeOperation, 3, &Prm_HEAT_SETTING_RUN_Data),
    TextItem(SWITCH_TEMPERATURE, "SWITCH_TEMPERATURE", 535, Kind::Temperature, 1236, 7,
             {RUN, kOperationAirConditioning}, &Prm_HEAT_SETTING_SWITCHTEMP_Data, Unit::Temperature, 0,
             &Prm_HEAT_SETTING_SWITCHTEMP_Unit),
    TextItem(HYSTERESIS, "HYSTERESIS", 536, Kind::Temperature, 1244, 7, {RUN, kOperationAirConditioning},
             &Prm_HEAT_SETTING_HYSTERESIS_Data, Unit::Temperature, 1, &Prm_HEAT_SETTING_HYSTERESIS_Unit),
    TextItem(HTEMPCONV, "HTEMPCONV", 537, Kind::Coefficient, 1228, 6, {RUN, kOperationHeating},
             &Prm_HEAT_SETTING_HTEMPCONV_Data),
    TextItem(CTEMPCONV, "CTEMPCONV", 538, Kind::Coefficient, 1220, 6, {RUN, kOperationCooling},
             &Prm_HEAT_SETTING_CTEMPCONV_Data),
    ListItem(SUPPLY_TEMPERATURE, "SUPPLY_TEMPERATURE", 539, 1214, kCodeSupplySource, 2,
             &Prm_HEAT_SETTING_SUPPLYTEMP_Data),
    TextItem(SET_UP_SUPPLY_TEMPERATURE, "SET_UP_SUPPLY_TEMPERATURE", 543, Kind::Temperature, 1252, 7,
             {SUPPLY_TEMPERATURE, kSourceSetting}, &Prm_HEAT_SETTING_CONFIGSUPPLYTEMP_Data, Unit::Temperature, 2,
             &Prm_HEAT_SETTING_CONFIGSUPPLYTEMP_Unit),
    ListItem(RETURNER_TEMPERATURE, "RETURNER_TEMPERATURE", 544, 1216, kCodeReturnSource, 2,
             &Prm_HEAT_SETTING_RETURNTEMP_Data),
    TextItem(SET_UP_RETURNER_TEMPERATURE, "SET_UP_RETURNER_TEMPERATURE", 547, Kind::Temperature, 1260, 7,
             {RETURNER_TEMPERATURE, kSourceSetting}, &Prm_HEAT_SETTING_CONFIGRETURNTEMP_Data, Unit::Temperature, 3,
             &Prm_HEAT_SETTING_CONFIGRETURNTEMP_Unit),
    ListItem(TEMPERATURE_INPUT_SIGNAL, "TEMPERATURE_INPUT_SIGNAL", 548, 1218, kCodeTempSensor, 2,
             &Prm_HEAT_SETTING_TEMPINPUTSIG_Data),
    TextItem(SUPPLY_TEMP_ZERO, "SUPPLY_TEMP_ZERO", 562, Kind::Temperature, 1268, 7, {SUPPLY_TEMPERATURE, kSourceInput},
             &Prm_HEAT_SETTING_SUPPLYTEMPZERO_Data, Unit::Temperature, 4, &Prm_HEAT_SETTING_SUPPLYTEMPZERO_Unit),
    TextItem(SUPPLY_TEMP_SPAN, "SUPPLY_TEMP_SPAN", 563, Kind::Span, 1276, 3, {SUPPLY_TEMPERATURE, kSourceInput},
             &Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Data, Unit::Percent, 0, &Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Unit),
    TextItem(SUPPLY_TEMP_FILTER, "SUPPLY_TEMP_FILTER", 564, Kind::Damping, 1300, 3, {SUPPLY_TEMPERATURE, kSourceInput},
             &Prm_HEAT_SETTING_SUPPLYTEMPFILTER_Data, Unit::Seconds, 0, &Prm_HEAT_SETTING_SUPPLYTEMPFILTER_Unit),
    TextItem(RETURNER_TEMP_ZERO, "RETURNER_TEMP_ZERO", 565, Kind::Temperature, 1284, 7,
             {RETURNER_TEMPERATURE, kSourceInput}, &Prm_HEAT_SETTING_RETURNTEMPZERO_Data, Unit::Temperature, 5,
             &Prm_HEAT_SETTING_RETURNTEMPZERO_Unit),
    TextItem(RETURNER_TEMP_SPAN, "RETURNER_TEMP_SPAN", 566, Kind::Span, 1292, 3, {RETURNER_TEMPERATURE, kSourceInput},
             &Prm_HEAT_SETTING_RETURNTEMPSPAN_Data, Unit::Percent, 1, &Prm_HEAT_SETTING_RETURNTEMPSPAN_Unit),
    TextItem(RETURNER_TEMP_FILTER, "RETURNER_TEMP_FILTER", 567, Kind::Damping, 1302, 3,
             {RETURNER_TEMPERATURE, kSourceInput}, &Prm_HEAT_SETTING_RETURNTEMPFILTER_Data, Unit::Seconds, 1,
             &Prm_HEAT_SETTING_RETURNTEMPFILTER_Unit),
};

// Keeps each set-up temperature right after its source list and sends both filters last.
constexpr std::array<Item, kItemCount> kTransferOrder{
    TEMPERATURE,
    HEAT_FLOW_RATE,
    HEAT_FLOW_RATE_Sekisan,
    MODE,
    RUN,
    SWITCH_TEMPERATURE,
    HYSTERESIS,
    HTEMPCONV,
    CTEMPCONV,
    SUPPLY_TEMPERATURE,
    SET_UP_SUPPLY_TEMPERATURE,
    RETURNER_TEMPERATURE,
    SET_UP_RETURNER_TEMPERATURE,
    TEMPERATURE_INPUT_SIGNAL,
    SUPPLY_TEMP_ZERO,
    SUPPLY_TEMP_SPAN,
    RETURNER_TEMP_ZERO,
    RETURNER_TEMP_SPAN,
    SUPPLY_TEMP_FILTER,
    RETURNER_TEMP_FILTER,
};

// Differs from the transfer order: each filter follows its own zero and span, and
// SET_UP_RETURNER_TEMPERATURE comes last.
constexpr std::array<Item, kItemCount> kTickAllOrder{
    TEMPERATURE,
    HEAT_FLOW_RATE,
    HEAT_FLOW_RATE_Sekisan,
    MODE,
    RUN,
    SWITCH_TEMPERATURE,
    HYSTERESIS,
    HTEMPCONV,
    CTEMPCONV,
    SUPPLY_TEMPERATURE,
    SET_UP_SUPPLY_TEMPERATURE,
    RETURNER_TEMPERATURE,
    TEMPERATURE_INPUT_SIGNAL,
    SUPPLY_TEMP_ZERO,
    SUPPLY_TEMP_SPAN,
    SUPPLY_TEMP_FILTER,
    RETURNER_TEMP_ZERO,
    RETURNER_TEMP_SPAN,
    RETURNER_TEMP_FILTER,
    SET_UP_RETURNER_TEMPERATURE,
};

// Gives nullopt for any unit code outside 0 to 2, which makes temperature text fail.
std::optional<int> TemperatureDecimals(qint16 tempUnit) {
    switch (tempUnit) {
    case 0: return 1;  // degC
    case 1:            // K
    case 2: return 2;  // F
    default: return std::nullopt;
    }
}

// A fixed pattern past 15 integer digits would show digits that the double does not hold.
constexpr double kLargestFixed = 1e15;

// `value` with exactly `decimals` decimals, a half at the last one rounded away from zero.
// The scaled value goes through the program's number text first, so that 1.2345 rounds up.
// A value too large for the pattern is shown in the number text's exponent form.
QString FixedText(double value, int decimals) {
    if (std::fabs(value) >= kLargestFixed) return NumberText(value);
    const double scale = std::pow(10.0, decimals);
    // If the number text does not parse back, the raw scaled value is rounded instead. With
    // decimals 3, -0.0004 scales to -0.4, rounds to -0 and becomes "0.000" below.
    const double rounded = std::round(ParseNumber(NumberText(value * scale)).value_or(value * scale));
    return QString::number(rounded / scale + 0.0, 'f', decimals);  // + 0.0: no "-0.0"
}

// Byte offset of the item inside a block read from kBlockAddress; callers must pass a block long
// enough for WordsOf words from there.
int OffsetOf(const ItemInfo& info) {
    return info.address - kBlockAddress;
}

// Eight bytes, matching the four words of the double kinds.
QByteArray EncodeDouble(double value) {
    QByteArray bytes(8, '\0');
    DblToBytes(value, bytes);
    return bytes;
}

// Truncates toward zero before the range check, so 3.9 gives 3 and -2.5 gives -2, while 40000 lies
// outside qint16 and gives nullopt.
std::optional<QByteArray> EncodeDamping(double value) {
    const double whole = std::trunc(value);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max()) return std::nullopt;
    QByteArray bytes(2, '\0');
    IntToBytes(qint32(whole), bytes);
    return bytes;
}

}  // namespace

const std::array<ItemInfo, kItemCount>& Items() {
    return kItems;
}

const ItemInfo& Info(Item item) {
    return kItems[item];
}

const std::array<Item, kItemCount>& TransferOrder() {
    return kTransferOrder;
}

const std::array<Item, kItemCount>& TickAllOrder() {
    return kTickAllOrder;
}

// Linear scan in table order; an empty vector means no item depends on the controller.
std::vector<Item> DependentsOf(Item controller) {
    std::vector<Item> dependents;
    for (const ItemInfo& info : kItems) {
        if (info.dependency.on == controller) dependents.push_back(info.item);
    }
    return dependents;
}

// All three double kinds take four words; lists and damping take one.
int WordsOf(Kind kind) {
    switch (kind) {
    case Kind::Temperature:
    case Kind::Coefficient:
    case Kind::Span: return 4;
    case Kind::List:
    case Kind::Damping: break;
    }
    return 1;
}

// ---- Encoding and decoding ----------------------------------------------------------------

QByteArray EncodeListCode(int index) {
    // A high byte of zero and the index in the low byte; the cast keeps only the low eight bits,
    // which covers every codeCount in the table.
    return QByteArray(1, '\0') + char(quint8(index));
}

// Surrounding spaces are dropped; unparsable, infinite or NaN text gives nullopt. List items have
// no text form, so they must go through EncodeListCode.
std::optional<QByteArray> EncodeText(Kind kind, const QString& text) {
    const std::optional<double> value = ParseNumber(text.trimmed());
    if (!value || !std::isfinite(*value)) return std::nullopt;
    switch (kind) {
    case Kind::Temperature:
    case Kind::Coefficient:
    case Kind::Span: return EncodeDouble(*value);
    case Kind::Damping: return EncodeDamping(*value);
    case Kind::List: break;
    }
    return std::nullopt;
}

std::optional<int> DecodeListCode(const QByteArray& block, const ItemInfo& info) {
    const int offset = OffsetOf(info);
    // A code outside 0 to codeCount - 1, e.g. 3 for the two-entry MODE list, is rejected rather
    // than shown.
    const qint32 code = BytesToInt(quint8(block[offset]), quint8(block[offset + 1]));
    if (code < 0 || code >= info.codeCount) return std::nullopt;
    return code;
}

std::optional<QString> DecodeText(const QByteArray& block, const ItemInfo& info, qint16 tempUnit) {
    const int offset = OffsetOf(info);
    // Damping is a two-byte integer shown as is, without the finiteness or range checks of the
    // doubles.
    if (info.kind == Kind::Damping)
        return QString::number(BytesToInt(quint8(block[offset]), quint8(block[offset + 1])));
    double value = 0;
    BytesToDbl(block, offset, value);
    if (!std::isfinite(value)) return std::nullopt;
    switch (info.kind) {
    case Kind::Temperature: return TemperatureText(value, tempUnit);
    // A coefficient is cut to the digit budget before three-decimal formatting; a span keeps the
    // number text's own form.
    case Kind::Coefficient: return FixedText(TruncToDigitBudget(value, kDigitBudget), kCoefficientDecimals);
    case Kind::Span: return NumberText(TruncToDigitBudget(value, kDigitBudget));
    case Kind::List:
    case Kind::Damping: break;
    }
    return std::nullopt;
}

// The value passes through TruncDecimals with the unit's decimal count before FixedText formats
// it, so degC shows one decimal and K or F two.
std::optional<QString> TemperatureText(double value, qint16 tempUnit) {
    const std::optional<int> decimals = TemperatureDecimals(tempUnit);
    if (!decimals) return std::nullopt;
    return FixedText(TruncDecimals(value, *decimals), *decimals);
}

// ---- Enabling rules -------------------------------------------------------------------------

bool EnergyAvailable(qint16 modelFlag, qint32 variantReg) {
    // Energy items are unavailable when the model flag is 1 or the variant register is 2.
    return modelFlag != 1 && variantReg != 2;
}

// With no choice made (negative), RUN dependents get nullopt, while any other dependent gets
// false, since its code is never negative. SET_UP_SUPPLY_TEMPERATURE with choice 1 gives true.
std::optional<bool> CheckEnabledByChoice(const ItemInfo& dependent, int choice) {
    if (choice < 0 && dependent.dependency.on == RUN) return std::nullopt;
    return choice == dependent.dependency.code;
}

// RUN dependents are never settled here. An unticked controller leaves its dependents enabled; a
// ticked one with no choice gives nullopt, otherwise the choice must equal the dependency code.
std::optional<bool> CheckEnabledByControllerTick(const ItemInfo& dependent, bool controllerTicked, int choice) {
    if (dependent.dependency.on == RUN) return std::nullopt;
    if (!controllerTicked) return true;
    if (choice < 0) return std::nullopt;
    return choice == dependent.dependency.code;
}

// HTEMPCONV ticked while the operation choice is 0 stays disabled, as it needs 1; items that do
// not depend on RUN follow their own tick alone.
bool ValueEnabledByOwnTick(const ItemInfo& info, bool ticked, int operationChoice) {
    if (info.dependency.on == RUN) return ticked && operationChoice == info.dependency.code;
    return ticked;
}

// ---- Saved page values ----------------------------------------------------------------------

QString RebuiltCaption(const ItemInfo& info, const QStringList& tempUnitNames, qint16 tempUnit) {
    switch (info.unit) {
    case Unit::Temperature:
        // A unit code outside the name list gives "[]" rather than failing.
        return '[' + (tempUnit >= 0 && tempUnit < tempUnitNames.size() ? tempUnitNames.at(tempUnit) : QString()) + ']';
    case Unit::Percent: return QStringLiteral("[%]");
    case Unit::Seconds: return QStringLiteral("[sec]");
    case Unit::None: break;
    }
    // Items without a unit get an empty caption.
    return {};
}

}  // namespace heat_items
