/*
 * Reads single holding registers of the instrument into the unit, model and mode globals, fills
 * the unit-name lists, and empties the saved unit captions those globals feed. Every query goes
 * through ReadOneRegister, which makes one one-register read and answers the signed 16-bit value.
 * ReadIntoGlobal adds the write to a global on success, and ValueOrFailure turns a failed read
 * into -1. Channel registers are found by adding the channel's bank offset from instrument_facts
 * to the CH1 address. The Read... queries address StationNo's station byte; the Get... queries
 * address the station passed in.
 */
#include "core/units.h"

#include <QStringList>
#include <initializer_list>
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
#include "core/saved_values.h"
#include "core/strings.h"

namespace {

// Register byte addresses; the CH1 ones of the channel registers.
constexpr int kUnitSystemRegister = 0x0100;
constexpr int kOperationModeRegister = 0x003E;
constexpr int kSpecificationCodeRegister = 0x0148;
constexpr int kMeasurementModeRegister = 0x03E8;
constexpr int kFlowUnitRegister = 4;
constexpr int kRangeKindRegister = 2;
constexpr int kTotalUnitRegister = 64;
constexpr int kHeatFlowUnitRegister = 0x04B6;
constexpr int kHeatTotalUnitRegister = 0x04B8;
constexpr int kTempUnitRegister = 0x04B4;

// Code tables the unit tables take their texts from.
constexpr qint16 kTempUnitTable = 60;
constexpr qint16 kHeatFlowUnitTable = 61;
constexpr qint16 kHeatTotalUnitTable = 62;
// Entry counts passed to CodeTableTexts with the two heat tables and with the temperature table.
constexpr qint32 kHeatUnitCount = 7;
constexpr qint32 kTempUnitCount = 3;

// String-table ids of the unit-system panel texts, looked up through LoadResString so that the
// language offset applies.
constexpr int kMetricText = 2260;
constexpr int kEnglishText = 2270;

// Keeps the table's order, so that a name's index in the list stays its unit code.
QStringList NameList(std::span<const char* const> names) {
    QStringList list;
    for (const char* name : names) list << QString::fromUtf8(name);
    return list;
}

// Empties each caption in place; the pointers lead to the saved caption globals themselves.
void ClearCaptions(std::initializer_list<QString*> captions) {
    for (QString* caption : captions) caption->clear();
}

// Taken anew at each call, so each Read... query addresses the station current at that moment.
qint32 OwnStation() {
    return StationByte();
}

// The value of one holding register of `station`, signed; nullopt when the transaction fails.
// A station number beyond one byte goes out as its low byte.
std::optional<qint32> ReadOneRegister(qint32 station, int address, CommMode mode) {
    const auto word = requests::ReadRegisters(requests::Table::Holding, address, 1, {quint8(station), mode});
    if (!word) return std::nullopt;
    // The reply is looked up by register address, so the same address picks the word that was
    // asked for.
    return word->int16(address);
}

qint32 ValueOrFailure(std::optional<qint32> value) {
    return value.value_or(-1);
}

// Reads a register of StationNo into `global` (left as it is on failure).
std::optional<qint32> ReadIntoGlobal(int address, CommMode mode, qint16& global) {
    const std::optional<qint32> value = ReadOneRegister(OwnStation(), address, mode);
    // Narrowing to qint16 loses nothing, since the value came from one signed 16-bit word.
    if (value) global = qint16(*value);
    return value;
}

// Valid channels are the indices of kChannelBanks; checking first keeps ChannelRegister from
// indexing it out of range.
bool IsChannel(qint16 ch) {
    return ch >= 0 && ch < qint16(instrument_facts::kChannelBanks.size());
}

// Example: CH1's flow unit is at 4 + kChannelBanks[0].
int ChannelRegister(int ch1Register, qint16 ch) {
    return ch1Register + instrument_facts::kChannelBanks[ch];
}

// Reads a channel register of StationNo into entry `ch` of `perChannel`.
qint32 ReadChannelRegister(int ch1Register, qint16 ch, std::array<qint16, 3>& perChannel) {
    // An invalid channel answers -1 before any transaction and leaves the array untouched.
    if (!IsChannel(ch)) return -1;
    return ValueOrFailure(ReadIntoGlobal(ChannelRegister(ch1Register, ch), CommMode::Normal, perChannel[ch]));
}

// The same lookup as ReadChannelRegister, but for any station and in UnitQuery mode, and it writes
// no global.
qint32 GetChannelRegister(qint32 station, int ch1Register, qint16 ch) {
    if (!IsChannel(ch)) return -1;
    return ValueOrFailure(ReadOneRegister(station, ChannelRegister(ch1Register, ch), CommMode::UnitQuery));
}

// Example: mode 2 gives 3; a failed read, already -1, falls to the default and stays -1.
qint32 ModelTypeOfMeasurementMode(qint32 measurementMode) {
    switch (measurementMode) {
    case 0: return 1;  // one path
    case 1: return 2;  // two paths on one pipe
    case 2: return 3;  // two pipes with the computed CH3
    default: return -1;
    }
}

}  // namespace

