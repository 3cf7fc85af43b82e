#include "tests/support/sim_demo_measure.h"

#include <QRandomGenerator>
#include <cmath>

namespace sim {
namespace {

constexpr int kMeasuredBlock[] = {0, 5000, 9500};
constexpr int kHeatBlock[] = {4288, 9288, 9800};
constexpr double kPipeAreaM2 = 0.00849;  // 104 mm bore of the demo pipe
constexpr double kFullScaleM3h = 300;
constexpr double kPulseM3 = 0.1;           // one pulse per 0.1 m3
constexpr double kWaterHeatGJ = 4.186e-3;  // GJ per m3 and kelvin

double Noise(double amplitude) {
    return amplitude * (QRandomGenerator::global()->generateDouble() * 2 - 1);
}

// Flow in m3/h: a base per channel, a swing with a period of a few minutes, and noise.
double FlowAt(int channel, double seconds) {
    const double base = 120.0 + 30.0 * channel;
    return base + 25.0 * std::sin(seconds / 40.0 + channel) + Noise(2.0);
}

// The forward total counts the mean flow since the start, from a total the demo began with.
double TotalAt(int channel, double seconds) {
    return 5000.0 + 1000.0 * channel + (120.0 + 30.0 * channel) * seconds / 3600.0;
}

void WriteMeasured(SimInstrument& instrument, int channel, double seconds) {
    const int block = kMeasuredBlock[channel];
    const double flow = FlowAt(channel, seconds);
    const double total = TotalAt(channel, seconds);
    instrument.setInputFloat(block, float(flow / 3600.0 / kPipeAreaM2));  // velocity, m/s
    instrument.setInputFloat(block + 4, float(flow));
    instrument.setInputFloat(block + 8, float(flow / kFullScaleM3h * 100.0));
    instrument.setInputDouble(block + 12, total);
    instrument.setInputDouble(block + 20, 0.0);
    instrument.setInputInt32(block + 28, qint32(total / kPulseM3));
    instrument.setInputInt32(block + 32, 0);
    instrument.setInput(block + 36, 0);  // status: normal
}

void WriteHeat(SimInstrument& instrument, int channel, double seconds) {
    const int block = kHeatBlock[channel];
    const double supply = 60.0 + 0.5 * std::sin(seconds / 90.0) + Noise(0.05);
    const double back = 40.0 + Noise(0.05);
    const double heatFlow = FlowAt(channel, seconds) * (supply - back) * kWaterHeatGJ;  // GJ/h
    const double heatTotal = TotalAt(channel, seconds) * 20.0 * kWaterHeatGJ;
    instrument.setInputFloat(block, float(heatFlow));
    instrument.setInputFloat(block + 4, float(heatFlow / 30.0 * 100.0));
    instrument.setInputDouble(block + 8, heatTotal);
    instrument.setInputDouble(block + 16, 0.0);
    instrument.setInputInt32(block + 24, qint32(heatTotal * 10));
    instrument.setInputInt32(block + 28, 0);
    instrument.setInputDouble(block + 32, supply);
    instrument.setInputDouble(block + 40, back);
    instrument.setInputDouble(block + 48, supply - back);
}

}  // namespace

void UpdateDemoMeasurement(SimInstrument& instrument, double seconds) {
    for (int channel = 0; channel < 3; ++channel) {
        WriteMeasured(instrument, channel, seconds);
        WriteHeat(instrument, channel, seconds);
    }
}

}  // namespace sim
