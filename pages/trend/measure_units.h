#pragma once
// The unit captions of the measurement page's values: one value that the unit labels show and
// the log header reads, built from the unit tables and the unit codes held for each channel.

#include <QString>
#include <array>

#include "pages/trend/measure_values.h"

namespace measure_units {

// The caption of every item of every channel ("[m3/h]", "[%]", ...); the status word has none.
using UnitCaptions = std::array<std::array<QString, measure_values::kChannels>, measure_values::kItemCount>;

// From UnitFlag, RangeUnitSel, TotalUnitSel, HeatFlowUnit, HeatTotalUnit, TempUnit and the five
// unit-name tables as they are; a code outside its table gives "[]".
UnitCaptions CurrentUnitCaptions();

}  // namespace measure_units
