// The measurement page's acquisition and trend: the chart's set-ups, the cycle step, and the
// reading and showing of every channel's measured and heat values.

#include "core/globals.h"
#include "core/requests.h"
#include "core/strings.h"
#include "pages/trend/measure_page.h"
#include "pages/trend/trend_rules.h"

using namespace measure_values;
using Axis = Chart2D::Axis;

namespace {

// This hole value is given to the chart through setHoleValue, and any point holding it counts as
// missing.
constexpr double kHole = 1e308;
// Read_MeasureData returns this when any block failed, and 0 otherwise.
constexpr qint32 kReadFailed = -7000;
constexpr int kStringAcquiring = 4190;
const QColor kTrendColour(0x00, 0x00, 0xFF);  // &HFF0000: blue
// Empty title set on the Y axis at load.
const QString kEmptyTitle = QStringLiteral("[   ]");

}  // namespace

// ---- Chart set-ups --------------------------------------------------------------------------

void Form9::TakePointCount() {
    // Both the point count and the number of points kept on a scroll come from the point field's
    // text.
    const trend_rules::Points points = trend_rules::PointsFromText(PointText->text());
    PointCount = points.count;
    ScrollKeep = points.keep;
}

// Every point a hole, the Y axis from the fields; the X axis waits for the first run.
void Form9::SetUpChartAtLoad() {
    SampleCount = 0;
    NextPoint = 0;
    TakePointCount();
    Chart2D1->setBatchMode(true);
    Chart2D1->setSeriesCount(1);
    Chart2D1->setPointCount(1, PointCount);
    Chart2D1->setHoleValue(kHole);
    // Chart points are 1-based, so points 1 to PointCount are filled.
    for (int point = 1; point <= PointCount; ++point) Chart2D1->setY(1, point, kHole);
    const auto [yMax, yMin] = trend_rules::YRange(Max->text(), Min->text());
    Chart2D1->setAxisMaximum(Axis::Y, yMax);
    Chart2D1->setAxisMinimum(Axis::Y, yMin);
    Chart2D1->setAxisTitle(Axis::Y, kEmptyTitle);
    Chart2D1->setBatchMode(false);
}

void Form9::SetUpChartForRun() {
    SampleCount = 0;
    TakePointCount();
    NextPoint = 0;
    Chart2D1->setBatchMode(true);
    Chart2D1->setAxisMinimum(Axis::X, 0);
    Chart2D1->setAxisMaximum(Axis::X, PointCount);
    Chart2D1->setSeriesCount(1);
    Chart2D1->setPointCount(1, PointCount);
    Chart2D1->setFirstShownPoint(1, 1);
    // Last shown point 0 before first point 1 leaves the shown range empty, and each Cycle_Measure
    // widens it by one.
    Chart2D1->setLastShownPoint(1, 0);
    const auto [yMax, yMin] = trend_rules::YRange(Max->text(), Min->text());
    Chart2D1->setAxisMaximum(Axis::Y, yMax);
    Chart2D1->setAxisMinimum(Axis::Y, yMin);
    Chart2D1->setBatchMode(false);
}

// ---- Cycle step -----------------------------------------------------------------------------

void Form9::ScrollWhenFull() {
    // Until the shown range reaches the point count, the next point is simply the one after the
    // last shown.
    const int last = Chart2D1->lastShownPoint(1);
    const int count = Chart2D1->pointCount(1);
    if (last < count) {
        NextPoint = last + 1;
        return;
    }
    // Repaints are held so the move and the axis shift appear as one change.
    Chart2D1->setRepaintSuspended(true);
    // With ScrollKeep 0 nothing is moved and the chart starts over from point 1.
    if (ScrollKeep > 0) Chart2D1->movePoints(1, ScrollKeep, 1, count - ScrollKeep + 1);
    NextPoint = ScrollKeep + 1;
    // Example: count 100 and keep 10 shift the X axis by 90, give an axis width of 100, show
    // points 1 to 10 and write next at point 11.
    const double xMin = Chart2D1->axisMinimum(Axis::X) + (count - ScrollKeep);
    Chart2D1->setAxisMinimum(Axis::X, xMin);
    Chart2D1->setAxisMaximum(Axis::X, xMin + count);
    Chart2D1->setLastShownPoint(1, ScrollKeep);
    Chart2D1->setRepaintSuspended(false);
}

// A failed read leaves a hole at its place, so the chart never shows a point of an earlier
// run or an earlier scroll there.
void Form9::Cycle_Measure() {
    // Scrolling first ensures NextPoint lies inside the chart before it is written.
    ScrollWhenFull();
    // Cleared so the status shows only a note from this cycle.
    logNote_.clear();
    const bool read = Read_MeasureData() == 0;
    // X is the run's sample count, which keeps counting across scrolls, while NextPoint is the
    // chart slot.
    Chart2D1->setX(1, NextPoint, SampleCount);
    Chart2D1->setY(1, NextPoint, read ? double(TrendValue) : kHole);
    ++SampleCount;
    ++NextPoint;
    const QString acquiring = LoadResString(kStringAcquiring);
    Chart2D1->extendShownRange(1, 1);
    // On failure the communication error follows the acquiring text.
    const QString status = read ? acquiring : acquiring + ' ' + CommError;
    SetStatusText(logNote_.isEmpty() ? status : status + ' ' + logNote_);
}

// ---- Acquisition ----------------------------------------------------------------------------

bool Form9::HeatCondition() const {
    // Heat values are read only when ChannelCount is not 3 and ModelFlag is 0.
    return ChannelCount != 3 && ModelFlag == 0;
}