// The smaller model's codes: 182 to 280, 282 to 380 and so on.
bool IsSmallerModelCode(qint32 specificationCode) {
    // Example: 182 gives d 101, above 100 and no multiple of 100, so true; 281 gives d 200, a
    // multiple, so false; 181 gives d 100, not above 100, so false.
    const qint32 d = specificationCode - 81;
    return d > 100 && d % 100 != 0;
}

void SetFlowUnitNames(qint16 flag) {
    // The whole list is replaced by the selected system's 18 names, indexed by the instrument's
    // flow unit code.
    FlowUnitNames = NameList(flag == 0 ? unit_names::kMetricFlow : unit_names::kEnglishFlow);
}

void SetTotalUnitNames(qint16 flag) {
    // The two lists differ in length, so a total unit code that is valid in English can lie past
    // the end of the metric list.
    TotalUnitNames = flag == 0 ? NameList(unit_names::kMetricTotal) : NameList(unit_names::kEnglishTotal);
}

void SetLengthUnitNames(qint16 flag) {
    LengthUnitNames = NameList(flag == 0 ? unit_names::kMetricLength : unit_names::kEnglishLength);
}

void SetHeatFlowUnitNames() {
    // Both heat lists come from the code tables rather than from unit_names, so the unit system
    // plays no part in them.
    HeatFlowUnitNames = CodeTableTexts(kHeatFlowUnitTable, kHeatUnitCount);
}

void SetHeatTotalUnitNames() {
    HeatTotalUnitNames = CodeTableTexts(kHeatTotalUnitTable, kHeatUnitCount);
}

void SetTempUnitNames() {
    TempUnitNames = CodeTableTexts(kTempUnitTable, kTempUnitCount);
}

void ClearFlowUnitTexts() {
    ClearCaptions({&Prm_RANGE_FULL_SCALE1_Unit, &Prm_RANGE_FULL_SCALE2_Unit, &Prm_RANGE_RATE_LIMIT_Unit,
                   &Prm_RANGE_LOW_FLOW_OUTPUT_CUT_Unit, &Prm_RANGE_ZERO_Unit, &Prm_STATUS_DO_FLOW_SW_HIGH_Unit,
                   &Prm_STATUS_DO_FLOW_SW_LOW_Unit});
}

void ClearTotalUnitTexts() {
    ClearCaptions({&Prm_TOTAL_TOTAL_RATE_Unit, &Prm_TOTAL_F_TOTAL_PRESET_Unit, &Prm_STATUS_DO_TOTAL_SW_Unit});
}

void ClearProcessUnitTexts() {
    ClearCaptions({&Prm_PROCESS_SETTING_SENSOR_SPACING_Unit, &Prm_PROCESS_SETTING_OUTER_DIAMETER_Unit,
                   &Prm_PROCESS_SETTING_PIPE_S_V_Unit, &Prm_PROCESS_SETTING_WALL_THICKNESS_Unit,
                   &Prm_PROCESS_SETTING_LINING_S_V_Unit, &Prm_PROCESS_SETTING_LINING_THICKNESS_Unit,
                   &Prm_PROCESS_SETTING_FLUID_S_V_Unit, &Prm_PROCESS_SETTING_VISCOSITY_Unit});
    // The heat-setting captions are the same four that ClearTempUnitTexts also empties.
    ClearHeatSetUnitTexts();
}

void ClearHeatSetUnitTexts() {
    ClearCaptions({&Prm_HEAT_SETTING_SWITCHTEMP_Unit, &Prm_HEAT_SETTING_HYSTERESIS_Unit,
                   &Prm_HEAT_SETTING_CONFIGSUPPLYTEMP_Unit, &Prm_HEAT_SETTING_CONFIGRETURNTEMP_Unit});
}

void ClearHeatFlowUnitTexts() {
    ClearCaptions({&Prm_RANGE_H_FULL_SCALE1_Unit, &Prm_RANGE_H_FULL_SCALE2_Unit, &Prm_STATUS_H_FLOW_SW_HIGH_Unit,
                   &Prm_STATUS_H_FLOW_SW_LOW_Unit});
}

void ClearHeatTotalUnitTexts() {
    ClearCaptions({&Prm_TOTAL_H_TOTAL_RATE_Unit, &Prm_TOTAL_H_TOTAL_PRESET_Unit, &Prm_STATUS_H_TOTAL_SW_Unit});
}

void ClearTempUnitTexts() {
    ClearHeatSetUnitTexts();
    ClearCaptions({&Prm_HEAT_SETTING_SUPPLYTEMPZERO_Unit, &Prm_HEAT_SETTING_RETURNTEMPZERO_Unit});
}

