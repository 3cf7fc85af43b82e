// The section readers of the all-settings export. Each block is described by a table of its
// fields (register, form of text); one decoder turns a reply into the texts and empties them
// all when the request failed.

#include <QByteArray>
#include <cmath>
#include <optional>
#include <span>

#include "core/code_tables.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/host_window.h"
#include "core/instrument_facts.h"
#include "core/link.h"
#include "core/numtext.h"
#include "core/requests.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/display_system/settings_export.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

namespace {

using instrument_facts::kChannelBanks;
using requests::Table;

// The text shown in a message box and on the status line when ReadAll_Process cannot open the main
// port.
constexpr int kCommFailureText = 3950;

// How a register becomes text.
enum class Form {
    Code,       // the code table's text of the signed word (table in arg)
    Number,     // the signed word in decimal
    Unsigned,   // the unsigned word in decimal
    Double,     // four words as a double, in the program's number text; empty for no finite number
    Fixed,      // the signed word / 10^arg with exactly arg decimals
    Percent,    // the signed word / 100 in the program's number text
    FourDigit,  // the signed word with at least four digits
    Length,     // a long: metric / 100 with 2 decimals, English / 10^arg with arg decimals
};

// One field of a block: the record member it fills, where it lies, and how its register becomes
// text. For Code, arg is the code table; for Fixed, the decimals; for Length, the English
// decimals.
template <class Rec>
struct FieldRead {
    QString Rec::*field;
    int offset;  // byte offset from the field base the reader gives
    Form form;
    int arg = 0;
};

// How many 16-bit words a form occupies: a double takes four (8 bytes), a long two. DecodeFields
// uses this so that a value only partly inside the reply gets no text.
int Words(Form form) {
    switch (form) {
    case Form::Double: return 4;
    case Form::Length: return 2;
    default: return 1;
    }
}

// The 'f' format always writes exactly this many decimals: 12.5 with 2 gives "12.50".
QString FixedText(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// Pads the magnitude and puts the sign in front: -7 gives "-0007", 42 gives "0042", and 12345
// keeps its five digits.
QString FourDigitText(qint32 value) {
    const QString digits = QStringLiteral("%1").arg(std::abs(value), 4, 10, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// A text that keeps to its one cell of the file: a comma or a quotation mark becomes a blank.
QString OneCell(QString text) {
    for (QChar& ch : text) {
        if (ch == QLatin1Char(',') || ch == QLatin1Char('"')) ch = QLatin1Char(' ');
    }
    return text;
}

// A code table's text as one cell: some entries list several sensors with commas.
QString CodeText(qint16 table, qint32 code) {
    return OneCell(GetCodeText(table, code));
}

// The double in the program's number text; a value that is no finite number has no text, so
// that it is not taken for a setting.
QString DoubleText(double value) {
    return std::isfinite(value) ? NumberText(value) : QString();
}

// Most forms start from the word read as signed; Unsigned rereads it as unsigned. Traces: Fixed
// with word 125 and arg 1 gives "12.5"; Percent with 250 gives the number text of 2.5; Length with
// the long 12345 gives "123.45" in metric (UnitFlag 0, arg ignored) and "1.2345" in English with
// arg 4.
QString FieldText(const RegisterBlock& data, int address, Form form, int arg) {
    const qint32 word = data.int16(address);
    switch (form) {
    case Form::Code: return CodeText(qint16(arg), word);
    case Form::Number: return QString::number(word);
    case Form::Unsigned: return QString::number(data.word(address));
    case Form::Fixed: return FixedText(word / std::pow(10.0, arg), arg);
    case Form::Percent: return NumberText(word / 100.0);
    case Form::FourDigit: return FourDigitText(word);
    case Form::Double: return DoubleText(data.real(address));
    case Form::Length: {
        const int decimals = UnitFlag == 0 ? 2 : arg;
        return FixedText(data.int32(address) / std::pow(10.0, decimals), decimals);
    }
    }
    // Reached only for a value outside the enumeration, which then gets the empty text.
    return {};
}

// The fields of one block: field f lies at byte address fieldBase + f.offset. Without a reply,
// and for a field outside the block, the text is empty.
template <class Rec>
void DecodeFields(Rec& rec, const std::optional<RegisterBlock>& data, int fieldBase,
                  std::span<const FieldRead<Rec>> fields) {
    // A field is emptied rather than left alone when the request failed, so every field of the
    // table is written on each call.
    for (const FieldRead<Rec>& f : fields) {
        const int address = fieldBase + f.offset;
        const bool inside = data && data->contains(address, Words(f.form));
        rec.*f.field = inside ? FieldText(*data, address, f.form, f.arg) : QString();
    }
}

template <class Rec>
std::optional<RegisterBlock> ReadFields(Rec& rec, Table table, int blockAddress, int words, int fieldBase,
                                        std::span<const FieldRead<Rec>> fields) {
    // The reply is handed back so that callers can fill unit fields only when the values came in.
    std::optional<RegisterBlock> data = requests::ReadRegisters(table, blockAddress, words);
    DecodeFields(rec, data, fieldBase, fields);
    return data;
}

template <class Rec>
void SetAll(Rec& rec, std::initializer_list<QString Rec::*> fields, const QString& text) {
    for (QString Rec::*field : fields) rec.*field = text;
}

// A name table's entry, or the empty text for a code outside it.
QString NameAt(const QStringList& names, qint32 code) {
    // A negative code or one past the table's end gives the empty text rather than an out-of-range
    // access.
    return code >= 0 && code < names.size() ? names.at(code) : QString();
}

// Index 1 of the current unit system's length names, the same entry SubGetUnitAllProcess uses for
// the sound-velocity units.
QString VelocityUnit() {
    return QString::fromUtf8(UnitFlag == 1 ? unit_names::kEnglishLength[1] : unit_names::kMetricLength[1]);
}

// ---- System -------------------------------------------------------------------------------------

constexpr int kVersionAddress = 134;
// One request of (14 + 8) / 2 = 11 words from byte 134 covers the version and the type that
// follows it at byte 148.
constexpr int kVersionBytes = 14;
constexpr int kTypeBytes = 8;
// Byte addresses, two per word: the three words at 0x0100, 0x0102 and 0x0104 come back from one
// three-word request.
constexpr int kUnitSystemAddress = 0x0100;  // with the display language and the ID number
constexpr int kLanguageAddress = 0x0102;
constexpr int kIdNumberAddress = 0x0104;
constexpr int kSpecificationAddress = 0x0148;

// The instrument's own characters, one per byte, without control characters, as one cell.
QString InstrumentText(const QByteArray& bytes) {
    // Each byte is taken as one Latin-1 character; control characters such as padding zeros are
    // dropped.
    QString text;
    for (char c : bytes) {
        const QChar ch = QChar::fromLatin1(c);
        if (ch.category() != QChar::Other_Control) text += ch;
    }
    return OneCell(text);
}

void ReadTypeVersion(AllSystemRec& rec) {
    // The type comes first and the version second, joined by a comma so that they fill two cells;
    // a failed request writes only the comma, keeping both cells empty.
    const auto data = requests::ReadRegisters(Table::Input, kVersionAddress, (kVersionBytes + kTypeBytes) / 2);
    if (!data) {
        rec.TypeVersion = QStringLiteral(",");
        return;
    }
    rec.TypeVersion = InstrumentText(data->bytes(kVersionAddress + kVersionBytes, kTypeBytes / 2)) + QLatin1Char(',') +
                      InstrumentText(data->bytes(kVersionAddress, kVersionBytes / 2));
}

// Unit system, display language and ID number, and what the first two refresh beyond the file.
void ReadUnitLanguageId(AllSystemRec& rec) {
    // Beyond the record, a good reply refreshes UnitFlag, SystemLangFlag, the first totalizer unit
    // and the host window; the later readers depend on that UnitFlag. A failed reply empties the
    // three fields and leaves those globals as they were.
    const auto data = requests::ReadRegisters(Table::Holding, kUnitSystemAddress, 3);
    if (!data) {
        SetAll(rec, {&AllSystemRec::UnitSystem, &AllSystemRec::Language, &AllSystemRec::IdNumber}, {});
        return;
    }
    rec.UnitSystem = CodeText(21, data->int16(kUnitSystemAddress));
    rec.Language = CodeText(20, data->int16(kLanguageAddress));
    rec.IdNumber = FourDigitText(data->int16(kIdNumberAddress));
    UnitFlag = data->int16(kUnitSystemAddress);
    ShowUnitSystemPanel(UnitFlag);
    // The first totalizer unit is converted into the unit system just read.
    TotalUnitSel[0] = qint16(instrument_facts::TotalUnitIn(TotalUnitSel[0], UnitFlag));
    SystemLangFlag = data->int16(kLanguageAddress);
    HostWindow::Current().ShowDisplayLanguage(SystemLangFlag);
}

void ReadSpecification(AllSettings& all) {
    // On success this decides AllModelFlag for the rest of the export; a failed request empties
    // only the code and keeps the flag ExportAllSettings set from ModelFlag.
    const auto data = requests::ReadRegisters(Table::Holding, kSpecificationAddress, 1);
    if (!data) {
        all.AllSystem.SpecCode.clear();
        return;
    }
    const qint32 code = data->int16(kSpecificationAddress);
    all.AllSystem.SpecCode = FourDigitText(code);
    all.AllModelFlag = IsSmallerModelCode(code) ? 1 : 0;
}

void ReadOneWordField(AllSystemRec& rec, int address, QString AllSystemRec::*field, qint16 table) {
    // With field base 0, the field's offset is its absolute address, so the one-word request and
    // the field meet.
    const FieldRead<AllSystemRec> read[] = {{field, address, Form::Code, table}};
    ReadFields<AllSystemRec>(rec, Table::Holding, address, 1, 0, read);
}

// ---- Process ------------------------------------------------------------------------------------

constexpr FieldRead<AllProcessRec> kProcessFields[] = {
    {&AllProcessRec::SensorType, 208, Form::Code, kCodeSensorType},
    {&AllProcessRec::OuterDiameter, 210, Form::Length, 4},
    {&AllProcessRec::PipeMaterial, 214, Form::Code, kCodePipeMaterial},
    {&AllProcessRec::PipeSoundVelocity, 216, Form::Number},
    {&AllProcessRec::WallThickness, 218, Form::Length, 4},
    {&AllProcessRec::LiningMaterial, 222, Form::Code, kCodeLiningMaterial},
    {&AllProcessRec::LiningSoundVelocity, 224, Form::Number},
    {&AllProcessRec::LiningThickness, 226, Form::Length, 4},
    {&AllProcessRec::FluidKind, 230, Form::Code, kCodeFluid},
    {&AllProcessRec::FluidSoundVelocity, 232, Form::Number},
    {&AllProcessRec::Viscosity, 234, Form::Double},
    {&AllProcessRec::SensorMount, 242, Form::Code, kCodeMounting},
};

// Read from the input table: the spacing long at offset 128 and the unsigned word at 132, exactly
// the three words requested.
constexpr FieldRead<AllProcessRec> kSpacingFields[] = {
    {&AllProcessRec::SensorSpacing, 128, Form::Length, 3},
    {&AllProcessRec::SensorSpacing2, 132, Form::Unsigned},
};

// Entry 0 of the unit system's names goes to the lengths, entry 1 to the sound velocities, entry 2
// to viscosity; these are filled whether or not the process reads succeeded.
void SubGetUnitAllProcess(qint16 unitSystem, AllProcessRec& rec) {
    const auto& names = unitSystem == 0 ? unit_names::kMetricLength : unit_names::kEnglishLength;
    SetAll(rec,
           {&AllProcessRec::SensorSpacingUnit, &AllProcessRec::OuterDiameterUnit, &AllProcessRec::WallThicknessUnit,
            &AllProcessRec::LiningThicknessUnit},
           QString::fromUtf8(names[0]));
    SetAll(rec,
           {&AllProcessRec::PipeSoundVelocityUnit, &AllProcessRec::LiningSoundVelocityUnit,
            &AllProcessRec::FluidSoundVelocityUnit},
           QString::fromUtf8(names[1]));
    rec.ViscosityUnit = QString::fromUtf8(names[2]);
}

// ---- Energy -------------------------------------------------------------------------------------

constexpr FieldRead<AllHeatRec> kHeatFields[] = {
    {&AllHeatRec::TempUnitText, 1204, Form::Code, kCodeTempUnit},
    {&AllHeatRec::HeatFlowUnitText, 1206, Form::Code, kCodeHeatFlowUnit},
    {&AllHeatRec::HeatTotalUnitText, 1208, Form::Code, kCodeHeatTotalUnit},
    {&AllHeatRec::EnergyMode, 1210, Form::Code, kCodeUsed},
    {&AllHeatRec::Operation, 1212, Form::Code, kCodeOperation},
    {&AllHeatRec::SwitchTemperature, 1236, Form::Double},
    {&AllHeatRec::TempHysteresis, 1244, Form::Double},
    {&AllHeatRec::HeatingCoefficient, 1228, Form::Double},
    {&AllHeatRec::CoolingCoefficient, 1220, Form::Double},
    {&AllHeatRec::SupplySource, 1214, Form::Code, kCodeSupplySource},
    {&AllHeatRec::SupplySetTemp, 1252, Form::Double},
    {&AllHeatRec::ReturnSource, 1216, Form::Code, kCodeReturnSource},
    {&AllHeatRec::ReturnSetTemp, 1260, Form::Double},
    {&AllHeatRec::InputSignal, 1218, Form::Code, kCodeTempSensor},
    {&AllHeatRec::SupplyZero, 1268, Form::Double},
    {&AllHeatRec::SupplySpan, 1276, Form::Double},
    {&AllHeatRec::SupplyDamping, 1300, Form::Number},
    {&AllHeatRec::ReturnZero, 1284, Form::Double},
    {&AllHeatRec::ReturnSpan, 1292, Form::Double},
    {&AllHeatRec::ReturnDamping, 1302, Form::Number},
};

// The temperature-based units copy TempUnitText, so this must run after the block has been
// decoded; without a reply they copy the empty text.
void SubGetUnitAllHeat(AllHeatRec& rec) {
    ReadTempUnit();
    SetTempUnitNames();
    ReadHeatFlowUnit();
    SetHeatFlowUnitNames();
    ReadHeatTotalUnit();
    SetHeatTotalUnitNames();
    SetAll(rec,
           {&AllHeatRec::SwitchTemperatureUnit, &AllHeatRec::TempHysteresisUnit, &AllHeatRec::SupplySetTempUnit,
            &AllHeatRec::ReturnSetTempUnit, &AllHeatRec::SupplyZeroUnit, &AllHeatRec::ReturnZeroUnit},
           rec.TempUnitText);
    SetAll(rec, {&AllHeatRec::SupplySpanUnit, &AllHeatRec::ReturnSpanUnit}, QStringLiteral("%"));
    SetAll(rec, {&AllHeatRec::SupplyDampingUnit, &AllHeatRec::ReturnDampingUnit}, QStringLiteral("sec"));
}

// ---- Range --------------------------------------------------------------------------------------

// CH1 registers; CH2's and CH3's lie their bank above, CH3's from the range kind on (its block
// starts a word into its bank and ends before the output-control items, which stay empty for it).
constexpr int kRangeKindAddress = 2;
constexpr int kRangeUnitAddress = 4;
constexpr FieldRead<AllRangeRec> kRangeFields[] = {
    {&AllRangeRec::RangeKind, kRangeKindAddress, Form::Number},
    {&AllRangeRec::RangeUnit, kRangeUnitAddress, Form::Code, kCodeFlowUnit},
    {&AllRangeRec::RangeType, 6, Form::Code, kCodeRangeType},
    {&AllRangeRec::FullScale1, 8, Form::Double},
    {&AllRangeRec::FullScale2, 16, Form::Double},
    {&AllRangeRec::Hysteresis, 24, Form::Percent},
    {&AllRangeRec::OutputLimitHigh, 32, Form::Number},
    {&AllRangeRec::OutputLimitLow, 30, Form::Number},
    {&AllRangeRec::Burnout, 26, Form::Code, kCodeBurnout},
    {&AllRangeRec::BurnoutTimer, 28, Form::Number},
    {&AllRangeRec::RateLimit, 36, Form::Double},
    {&AllRangeRec::RateLimitTimer, 34, Form::Number},
    {&AllRangeRec::Damping, 0, Form::Fixed, 1},
    {&AllRangeRec::CutOff, 44, Form::Double},
    {&AllRangeRec::CalZero, 52, Form::Double},
    {&AllRangeRec::CalSpan, 60, Form::Fixed, 2},
};

struct RangeBlock {
    int address;
    int words;
};
// CH3's block covers bank + 2 up to bank + 44 (21 words), so Damping at offset 0 and CutOff,
// CalZero and CalSpan from offset 44 on fall outside it and are written empty.
constexpr std::array<RangeBlock, 3> kRangeBlocks{
    {{kChannelBanks[0], 32}, {kChannelBanks[1], 32}, {kChannelBanks[2] + kRangeKindAddress, 21}}};

// Absolute addresses: eight words hold the two doubles at 0x03F0 and 0x03F8.
constexpr int kThermalFullScaleAddress = 0x03F0;
constexpr FieldRead<AllRangeRec> kThermalFullScaleFields[] = {
    {&AllRangeRec::ThermalFullScale1, 0x03F0, Form::Double},
    {&AllRangeRec::ThermalFullScale2, 0x03F8, Form::Double},
};

// A range kind of 0 puts the full-scale and related values in the velocity unit, any other kind in
// the range's own flow unit; the smaller model gets no thermal units.
void SubGetUnitAllRange(const QString& rangeUnit, AllRangeRec& rec, qint16 channel, qint32 allModelFlag) {
    const QString fsUnit = RangeKindSel[channel] == 0 ? VelocityUnit() : rangeUnit;
    SetAll(rec,
           {&AllRangeRec::FullScale1Unit, &AllRangeRec::FullScale2Unit, &AllRangeRec::RateLimitUnit,
            &AllRangeRec::CutOffUnit, &AllRangeRec::CalZeroUnit},
           fsUnit);
    SetAll(rec,
           {&AllRangeRec::HysteresisUnit, &AllRangeRec::OutputLimitHighUnit, &AllRangeRec::OutputLimitLowUnit,
            &AllRangeRec::CalSpanUnit},
           QStringLiteral("%"));
    SetAll(rec, {&AllRangeRec::BurnoutTimerUnit, &AllRangeRec::RateLimitTimerUnit, &AllRangeRec::DampingUnit},
           QStringLiteral("sec"));
    SetAll(rec, {&AllRangeRec::ThermalFullScale1Unit, &AllRangeRec::ThermalFullScale2Unit},
           allModelFlag == 1 ? QString() : NameAt(HeatFlowUnitNames, HeatFlowUnit));
}

// ---- Totalizer ----------------------------------------------------------------------------------

constexpr int kTotalUnitAddress = 64;
// Thirteen words from offset 64 reach offset 90, which ends with the burnout timer at 88; the unit
// word at 64 is read separately before the table is decoded.
constexpr int kTotalBlockWords = 13;
constexpr FieldRead<AllTotalRec> kTotalFields[] = {
    {&AllTotalRec::TotalMode, 66, Form::Code, 10},       {&AllTotalRec::TotalRate, 68, Form::Double},
    {&AllTotalRec::TotalPreset, 76, Form::Double},       {&AllTotalRec::TotalBurnout, 86, Form::Code, 13},
    {&AllTotalRec::TotalBurnoutTimer, 88, Form::Number}, {&AllTotalRec::PulseWidth, 84, Form::Code, 12},
};

constexpr int kHeatTotalAddress = 0x0400;
constexpr FieldRead<AllTotalRec> kHeatTotalFields[] = {
    {&AllTotalRec::HeatTotalRate, 0x0400, Form::Double},
    {&AllTotalRec::HeatTotalPreset, 0x0408, Form::Double},
};

// Also records the channel's totalizer unit globally, which the contact-output units later look
// up.
void SubGetUnitAllTotal(qint16 unitSystem, qint32 unitCode, AllTotalRec& rec, qint16 channel, qint32 allModelFlag) {
    SetTotalUnitNames(unitSystem);
    TotalUnitSel[channel] = qint16(unitCode);
    SetAll(rec, {&AllTotalRec::TotalRateUnit, &AllTotalRec::TotalPresetUnit}, NameAt(TotalUnitNames, unitCode));
    rec.TotalBurnoutTimerUnit = QStringLiteral("sec");
    rec.PulseWidthUnit = QStringLiteral("msec");
    SetAll(rec, {&AllTotalRec::HeatTotalRateUnit, &AllTotalRec::HeatTotalPresetUnit},
           allModelFlag == 1 ? QString() : NameAt(HeatTotalUnitNames, HeatTotalUnit));
}

// ---- Contact outputs ----------------------------------------------------------------------------

constexpr int kOutputChannelAddress = 0x04A8;
constexpr int kOutputBlockAddress = 90;
constexpr int kOutputBytes = 32;
constexpr int kDo4BlockAddress = 1040;
constexpr int kHeatSwitchAddress = 0x0430;
constexpr int kHeatSwitchWords = 52;
// Each output's energy switch part is 26 bytes, so the 52-word (104-byte) block holds all four
// outputs.
constexpr int kHeatSwitchBytes = 26;

// Offsets from the output's own part of the block.
constexpr FieldRead<AllStatusRec> kOutputFields[] = {
    {&AllStatusRec::DoFunction, 0, Form::Code, 14},     {&AllStatusRec::AlarmKind, 2, Form::Code, 15},
    {&AllStatusRec::FlowSwitchSide, 4, Form::Code, 28}, {&AllStatusRec::FlowSwitchHigh, 6, Form::Double},
    {&AllStatusRec::FlowSwitchLow, 14, Form::Double},   {&AllStatusRec::TotalSwitch, 22, Form::Double},
    {&AllStatusRec::ContactAction, 30, Form::Code, 16},
};

constexpr FieldRead<AllStatusRec> kHeatSwitchFields[] = {
    {&AllStatusRec::HeatSwitchSide, 0, Form::Code, 69},
    {&AllStatusRec::HeatFlowSwitchHigh, 2, Form::Double},
    {&AllStatusRec::HeatFlowSwitchLow, 10, Form::Double},
    {&AllStatusRec::HeatTotalSwitch, 18, Form::Double},
};

// An unknown channel leaves the flow and total units empty; the energy units apply only to the
// full model.
void SubGetUnitAllStatus(AllStatusRec& rec, qint32 channel, qint32 allModelFlag) {
    const bool known = channel >= 0 && channel < qint32(RangeKindSel.size());
    QString flowUnit, totalUnit;
    if (known) {
        flowUnit = RangeKindSel[channel] != 0 ? NameAt(FlowUnitNames, RangeUnitSel[channel]) : VelocityUnit();
        totalUnit = NameAt(TotalUnitNames, TotalUnitSel[channel]);
    }
    SetAll(rec, {&AllStatusRec::FlowSwitchHighUnit, &AllStatusRec::FlowSwitchLowUnit}, flowUnit);
    rec.TotalSwitchUnit = totalUnit;
    const bool energy = allModelFlag == 0;
    SetAll(rec, {&AllStatusRec::HeatFlowSwitchHighUnit, &AllStatusRec::HeatFlowSwitchLowUnit},
           energy ? NameAt(HeatFlowUnitNames, HeatFlowUnit) : QString());
    rec.HeatTotalSwitchUnit = energy ? NameAt(HeatTotalUnitNames, HeatTotalUnit) : QString();
}

// The output's channel code from the channel words, 0 when they are not read.
qint32 ReadOutputChannel(AllStatusRec& rec, qint16 output) {
    rec.DoChannel.clear();
    if (ModelFlag != 0) return 0;
    const auto data = requests::ReadRegisters(Table::Holding, kOutputChannelAddress, 4);
    if (!data) return 0;
    const qint32 channel = data->int16(kOutputChannelAddress + 2 * output);
    rec.DoChannel = CodeText(63, channel);
    return channel;
}

// ---- Display and transit time -------------------------------------------------------------------

constexpr int kDisplayAddress = 0x00C0;
constexpr FieldRead<AllDisplayRec> kDisplayFields[] = {
    {&AllDisplayRec::Display1Item, 0x00C0, Form::Code, 18}, {&AllDisplayRec::Display1Decimal, 0x00C2, Form::Code, 19},
    {&AllDisplayRec::Display2Item, 0x00C4, Form::Code, 18}, {&AllDisplayRec::Display2Decimal, 0x00C6, Form::Code, 19},
    {&AllDisplayRec::BackLight, 0x00C8, Form::Number},      {&AllDisplayRec::LightsOutTime, 0x00CA, Form::Number},
};

constexpr int kDisplayChannelAddress = 0x04B0;
constexpr FieldRead<AllDisplayRec> kDisplayChannelFields[] = {
    {&AllDisplayRec::Display1Channel, 0x04B0, Form::Code, 63},
    {&AllDisplayRec::Display2Channel, 0x04B2, Form::Code, 63},
};

constexpr int kTransitAddress = 262;
constexpr FieldRead<AllTransitRec> kTransitFields[] = {
    {&AllTransitRec::TransPattern, 280, Form::Code, 23},   {&AllTransitRec::TransCount, 262, Form::Code, 24},
    {&AllTransitRec::MeasMethod, 276, Form::Code, 25},     {&AllTransitRec::Saturation, 274, Form::Number},
    {&AllTransitRec::SignalBalance, 278, Form::Number},    {&AllTransitRec::SignalPeek, 288, Form::Code, 26},
    {&AllTransitRec::TriggerControl, 264, Form::Code, 27}, {&AllTransitRec::TriggerLevel, 266, Form::Number},
    {&AllTransitRec::WindowControl, 268, Form::Code, 27},  {&AllTransitRec::UOpenTime, 270, Form::Number},
    {&AllTransitRec::DOpenTime, 272, Form::Number},        {&AllTransitRec::AgcControl, 282, Form::Code, 27},
    {&AllTransitRec::UAgc, 284, Form::Fixed, 2},           {&AllTransitRec::DAgc, 286, Form::Fixed, 2},
    {&AllTransitRec::TransWaitTime, 290, Form::Number},
};

void SubGetUnitAllTransit(AllTransitRec& rec) {
    SetAll(rec, {&AllTransitRec::SignalBalanceUnit, &AllTransitRec::TriggerLevelUnit}, QStringLiteral("%"));
    rec.TransWaitTimeUnit = QStringLiteral("ms");
}

// The channels of the process and transit-time sections, and of the range and totalizer
// sections, and the contact outputs, for the model the Read's model query found.
int TwoChannelCount() {
    // These counts follow ModelFlag, while the energy and thermal choices follow AllModelFlag.
    return ModelFlag == 0 ? 2 : 1;
}
int ThreeChannelCount() {
    return ModelFlag == 0 ? 3 : 1;
}
int OutputCount() {
    return ModelFlag == 0 ? 4 : 2;
}

}  // namespace

void ReadAll_System(AllSettings& all) {
    AllSystemRec& rec = all.AllSystem;
    ReadTypeVersion(rec);
    ReadUnitLanguageId(rec);
    ReadSpecification(all);
    ReadOneWordField(rec, 0x003E, &AllSystemRec::OperationModeText, 29);
    // ReadSpecification above has already set AllModelFlag, so the smaller model gets these four
    // fields empty without requests.
    if (all.AllModelFlag != 0) {
        SetAll(rec,
               {&AllSystemRec::MeasurementMode, &AllSystemRec::Ch3Calculation, &AllSystemRec::Ao1Source,
                &AllSystemRec::Ao2Source},
               {});
        return;
    }
    ReadOneWordField(rec, 0x03E8, &AllSystemRec::MeasurementMode, 40);
    ReadOneWordField(rec, 0x03EA, &AllSystemRec::Ch3Calculation, 41);
    ReadOneWordField(rec, 0x03EC, &AllSystemRec::Ao1Source, 42);
    ReadOneWordField(rec, 0x03EE, &AllSystemRec::Ao2Source, 42);
}

void ReadAll_Process(AllSettings& all, qint16 channel) {
    // Checked for each channel; on failure the channel's record stays empty, the wait cursor is
    // reset and the export goes on with the next reader.
    if (!OpenMainPort()) {
        dialogs::MsgBox(LoadResString(kCommFailureText));
        windowing::SetWaitCursor(false);
        HostWindow::Current().SetStatusLine(LoadResString(kCommFailureText));
        return;
    }
    AllProcessRec& rec = all.AllProcess[channel];
    const int bank = kChannelBanks[channel];
    // Eighteen words from bank + 208 end at offset 244, right after the mounting word at 242.
    ReadFields<AllProcessRec>(rec, Table::Holding, bank + 208, 18, bank, kProcessFields);
    ReadFields<AllProcessRec>(rec, Table::Input, bank + 128, 3, bank, kSpacingFields);
    SubGetUnitAllProcess(UnitFlag, rec);
}

void ReadAll_Heat(AllSettings& all) {
    ReadFields<AllHeatRec>(all.AllHeat, Table::Holding, 1204, 50, 0, kHeatFields);
    SubGetUnitAllHeat(all.AllHeat);
}

void ReadAll_Range(AllSettings& all, qint16 channel) {
    AllRangeRec& rec = all.AllRange[channel];
    const RangeBlock block = kRangeBlocks[channel];
    const auto data = requests::ReadRegisters(Table::Holding, block.address, block.words);
    // Flow unit names are set for the UnitFlag that ReadAll_System refreshed before
    // SubGetUnitAllRange looks them up.
    SetFlowUnitNames(UnitFlag);
    const int bank = kChannelBanks[channel];
    DecodeFields<AllRangeRec>(rec, data, bank, kRangeFields);
    if (data) {
        // The range kind and unit are kept globally: SubGetUnitAllRange reads the kind just
        // stored, and the contact-output units read both later.
        RangeKindSel[channel] = data->int16(bank + kRangeKindAddress);
        RangeUnitSel[channel] = data->int16(bank + kRangeUnitAddress);
        SubGetUnitAllRange(rec.RangeUnit, rec, channel, all.AllModelFlag);
    }
    // Thermal full scales exist only for CH1 of the full model; once read, their units are
    // replaced by the energy section's heat-flow unit text.
    if (all.AllModelFlag != 0 || channel != 0) {
        SetAll(rec, {&AllRangeRec::ThermalFullScale1, &AllRangeRec::ThermalFullScale2}, {});
        return;
    }
    if (ReadFields<AllRangeRec>(rec, Table::Holding, kThermalFullScaleAddress, 8, 0, kThermalFullScaleFields))
        SetAll(rec, {&AllRangeRec::ThermalFullScale1Unit, &AllRangeRec::ThermalFullScale2Unit},
               all.AllHeat.HeatFlowUnitText);
}

void ReadAll_Total(AllSettings& all, qint16 channel) {
    AllTotalRec& rec = all.AllTotal[channel];
    const int bank = kChannelBanks[channel];
    const auto data = requests::ReadRegisters(Table::Holding, bank + kTotalUnitAddress, kTotalBlockWords);
    if (data) {
        // The raw unit code is converted into the current unit system before its text and unit
        // names are looked up.
        const qint32 unit = instrument_facts::TotalUnitIn(data->int16(bank + kTotalUnitAddress), UnitFlag);
        rec.TotalUnit = CodeText(11, unit);
        SubGetUnitAllTotal(UnitFlag, unit, rec, channel, all.AllModelFlag);
    } else {
        rec.TotalUnit.clear();
    }
    DecodeFields<AllTotalRec>(rec, data, bank, kTotalFields);
    if (all.AllModelFlag != 0 || channel != 0) {
        SetAll(rec, {&AllTotalRec::HeatTotalRate, &AllTotalRec::HeatTotalPreset}, {});
        return;
    }
    if (ReadFields<AllTotalRec>(rec, Table::Holding, kHeatTotalAddress, 8, 0, kHeatTotalFields))
        SetAll(rec, {&AllTotalRec::HeatTotalRateUnit, &AllTotalRec::HeatTotalPresetUnit},
               all.AllHeat.HeatTotalUnitText);
}

void ReadAll_Status(AllSettings& all, qint16 output) {
    AllStatusRec& rec = all.AllStatus[output];
    const qint32 channel = ReadOutputChannel(rec, output);
    const bool fourth = output == 3;
    const int blockAddress = fourth ? kDo4BlockAddress : kOutputBlockAddress;
    // DO1 to DO3 share one block of 32 bytes each from byte 90: 48 words hold three outputs on the
    // full model, 32 words the smaller model's two. DO4 has its own 16-word block at 1040. The
    // whole block is requested again for each output.
    const int words = fourth ? kOutputBytes / 2 : (ModelFlag == 1 ? 32 : 48);
    const int fieldBase = fourth ? kDo4BlockAddress : kOutputBlockAddress + kOutputBytes * output;
    if (ReadFields<AllStatusRec>(rec, Table::Holding, blockAddress, words, fieldBase, kOutputFields))
        SubGetUnitAllStatus(rec, channel, all.AllModelFlag);
    std::optional<RegisterBlock> heat;
    // Only the full model reads the energy switches; otherwise the empty reply empties those four
    // fields.
    if (ModelFlag == 0) heat = requests::ReadRegisters(Table::Holding, kHeatSwitchAddress, kHeatSwitchWords);
    DecodeFields<AllStatusRec>(rec, heat, kHeatSwitchAddress + kHeatSwitchBytes * output, kHeatSwitchFields);
}

void ReadAll_Display(AllSettings& all) {
    // Six words from 0x00C0 hold the items, decimal points, back-light mode and lights-out time;
    // the two channel words lie apart at 0x04B0.
    ReadFields<AllDisplayRec>(all.AllDisplay, Table::Holding, kDisplayAddress, 6, 0, kDisplayFields);
    ReadFields<AllDisplayRec>(all.AllDisplay, Table::Holding, kDisplayChannelAddress, 2, 0, kDisplayChannelFields);
}

void ReadAll_Transit(AllSettings& all, qint16 channel) {
    AllTransitRec& rec = all.AllTransit[channel];
    const int bank = kChannelBanks[channel];
    // Fifteen words from bank + 262 reach offset 292, ending with the wait time at 290.
    ReadFields<AllTransitRec>(rec, Table::Holding, bank + kTransitAddress, 15, bank, kTransitFields);
    SubGetUnitAllTransit(rec);
}

// The order matters: System sets UnitFlag and AllModelFlag; Heat fills the unit texts that Range
// and Total copy; Range and Total store the selections that Status uses for its units.
void ReadAllSettings(AllSettings& all) {
    ReadAll_System(all);
    for (qint16 c = 0; c < TwoChannelCount(); ++c) ReadAll_Process(all, c);
    if (all.AllModelFlag == 0) ReadAll_Heat(all);
    for (qint16 c = 0; c < ThreeChannelCount(); ++c) ReadAll_Range(all, c);
    for (qint16 c = 0; c < ThreeChannelCount(); ++c) ReadAll_Total(all, c);
    for (qint16 n = 0; n < OutputCount(); ++n) ReadAll_Status(all, n);
    ReadAll_Display(all);
    for (qint16 c = 0; c < TwoChannelCount(); ++c) ReadAll_Transit(all, c);
}
