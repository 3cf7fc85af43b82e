// The two layouts of the all-settings file. Each item line is a caption and a row of cells
// given as a pattern, read from left to right:
//   ""        an empty cell
//   a1 .. c4  field a, b or c of the row for element 1 to 4 (CH1.., DO1..); "a" is element 1
//   'a1       an apostrophe directly followed by the field
//   K1        the range kind of element 1 as its text; L the back-light code as its text
//   #4963     a text of the string table
//   us, %     the text itself
// A pattern that ends with a comma ends the line with an empty cell, as every item line does.

#include <span>

#include "core/strings.h"
#include "pages/display_system/settings_export.h"

namespace {

// Builds the lines of an all-settings export as comma-separated text, in a two-channel layout and
// a one-path layout. Each section is a heading line, sometimes followed by column names, and then
// item lines taken from constant row tables. AppendRows turns each table row into a caption plus
// cells: it splits the row's pattern at commas and resolves each token with Cell against the
// section's records. Templates on TwoChannels pick each layout's patterns and captions. A non-zero
// AllModelFlag drops rows marked fullModelOnly wherever the flag is passed on, and in the one-path
// layout it also removes the energy section and swaps in the two-output status table.
QString S(int id) {
    return LoadResString(id);
}

// A caption: one text, or two joined with a blank, and a literal suffix.
struct Caption {
    // A string-table id that is always loaded; second is added after a blank only when it is
    // non-zero, and suffix is appended with no separator, as in " 1".
    int first;
    int second = 0;
    const char* suffix = "";
};

QString CaptionText(const Caption& caption) {
    QString text = S(caption.first);
    if (caption.second != 0) text += QLatin1Char(' ') + S(caption.second);
    return text + QLatin1String(caption.suffix);
}

// One item line. The fields array holds up to three QString members, read by the letters a, b and
// c; unused slots stay null, so a row's pattern may name only letters that have a member.
template <class Rec>
struct Row {
    Caption caption;
    const char* pattern;
    std::array<QString Rec::*, 3> fields{};  // a, b, c
    // Rows set to true are skipped by AppendRows when it is given a non-zero model flag.
    bool fullModelOnly = false;
};

// String-table ids of the texts that stand for range-kind codes 0 and 1 and back-light codes 0 and
// 1.
constexpr int kVelocityText = 2180;
constexpr int kFlowRateText = 2220;
constexpr int kOnText = 2330;
constexpr int kOffText = 2340;

// An empty range kind stays empty; 0 and 1 are named; another number is written as it is.
QString RangeKindText(const QString& kind) {
    if (kind.isEmpty()) return {};
    bool number = false;
    // toInt reports through number whether the whole text parsed: "01" gives 1 and the flow-rate
    // text, "2" comes back as "2", and text that is not a number comes back unchanged.
    const int code = kind.toInt(&number);
    if (number && code == 0) return S(kVelocityText);
    if (number && code == 1) return S(kFlowRateText);
    return kind;
}

QString BackLightText(const QString& mode) {
    // Only the exact texts "0" and "1" are named; any other code, including an empty one, gives an
    // empty cell instead of passing through as RangeKindText does.
    if (mode == QLatin1String("0")) return S(kOnText);
    if (mode == QLatin1String("1")) return S(kOffText);
    return {};
}

template <class Rec>
QString Cell(const QString& token, const Row<Rec>& row, std::span<const Rec> elements) {
    if (token.isEmpty()) return {};
    // Recurses on the rest of the token, so "'a" yields an apostrophe followed by the value of
    // field a.
    if (token.startsWith(QLatin1Char('\''))) return QLatin1Char('\'') + Cell(token.mid(1), row, elements);
    // The digits after '#' select a string-table text, so "#4963" becomes S(4963) and not an
    // element value.
    if (token.startsWith(QLatin1Char('#'))) return S(token.mid(1).toInt());
    const QChar kind = token.at(0);
    // The digits after the first character give the element, counted from 1: "c3" reads element
    // index 2, while "a" and "K" with no digit read index 0.
    const int element = token.size() > 1 && token.at(1).isDigit() ? token.mid(1).toInt() - 1 : 0;
    // Called only by the K, L and a to c branches, so literal tokens never touch elements. The
    // index must lie inside the span, so "a2" needs at least two records.
    const auto field = [&](int which) { return elements[element].*row.fields[which]; };
    if (kind == QLatin1Char('K')) return RangeKindText(field(0));
    if (kind == QLatin1Char('L')) return BackLightText(field(0));
    // Only tokens of one letter plus at most one digit read a field. field(kind - 'a') maps a, b
    // and c to slots 0, 1 and 2, and longer tokens fall through as literal text.
    if (kind >= QLatin1Char('a') && kind <= QLatin1Char('c') && token.size() <= 2) return field(kind.unicode() - 'a');
    // Tokens such as "us" and "%" are written as they stand.
    return token;
}

template <class Rec>
void AppendRows(QStringList& lines, std::span<const Row<Rec>> rows, std::span<const Rec> elements,
                qint32 allModelFlag) {
    for (const Row<Rec>& row : rows) {
        // Callers pass 0 for tables whose rows must all be written whatever the model.
        if (row.fullModelOnly && allModelFlag != 0) continue;
        QStringList cells{CaptionText(row.caption)};
        // The split keeps empty parts, so "a,b," yields a, b and a final empty token. With caption
        // X, value 5 and unit mm, this gives "X,5,mm,", and ",," gives empty cells in between.
        for (const QString& token : QString::fromLatin1(row.pattern).split(QLatin1Char(',')))
            cells << Cell(token, row, elements);
        lines << cells.join(QLatin1Char(','));
    }
}

template <class Rec, std::size_t N>
std::span<const Rec> Elements(const std::array<Rec, N>& records) {
    // A span over all N records, so patterns may name elements 1 to N.
    return records;
}

template <class Rec>
std::span<const Rec> Single(const Rec& record) {
    // A one-record span: rows read through it may name only element 1, as "a" or "a1".
    return {&record, 1};
}

QString TitleLine(const QDateTime& now) {
    // The title text, then the date and time as year/month/day with a 24-hour clock, then a
    // closing empty cell.
    return S(1700) + QLatin1String(",DATE:") + now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QLatin1Char(',');
}

QString Heading(int id) {
    return QLatin1Char('[') + S(id) + QLatin1Char(']');
}

// "[PROCESS SETTING] " and the second caption.
QString ProcessHeading(int second) {
    return QLatin1Char('[') + S(1640) + QLatin1String("] ") + S(second);
}

// The names over the value columns, `gap` commas apart.
QString Columns(std::initializer_list<int> ids, int gap) {
    QString text;
    // The first name gets one comma and each later one gets gap commas. With gap 2, ids {182, 183,
    // 184} give ",A,,B,,C", which puts the names in columns 2, 4 and 6 once the heading fills
    // column 1, over the values of "a1,b1,a2,b2,a3,b3,".
    for (int id : ids) text += QString(text.isEmpty() ? 1 : gap, QLatin1Char(',')) + S(id);
    return text;
}

using P = AllProcessRec;
using H = AllHeatRec;
using R = AllRangeRec;
using T = AllTotalRec;
using D = AllStatusRec;
using Y = AllDisplayRec;
using X = AllTransitRec;
using Sys = AllSystemRec;

// ---- Rows of both layouts, with the pattern of the one-path layout where it differs -------------

template <bool TwoChannels>
constexpr Row<P> kProcessRows[] = {
    {{1380, 0, " 1"}, TwoChannels ? "a1,b1,a2,b2," : "a,b,", {&P::SensorSpacing, &P::SensorSpacingUnit}},
    {{1380, 0, " 2"}, TwoChannels ? "a1,,a2," : "a,", {&P::SensorSpacing2}},
    {{1240}, TwoChannels ? "a1,b1,a2,b2," : "a,b,", {&P::OuterDiameter, &P::OuterDiameterUnit}},
    {{2060}, TwoChannels ? "a1,,a2," : "a,", {&P::PipeMaterial}},
    {{2050}, TwoChannels ? "a1,b1,a2,b2," : "a,b,", {&P::PipeSoundVelocity, &P::PipeSoundVelocityUnit}},
    {{2880}, TwoChannels ? "a1,b1,a2,b2," : "a,b,", {&P::WallThickness, &P::WallThicknessUnit}},
    {{1120}, TwoChannels ? "a1,,a2," : "a,", {&P::LiningMaterial}},
    {{1100}, TwoChannels ? "a1,b1,a2,b2," : "a,b,", {&P::LiningSoundVelocity, &P::LiningSoundVelocityUnit}},
    {{1110}, TwoChannels ? "a1,b1,a2,b2," : "a,b,", {&P::LiningThickness, &P::LiningThicknessUnit}},
    {{2210}, TwoChannels ? "a1,,a2," : "a,", {&P::FluidKind}},
    {{2200}, TwoChannels ? "a1,b1,a2,b2," : "a,b,", {&P::FluidSoundVelocity, &P::FluidSoundVelocityUnit}},
    {{2020}, TwoChannels ? "a1,b1,a2,b2," : "a,b,", {&P::Viscosity, &P::ViscosityUnit}},
    {{790}, TwoChannels ? "a1,,a2," : "a,", {&P::SensorMount}},
    {{800}, TwoChannels ? "a1,,a2," : "a,", {&P::SensorType}},
};

// The two layouts caption the repeated energy items differently: the two-channel one with the
// texts that name heating and cooling, supply and return in English too.
template <bool TwoChannels>
constexpr Row<H> kHeatRows[] = {
    {{554}, "a,", {&H::TempUnitText}},
    {{511}, "a,", {&H::HeatFlowUnitText}},
    {{521}, "a,", {&H::HeatTotalUnitText}},
    {{529}, "a,", {&H::EnergyMode}},
    {{531}, "a,", {&H::Operation}},
    {{535}, "a,b,", {&H::SwitchTemperature, &H::SwitchTemperatureUnit}},
    {{536}, "a,b,", {&H::TempHysteresis, &H::TempHysteresisUnit}},
    {{TwoChannels ? 571 : 537}, "a,", {&H::HeatingCoefficient}},
    {{TwoChannels ? 572 : 538}, "a,", {&H::CoolingCoefficient}},
    {{539}, "a,", {&H::SupplySource}},
    {{543}, "a,b,", {&H::SupplySetTemp, &H::SupplySetTempUnit}},
    {{544}, "a,", {&H::ReturnSource}},
    {{547}, "a,b,", {&H::ReturnSetTemp, &H::ReturnSetTempUnit}},
    {{548}, "a,", {&H::InputSignal}},
    {{TwoChannels ? 573 : 562}, "a,b,", {&H::SupplyZero, &H::SupplyZeroUnit}},
    {{TwoChannels ? 574 : 563}, "a,b,", {&H::SupplySpan, &H::SupplySpanUnit}},
    {{TwoChannels ? 575 : 564}, "a,b,", {&H::SupplyDamping, &H::SupplyDampingUnit}},
    {{TwoChannels ? 576 : 565}, "a,b,", {&H::ReturnZero, &H::ReturnZeroUnit}},
    {{TwoChannels ? 577 : 566}, "a,b,", {&H::ReturnSpan, &H::ReturnSpanUnit}},
    {{TwoChannels ? 578 : 567}, "a,b,", {&H::ReturnDamping, &H::ReturnDampingUnit}},
};

// The value of each of three elements is followed by its unit, or by an empty cell, so rows with
// and without units keep the same columns.
constexpr const char* kThreeWithUnits = "a1,b1,a2,b2,a3,b3,";
constexpr const char* kThreeWithout = "a1,,a2,,a3,,";

// Two-channel range rows over all AllRange records. The thermal rows fill only element 1, and the
// damping, cut-off and calibration rows fill only elements 1 and 2.
constexpr Row<R> kRangeRows2[] = {
    {{4964}, "K1,,K2,,K3,,", {&R::RangeKind}},
    {{1900}, kThreeWithout, {&R::RangeUnit}},
    {{820}, "a1,,a2,,a3,", {&R::RangeType}},
    {{1030}, kThreeWithUnits, {&R::FullScale1, &R::FullScale1Unit}},
    {{1040}, kThreeWithUnits, {&R::FullScale2, &R::FullScale2Unit}},
    {{1173}, "a1,b1,", {&R::ThermalFullScale1, &R::ThermalFullScale1Unit}},
    {{1174}, "a1,b1,", {&R::ThermalFullScale2, &R::ThermalFullScale2Unit}},
    {{980}, kThreeWithUnits, {&R::Hysteresis, &R::HysteresisUnit}},
    {{911}, kThreeWithout, {&R::Burnout}},
    {{920}, kThreeWithUnits, {&R::BurnoutTimer, &R::BurnoutTimerUnit}},
    {{1480}, kThreeWithUnits, {&R::OutputLimitHigh, &R::OutputLimitHighUnit}},
    {{1470}, kThreeWithUnits, {&R::OutputLimitLow, &R::OutputLimitLowUnit}},
    {{1140}, kThreeWithUnits, {&R::RateLimit, &R::RateLimitUnit}},
    {{1150}, kThreeWithUnits, {&R::RateLimitTimer, &R::RateLimitTimerUnit}},
    {{830}, "a1,b1,a2,b2,", {&R::Damping, &R::DampingUnit}},
    {{1960}, "a1,b1,a2,b2,", {&R::CutOff, &R::CutOffUnit}},
    {{750}, "a1,b1,a2,b2,", {&R::CalZero, &R::CalZeroUnit}},
    {{740}, "a1,b1,a2,b2,", {&R::CalSpan, &R::CalSpanUnit}},
};

// One-path range rows read element 1 only. The thermal full-scale rows disappear when the model
// flag is non-zero.
constexpr Row<R> kRangeRows1[] = {
    {{4964}, "K1,", {&R::RangeKind}},
    {{1900}, "a,", {&R::RangeUnit}},
    {{820}, "a,", {&R::RangeType}},
    {{1030}, "a,b,", {&R::FullScale1, &R::FullScale1Unit}},
    {{1040}, "a,b,", {&R::FullScale2, &R::FullScale2Unit}},
    {{1173}, "a,b,", {&R::ThermalFullScale1, &R::ThermalFullScale1Unit}, true},
    {{1174}, "a,b,", {&R::ThermalFullScale2, &R::ThermalFullScale2Unit}, true},
    {{980}, "a,b,", {&R::Hysteresis, &R::HysteresisUnit}},
    {{911}, "a,", {&R::Burnout}},
    {{920}, "a,b,", {&R::BurnoutTimer, &R::BurnoutTimerUnit}},
    {{1480}, "a,b,", {&R::OutputLimitHigh, &R::OutputLimitHighUnit}},
    {{1470}, "a,b,", {&R::OutputLimitLow, &R::OutputLimitLowUnit}},
    {{1140}, "a,b,", {&R::RateLimit, &R::RateLimitUnit}},
    {{1150}, "a,b,", {&R::RateLimitTimer, &R::RateLimitTimerUnit}},
    {{830}, "a,b,", {&R::Damping, &R::DampingUnit}},
    {{1960}, "a,b,", {&R::CutOff, &R::CutOffUnit}},
    {{750}, "a,b,", {&R::CalZero, &R::CalZeroUnit}},
    {{740}, "a,b,", {&R::CalSpan, &R::CalSpanUnit}},
};

// A single row read from the system record but written under the range heading of the one-path
// layout.
constexpr Row<Sys> kRangeOperationModeRow[] = {{{1961}, "a,", {&Sys::OperationModeText}}};

// Two-channel totaliser rows. The heat-total rows fill only element 1.
constexpr Row<T> kTotalRows2[] = {
    {{1080}, kThreeWithout, {&T::TotalMode}},
    {{2650}, kThreeWithout, {&T::TotalUnit}},
    {{1980}, kThreeWithUnits, {&T::TotalRate, &T::TotalRateUnit}},
    {{390}, kThreeWithUnits, {&T::TotalPreset, &T::TotalPresetUnit}},
    {{188}, "a1,b1,", {&T::HeatTotalRate, &T::HeatTotalRateUnit}},
    {{189}, "a1,b1,", {&T::HeatTotalPreset, &T::HeatTotalPresetUnit}},
    {{950}, kThreeWithUnits, {&T::PulseWidth, &T::PulseWidthUnit}},
    {{912}, "a1,,a2,,a3,", {&T::TotalBurnout}},
    {{920}, kThreeWithUnits, {&T::TotalBurnoutTimer, &T::TotalBurnoutTimerUnit}},
};

// One-path totaliser rows for element 1. The heat-total rows are dropped when the model flag is
// non-zero.
constexpr Row<T> kTotalRows1[] = {
    {{1080}, "a,", {&T::TotalMode}},
    {{2650}, "a,", {&T::TotalUnit}},
    {{1980}, "a,b,", {&T::TotalRate, &T::TotalRateUnit}},
    {{390}, "a,b,", {&T::TotalPreset, &T::TotalPresetUnit}},
    {{188}, "a,b,", {&T::HeatTotalRate, &T::HeatTotalRateUnit}, true},
    {{189}, "a,b,", {&T::HeatTotalPreset, &T::HeatTotalPresetUnit}, true},
    {{950}, "a,b,", {&T::PulseWidth, &T::PulseWidthUnit}},
    {{912}, "a,", {&T::TotalBurnout}},
    {{920}, "a,b,", {&T::TotalBurnoutTimer, &T::TotalBurnoutTimerUnit}},
};

// Four outputs side by side: the same in both layouts.
constexpr const char* kFourWithUnits = "a1,b1,a2,b2,a3,b3,a4,b4,";
constexpr const char* kFourWithout = "a1,,a2,,a3,,a4,,";

// Each of the four status records sits in its own column pair, matching the four column names
// written over them.
constexpr Row<D> kStatusRows4[] = {
    {{181}, kFourWithout, {&D::DoChannel}},
    {{200}, kFourWithout, {&D::DoFunction}},
    {{242}, kFourWithout, {&D::AlarmKind}},
    {{243}, kFourWithout, {&D::FlowSwitchSide}},
    {{2460}, kFourWithUnits, {&D::FlowSwitchHigh, &D::FlowSwitchHighUnit}},
    {{2470}, kFourWithUnits, {&D::FlowSwitchLow, &D::FlowSwitchLowUnit}},
    {{244}, kFourWithUnits, {&D::TotalSwitch, &D::TotalSwitchUnit}},
    {{607}, kFourWithout, {&D::HeatSwitchSide}},
    {{621}, kFourWithUnits, {&D::HeatFlowSwitchHigh, &D::HeatFlowSwitchHighUnit}},
    {{622}, kFourWithUnits, {&D::HeatFlowSwitchLow, &D::HeatFlowSwitchLowUnit}},
    {{608}, kFourWithUnits, {&D::HeatTotalSwitch, &D::HeatTotalSwitchUnit}},
    {{617}, kFourWithout, {&D::ContactAction}},
};

// The smaller model's two outputs one after the other.
constexpr Row<D> kStatusRows2[] = {
    {{200}, "a1,", {&D::DoFunction}},
    {{2400, 242}, "a1,", {&D::AlarmKind}},
    {{2400, 243}, "a1,", {&D::FlowSwitchSide}},
    {{2400, 2460}, "a1,b1,", {&D::FlowSwitchHigh, &D::FlowSwitchHighUnit}},
    {{2400, 2470}, "a1,b1,", {&D::FlowSwitchLow, &D::FlowSwitchLowUnit}},
    {{2400, 244}, "a1,b1,", {&D::TotalSwitch, &D::TotalSwitchUnit}},
    {{190}, "a1,", {&D::ContactAction}},
    {{220}, "a2,", {&D::DoFunction}},
    {{2560, 242}, "a2,", {&D::AlarmKind}},
    {{2560, 243}, "a2,", {&D::FlowSwitchSide}},
    {{2560, 2460}, "a2,b2,", {&D::FlowSwitchHigh, &D::FlowSwitchHighUnit}},
    {{2560, 2470}, "a2,b2,", {&D::FlowSwitchLow, &D::FlowSwitchLowUnit}},
    {{2560, 244}, "a2,b2,", {&D::TotalSwitch, &D::TotalSwitchUnit}},
    {{210}, "a2,", {&D::ContactAction}},
};

// The last row writes the value, then string-table text 4963, then the closing empty cell. Each
// display's channel row is full-model-only.
constexpr Row<Y> kDisplayRows[] = {
    {{2100, 179}, "a,", {&Y::Display1Channel}, true},
    {{2100, 4670}, "a,", {&Y::Display1Item}},
    {{2100, 2240}, "a,", {&Y::Display1Decimal}},
    {{2110, 179}, "a,", {&Y::Display2Channel}, true},
    {{2110, 4670}, "a,", {&Y::Display2Item}},
    {{2110, 2240}, "a,", {&Y::Display2Decimal}},
    {{4961}, "L,", {&Y::BackLight}},
    {{4961, 4962}, "a,#4963,", {&Y::LightsOutTime}},
};

// The two-channel layout marks both numbers as texts with an apostrophe, the one-path layout
// the ID number only.
template <bool TwoChannels>
constexpr Row<Sys> kSystemRows[] = {
    {{2250}, "a,", {&Sys::Language}},
    {{4680}, "a,", {&Sys::UnitSystem}},
    {{900}, "a,", {&Sys::TypeVersion}},
    {{1705}, TwoChannels ? "'a," : "a,", {&Sys::SpecCode}},
    {{661}, "'a,", {&Sys::IdNumber}},
    {{422}, "a,", {&Sys::OperationModeText}, true},
    {{402}, "a,", {&Sys::MeasurementMode}, true},
    {{406}, "a,", {&Sys::Ch3Calculation}, true},
    {{413}, "a,", {&Sys::Ao1Source}, true},
    {{421}, "a,", {&Sys::Ao2Source}, true},
};

// In the two-channel layout each channel takes five cells, so channel 2 starts in column 7. That
// is where Columns with gap 5 puts the second name: a1 in column 2, then b1, us, c1 and us, then
// a2.
template <bool TwoChannels>
constexpr Row<X> kTransitRows[] = {
    {{1730}, TwoChannels ? "a1,,,,,a2,,,,," : "a,", {&X::TransPattern}},
    {{1750}, TwoChannels ? "a1,,,,,a2,,,,," : "a,", {&X::TransCount}},
    {{1890}, TwoChannels ? "a1,,,,,a2,,,,," : "a,", {&X::MeasMethod}},
    {{2170}, TwoChannels ? "a1,,,,,a2,,,,," : "a,", {&X::Saturation}},
    {{3430}, TwoChannels ? "a1,b1,,,,a2,b2,,,," : "a,b,", {&X::SignalBalance, &X::SignalBalanceUnit}},
    {{1410}, TwoChannels ? "a1,,,,,a2,,,,," : "a,", {&X::SignalPeek}},
    {{870},
     TwoChannels ? "a1,b1,c1,,,a2,b2,c2,,," : "a,b,c,",
     {&X::TriggerControl, &X::TriggerLevel, &X::TriggerLevelUnit}},
    {{530},
     TwoChannels ? "a1,b1,us,c1,us,a2,b2,us,c2,us," : "a,b,us,c,us,",
     {&X::WindowControl, &X::UOpenTime, &X::DOpenTime}},
    {{170}, TwoChannels ? "a1,b1,%,c1,%,a2,b2,%,c2,%," : "a,b,%,c,%,", {&X::AgcControl, &X::UAgc, &X::DAgc}},
    {{4904}, TwoChannels ? "a1,b1,,,,a2,b2,,,," : "a,b,", {&X::TransWaitTime, &X::TransWaitTimeUnit}},
};

}  // namespace

