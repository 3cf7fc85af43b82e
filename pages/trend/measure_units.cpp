/*
 * Builds the caption of every item for every channel from the current unit settings. Velocity
 * depends only on UnitFlag. Flow rate and the two totals follow each channel's own unit code. The
 * heat-flow, heat-total and temperature captions are the same for all channels, and the status
 * word's caption stays empty.
 */
#include "pages/trend/measure_units.h"

#include "core/globals.h"
#include "core/strings.h"
#include "pages/common/controls.h"

namespace measure_units {
namespace {

constexpr int kStringPercent = 10;
constexpr int kStringPulse = 130;
// The heat pulse labels keep this caption in both languages.
const QString kHeatPulse = QStringLiteral("[Pulse]");

}  // namespace

UnitCaptions CurrentUnitCaptions() {
    using namespace measure_values;
    using controls::Bracketed;
    UnitCaptions captions;
    // UnitFlag 0 gives metres per second; any other value gives feet per second.
    const QString velocity = UnitFlag == 0 ? QStringLiteral("[m/s]") : QStringLiteral("[ft/s]");
    const QString percent = LoadResString(kStringPercent);
    const QString pulse = LoadResString(kStringPulse);
    const QString temperature = Bracketed(TempUnitNames, TempUnit);
    const QString heatTotal = Bracketed(HeatTotalUnitNames, HeatTotalUnit);
    for (int c = 0; c < kChannels; ++c) {
        captions[Velocity][c] = velocity;
        captions[FlowRate][c] = Bracketed(FlowUnitNames, RangeUnitSel[c]);
        captions[FlowPercent][c] = percent;
        // Forward and reverse totals share one caption per channel, taken from that channel's
        // TotalUnitSel code.
        captions[ForwardTotal][c] = captions[ReverseTotal][c] = Bracketed(TotalUnitNames, TotalUnitSel[c]);
        captions[ForwardPulses][c] = captions[ReversePulses][c] = pulse;
        captions[HeatFlowPercent][c] = percent;
        captions[HeatFlow][c] = Bracketed(HeatFlowUnitNames, HeatFlowUnit);
        captions[TempDifference][c] = captions[SupplyTemp][c] = captions[ReturnTemp][c] = temperature;
        captions[HeatingTotal][c] = captions[CoolingTotal][c] = heatTotal;
        captions[HeatingPulses][c] = captions[CoolingPulses][c] = kHeatPulse;
    }
    return captions;
}

}  // namespace measure_units