void ShowUnitSystemPanel(qint16 flag) {
    // Two separate ifs: a flag other than 0 or 1 matches neither, and the panel keeps what it
    // showed.
    if (flag == 0) HostWindow::Current().ShowUnitSystem(LoadResString(kMetricText));
    if (flag == 1) HostWindow::Current().ShowUnitSystem(LoadResString(kEnglishText));
}

qint32 ReadUnitSystem() {
    // UnitFlag changes and the panel is redrawn only on a successful read; on failure both keep
    // their previous state.
    const std::optional<qint32> value = ReadIntoGlobal(kUnitSystemRegister, CommMode::UnitQuery, UnitFlag);
    if (value) ShowUnitSystemPanel(UnitFlag);
    return ValueOrFailure(value);
}

qint32 ReadOperationMode() {
    return ValueOrFailure(ReadIntoGlobal(kOperationModeRegister, CommMode::Normal, OperationMode));
}

qint32 ReadModelReg() {
    // Only the smaller model's codes give 1; every other code that is read gives 0, the model with
    // energy measurement.
    const std::optional<qint32> code = ReadOneRegister(OwnStation(), kSpecificationCodeRegister, CommMode::Normal);
    if (!code) return -1;
    return IsSmallerModelCode(*code) ? 1 : 0;
}

qint32 ReadVariantReg() {
    return ValueOrFailure(ReadOneRegister(OwnStation(), kMeasurementModeRegister, CommMode::Normal));
}

qint32 GetModelType() {
    // ModelFlag is written even when the read fails, then as -1, unlike the globals that
    // ReadIntoGlobal writes.
    ModelFlag = qint16(ReadModelReg());
    // The measurement mode is read only for flag 0; the smaller model answers 1 without a second
    // read, and a failure answers -1.
    if (ModelFlag != 0) return ModelFlag == 1 ? 1 : -1;
    // VariantReg holds -1 after a failed read, which ModelTypeOfMeasurementMode passes on as -1.
    VariantReg = ReadVariantReg();
    return ModelTypeOfMeasurementMode(VariantReg);
}

qint32 ReadChFlowUnitReg(qint16 ch) {
    return ReadChannelRegister(kFlowUnitRegister, ch, RangeUnitSel);
}

qint32 ReadChRangeKindReg(qint16 ch) {
    return ReadChannelRegister(kRangeKindRegister, ch, RangeKindSel);
}

qint32 ReadChTotalUnitReg(qint16 ch) {
    const qint32 read = ReadChannelRegister(kTotalUnitRegister, ch, TotalUnitSel);
    // TotalUnitIn may replace the code read to fit the current unit system, given by UnitFlag.
    const qint32 taken = instrument_facts::TotalUnitIn(read, UnitFlag);
    // When the code is replaced, the global is written again, so that TotalUnitSel[ch] and the
    // answer agree.
    if (taken != read) TotalUnitSel[ch] = qint16(taken);
    return taken;
}

qint32 ReadHeatFlowUnit() {
    return ValueOrFailure(ReadIntoGlobal(kHeatFlowUnitRegister, CommMode::Normal, HeatFlowUnit));
}

qint32 ReadHeatTotalUnit() {
    return ValueOrFailure(ReadIntoGlobal(kHeatTotalUnitRegister, CommMode::Normal, HeatTotalUnit));
}

qint32 ReadTempUnit() {
    return ValueOrFailure(ReadIntoGlobal(kTempUnitRegister, CommMode::Normal, TempUnit));
}

void ReadEnergyUnits() {
    // Each unit is read before its captions are emptied, so the next display builds them with the
    // unit just read; the captions are emptied even when the read fails.
    ReadHeatFlowUnit();
    ClearHeatFlowUnitTexts();
    ReadHeatTotalUnit();
    ClearHeatTotalUnitTexts();
    ReadTempUnit();
    ClearTempUnitTexts();
}

qint32 GetUnitSystem(qint32 station) {
    // UnitQuery mode, as ReadUnitSystem uses, but neither UnitFlag nor the panel changes.
    return ValueOrFailure(ReadOneRegister(station, kUnitSystemRegister, CommMode::UnitQuery));
}

qint32 GetChFlowUnit(qint32 station, qint16 ch) {
    return GetChannelRegister(station, kFlowUnitRegister, ch);
}

qint32 GetChTotalUnit(qint32 station, qint16 ch) {
    return GetChannelRegister(station, kTotalUnitRegister, ch);
}

qint32 GetHeatFlowUnit(qint32 station) {
    // The heat and temperature Get queries use Normal mode, as their Read counterparts do.
    return ValueOrFailure(ReadOneRegister(station, kHeatFlowUnitRegister, CommMode::Normal));
}

qint32 GetHeatTotalUnit(qint32 station) {
    return ValueOrFailure(ReadOneRegister(station, kHeatTotalUnitRegister, CommMode::Normal));
}

qint32 GetTempUnit(qint32 station) {
    return ValueOrFailure(ReadOneRegister(station, kTempUnitRegister, CommMode::Normal));
}
