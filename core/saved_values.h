/*
 * Declares one process-wide variable per saved settings value, grouped by file section, with no
 * code of their own. As inline variables, each is a single object shared by every file that
 * includes this header. The texts start empty and the five selectors start at 0 until something
 * assigns them; by the naming rule below, a value's name ties it to its section and key.
 */
#pragma once
// The settings pages' saved values: each page keeps its fields here while it is closed, and
// the parameter file stores them. Each is named Prm_, the file section (blanks as
// underscores), "_" and the key (every character other than a letter or digit as an
// underscore). A `_Unit` value "0" asks the page to build the unit caption itself. The five
// selectors hold the channel or output a page was last set to (0 for the first).

#include <QString>

// PROCESS SETTING
inline QString Prm_PROCESS_SETTING_SENSOR_SPACING_Data;
// A field with a unit keeps it in a _Unit text beside its _Data text. Fields with no _Unit
// sibling, such as SENSOR_SPACING2 just below, keep only the value.
inline QString Prm_PROCESS_SETTING_SENSOR_SPACING_Unit;
inline QString Prm_PROCESS_SETTING_SENSOR_SPACING2_Data;
inline QString Prm_PROCESS_SETTING_OUTER_DIAMETER_Data;
inline QString Prm_PROCESS_SETTING_OUTER_DIAMETER_Unit;
inline QString Prm_PROCESS_SETTING_PIPE_MATERIAL_Data;
inline QString Prm_PROCESS_SETTING_PIPE_S_V_Data;
inline QString Prm_PROCESS_SETTING_PIPE_S_V_Unit;
inline QString Prm_PROCESS_SETTING_WALL_THICKNESS_Data;
inline QString Prm_PROCESS_SETTING_WALL_THICKNESS_Unit;
inline QString Prm_PROCESS_SETTING_LINING_MATERIAL_Data;
inline QString Prm_PROCESS_SETTING_LINING_S_V_Data;
inline QString Prm_PROCESS_SETTING_LINING_S_V_Unit;
inline QString Prm_PROCESS_SETTING_LINING_THICKNESS_Data;
inline QString Prm_PROCESS_SETTING_LINING_THICKNESS_Unit;
inline QString Prm_PROCESS_SETTING_KIND_OF_FLUID_Data;
inline QString Prm_PROCESS_SETTING_FLUID_S_V_Data;
inline QString Prm_PROCESS_SETTING_FLUID_S_V_Unit;
inline QString Prm_PROCESS_SETTING_VISCOSITY_Data;
inline QString Prm_PROCESS_SETTING_VISCOSITY_Unit;
inline QString Prm_PROCESS_SETTING_SENSOR_MOUNT_Data;
inline QString Prm_PROCESS_SETTING_SENSOR_TYPE_Data;
// A number rather than text; it is declared after its section's texts here but before them in
// RANGE and TOTAL, and the order of declaration has no effect on any value.
inline qint16 Prm_PROCESS_SETTING_CHANNEL = 0;

// HEAT SETTING
inline QString Prm_HEAT_SETTING_TEMP_Data;
inline QString Prm_HEAT_SETTING_HEATFLOWRATE_Data;
inline QString Prm_HEAT_SETTING_HEATFLOWRATESEKISAN_Data;
inline QString Prm_HEAT_SETTING_MODE_Data;
inline QString Prm_HEAT_SETTING_RUN_Data;
inline QString Prm_HEAT_SETTING_SWITCHTEMP_Data;
inline QString Prm_HEAT_SETTING_SWITCHTEMP_Unit;
inline QString Prm_HEAT_SETTING_HYSTERESIS_Data;
inline QString Prm_HEAT_SETTING_HYSTERESIS_Unit;
inline QString Prm_HEAT_SETTING_HTEMPCONV_Data;
inline QString Prm_HEAT_SETTING_CTEMPCONV_Data;
// The supply and return sets run in parallel: each has a plain value, a configured value with a
// unit, and a zero, span and filter, each with a unit.
inline QString Prm_HEAT_SETTING_SUPPLYTEMP_Data;
inline QString Prm_HEAT_SETTING_CONFIGSUPPLYTEMP_Data;
inline QString Prm_HEAT_SETTING_CONFIGSUPPLYTEMP_Unit;
inline QString Prm_HEAT_SETTING_RETURNTEMP_Data;
inline QString Prm_HEAT_SETTING_CONFIGRETURNTEMP_Data;
inline QString Prm_HEAT_SETTING_CONFIGRETURNTEMP_Unit;
inline QString Prm_HEAT_SETTING_TEMPINPUTSIG_Data;
inline QString Prm_HEAT_SETTING_SUPPLYTEMPZERO_Data;
inline QString Prm_HEAT_SETTING_SUPPLYTEMPZERO_Unit;
inline QString Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Data;
inline QString Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Unit;
inline QString Prm_HEAT_SETTING_SUPPLYTEMPFILTER_Data;
inline QString Prm_HEAT_SETTING_SUPPLYTEMPFILTER_Unit;
inline QString Prm_HEAT_SETTING_RETURNTEMPZERO_Data;
inline QString Prm_HEAT_SETTING_RETURNTEMPZERO_Unit;
inline QString Prm_HEAT_SETTING_RETURNTEMPSPAN_Data;
inline QString Prm_HEAT_SETTING_RETURNTEMPSPAN_Unit;
inline QString Prm_HEAT_SETTING_RETURNTEMPFILTER_Data;
inline QString Prm_HEAT_SETTING_RETURNTEMPFILTER_Unit;