// The two-channel layout. Values for elements 1 and 2, or up to four, sit side by side under
// column names.
QStringList ALL_FileSave(const AllSettings& all, const QDateTime& now) {
    const qint32 flag = all.AllModelFlag;
    QStringList lines{TitleLine(now)};
    // The names land in columns 2 and 4, over a1 and a2 of the process patterns.
    lines << ProcessHeading(559) + Columns({182, 183}, 2);
    AppendRows<P>(lines, kProcessRows<true>, Elements(all.AllProcess), flag);
    lines << ProcessHeading(553);
    AppendRows<H>(lines, kHeatRows<true>, Single(all.AllHeat), flag);
    lines << Heading(1170) + Columns({182, 183, 184}, 2);
    AppendRows<R>(lines, kRangeRows2, Elements(all.AllRange), flag);
    lines << Heading(1610) + Columns({182, 183, 184}, 2);
    AppendRows<T>(lines, kTotalRows2, Elements(all.AllTotal), flag);
    lines << Heading(720) + Columns({602, 603, 604, 605}, 2);
    AppendRows<D>(lines, kStatusRows4, Elements(all.AllStatus), 0);
    lines << Heading(2120);
    // The display and system tables get 0 here, so their full-model-only rows are written in this
    // layout whatever AllModelFlag holds.
    AppendRows<Y>(lines, kDisplayRows, Single(all.AllDisplay), 0);
    lines << Heading(650);
    AppendRows<Sys>(lines, kSystemRows<true>, Single(all.AllSystem), 0);
    lines << Heading(2000) + Columns({182, 183}, 5);
    // Transit rows use column names spaced five apart to match the five cells per channel.
    AppendRows<X>(lines, kTransitRows<true>, Elements(all.AllTransit), flag);
    return lines;
}

