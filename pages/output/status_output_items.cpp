/*
 * Turns an output index (0 DO1 to 3 DO4) into register byte addresses and read runs, and maps
 * model flags, function codes and side values to the page's choices. Each word spans two bytes, so
 * a block of N words covers 2N bytes of address.
 */
#include "pages/output/status_output_items.h"

#include <QString>

namespace status_output_items {
namespace {

constexpr int kFirstOutputBase = 90;  // DO1; DO2 and DO3 follow, one block each
constexpr int kDo4Base = 1040;
constexpr int kDo4 = 3;
constexpr int kFirstEnergyBase = 1072;
constexpr int kFirstChannelAddress = 1192;
constexpr int kSmallerModel = 1;
constexpr int kTwoPipes = 2;

}  // namespace

int OutputBase(int output) {
    // DO1 to DO3 sit back to back, so output 1 gives 90 + 2 * 16 * 1 = 122. DO4 (index 3) has its
    // own base 1040 instead of 90 + 96 = 186.
    return output == kDo4 ? kDo4Base : kFirstOutputBase + 2 * kOutputBlockWords * output;
}

int EnergyBase(int output) {
    return kFirstEnergyBase + 2 * kEnergyBlockWords * output;
}

int ChannelAddress(int output) {
    return kFirstChannelAddress + 2 * output;
}

ReadRun OutputRun(int output, int modelFlag) {
    // DO4's run holds DO4 alone, so its words begin at word 0 of the reply.
    if (output == kDo4) return {kDo4Base, kOutputBlockWords, 0};
    // With modelFlag 1 the run is 32 words, so DO3 (firstWord 32) fails Holds(16) because 32 + 16
    // > 32.
    const int outputs = modelFlag == kSmallerModel ? 2 : 3;
    return {kFirstOutputBase, outputs * kOutputBlockWords, output * kOutputBlockWords};
}

ReadRun EnergyRun(int output) {
    return {kFirstEnergyBase, kOutputCount * kEnergyBlockWords, output * kEnergyBlockWords};
}

ReadRun ChannelRun(int output) {
    return {kFirstChannelAddress, kOutputCount, output};
}

bool EnergyOffered(int modelFlag, int variantReg) {
    return modelFlag != kSmallerModel && variantReg != kTwoPipes;
}

int FunctionCount(bool energyOffered, bool do2Chosen) {
    if (!energyOffered) return kBaseFunctions;
    // The extra entry is "RESERVE", code 19: 19 + 1 = 20 entries.
    return do2Chosen ? kEnergyFunctions + 1 : kEnergyFunctions;
}

Parameters ParametersOf(int function) {
    switch (function) {
    case kAlarm: return Parameters::Alarm;
    case kFlowSwitch: return Parameters::FlowSwitch;
    case kTotalSwitch: return Parameters::TotalSwitch;
    case kEnergyFlowSwitch: return Parameters::EnergyFlowSwitch;
    case kEnergyTotalSwitch: return Parameters::EnergyTotalSwitch;
    default: return Parameters::None;
    }
}

int SideOfWord(int word) {
    // Any value other than 0, negative ones included, reads as LOW.
    return word == kHigh ? kHigh : kLow;
}

std::optional<int> SideOfSaved(const QString& saved) {
    // Only these exact texts count; "0 " or an empty text gives neither side.
    if (saved == QLatin1String("0")) return kHigh;
    if (saved == QLatin1String("1")) return kLow;
    return std::nullopt;
}

}  // namespace status_output_items
