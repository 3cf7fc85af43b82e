/*
 * Turns a channel's two register blocks into the text of its log row, in three steps.
 * DecodeMeasured and DecodeHeat read the raw values. Truncated cuts them to the stored form.
 * FillMeasured and FillHeat then write the texts into a TrendRow, and MarkFailed fills the items
 * of a block that could not be read. StatusBits and StatusText give the two views of the status
 * word.
 */
#include "pages/trend/measure_values.h"

#include <cmath>

#include "core/code_tables.h"
#include "core/convert.h"
#include "core/strings.h"

namespace measure_values {
namespace {

constexpr int kStringNormal = 4880;
constexpr int kDecimals = 3;

// Adding zero turns a cut -0.0009 (-0) into 0, which shows without a sign.
double Cut(double value) {
    // Cuts towards zero to kDecimals places, so -2.5678 becomes -2.567 and 1.23456 becomes 1.234.
    return TruncDecimals(value, kDecimals) + 0.0;
}

float CutSingle(float value) {
    // The value is widened, cut as a double, then narrowed, so the stored single is the float
    // nearest the cut value.
    return float(Cut(value));
}

QString NonFiniteText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    // NaN is tested first because a comparison with NaN is false and would otherwise yield
    // "Infinity".
    return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

}  // namespace

Measured DecodeMeasured(const RegisterBlock& data) {
    // A block shorter than the block of its kind returns a value-initialised struct, so every
    // field is zero.
    if (data.words() < kMeasuredWords) return {};
    const int at = data.address();
    // Offsets are in bytes: singles and int32 take 4, reals 8 and the status word 2. The block
    // therefore spans 38 bytes, which is kMeasuredWords' 19 words.
    return {.velocity = data.single(at),
            .flowRate = data.single(at + 4),
            .flowPercent = data.single(at + 8),
            .forwardTotal = data.real(at + 12),
            .reverseTotal = data.real(at + 20),
            .forwardPulses = data.int32(at + 28),
            .reversePulses = data.int32(at + 32),
            .status = data.word(at + 36)};
}

Heat DecodeHeat(const RegisterBlock& data) {
    if (data.words() < kHeatWords) return {};
    const int at = data.address();
    // The nine fields end at byte 56, which is kHeatWords' 28 words.
    return {.heatFlow = data.single(at),
            .heatFlowPercent = data.single(at + 4),
            .heatingTotal = data.real(at + 8),
            .coolingTotal = data.real(at + 16),
            .heatingPulses = data.int32(at + 24),
            .coolingPulses = data.int32(at + 28),
            .supplyTemp = data.real(at + 32),
            .returnTemp = data.real(at + 40),
            .tempDifference = data.real(at + 48)};
}

Measured Truncated(const Measured& values) {
    // Starting from a copy leaves the pulse counters and status word as decoded; only the floating
    // fields are cut.
    Measured cut = values;
    cut.velocity = CutSingle(values.velocity);
    cut.flowRate = CutSingle(values.flowRate);
    cut.flowPercent = CutSingle(values.flowPercent);
    cut.forwardTotal = Cut(values.forwardTotal);
    cut.reverseTotal = Cut(values.reverseTotal);
    return cut;
}

Heat Truncated(const Heat& values) {
    Heat cut = values;
    cut.heatFlow = CutSingle(values.heatFlow);
    cut.heatFlowPercent = CutSingle(values.heatFlowPercent);
    cut.heatingTotal = Cut(values.heatingTotal);
    cut.coolingTotal = Cut(values.coolingTotal);
    cut.supplyTemp = Cut(values.supplyTemp);
    cut.returnTemp = Cut(values.returnTemp);
    cut.tempDifference = Cut(values.tempDifference);
    return cut;
}

QString SingleText(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    // Adding 0.0 turns -0 into 0, and 7 significant digits suit a single. For example, 1234567.8f,
    // which is held as 1234567.75, shows as "1234568".
    return QString::number(double(value) + 0.0, 'g', 7);
}

QString DoubleText(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    return QString::number(value + 0.0, 'g', 15);
}

QString IntegerText(qint32 value) {
    return QString::number(value);
}

QString StatusBits(quint16 status) {
    // The number is padded to 16 binary digits with '0', so status 5 gives "0000000000000101".
    return QStringLiteral("%1").arg(status, 16, 2, QLatin1Char('0'));
}

QString StatusText(quint16 status) {
    // The index counts from the left, so it is 15 minus the bit number. Status 0x8000 gives 0, and
    // 0x0001 gives 15; that index is the code passed to CodeText_ErrorCode.
    const qsizetype first = StatusBits(status).indexOf('1');
    return first < 0 ? LoadResString(kStringNormal) : CodeText_ErrorCode(qint32(first));
}

void FillMeasured(TrendRow& row, int channel, const Measured& stored, bool withVelocity) {
    row[Velocity][channel] = withVelocity ? SingleText(stored.velocity) : QString();
    row[FlowRate][channel] = SingleText(stored.flowRate);
    row[FlowPercent][channel] = SingleText(stored.flowPercent);
    row[ForwardTotal][channel] = DoubleText(stored.forwardTotal);
    row[ReverseTotal][channel] = DoubleText(stored.reverseTotal);
    row[ForwardPulses][channel] = IntegerText(stored.forwardPulses);
    row[ReversePulses][channel] = IntegerText(stored.reversePulses);
    // The log keeps the raw bit string, not the StatusText wording.
    row[StatusWord][channel] = StatusBits(stored.status);
}

void FillHeat(TrendRow& row, int channel, const Heat& stored) {
    row[HeatFlowPercent][channel] = SingleText(stored.heatFlowPercent);
    row[HeatFlow][channel] = SingleText(stored.heatFlow);
    row[TempDifference][channel] = DoubleText(stored.tempDifference);
    row[HeatingTotal][channel] = DoubleText(stored.heatingTotal);
    row[HeatingPulses][channel] = IntegerText(stored.heatingPulses);
    row[CoolingTotal][channel] = DoubleText(stored.coolingTotal);
    row[CoolingPulses][channel] = IntegerText(stored.coolingPulses);
    row[SupplyTemp][channel] = DoubleText(stored.supplyTemp);
    row[ReturnTemp][channel] = DoubleText(stored.returnTemp);
}

void MarkFailed(TrendRow& row, int channel, int first, int last) {
    // The range is half-open, so first >= last marks nothing. MarkFailed(row, c, 0,
    // kMeasuredItems) marks items 0 to 7.
    for (int item = first; item < last; ++item) row[item][channel] = QStringLiteral("-");
}

}  // namespace measure_values