// The one-path layout writes one record per item. A non-zero AllModelFlag leaves out the energy
// section, every full-model-only row, and the four-column status table.
QStringList ALL_FileSave_1Path(const AllSettings& all, const QDateTime& now) {
    const qint32 flag = all.AllModelFlag;
    QStringList lines{TitleLine(now)};
    lines << Heading(1640);
    AppendRows<P>(lines, kProcessRows<false>, Elements(all.AllProcess), flag);
    // The energy section appears only when the flag is zero, so the flag handed to AppendRows
    // inside is always 0.
    if (flag == 0) {
        lines << ProcessHeading(553);
        AppendRows<H>(lines, kHeatRows<false>, Single(all.AllHeat), flag);
    }
    lines << Heading(1170);
    AppendRows<R>(lines, kRangeRows1, Elements(all.AllRange), flag);
    // Passed 0, so the operation-mode row is always written here, even when the system section
    // drops its own full-model-only row for the same field.
    AppendRows<Sys>(lines, kRangeOperationModeRow, Single(all.AllSystem), 0);
    lines << Heading(1610);
    AppendRows<T>(lines, kTotalRows1, Elements(all.AllTotal), flag);
    // Flag 0 writes four outputs side by side under column names. Otherwise the two outputs follow
    // one another without column names, each caption joining a text for the output with the item
    // text.
    if (flag == 0) {
        lines << Heading(720) + Columns({602, 603, 604, 605}, 2);
        AppendRows<D>(lines, kStatusRows4, Elements(all.AllStatus), flag);
    } else {
        lines << Heading(720);
        AppendRows<D>(lines, kStatusRows2, Elements(all.AllStatus), flag);
    }
    lines << Heading(2120);
    // Unlike the two-channel layout, the flag is passed on here, so the display channel rows and
    // the full-model-only system rows vanish when it is non-zero.
    AppendRows<Y>(lines, kDisplayRows, Single(all.AllDisplay), flag);
    lines << Heading(650);
    AppendRows<Sys>(lines, kSystemRows<false>, Single(all.AllSystem), flag);
    // No column names follow, because the one-path transit patterns read element 1 only.
    lines << Heading(2000);
    AppendRows<X>(lines, kTransitRows<false>, Elements(all.AllTransit), flag);
    return lines;
}
