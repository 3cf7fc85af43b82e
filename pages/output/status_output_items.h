#pragma once
// The status-output page's pure rules: where each contact output keeps its settings, which
// runs a read fetches, which functions a model offers, and which parameter controls a function
// enables. No widgets: the page (Form4) applies them.

#include <QString>
#include <optional>

namespace status_output_items {

inline constexpr int kOutputCount = 4;   // DO1 to DO4
inline constexpr int kChannelCount = 3;  // CH1 to CH3

// ---- Registers -----------------------------------------------------------------------------
// Offsets inside an output block (16 words): byte address from the block's base.
inline constexpr int kFunctionOffset = 0;
inline constexpr int kAlarmOffset = 2;
inline constexpr int kFlowSideOffset = 4;
inline constexpr int kFlowHighOffset = 6;
inline constexpr int kFlowLowOffset = 14;
inline constexpr int kTotalOffset = 22;
inline constexpr int kContactOffset = 30;
inline constexpr int kOutputBlockWords = 16;
// Offsets inside an energy switch block (13 words).
inline constexpr int kEnergySideOffset = 0;
inline constexpr int kEnergyHighOffset = 2;
inline constexpr int kEnergyLowOffset = 10;
inline constexpr int kEnergyTotalOffset = 18;
inline constexpr int kEnergyBlockWords = 13;

// The first byte address of output `output`'s block (0 DO1 .. 3 DO4): 90, 122, 154, 1040.
int OutputBase(int output);
// The first byte address of its energy switch block: 1072 + 26 per output.
int EnergyBase(int output);
// The word that names the channel the output watches: 1192 + 2 per output.
int ChannelAddress(int output);

// One request of a read and where the chosen output's words begin in its reply.
struct ReadRun {
    int address;
    int words;
    int firstWord;  // the output's first word in the reply
    // The output's `count` words lie inside the reply.
    bool Holds(int count) const { return firstWord >= 0 && firstWord + count <= words; }
};
// The output blocks a read fetches in one request: DO4 alone (16 words from 1040); DO1 to DO3
// together (48 words from 90), or DO1 and DO2 alone on the smaller model (32 words), whose
// reply then holds no DO3.
ReadRun OutputRun(int output, int modelFlag);
// The four energy switch blocks (52 words from 1072).
ReadRun EnergyRun(int output);
// The four channel words (4 words from 1192).
ReadRun ChannelRun(int output);

// ---- Function list ---------------------------------------------------------------------------
inline constexpr int kAlarm = 4;
inline constexpr int kFlowSwitch = 5;
inline constexpr int kTotalSwitch = 6;
inline constexpr int kEnergyFlowSwitch = 13;
inline constexpr int kEnergyTotalSwitch = 14;
inline constexpr int kBaseFunctions = 10;    // codes 0 to 9: every model
inline constexpr int kEnergyFunctions = 19;  // codes 0 to 18: a model with energy measurement

// Energy functions are offered unless the instrument is the smaller model or measures two
// pipes (neither has energy measurement).
bool EnergyOffered(int modelFlag, int variantReg);
// Entries of the function list: 10; 19 with energy functions; 20 with "RESERVE" on DO2.
int FunctionCount(bool energyOffered, bool do2Chosen);

// The parameter controls a function enables.
enum class Parameters {
    None,
    Alarm,              // the alarm kind
    FlowSwitch,         // the flow switch: its side, limits and units
    TotalSwitch,        // the total-switch value and unit
    EnergyFlowSwitch,   // the energy flow switch
    EnergyTotalSwitch,  // the energy total-switch value and unit
};
Parameters ParametersOf(int function);

// ---- Sides -------------------------------------------------------------------------------------
// A side as the instrument and the saved values hold it: 0 HIGH, 1 LOW; none when neither is
// chosen.
inline constexpr int kHigh = 0;
inline constexpr int kLow = 1;
// A side word read back: 0 is HIGH, any other value LOW.
int SideOfWord(int word);
// A saved side: "0" HIGH, "1" LOW, anything else neither.
std::optional<int> SideOfSaved(const QString& saved);

}  // namespace status_output_items
