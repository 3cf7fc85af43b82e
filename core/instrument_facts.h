#pragma once
// Facts of the instrument that several parts of the program build on: where each channel's
// registers lie, and the unit code that only one unit system has.

#include <QtGlobal>
#include <array>

namespace instrument_facts {

// How far each channel's registers lie above CH1's: CH1, CH2, CH3.
inline constexpr std::array<int, 3> kChannelBanks{0, 5000, 7000};

// The totalizer unit code that only the English list holds (ACRf); the metric list ends before it.
inline constexpr int kEnglishOnlyTotalUnit = 8;

// A totalizer unit code as the program takes it in the unit system `unitFlag` (0 metric): in
// the metric system the English-only code stands for the first metric unit.
constexpr qint32 TotalUnitIn(qint32 code, qint16 unitFlag) {
    return unitFlag == 0 && code == kEnglishOnlyTotalUnit ? 0 : code;
}

}  // namespace instrument_facts
