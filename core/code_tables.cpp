/*
 * Turns a setting code into the text the user reads for it. A table number selects a constexpr
 * array of Text entries, and the code is the index into that array. Id entries are fetched through
 * LoadResString at every lookup, and literal entries are returned as written. Four table numbers
 * (6, 7, 11 and 24) choose between two arrays at lookup time from EditionCode, UnitFlag or
 * OperationMode. Every public lookup goes through TableOf, then TextAt, then TextOf.
 */
#include "core/code_tables.h"

#include <span>

#include "core/globals.h"
#include "core/strings.h"
#include "core/units.h"

namespace {

// One entry of a code table: a string-table id, fetched in the current language at every
// call (optionally after an apostrophe), or a literal that reads the same in both languages.
struct Text {
    // The default entry, with id 0, no literal and no apostrophe, is what Literals'
    // value-initialised array holds before each slot is overwritten.
    constexpr Text() = default;
    // Not explicit, so a table can be written as a plain brace list of string ids such as {2760,
    // 2770}.
    constexpr Text(int stringId) : id(stringId) {}
    // Not explicit, so a literal table reads as a list of strings; TextOf checks the literal
    // before the id.
    constexpr Text(const char* text) : literal(text) {}

    // Read only when literal is null.
    int id = 0;
    const char* literal = nullptr;
    // Only matters for id entries, because TextOf returns a literal before it looks at this flag.
    bool apostrophe = false;
};

// An id entry whose text gets a leading apostrophe: in kDisplayItem, code 3 shows "'" followed by
// string 2360, while kProcessValueItem's code 3 shows string 2360 bare.
constexpr Text Apostrophe(int stringId) {
    Text text(stringId);
    text.apostrophe = true;
    return text;
}

// A table of literals from a unit-name list, followed by `extra` literals.
template <std::size_t N, typename... Extra>
constexpr auto Literals(const std::array<const char*, N>& list, Extra... extra) {
    // The array holds the list's length plus one slot per extra, so kMetricTotalUnitForLog is one
    // entry longer than kMetricTotalUnit.
    std::array<Text, N + sizeof...(Extra)> texts{};
    std::size_t i = 0;
    // List entries take codes 0 to N-1 in list order; the fold expression then appends the extras
    // in argument order, so the first extra gets code N.
    for (const char* literal : list) texts[i++] = Text(literal);
    ((texts[i++] = Text(extra)), ...);
    return texts;
}

using Table = std::span<const Text>;

// An entry's position is its code, so inserting or reordering entries in any table changes the
// text of every later code.
constexpr Text kPipeMaterial[] = {2760, 2770, 2780, 2790, 2800, 2810, 2820, 2830, 2840, 2850, 2860, 2861, 2050};
constexpr Text kLiningMaterial[] = {2890, 2900, 2910, 2920, 2930, 2940, 4460, 1100};
constexpr Text kFluid[] = {2950, 2960, 2970, 2980, 2990, 3000, 3010, 3020, 3030,
                           3040, 3050, 3060, 3070, 3080, 3090, 3100, 3101, 2200};
constexpr Text kMountingMethod[] = {3140, 3150, 3151, 3152};
// Chosen by TableOf only when EditionCode is exactly "H735"; it and kSensorType each have twelve
// entries, so both accept the same codes.
constexpr Text kSensorTypeH735[] = {"RESERVE", "RESERVE", "KQ3A",  "KQ3B",  "MXQ2E", "KQ1A",
                                    "KQ1B",    "KQ1C",    "MXQ2D", "MXQ2A", "KQ2A",  "KQ2B"};
constexpr Text kSensorType[] = {"RESERVE",
                                "RESERVE",
                                "NVXA/NVXG",
                                "PLM_12/PLM_22",
                                "NVXC",
                                "QJH_32/VKR12",
                                "QJH_31/41,PLM_31/41,VKR11/41",
                                "NVXE/QJH_50/VKR50",
                                "NVXF/QJH_51/VKR51",
                                "ZPT12/WMB12",
                                "NVXD/ZPT22/WMB22",
                                "NVXH/ZPT32/WMB32"};
// Built from the unit_names lists, so code k reads the k-th name there.
constexpr auto kMetricFlowUnit = Literals(unit_names::kMetricFlow);
constexpr auto kEnglishFlowUnit = Literals(unit_names::kEnglishFlow);
constexpr Text kRangeType[] = {2700, 2710, 2720, 2730};
constexpr Text kBurnout[] = {2420, 2670, 2740, 2750, 750};
constexpr Text kTotalMode[] = {690, 2630, 2640};
constexpr auto kMetricTotalUnit = Literals(unit_names::kMetricTotal);
constexpr auto kEnglishTotalUnit = Literals(unit_names::kEnglishTotal);
constexpr Text kPulseWidth[] = {"5.0", "10.0", "50.0", "100.0", "200.0", "500.0", "1000.0"};
constexpr Text kTotalBurnout[] = {2670, 2420};
constexpr Text kContactFunction[] = {2420,
                                     Apostrophe(2380),
                                     Apostrophe(2390),
                                     2480,
                                     242,
                                     243,
                                     244,
                                     2490,
                                     2500,
                                     2510,
                                     202,
                                     204,
                                     606,
                                     607,
                                     608,
                                     609,
                                     611,
                                     612,
                                     613,
                                     614};
constexpr Text kAlarmKind[] = {2519, 2520, 2521};
constexpr Text kContactAction[] = {2540, 2550};
constexpr Text kDisplayItem[] = {2180,
                                 2220,
                                 2230,
                                 Apostrophe(2360),
                                 Apostrophe(2380),
                                 Apostrophe(2370),
                                 Apostrophe(2390),
                                 201,
                                 202,
                                 203,
                                 204,
                                 205,
                                 206,
                                 207,
                                 208,
                                 209};
constexpr Text kDecimalPoint[] = {"*.******", "**.*****", "***.****", "****.***", "*****.**", "******.*", "*******."};
constexpr Text kDisplayLanguage[] = {3890, 2280, 2290, 2300, 2310};
constexpr Text kUnitSystem[] = {2260, 2270};
constexpr Text kTransmissionPattern[] = {3440, 3450, 3460, 3470, 3480, 3490, 3500, 3510};
// Used while OperationMode is 1. Codes 1 to 5 read the same in both transmission-count tables;
// code 0 differs, and only the normal table has code 6 ("256").
constexpr Text kTransmissionCountHighSpeed[] = {"4", "8", "16", "32", "64", "128"};
constexpr Text kTransmissionCount[] = {"", "8", "16", "32", "64", "128", "256"};
constexpr Text kMeasuringMethod[] = {3400, 3410, 3420};
constexpr Text kPeakLevel[] = {"0.125V(1024)", "0.25V (2048)", "0.375V(3072)", "0.5V  (4096)"};
constexpr Text kAutoManual[] = {550, 1050};
constexpr Text kFlowSwitchSide[] = {2460, 2470};
constexpr Text kOperationMode[] = {423, 424};
// The ids of kDisplayItem without apostrophes, with 450 inserted at code 7; from 201 on, every id
// sits one code later than in kDisplayItem.
constexpr Text kProcessValueItem[] = {2180, 2220, 2230, 2360, 2380, 2370, 2390, 450, 201,
                                      202,  203,  204,  205,  206,  207,  208,  209};
// The process-value log's metric totalizer units: code 8 ("ACRf" in English) reads "mL".
constexpr auto kMetricTotalUnitForLog = Literals(unit_names::kMetricTotal, "mL");
constexpr Text kMeasurementMode[] = {403, 404, 405};
constexpr Text kThirdChannel[] = {407, 408, 409, 411};
constexpr Text kOutputSource[] = {414, 415, 416, 417, 418, 419};
constexpr Text kChannel[] = {182, 183, 184};
constexpr Text kTempUnit[] = {555, 556, 557};
constexpr Text kHeatFlowUnit[] = {512, 513, 514, 515, 516, 517, 518};
constexpr Text kHeatTotalUnit[] = {522, 523, 524, 525, 526, 527, 528};
constexpr Text kUsed[] = {549, 558};
constexpr Text kEnergyMode[] = {532, 533, 534};
constexpr Text kSupplyTempSource[] = {541, 542};
constexpr Text kReturnTempSource[] = {545, 546};
constexpr Text kTempSensor[] = {549, 551};
constexpr Text kHeatFlowSwitchSide[] = {621, 622};

// Error code k sits at position k. Id 4929 appears at codes 8, 11, 12 and 13, so those codes show
// one text.
constexpr Text kErrorCode[] = {4921, 4922, 4923, 4924, 4925, 4926, 4927, 4928,
                               4929, 4918, 4917, 4929, 4929, 4929, 4930, 4919};

// Only 0 counts as metric; any other UnitFlag value selects the English tables.
bool IsMetric() {
    return UnitFlag == 0;
}

// The table of a table number, read with the globals four tables depend on; empty when the
// number names no table.
Table TableOf(qint16 table) {
    // Tables 31 to 34 fix the unit system whatever UnitFlag is, unlike 7 and 11. Tables 43 and 63
    // share kChannel. Numbers without a case, such as 5, 17 or 22, reach the default.
    switch (table) {
    case 1: return kPipeMaterial;
    case 2: return kLiningMaterial;
    case 3: return kFluid;
    case 4: return kMountingMethod;
    // An exact, case-sensitive comparison; any other edition code gets kSensorType.
    case 6: return EditionCode == QLatin1String("H735") ? Table(kSensorTypeH735) : Table(kSensorType);
    case 7: return IsMetric() ? kMetricFlowUnit : kEnglishFlowUnit;
    case 8: return kRangeType;
    case 9: return kBurnout;
    case 10: return kTotalMode;
    case 11: return IsMetric() ? Table(kMetricTotalUnit) : Table(kEnglishTotalUnit);
    case 12: return kPulseWidth;
    case 13: return kTotalBurnout;
    case 14: return kContactFunction;
    case 15: return kAlarmKind;
    case 16: return kContactAction;
    case 18: return kDisplayItem;
    case 19: return kDecimalPoint;
    case 20: return kDisplayLanguage;
    case 21: return kUnitSystem;
    case 23: return kTransmissionPattern;
    case 24: return OperationMode == 1 ? Table(kTransmissionCountHighSpeed) : Table(kTransmissionCount);
    case 25: return kMeasuringMethod;
    case 26: return kPeakLevel;
    case 27: return kAutoManual;
    case 28: return kFlowSwitchSide;
    case 29: return kOperationMode;
    case 30: return kProcessValueItem;
    case 31: return kMetricFlowUnit;
    case 32: return kEnglishFlowUnit;
    case 33: return kMetricTotalUnitForLog;
    case 34: return kEnglishTotalUnit;
    case 40: return kMeasurementMode;
    case 41: return kThirdChannel;
    case 42: return kOutputSource;
    case 43: return kChannel;
    case 60: return kTempUnit;
    case 61: return kHeatFlowUnit;
    case 62: return kHeatTotalUnit;
    case 63: return kChannel;
    case 64: return kUsed;
    case 65: return kEnergyMode;
    case 66: return kSupplyTempSource;
    case 67: return kReturnTempSource;
    case 68: return kTempSensor;
    case 69: return kHeatFlowSwitchSide;
    // An empty span, so TextAt's range check rejects every code of an unknown table.
    default: return {};
    }
}

QString TextOf(const Text& text) {
    if (text.literal) return QString::fromUtf8(text.literal);
    // Fetched again on every call, with no cache, so a language change affects the next lookup.
    const QString resource = LoadResString(text.id);
    return text.apostrophe ? QLatin1Char('\'') + resource : resource;
}

QString TextAt(Table table, qint32 code) {
    // Codes come from the instrument or from files, so both ends are checked. For example, code 4
    // in the four-entry kRangeType (size 4) gives the empty text.
    if (code < 0 || code >= qint32(table.size())) return {};
    return TextOf(table[code]);
}

}  // namespace

QString GetCodeText(qint16 table, qint32 code) {
    return TextAt(TableOf(table), code);
}

// Each code resolves its table again through GetCodeText. Codes past the table's end give empty
// strings, so the list always has count entries: CodeTableTexts(kCodeMounting, 5) gives four texts
// and then one empty string.
QStringList CodeTableTexts(qint16 table, qint32 count) {
    QStringList texts;
    for (qint32 code = 0; code < count; ++code) texts << GetCodeText(table, code);
    return texts;
}

// kErrorCode has no table number, so this is the only way to read it.
QString CodeText_ErrorCode(qint32 code) {
    return TextAt(kErrorCode, code);
}
