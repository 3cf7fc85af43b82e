/*
 * Ties each saved settings value to a section and key of the parameter file through one table of
 * 152 entries, and walks that table to save, load and list the keys. Small builders fix each
 * entry's kind together with the type of pointer it holds, so the readers pick the pointer by kind
 * alone. Saving and loading go through the table in the same order, and each stops at its first
 * failing entry. CheckParamFile judges a file by size and section names without reading any key;
 * LoadParamFile itself checks neither.
 */
#include "core/param_file.h"

#include <QFileInfo>
#include <algorithm>
#include <iterator>

#include "core/saved_values.h"
#include "platform/profile.h"

namespace {

// Section names exactly as they are written and looked up; IsParamFileSection compares them
// without regard to case. Keys are looked up within their section, so the three CHANNEL entries
// (PROCESS SETTING, RANGE, TOTAL) are three separate keys.
constexpr const char* kProcessSetting = "PROCESS SETTING";
constexpr const char* kHeatSetting = "HEAT SETTING";
constexpr const char* kRange = "RANGE";
constexpr const char* kTotal = "TOTAL";
constexpr const char* kStatus = "STATUS";
constexpr const char* kDisplay = "DISPLAY";
constexpr const char* kSystemDisp = "SYSTEMDISP";
constexpr const char* kMeasure = "MEASURE";
constexpr const char* kSigDet = "SIGDET";

// Each builder stores the address of the variable passed, so the table refers to the saved values
// themselves: a load writes into them and a save reads their current contents. The builders are
// the only place a kind meets a pointer type: Text, ZeroDefault and WrittenOnly take a QString,
// Selector a qint16.
ParamKey Text(const char* section, const char* key, QString& variable) {
    return {section, key, &variable, ParamKind::Text};
}
// Like Text, but read back with "0" as the reader's default.
ParamKey ZeroDefault(const char* section, const char* key, QString& variable) {
    return {section, key, &variable, ParamKind::ZeroDefault};
}
// The only kind that holds a number; its read can fail and so end LoadParamFile.
ParamKey Selector(const char* section, const char* key, qint16& variable) {
    return {section, key, &variable, ParamKind::Selector};
}
// Used once, for TOTAL_PULSE_WIDTH1_Unit: SaveParamFile writes it but LoadParamFile skips it, so
// the value in memory survives a load and replaces the file's value on the next save.
ParamKey WrittenOnly(const char* section, const char* key, QString& variable) {
    return {section, key, &variable, ParamKind::WrittenOnly};
}

// The table order is the order of writes and reads, and it matters because LoadParamFile stops at
// a failing selector: a bad PROCESS SETTING CHANNEL leaves every HEAT SETTING, RANGE and later
// value as it was, while the 22 entries before it are already loaded. Five entries are selectors.
const ParamKey kParamKeys[] = {
    // PROCESS SETTING
    Text(kProcessSetting, "SENSOR_SPACING_Data", Prm_PROCESS_SETTING_SENSOR_SPACING_Data),
    ZeroDefault(kProcessSetting, "SENSOR_SPACING_Unit", Prm_PROCESS_SETTING_SENSOR_SPACING_Unit),
    Text(kProcessSetting, "SENSOR_SPACING2_Data", Prm_PROCESS_SETTING_SENSOR_SPACING2_Data),
    Text(kProcessSetting, "OUTER_DIAMETER_Data", Prm_PROCESS_SETTING_OUTER_DIAMETER_Data),
    ZeroDefault(kProcessSetting, "OUTER_DIAMETER_Unit", Prm_PROCESS_SETTING_OUTER_DIAMETER_Unit),
    Text(kProcessSetting, "PIPE_MATERIAL_Data", Prm_PROCESS_SETTING_PIPE_MATERIAL_Data),
    Text(kProcessSetting, "PIPE_S_V_Data", Prm_PROCESS_SETTING_PIPE_S_V_Data),
    ZeroDefault(kProcessSetting, "PIPE_S_V_Unit", Prm_PROCESS_SETTING_PIPE_S_V_Unit),
    Text(kProcessSetting, "WALL_THICKNESS_Data", Prm_PROCESS_SETTING_WALL_THICKNESS_Data),
    ZeroDefault(kProcessSetting, "WALL_THICKNESS_Unit", Prm_PROCESS_SETTING_WALL_THICKNESS_Unit),
    Text(kProcessSetting, "LINING_MATERIAL_Data", Prm_PROCESS_SETTING_LINING_MATERIAL_Data),
    Text(kProcessSetting, "LINING_S_V_Data", Prm_PROCESS_SETTING_LINING_S_V_Data),
    ZeroDefault(kProcessSetting, "LINING_S_V_Unit", Prm_PROCESS_SETTING_LINING_S_V_Unit),
    Text(kProcessSetting, "LINING_THICKNESS_Data", Prm_PROCESS_SETTING_LINING_THICKNESS_Data),
    ZeroDefault(kProcessSetting, "LINING_THICKNESS_Unit", Prm_PROCESS_SETTING_LINING_THICKNESS_Unit),
    Text(kProcessSetting, "KIND_OF_FLUID_Data", Prm_PROCESS_SETTING_KIND_OF_FLUID_Data),
    Text(kProcessSetting, "FLUID_S_V_Data", Prm_PROCESS_SETTING_FLUID_S_V_Data),
    ZeroDefault(kProcessSetting, "FLUID_S_V_Unit", Prm_PROCESS_SETTING_FLUID_S_V_Unit),
    Text(kProcessSetting, "VISCOSITY_Data", Prm_PROCESS_SETTING_VISCOSITY_Data),
    ZeroDefault(kProcessSetting, "VISCOSITY_Unit", Prm_PROCESS_SETTING_VISCOSITY_Unit),
    Text(kProcessSetting, "SENSOR_MOUNT_Data", Prm_PROCESS_SETTING_SENSOR_MOUNT_Data),
    Text(kProcessSetting, "SENSOR_TYPE_Data", Prm_PROCESS_SETTING_SENSOR_TYPE_Data),
    Selector(kProcessSetting, "CHANNEL", Prm_PROCESS_SETTING_CHANNEL),
    // HEAT SETTING
    Text(kHeatSetting, "TEMP_Data", Prm_HEAT_SETTING_TEMP_Data),
    Text(kHeatSetting, "HEATFLOWRATE_Data", Prm_HEAT_SETTING_HEATFLOWRATE_Data),
    Text(kHeatSetting, "HEATFLOWRATESEKISAN_Data", Prm_HEAT_SETTING_HEATFLOWRATESEKISAN_Data),
    Text(kHeatSetting, "MODE_Data", Prm_HEAT_SETTING_MODE_Data),
    Text(kHeatSetting, "RUN_Data", Prm_HEAT_SETTING_RUN_Data),
    Text(kHeatSetting, "SWITCHTEMP_Data", Prm_HEAT_SETTING_SWITCHTEMP_Data),
    ZeroDefault(kHeatSetting, "SWITCHTEMP_Unit", Prm_HEAT_SETTING_SWITCHTEMP_Unit),
    Text(kHeatSetting, "HYSTERESIS_Data", Prm_HEAT_SETTING_HYSTERESIS_Data),
    ZeroDefault(kHeatSetting, "HYSTERESIS_Unit", Prm_HEAT_SETTING_HYSTERESIS_Unit),
    Text(kHeatSetting, "HTEMPCONV_Data", Prm_HEAT_SETTING_HTEMPCONV_Data),
    Text(kHeatSetting, "CTEMPCONV_Data", Prm_HEAT_SETTING_CTEMPCONV_Data),
    Text(kHeatSetting, "SUPPLYTEMP_Data", Prm_HEAT_SETTING_SUPPLYTEMP_Data),
    Text(kHeatSetting, "CONFIGSUPPLYTEMP_Data", Prm_HEAT_SETTING_CONFIGSUPPLYTEMP_Data),
    ZeroDefault(kHeatSetting, "CONFIGSUPPLYTEMP_Unit", Prm_HEAT_SETTING_CONFIGSUPPLYTEMP_Unit),
    Text(kHeatSetting, "RETURNTEMP_Data", Prm_HEAT_SETTING_RETURNTEMP_Data),
    Text(kHeatSetting, "CONFIGRETURNTEMP_Data", Prm_HEAT_SETTING_CONFIGRETURNTEMP_Data),
    ZeroDefault(kHeatSetting, "CONFIGRETURNTEMP_Unit", Prm_HEAT_SETTING_CONFIGRETURNTEMP_Unit),
    Text(kHeatSetting, "TEMPINPUTSIG_Data", Prm_HEAT_SETTING_TEMPINPUTSIG_Data),
    Text(kHeatSetting, "SUPPLYTEMPZERO_Data", Prm_HEAT_SETTING_SUPPLYTEMPZERO_Data),
    ZeroDefault(kHeatSetting, "SUPPLYTEMPZERO_Unit", Prm_HEAT_SETTING_SUPPLYTEMPZERO_Unit),
    Text(kHeatSetting, "SUPPLYTEMPSPAN_Data", Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Data),
    ZeroDefault(kHeatSetting, "SUPPLYTEMPSPAN_Unit", Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Unit),
    Text(kHeatSetting, "SUPPLYTEMPFILTER_Data", Prm_HEAT_SETTING_SUPPLYTEMPFILTER_Data),
    ZeroDefault(kHeatSetting, "SUPPLYTEMPFILTER_Unit", Prm_HEAT_SETTING_SUPPLYTEMPFILTER_Unit),
    Text(kHeatSetting, "RETURNTEMPZERO_Data", Prm_HEAT_SETTING_RETURNTEMPZERO_Data),
    ZeroDefault(kHeatSetting, "RETURNTEMPZERO_Unit", Prm_HEAT_SETTING_RETURNTEMPZERO_Unit),
    Text(kHeatSetting, "RETURNTEMPSPAN_Data", Prm_HEAT_SETTING_RETURNTEMPSPAN_Data),
    ZeroDefault(kHeatSetting, "RETURNTEMPSPAN_Unit", Prm_HEAT_SETTING_RETURNTEMPSPAN_Unit),
    Text(kHeatSetting, "RETURNTEMPFILTER_Data", Prm_HEAT_SETTING_RETURNTEMPFILTER_Data),
    ZeroDefault(kHeatSetting, "RETURNTEMPFILTER_Unit", Prm_HEAT_SETTING_RETURNTEMPFILTER_Unit),
    // RANGE
    Selector(kRange, "CHANNEL", Prm_RANGE_CHANNEL),
    Text(kRange, "RANGE_KIND_Data", Prm_RANGE_RANGE_KIND_Data),
    Text(kRange, "RANGE_UNIT_Data", Prm_RANGE_RANGE_UNIT_Data),
    Text(kRange, "RANGE_TYPE_Data", Prm_RANGE_RANGE_TYPE_Data),
    Text(kRange, "FULL_SCALE1_Data", Prm_RANGE_FULL_SCALE1_Data),
    ZeroDefault(kRange, "FULL_SCALE1_Unit", Prm_RANGE_FULL_SCALE1_Unit),
    Text(kRange, "FULL_SCALE2_Data", Prm_RANGE_FULL_SCALE2_Data),
    ZeroDefault(kRange, "FULL_SCALE2_Unit", Prm_RANGE_FULL_SCALE2_Unit),
    Text(kRange, "H_FULL_SCALE1_Data", Prm_RANGE_H_FULL_SCALE1_Data),
    ZeroDefault(kRange, "H_FULL_SCALE1_Unit", Prm_RANGE_H_FULL_SCALE1_Unit),
    Text(kRange, "H_FULL_SCALE2_Data", Prm_RANGE_H_FULL_SCALE2_Data),
    ZeroDefault(kRange, "H_FULL_SCALE2_Unit", Prm_RANGE_H_FULL_SCALE2_Unit),
    Text(kRange, "RANGE_HYSTERISIS_Data", Prm_RANGE_RANGE_HYSTERISIS_Data),
    Text(kRange, "OUTPUT_BURNOUT_Data", Prm_RANGE_OUTPUT_BURNOUT_Data),
    Text(kRange, "RANGE_BURNOUT_TIMER_Data", Prm_RANGE_RANGE_BURNOUT_TIMER_Data),
    Text(kRange, "OUTPUT_LIMIT_High_Data", Prm_RANGE_OUTPUT_LIMIT_High_Data),
    Text(kRange, "OUTPUT_LIMIT_Low_Data", Prm_RANGE_OUTPUT_LIMIT_Low_Data),
    Text(kRange, "RATE_LIMIT_Data", Prm_RANGE_RATE_LIMIT_Data),
    ZeroDefault(kRange, "RATE_LIMIT_Unit", Prm_RANGE_RATE_LIMIT_Unit),
    Text(kRange, "RATE_LIMIT_TIMER_Data", Prm_RANGE_RATE_LIMIT_TIMER_Data),
    Text(kRange, "DUMPING_Data", Prm_RANGE_DUMPING_Data),
    Text(kRange, "LOW_FLOW_OUTPUT_CUT_Data", Prm_RANGE_LOW_FLOW_OUTPUT_CUT_Data),
    ZeroDefault(kRange, "LOW_FLOW_OUTPUT_CUT_Unit", Prm_RANGE_LOW_FLOW_OUTPUT_CUT_Unit),
    Text(kRange, "ZERO_Data", Prm_RANGE_ZERO_Data),
    ZeroDefault(kRange, "ZERO_Unit", Prm_RANGE_ZERO_Unit),
    Text(kRange, "SPAN_Data", Prm_RANGE_SPAN_Data),
    // TOTAL
    Selector(kTotal, "CHANNEL", Prm_TOTAL_CHANNEL),
    Text(kTotal, "TOTAL_MODE_Data", Prm_TOTAL_TOTAL_MODE_Data),
    Text(kTotal, "TOTAL_UNIT_Data", Prm_TOTAL_TOTAL_UNIT_Data),
    Text(kTotal, "TOTAL_RATE_Data", Prm_TOTAL_TOTAL_RATE_Data),
    ZeroDefault(kTotal, "TOTAL_RATE_Unit", Prm_TOTAL_TOTAL_RATE_Unit),
    Text(kTotal, "F_TOTAL_PRESET_Data", Prm_TOTAL_F_TOTAL_PRESET_Data),
    ZeroDefault(kTotal, "F_TOTAL_PRESET_Unit", Prm_TOTAL_F_TOTAL_PRESET_Unit),
    Text(kTotal, "H_TOTAL_RATE_Data", Prm_TOTAL_H_TOTAL_RATE_Data),
    ZeroDefault(kTotal, "H_TOTAL_RATE_Unit", Prm_TOTAL_H_TOTAL_RATE_Unit),
    Text(kTotal, "H_TOTAL_PRESET_Data", Prm_TOTAL_H_TOTAL_PRESET_Data),
    ZeroDefault(kTotal, "H_TOTAL_PRESET_Unit", Prm_TOTAL_H_TOTAL_PRESET_Unit),
    Text(kTotal, "TOTAL_PULSE_WIDTH1_Data", Prm_TOTAL_TOTAL_PULSE_WIDTH1_Data),
    WrittenOnly(kTotal, "TOTAL_PULSE_WIDTH1_Unit", Prm_TOTAL_TOTAL_PULSE_WIDTH1_Unit),
    Text(kTotal, "TOTAL_BURNOUT_Data", Prm_TOTAL_TOTAL_BURNOUT_Data),
    Text(kTotal, "TOTAL_BURNOUT_TIMER_Data", Prm_TOTAL_TOTAL_BURNOUT_TIMER_Data),
    // STATUS
    Selector(kStatus, "DO", Prm_STATUS_DO),
    Text(kStatus, "CH_SELECT", Prm_STATUS_CH_SELECT),
    Text(kStatus, "DO_OUTPUT_Data", Prm_STATUS_DO_OUTPUT_Data),
    Text(kStatus, "DO_ALARM_Data", Prm_STATUS_DO_ALARM_Data),
    Text(kStatus, "DO_FLOW_SW_Data", Prm_STATUS_DO_FLOW_SW_Data),
    Text(kStatus, "DO_FLOW_SW_HIGH_Data", Prm_STATUS_DO_FLOW_SW_HIGH_Data),
    ZeroDefault(kStatus, "DO_FLOW_SW_HIGH_Unit", Prm_STATUS_DO_FLOW_SW_HIGH_Unit),
    Text(kStatus, "DO_FLOW_SW_LOW_Data", Prm_STATUS_DO_FLOW_SW_LOW_Data),
    ZeroDefault(kStatus, "DO_FLOW_SW_LOW_Unit", Prm_STATUS_DO_FLOW_SW_LOW_Unit),
    Text(kStatus, "DO_TOTAL_SW_Data", Prm_STATUS_DO_TOTAL_SW_Data),
    ZeroDefault(kStatus, "DO_TOTAL_SW_Unit", Prm_STATUS_DO_TOTAL_SW_Unit),
    Text(kStatus, "H_FLOW_SW_Data", Prm_STATUS_H_FLOW_SW_Data),
    Text(kStatus, "H_FLOW_SW_HIGH_Data", Prm_STATUS_H_FLOW_SW_HIGH_Data),
    ZeroDefault(kStatus, "H_FLOW_SW_HIGH_Unit", Prm_STATUS_H_FLOW_SW_HIGH_Unit),
    Text(kStatus, "H_FLOW_SW_LOW_Data", Prm_STATUS_H_FLOW_SW_LOW_Data),
    ZeroDefault(kStatus, "H_FLOW_SW_LOW_Unit", Prm_STATUS_H_FLOW_SW_LOW_Unit),
    Text(kStatus, "H_TOTAL_SW_Data", Prm_STATUS_H_TOTAL_SW_Data),
    ZeroDefault(kStatus, "H_TOTAL_SW_Unit", Prm_STATUS_H_TOTAL_SW_Unit),
    Text(kStatus, "DO_CONTACT_ACTION_Data", Prm_STATUS_DO_CONTACT_ACTION_Data),
    // DISPLAY
    Text(kDisplay, "DISPLAY1_SELECT_CH", Prm_DISPLAY_DISPLAY1_SELECT_CH),
    Text(kDisplay, "DISPLAY1_SELECT_Data", Prm_DISPLAY_DISPLAY1_SELECT_Data),
    Text(kDisplay, "DISPLAY1_DECIMAL_POINT_Data", Prm_DISPLAY_DISPLAY1_DECIMAL_POINT_Data),
    Text(kDisplay, "DISPLAY2_SELECT_CH", Prm_DISPLAY_DISPLAY2_SELECT_CH),
    Text(kDisplay, "DISPLAY2_SELECT_Data", Prm_DISPLAY_DISPLAY2_SELECT_Data),
    Text(kDisplay, "DISPLAY2_DECIMAL_POINT_Data", Prm_DISPLAY_DISPLAY2_DECIMAL_POINT_Data),
    Text(kDisplay, "LCD_BACKLIGHT_MODE", Prm_DISPLAY_LCD_BACKLIGHT_MODE),
    Text(kDisplay, "LCD_BACKLIGHT_TIME", Prm_DISPLAY_LCD_BACKLIGHT_TIME),
    // SYSTEMDISP
    Text(kSystemDisp, "LANG_FLAG", Prm_SYSTEMDISP_LANG_FLAG),
    Text(kSystemDisp, "UNIT_FLAG", Prm_SYSTEMDISP_UNIT_FLAG),
    Text(kSystemDisp, "TYPE", Prm_SYSTEMDISP_TYPE),
    Text(kSystemDisp, "VERSION", Prm_SYSTEMDISP_VERSION),
    Text(kSystemDisp, "ID_NO", Prm_SYSTEMDISP_ID_NO),
    Text(kSystemDisp, "SPEC_NO", Prm_SYSTEMDISP_SPEC_NO),
    Text(kSystemDisp, "OPE_MODE", Prm_SYSTEMDISP_OPE_MODE),
    Text(kSystemDisp, "SOKUTEI_MODE", Prm_SYSTEMDISP_SOKUTEI_MODE),
    Text(kSystemDisp, "CH3ENZAN", Prm_SYSTEMDISP_CH3ENZAN),
    Text(kSystemDisp, "AO1", Prm_SYSTEMDISP_AO1),
    Text(kSystemDisp, "AO2", Prm_SYSTEMDISP_AO2),
    // MEASURE
    Text(kMeasure, "Y-SCALE MAX", Prm_MEASURE_Y_SCALE_MAX),
    Text(kMeasure, "Y-SCALE MIN", Prm_MEASURE_Y_SCALE_MIN),
    Text(kMeasure, "X-SCALE CYCLE", Prm_MEASURE_X_SCALE_CYCLE),
    Text(kMeasure, "X-SCALE POINT", Prm_MEASURE_X_SCALE_POINT),
    // SIGDET
    Selector(kSigDet, "CHANNEL_DETAIL", Prm_SIGDET_CHANNEL_DETAIL),
    Text(kSigDet, "SEND_PATTERN", Prm_SIGDET_SEND_PATTERN),
    Text(kSigDet, "SEND_COUNT", Prm_SIGDET_SEND_COUNT),
    Text(kSigDet, "MEASURE_METHOD", Prm_SIGDET_MEASURE_METHOD),
    Text(kSigDet, "SATURATE_LEVEL", Prm_SIGDET_SATURATE_LEVEL),
    Text(kSigDet, "RECEIVE_BALANCE", Prm_SIGDET_RECEIVE_BALANCE),
    Text(kSigDet, "SIGNAL_PEEK", Prm_SIGDET_SIGNAL_PEEK),
    ZeroDefault(kSigDet, "TRIGGER_LEVEL_CTL", Prm_SIGDET_TRIGGER_LEVEL_CTL),
    Text(kSigDet, "TRIGGER_LEVEL", Prm_SIGDET_TRIGGER_LEVEL),
    ZeroDefault(kSigDet, "WINDOW_CTL", Prm_SIGDET_WINDOW_CTL),
    Text(kSigDet, "U:OPEN_TIME", Prm_SIGDET_U_OPEN_TIME),
    Text(kSigDet, "D:OPEN_TIME", Prm_SIGDET_D_OPEN_TIME),
    ZeroDefault(kSigDet, "AGC_CTL", Prm_SIGDET_AGC_CTL),
    Text(kSigDet, "U:AGC", Prm_SIGDET_U_AGC),
    Text(kSigDet, "D:AGC", Prm_SIGDET_D_AGC),
    Text(kSigDet, "SEND_WAIT_TIME", Prm_SIGDET_SEND_WAIT_TIME),
};
// Pins the entry count, so adding or dropping an entry without changing this number stops the
// build.
static_assert(std::size(kParamKeys) == 152);

// The sections a parameter file shares with the configuration file (WriteSystemIni).
constexpr const char* kSharedSections[] = {"SYSTEM", "COMM"};

// True when the name is SYSTEM, COMM or the section of any table entry, compared without regard to
// case, so "range" or "Heat Setting" count too. The table repeats each section once per key, but
// any_of stops at the first match, so a yes/no answer needs no list of distinct sections.
bool IsParamFileSection(const QString& name) {
    const auto named = [&name](const char* section) {
        return name.compare(QLatin1String(section), Qt::CaseInsensitive) == 0;
    };
    // SYSTEM and COMM are tried before the 152 entries, so a name matching either returns without
    // walking the table.
    return std::any_of(std::begin(kSharedSections), std::end(kSharedSections), named) ||
           std::any_of(std::begin(kParamKeys), std::end(kParamKeys),
                       [&named](const ParamKey& item) { return named(item.section); });
}

// Reads one text key. The default handed to the reader depends on the kind: "0" for ZeroDefault,
// an empty text otherwise. The read result then goes through IniValueOrDefault with an empty
// fallback before it replaces the saved value.
void ReadText(const ParamKey& item, const QString& file) {
    const QString readerDefault = item.kind == ParamKind::ZeroDefault ? QStringLiteral("0") : QString();
    const IniStringRead read = ReadIniString(item.section, item.key, readerDefault, file);
    *std::get<QString*>(item.variable) = IniValueOrDefault(read.buffer, QString(), read.length);
}

// Dispatches on the kind. A selector is read as a 16-bit number with default 0 straight into its
// variable, and the reader's answer is passed on, so false here ends LoadParamFile. Text and
// ZeroDefault keys always answer true; the WrittenOnly key is not read and its variable keeps its
// value.
bool ReadParamKey(const ParamKey& item, const QString& file) {
    if (item.kind == ParamKind::Selector) {
        return ReadIniInt16(item.section, item.key, 0, *std::get<qint16*>(item.variable), file);
    }
    if (item.kind != ParamKind::WrittenOnly) ReadText(item, file);
    return true;
}

}  // namespace

