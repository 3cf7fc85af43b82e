/*
 * Keeps the last measured and heat reads of each channel of each station and turns them into what
 * a display shows. StoreMeasured and StoreHeat write a decoded block and clear that block's
 * failure, while MarkMeasuredFailed and MarkHeatFailed zero the block and set it.
 * ProcessValueRun::Size shapes the units and value tables to the station list; ValuesOf then finds
 * a display's entry by its chosen channel and a station index. DisplayField reads that entry and
 * picks failure text, status text or the item's number text, with a red flag.
 */
#include "pages/trend/process_value_station.h"

#include "core/strings.h"
#include "pages/trend/process_value_rules.h"

using namespace measure_values;

namespace process_value_station {
namespace {

constexpr int kStringCommError = 1964;
// The rasBits of a status word with no bit set; any other rasBits makes DisplayField report red.
const QString kNoBitSet = QStringLiteral("0000000000000000");

QString ValueText(const ChannelValues& values, int item) {
    const Measured& m = values.measured;
    const Heat& h = values.heat;
    switch (item) {
    case 0: return SingleText(m.velocity);
    case 1: return SingleText(m.flowRate);
    case 2: return SingleText(m.flowPercent);
    case 3: return DoubleText(m.forwardTotal);
    case 4: return IntegerText(m.forwardPulses);
    case 5: return DoubleText(m.reverseTotal);
    case 6: return IntegerText(m.reversePulses);
    case 8: return DoubleText(h.heatingTotal);
    case 9: return IntegerText(h.heatingPulses);
    case 10: return DoubleText(h.coolingTotal);
    case 11: return IntegerText(h.coolingPulses);
    case 12: return SingleText(h.heatFlow);
    case 13: return SingleText(h.heatFlowPercent);
    case 14: return DoubleText(h.supplyTemp);
    case 15: return DoubleText(h.returnTemp);
    case 16: return DoubleText(h.tempDifference);
    default: return {};
    }
}

}  // namespace

void StoreMeasured(ChannelValues& values, const RegisterBlock& data) {
    values.measured = Truncated(DecodeMeasured(data));
    // Derived from the status just stored, so the bits and the status word always come from the
    // same read.
    values.rasBits = StatusBits(values.measured.status);
    values.measuredFailed = false;
}

void StoreHeat(ChannelValues& values, const RegisterBlock& data) {
    values.heat = Truncated(DecodeHeat(data));
    values.heatFailed = false;
}

void MarkMeasuredFailed(ChannelValues& values) {
    // Value-initialised, so every measured number reads as zero and the cleared rasBits no longer
    // matches the old status.
    values.measured = {};
    values.rasBits.clear();
    values.measuredFailed = true;
}

void MarkHeatFailed(ChannelValues& values) {
    values.heat = {};
    values.heatFailed = true;
}

void ProcessValueRun::Size(const QList<qint32>& stations) {
    PvStations = stations;
    // Every channel gets one default entry per station, so a station index is valid for the units
    // and all three channel tables alike.
    PvUnits = QList<StationUnits>(stations.size());
    for (auto& channel : PvValues) channel = QList<ChannelValues>(stations.size());
}

bool ProcessValueRun::ShowsHeat(int display) const {
    return process_value_rules::IsHeatItem(PvDispItem[display]);
}

const ChannelValues* ProcessValueRun::ValuesOf(int display, int i) const {
    const int channel = PvDispCh[display];
    // A display without a channel (-1), or an index outside the table, as before Size has run,
    // gives null instead of reading past the list.
    if (channel < 0 || channel >= kChannels || i < 0 || i >= PvValues[channel].size()) return nullptr;
    return &PvValues[channel][i];
}

// Without an item the measured block, read for every display with a channel, decides.
Field DisplayField(const ChannelValues& values, int item) {
    const bool heatItem = process_value_rules::IsHeatItem(item);
    // The item decides whose failure counts: a failed heat read shows on heat items only, and the
    // failure is always red.
    if (heatItem ? values.heatFailed : values.measuredFailed)
        return {Field::Failed, LoadResString(kStringCommError), true};
    const bool red = values.rasBits != kNoBitSet;
    // Red still follows the status bits here, so an unchosen item can show red while the status
    // holds a set bit.
    if (item < 0 || item >= process_value_rules::kItemCount) return {Field::NoItem, {}, red};
    if (item == process_value_rules::kRasItem) return {Field::Status, StatusText(values.measured.status), red};
    return {Field::Value, ValueText(values, item), red};
}

}  // namespace process_value_station
