#pragma once
// The all-settings export of the system page: every settings section of the instrument read
// into text records, then written as one CSV file. The section readers turn each register into
// the finished text the file shows (code texts, scaled numbers, unit names); the two writers
// only place those texts: ALL_FileSave for two paths or two pipes on the full model,
// ALL_FileSave_1Path for every other instrument.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The records. Every field is a text; a unit field holds a plain unit name.

struct AllSystemRec {
    QString Language, UnitSystem, TypeVersion, IdNumber, SpecCode;
    QString OperationModeText, MeasurementMode, Ch3Calculation, Ao1Source, Ao2Source;
};

struct AllProcessRec {
    QString SensorSpacing, SensorSpacingUnit, SensorSpacing2;
    QString OuterDiameter, OuterDiameterUnit, PipeMaterial;
    QString WallThickness, WallThicknessUnit, PipeSoundVelocity, PipeSoundVelocityUnit;
    QString LiningMaterial, LiningThickness, LiningThicknessUnit, LiningSoundVelocity, LiningSoundVelocityUnit;
    QString FluidKind, FluidSoundVelocity, FluidSoundVelocityUnit, Viscosity, ViscosityUnit;
    QString SensorMount, SensorType;
};

struct AllHeatRec {
    QString TempUnitText, HeatFlowUnitText, HeatTotalUnitText, EnergyMode, Operation;
    QString SwitchTemperature, SwitchTemperatureUnit, TempHysteresis, TempHysteresisUnit;
    QString HeatingCoefficient, CoolingCoefficient;
    QString SupplySource, SupplySetTemp, SupplySetTempUnit, ReturnSource, ReturnSetTemp, ReturnSetTempUnit;
    QString InputSignal, SupplyZero, SupplyZeroUnit, SupplySpan, SupplySpanUnit, SupplyDamping, SupplyDampingUnit;
    QString ReturnZero, ReturnZeroUnit, ReturnSpan, ReturnSpanUnit, ReturnDamping, ReturnDampingUnit;
};

struct AllRangeRec {
    QString RangeKind, RangeUnit, RangeType, FullScale1, FullScale1Unit, FullScale2, FullScale2Unit;
    QString ThermalFullScale1, ThermalFullScale1Unit, ThermalFullScale2, ThermalFullScale2Unit;
    QString Hysteresis, HysteresisUnit, OutputLimitHigh, OutputLimitHighUnit, OutputLimitLow, OutputLimitLowUnit;
    QString Burnout, BurnoutTimer, BurnoutTimerUnit, RateLimit, RateLimitUnit, RateLimitTimer, RateLimitTimerUnit;
    QString Damping, DampingUnit, CutOff, CutOffUnit, CalZero, CalZeroUnit, CalSpan, CalSpanUnit;
};

struct AllTotalRec {
    QString TotalMode, TotalUnit, TotalRate, TotalRateUnit, TotalPreset, TotalPresetUnit;
    QString HeatTotalPreset, HeatTotalPresetUnit, HeatTotalRate, HeatTotalRateUnit;
    QString TotalBurnout, TotalBurnoutTimer, TotalBurnoutTimerUnit, PulseWidth, PulseWidthUnit;
};

struct AllStatusRec {
    QString DoFunction, ContactAction, AlarmKind, FlowSwitchSide;
    QString FlowSwitchHigh, FlowSwitchHighUnit, FlowSwitchLow, FlowSwitchLowUnit, TotalSwitch, TotalSwitchUnit;
    QString HeatSwitchSide, HeatFlowSwitchHigh, HeatFlowSwitchHighUnit, HeatFlowSwitchLow, HeatFlowSwitchLowUnit;
    QString HeatTotalSwitch, HeatTotalSwitchUnit, DoChannel;
};

struct AllDisplayRec {
    QString Display1Item, Display2Item, Display1Decimal, Display2Decimal;
    QString Display1Channel, Display2Channel, BackLight, LightsOutTime;
};

struct AllTransitRec {
    QString TransPattern, TransCount, MeasMethod, Saturation, SignalBalance, SignalBalanceUnit, SignalPeek;
    QString TriggerControl, TriggerLevel, TriggerLevelUnit, WindowControl, UOpenTime, DOpenTime;
    QString AgcControl, UAgc, DAgc, TransWaitTime, TransWaitTimeUnit;
};

// One export's records. They start empty for every export, so a section the export does not
// read is written empty, never with an earlier export's texts.
struct AllSettings {
    AllSystemRec AllSystem;
    std::array<AllProcessRec, 2> AllProcess;  // CH1, CH2
    AllHeatRec AllHeat;
    std::array<AllRangeRec, 3> AllRange;  // CH1 to CH3
    std::array<AllTotalRec, 3> AllTotal;
    std::array<AllStatusRec, 4> AllStatus;  // DO1 to DO4
    AllDisplayRec AllDisplay;
    std::array<AllTransitRec, 2> AllTransit;
    // 1 when the model code read by the system section marks the smaller model (the
    // one-path writer's AllSmallModel); it decides the energy reads and the files' optional rows.
    qint32 AllModelFlag = 0;
};

// Section readers. Each sends its own requests on the open port and fills its record; a failed
// request empties the fields of its block and the export goes on (CommError keeps the text).
void ReadAll_System(AllSettings& all);
void ReadAll_Process(AllSettings& all, qint16 channel);
void ReadAll_Heat(AllSettings& all);
void ReadAll_Range(AllSettings& all, qint16 channel);
void ReadAll_Total(AllSettings& all, qint16 channel);
void ReadAll_Status(AllSettings& all, qint16 output);
void ReadAll_Display(AllSettings& all);
void ReadAll_Transit(AllSettings& all, qint16 channel);

// Every section reader in the export's order, for the channels and outputs that ModelFlag (as
// the model query at the Read's start left it) gives.
void ReadAllSettings(AllSettings& all);

// The writers: the file's lines, without their line ends, for the records of one export;
// `now` stamps the title line. ALL_FileSave lays out two paths or two pipes (110 lines),
// ALL_FileSave_1Path one path (111 lines, 81 for the smaller model).
QStringList ALL_FileSave(const AllSettings& all, const QDateTime& now);
QStringList ALL_FileSave_1Path(const AllSettings& all, const QDateTime& now);

struct SettingsExportOutcome {
    bool written = false;
    QString failure;           // why the file was not written; empty when it was
    QString firstCommFailure;  // the first communication failure of the export's requests
};

// The export run of the system page's Read, on the open port inside the caller's input lock:
// the section readers in order, then the writer that ModelFlag and VariantReg choose.
// `fileName` answers the name the page shows. The file is opened first, through a save file,
// and replaced only when every line is written: an empty path, a folder that cannot be written
// or the configuration file (refused with its message) starts no requests, and a failed write
// leaves an existing file whole. The page's file can be chosen again while the settings are
// read: the writer then opens the name the page shows when it runs, and the first file is left
// as it was. A failure to open or write shows its message box (critical, titled with the
// product name).
SettingsExportOutcome ExportAllSettings(const std::function<QString()>& fileName);

// The status-line text after the run: "Preservation was completed" or "Preservation was not
// completed", followed by the write failure and the first communication failure where there
// are.
QString ExportCompletionText(const SettingsExportOutcome& outcome);

// The Save As choice: the save dialog for a CSV file, offering `lastChosen`. Answers the chosen
// path, or the empty text when the user cancelled or chose the configuration file (refused with
// its message).
QString ChooseExportFile(const QString& lastChosen);