// RANGE
inline qint16 Prm_RANGE_CHANNEL = 0;
inline QString Prm_RANGE_RANGE_KIND_Data;
inline QString Prm_RANGE_RANGE_UNIT_Data;
inline QString Prm_RANGE_RANGE_TYPE_Data;
inline QString Prm_RANGE_FULL_SCALE1_Data;
inline QString Prm_RANGE_FULL_SCALE1_Unit;
inline QString Prm_RANGE_FULL_SCALE2_Data;
inline QString Prm_RANGE_FULL_SCALE2_Unit;
inline QString Prm_RANGE_H_FULL_SCALE1_Data;
inline QString Prm_RANGE_H_FULL_SCALE1_Unit;
inline QString Prm_RANGE_H_FULL_SCALE2_Data;
inline QString Prm_RANGE_H_FULL_SCALE2_Unit;
inline QString Prm_RANGE_RANGE_HYSTERISIS_Data;
inline QString Prm_RANGE_OUTPUT_BURNOUT_Data;
inline QString Prm_RANGE_RANGE_BURNOUT_TIMER_Data;
// Letters keep their case under the naming rule, so the mixed-case High and Low here follow the
// key's own spelling.
inline QString Prm_RANGE_OUTPUT_LIMIT_High_Data;
inline QString Prm_RANGE_OUTPUT_LIMIT_Low_Data;
inline QString Prm_RANGE_RATE_LIMIT_Data;
inline QString Prm_RANGE_RATE_LIMIT_Unit;
inline QString Prm_RANGE_RATE_LIMIT_TIMER_Data;
inline QString Prm_RANGE_DUMPING_Data;
inline QString Prm_RANGE_LOW_FLOW_OUTPUT_CUT_Data;
inline QString Prm_RANGE_LOW_FLOW_OUTPUT_CUT_Unit;
inline QString Prm_RANGE_ZERO_Data;
inline QString Prm_RANGE_ZERO_Unit;
// SPAN has no _Unit sibling, unlike ZERO just above.
inline QString Prm_RANGE_SPAN_Data;

// TOTAL
inline qint16 Prm_TOTAL_CHANNEL = 0;
inline QString Prm_TOTAL_TOTAL_MODE_Data;
inline QString Prm_TOTAL_TOTAL_UNIT_Data;
inline QString Prm_TOTAL_TOTAL_RATE_Data;
inline QString Prm_TOTAL_TOTAL_RATE_Unit;
inline QString Prm_TOTAL_F_TOTAL_PRESET_Data;
inline QString Prm_TOTAL_F_TOTAL_PRESET_Unit;
inline QString Prm_TOTAL_H_TOTAL_RATE_Data;
inline QString Prm_TOTAL_H_TOTAL_RATE_Unit;
inline QString Prm_TOTAL_H_TOTAL_PRESET_Data;
inline QString Prm_TOTAL_H_TOTAL_PRESET_Unit;
inline QString Prm_TOTAL_TOTAL_PULSE_WIDTH1_Data;
inline QString Prm_TOTAL_TOTAL_PULSE_WIDTH1_Unit;  // no page fills it; saved, never loaded
inline QString Prm_TOTAL_TOTAL_BURNOUT_Data;
inline QString Prm_TOTAL_TOTAL_BURNOUT_TIMER_Data;