// A view over the static table: it stays valid for the whole run and lists the entries in the
// order that saves and loads use.
std::span<const ParamKey> ParamFileKeys() {
    return kParamKeys;
}

// Walks the table and writes each variable under its section and key. A failed write ends the
// walk: a failure on HEAT SETTING TEMP_Data, the 24th entry, leaves the 23 PROCESS SETTING keys
// written, nothing after them, and the answer false.
bool SaveParamFile(const QString& file) {
    for (const ParamKey& item : kParamKeys) {
        if (!profile::WritePrivateProfileString(item.section, item.key, IniVariableText(item.variable), file)) {
            return false;
        }
    }
    return true;
}

// Judges a file without reading any key: first its size, then its section names. QFileInfo reports
// size 0 for a file that does not exist, so such a name passes the size test and is judged by its
// sections.
ParamFileProblem CheckParamFile(const QString& file) {
    // Only sizes above the bound fail: a file of exactly 262144 bytes (256 * 1024) passes, and one
    // of 262145 is refused without its sections being read.
    if (QFileInfo(file).size() > kMaxParamFileBytes) return ParamFileProblem::TooLarge;
    const QStringList sections = profile::GetPrivateProfileSectionNames(file);
    // One recognised section is enough: a file holding only a COMM section passes even though none
    // of the 152 page keys is in it, and LoadParamFile then finds none of them in the file.
    return std::any_of(sections.begin(), sections.end(), IsParamFileSection) ? ParamFileProblem::None
                                                                             : ParamFileProblem::NoParamSections;
}

// Reads the table in order. On false, the entries before the failing selector already hold the
// file's values while the later ones keep theirs, so the saved values are left a mix of old and
// new.
bool LoadParamFile(const QString& file) {
    for (const ParamKey& item : kParamKeys) {
        if (!ReadParamKey(item, file)) return false;
    }
    return true;
}