qint32 Form9::Read_MeasureData() {
    // The row starts empty so a failed item never keeps a value from the previous cycle.
    TrendRow = {};
    bool failed = false;
    // A single channel reads channel 0 only; otherwise channels 0 to 2 are read.
    const int lastChannel = ChannelCount == 1 ? 0 : 2;
    for (int c = 0; c <= lastChannel; ++c) {
        if (!ReadMeasuredBlock(c, TrendRow)) {
            // A failed measured block skips the heat read. Its heat items are marked failed as
            // well, except with three channels, where heat is never read.
            MarkFailed(TrendRow, c, 0, ChannelCount != 3 ? kItemCount : kMeasuredItems);
            failed = true;
            continue;
        }
        if (HeatCondition() && !ReadHeatBlock(c, TrendRow)) {
            MarkFailed(TrendRow, c, kMeasuredItems, kItemCount);
            failed = true;
        }
    }
    // The row is logged each cycle, failed or not, together with CommError.
    CSV_WriteData(TrendCsvFile, QDateTime::currentDateTime(), TrendRow, CommError);
    return failed ? kReadFailed : 0;
}

bool Form9::ReadMeasuredBlock(int channel, measure_values::TrendRow& row) {
    const auto data = requests::ReadRegisters(requests::Table::Input, kMeasuredAddress[channel], kMeasuredWords);
    if (!data) return false;
    const Measured decoded = DecodeMeasured(*data);
    // The stored and shown values are truncated, but the chart takes the decoded value.
    measured_[channel] = Truncated(decoded);
    ShowMeasured(channel, measured_[channel]);
    TakeChartValue(channel, decoded);
    // The last argument is false only for channel 2 when ChannelCount is 3, the computed channel
    // that has no velocity.
    FillMeasured(row, channel, measured_[channel], !(ChannelCount == 3 && channel == 2));
    return true;
}

bool Form9::ReadHeatBlock(int channel, measure_values::TrendRow& row) {
    const auto data = requests::ReadRegisters(requests::Table::Input, kHeatAddress[channel], kHeatWords);
    if (!data) return false;
    heat_[channel] = Truncated(DecodeHeat(*data));
    ShowHeat(channel, heat_[channel]);
    FillHeat(row, channel, heat_[channel]);
    return true;
}

// The computed CH3 of two pipes has no velocity: its box and unit label are off and empty.
void Form9::ShowMeasured(int channel, const Measured& stored) {
    // Velocity box and unit label are switched back on for every other channel, so a change of
    // channel count does not leave them off.
    const bool noVelocity = ChannelCount == 3 && channel == 2;
    QLineEdit* velocity = ValueBox[Velocity][channel];
    velocity->setEnabled(!noVelocity);
    UnitLabel[Velocity][channel]->setEnabled(!noVelocity);
    velocity->setText(noVelocity ? QString() : SingleText(stored.velocity));
    ValueBox[FlowRate][channel]->setText(SingleText(stored.flowRate));
    ValueBox[FlowPercent][channel]->setText(SingleText(stored.flowPercent));
    ValueBox[ForwardTotal][channel]->setText(DoubleText(stored.forwardTotal));
    ValueBox[ReverseTotal][channel]->setText(DoubleText(stored.reverseTotal));
    ValueBox[ForwardPulses][channel]->setText(IntegerText(stored.forwardPulses));
    ValueBox[ReversePulses][channel]->setText(IntegerText(stored.reversePulses));
    ValueBox[StatusWord][channel]->setText(StatusText(stored.status));
}

void Form9::ShowHeat(int channel, const Heat& stored) {
    ValueBox[HeatFlow][channel]->setText(SingleText(stored.heatFlow));
    ValueBox[HeatFlowPercent][channel]->setText(SingleText(stored.heatFlowPercent));
    ValueBox[HeatingTotal][channel]->setText(DoubleText(stored.heatingTotal));
    ValueBox[CoolingTotal][channel]->setText(DoubleText(stored.coolingTotal));
    ValueBox[HeatingPulses][channel]->setText(IntegerText(stored.heatingPulses));
    ValueBox[CoolingPulses][channel]->setText(IntegerText(stored.coolingPulses));
    ValueBox[SupplyTemp][channel]->setText(DoubleText(stored.supplyTemp));
    ValueBox[ReturnTemp][channel]->setText(DoubleText(stored.returnTemp));
    ValueBox[TempDifference][channel]->setText(DoubleText(stored.tempDifference));
}

// The chart takes the decoded value before truncation, from the chosen channel only.
void Form9::TakeChartValue(int channel, const Measured& decoded) {
    // Called for every channel read, but only the channel chosen in CH_Combo feeds the chart.
    if (CH_Combo->currentIndex() != channel) return;
    float value = 0;
    switch (trend_rules::ChartItemFor(ChannelCount, CH_Combo->currentIndex(), Flow_Combo->currentIndex())) {
    case trend_rules::ChartItem::FlowRate: value = decoded.flowRate; break;
    case trend_rules::ChartItem::Velocity: value = decoded.velocity; break;
    case trend_rules::ChartItem::FlowPercent: value = decoded.flowPercent; break;
    // For no chart item the earlier TrendValue stays and the colours are left as they are.
    case trend_rules::ChartItem::None: return;
    }
    TrendValue = value;
    Chart2D1->setLineColour(kTrendColour);
    Chart2D1->setMarkerColour(kTrendColour);
}
