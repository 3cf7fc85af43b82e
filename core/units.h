#pragma once
// Units and instrument model: the unit-name tables that captions and unit lists are built
// from, the emptying of saved unit captions after a unit has changed, and the queries that
// read one register of the instrument (unit system, operation mode, model, channel units).
//
// The queries answer the register's value as a signed 16-bit number, or -1 when the
// transaction fails (a register holding 0xFFFF reads as -1 too). They neither open the port
// nor lock user input: callers do both.

#include <QtGlobal>
#include <array>

// Unit names by the unit code the instrument uses. The code tables share them.
namespace unit_names {

inline constexpr std::array<const char*, 18> kMetricFlow{"L/s",   "L/min",   "L/h",   "L/d",   "kL/d",   "ML/d",
                                                         "m3/s",  "m3/min",  "m3/h",  "m3/d",  "km3/d",  "Mm3/d",
                                                         "BBL/s", "BBL/min", "BBL/h", "BBL/d", "kBBL/d", "MBBL/d"};
inline constexpr std::array<const char*, 18> kEnglishFlow{"gal/s", "gal/min", "gal/h", "gal/d", "kgal/d", "Mgal/d",
                                                          "ft3/s", "ft3/min", "ft3/h", "ft3/d", "kft3/d", "Mft3/d",
                                                          "BBL/s", "BBL/min", "BBL/h", "BBL/d", "kBBL/d", "MBBL/d"};
inline constexpr std::array<const char*, 8> kMetricTotal{"mL", "L", "m3", "km3", "Mm3", "mBBL", "BBL", "kBBL"};
inline constexpr std::array<const char*, 9> kEnglishTotal{"gal",  "kgal", "ft3",  "kft3", "Mft3",
                                                          "mBBL", "BBL",  "kBBL", "ACRf"};
// Length, velocity, kinematic viscosity and voltage, in this order.
inline constexpr std::array<const char*, 4> kMetricLength{"mm", "m/s", "E-6m2/s", "Vpp"};
inline constexpr std::array<const char*, 4> kEnglishLength{"inch", "ft/s", "E-6ft2/s", "Vpp"};

}  // namespace unit_names

// Unit tables. `flag` is a unit-system flag: 0 metric, any other value English.
void SetFlowUnitNames(qint16 flag);
void SetTotalUnitNames(qint16 flag);  // 8 names metric, 9 English
void SetLengthUnitNames(qint16 flag);
void SetHeatFlowUnitNames();  // the same 7 names in both unit systems
void SetHeatTotalUnitNames();
void SetTempUnitNames();  // in the program's language

// Empty the saved captions of the values shown in a unit, so that the next display builds
// them anew from the current unit tables.
void ClearFlowUnitTexts();
void ClearTotalUnitTexts();
void ClearProcessUnitTexts();  // includes the captions of ClearHeatSetUnitTexts
void ClearHeatSetUnitTexts();
void ClearHeatFlowUnitTexts();
void ClearHeatTotalUnitTexts();
void ClearTempUnitTexts();  // the captions of ClearHeatSetUnitTexts and the two zero points

// The main window's unit-system panel: 0 "METRIC", 1 "ENGLISH", any other flag leaves it.
void ShowUnitSystemPanel(qint16 flag);

// True when a model code marks the smaller model: 182 to 280, 282 to 380 and so on.
bool IsSmallerModelCode(qint32 specificationCode);

// Queries of the station StationNo names; on success each writes the global it is named after.
qint32 ReadUnitSystem();     // UnitFlag, and the unit-system panel
qint32 ReadOperationMode();  // OperationMode
qint32 ReadModelReg();       // 1 smaller model, 0 model with energy measurement, -1 no answer
qint32 ReadVariantReg();     // the measurement mode: 0 1PATH, 1 2PATHS, 2 2PIPES
qint32 ReadHeatFlowUnit();   // HeatFlowUnit
qint32 ReadHeatTotalUnit();  // HeatTotalUnit
qint32 ReadTempUnit();       // TempUnit
// The three energy units read again (heat flow, heat total, temperature), each followed by
// the emptying of its saved captions.
void ReadEnergyUnits();
// `ch` 0, 1, 2 for CH1 to CH3; any other channel answers -1 without a transaction.
qint32 ReadChFlowUnitReg(qint16 ch);   // RangeUnitSel[ch]
qint32 ReadChRangeKindReg(qint16 ch);  // RangeKindSel[ch]
// TotalUnitSel[ch]; in the metric system code 8 (English only) reads as 0.
qint32 ReadChTotalUnitReg(qint16 ch);

// ModelFlag := ReadModelReg; for the model with energy measurement also VariantReg :=
// ReadVariantReg. Answers 1 one channel, 2 two paths on one pipe, 3 two pipes with the
// computed CH3, -1 no answer or an unknown measurement mode.
qint32 GetModelType();

// Queries of the given station; they write no global.
qint32 GetUnitSystem(qint32 station);
qint32 GetChFlowUnit(qint32 station, qint16 ch);
qint32 GetChTotalUnit(qint32 station, qint16 ch);
qint32 GetHeatFlowUnit(qint32 station);
qint32 GetHeatTotalUnit(qint32 station);
qint32 GetTempUnit(qint32 station);
