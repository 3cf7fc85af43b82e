#pragma once
// The measured values of one channel as the instrument reports them: the measured-value input
// block (19 words) and the heat input block (28 words), their decoding, the texts the page and
// the log show, the status word's bit string and text, and the log row of one cycle.

#include <QString>
#include <array>

#include "core/register_block.h"

namespace measure_values {

constexpr int kChannels = 3;
constexpr int kMeasuredWords = 19;
constexpr int kHeatWords = 28;
// Byte addresses of each channel's blocks, CH1 to CH3.
constexpr std::array<int, kChannels> kMeasuredAddress{0, 5000, 9500};
constexpr std::array<int, kChannels> kHeatAddress{4288, 9288, 9800};

// The measured-value block as decoded, before any truncation.
struct Measured {
    float velocity = 0;
    float flowRate = 0;
    float flowPercent = 0;
    double forwardTotal = 0;
    double reverseTotal = 0;
    qint32 forwardPulses = 0;
    qint32 reversePulses = 0;
    quint16 status = 0;
};

// The heat block as decoded, before any truncation.
struct Heat {
    float heatFlow = 0;
    float heatFlowPercent = 0;
    double heatingTotal = 0;
    double coolingTotal = 0;
    qint32 heatingPulses = 0;
    qint32 coolingPulses = 0;
    double supplyTemp = 0;
    double returnTemp = 0;
    double tempDifference = 0;
};

// A channel's block as read, from its first word; a block shorter than the block of its kind
// decodes as zeros.
Measured DecodeMeasured(const RegisterBlock& data);
Heat DecodeHeat(const RegisterBlock& data);

// The stored forms: each value cut towards zero to three decimals, singles kept as singles.
Measured Truncated(const Measured& values);
Heat Truncated(const Heat& values);

// General number form: no blank, no grouping, up to 7 significant digits for a single, 15 for
// a double, an integer in full. A value that is no number shows as "NaN", an infinite one as
// "Infinity" or "-Infinity".
QString SingleText(float value);
QString DoubleText(double value);
QString IntegerText(qint32 value);

// The status word as 16 characters "0" or "1", bit 15 first.
QString StatusBits(quint16 status);
// "Normal" when no bit is set, else the error text of the highest set bit.
QString StatusText(quint16 status);

// The items of the log row, in column order.
enum Item {
    Velocity,
    FlowRate,
    FlowPercent,
    ForwardTotal,
    ReverseTotal,
    ForwardPulses,
    ReversePulses,
    StatusWord,
    HeatFlowPercent,
    HeatFlow,
    TempDifference,
    HeatingTotal,
    HeatingPulses,
    CoolingTotal,
    CoolingPulses,
    SupplyTemp,
    ReturnTemp,
    kItemCount
};
constexpr int kMeasuredItems = HeatFlowPercent;  // items 0..7 come from the measured block

// One cycle's log row: each item holds one text per channel; all start empty.
using TrendRow = std::array<std::array<QString, kChannels>, kItemCount>;

// Items 0..7 of `channel` from stored values; the velocity stays empty when `withVelocity` is
// false (the computed CH3 of two pipes has none).
void FillMeasured(TrendRow& row, int channel, const Measured& stored, bool withVelocity);
// Items 8..16 of `channel`.
void FillHeat(TrendRow& row, int channel, const Heat& stored);
// Items first..last - 1 of `channel` marked "-": what a failed block leaves.
void MarkFailed(TrendRow& row, int channel, int first, int last);

}  // namespace measure_values