// STATUS
inline qint16 Prm_STATUS_DO = 0;
inline QString Prm_STATUS_CH_SELECT;
inline QString Prm_STATUS_DO_OUTPUT_Data;
inline QString Prm_STATUS_DO_ALARM_Data;
inline QString Prm_STATUS_DO_FLOW_SW_Data;
inline QString Prm_STATUS_DO_FLOW_SW_HIGH_Data;
inline QString Prm_STATUS_DO_FLOW_SW_HIGH_Unit;
inline QString Prm_STATUS_DO_FLOW_SW_LOW_Data;
inline QString Prm_STATUS_DO_FLOW_SW_LOW_Unit;
inline QString Prm_STATUS_DO_TOTAL_SW_Data;
inline QString Prm_STATUS_DO_TOTAL_SW_Unit;
inline QString Prm_STATUS_H_FLOW_SW_Data;
inline QString Prm_STATUS_H_FLOW_SW_HIGH_Data;
inline QString Prm_STATUS_H_FLOW_SW_HIGH_Unit;
inline QString Prm_STATUS_H_FLOW_SW_LOW_Data;
inline QString Prm_STATUS_H_FLOW_SW_LOW_Unit;
inline QString Prm_STATUS_H_TOTAL_SW_Data;
inline QString Prm_STATUS_H_TOTAL_SW_Unit;
inline QString Prm_STATUS_DO_CONTACT_ACTION_Data;

// DISPLAY
inline QString Prm_DISPLAY_DISPLAY1_SELECT_CH;
inline QString Prm_DISPLAY_DISPLAY1_SELECT_Data;
inline QString Prm_DISPLAY_DISPLAY1_DECIMAL_POINT_Data;
// The second display repeats the first display's three values under DISPLAY2.
inline QString Prm_DISPLAY_DISPLAY2_SELECT_CH;
inline QString Prm_DISPLAY_DISPLAY2_SELECT_Data;
inline QString Prm_DISPLAY_DISPLAY2_DECIMAL_POINT_Data;
inline QString Prm_DISPLAY_LCD_BACKLIGHT_MODE;
inline QString Prm_DISPLAY_LCD_BACKLIGHT_TIME;

// SYSTEMDISP
inline QString Prm_SYSTEMDISP_LANG_FLAG;
inline QString Prm_SYSTEMDISP_UNIT_FLAG;
inline QString Prm_SYSTEMDISP_TYPE;
inline QString Prm_SYSTEMDISP_VERSION;
inline QString Prm_SYSTEMDISP_ID_NO;
inline QString Prm_SYSTEMDISP_SPEC_NO;
inline QString Prm_SYSTEMDISP_OPE_MODE;
inline QString Prm_SYSTEMDISP_SOKUTEI_MODE;
inline QString Prm_SYSTEMDISP_CH3ENZAN;
inline QString Prm_SYSTEMDISP_AO1;
inline QString Prm_SYSTEMDISP_AO2;

// MEASURE: the trend chart scales, also kept in the configuration file
inline QString Prm_MEASURE_Y_SCALE_MAX;
inline QString Prm_MEASURE_Y_SCALE_MIN;
inline QString Prm_MEASURE_X_SCALE_CYCLE;
inline QString Prm_MEASURE_X_SCALE_POINT;

// SIGDET
inline qint16 Prm_SIGDET_CHANNEL_DETAIL = 0;
inline QString Prm_SIGDET_SEND_PATTERN;
inline QString Prm_SIGDET_SEND_COUNT;
inline QString Prm_SIGDET_MEASURE_METHOD;
inline QString Prm_SIGDET_SATURATE_LEVEL;
inline QString Prm_SIGDET_RECEIVE_BALANCE;
inline QString Prm_SIGDET_SIGNAL_PEEK;
inline QString Prm_SIGDET_TRIGGER_LEVEL_CTL;
inline QString Prm_SIGDET_TRIGGER_LEVEL;
inline QString Prm_SIGDET_WINDOW_CTL;
inline QString Prm_SIGDET_U_OPEN_TIME;
inline QString Prm_SIGDET_D_OPEN_TIME;
inline QString Prm_SIGDET_AGC_CTL;
inline QString Prm_SIGDET_U_AGC;
inline QString Prm_SIGDET_D_AGC;
inline QString Prm_SIGDET_SEND_WAIT_TIME;
