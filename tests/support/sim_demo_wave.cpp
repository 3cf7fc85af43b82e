/*
 * Simulates the instrument's waveform capture and fills its diagnostic input blocks. A shared
 * Capture links the control register's write and read handlers: a write of kind 1 to 10 starts a
 * capture, reads count down the busy polls, and then each read writes DemoWaveSample values into
 * the waveform area. Any other write clears the capture. Both channel banks get the same condition
 * block, with CH2's values shifted by an offset.
 */
#include "tests/support/sim_demo_wave.h"

#include <cmath>
#include <memory>

namespace sim {
namespace {

constexpr quint16 kStarted = 10;
constexpr quint16 kBusy = 1;  // any value but 0 and 20
constexpr quint16 kComplete = 20;
constexpr quint16 kIdle = 0;

struct Capture {
    int kind = 0;  // 0: none started
    int busyLeft = 0;
};

// Each sample is a 32-bit value spanning two words, so sample n sits at 192 + 4n and the last one
// at 4284.
void FillWaveArea(SimInstrument& instrument, int kind) {
    for (int n = 0; n < kWaveSamples; ++n) instrument.setInputInt32(kWaveAreaAddress + 4 * n, DemoWaveSample(kind, n));
}

// Transit times, signal levels and set values of a water pipe; CH2 a little apart from CH1. The
// upstream signal peak, the waveform information's amplitude A of U:RECEIVED DATA, lies above
// 32767, where a signed reading of it shows.
void LoadConditionBlock(SimInstrument& instrument, int bank, int offset) {
    const int block = bank + 48;
    const quint16 words[] = {2650, 370, 3230, 490, 2500, 0, 1482, 192, 95, 120};
    for (int w = 0; w < 10; ++w) instrument.setInput(block + 2 * w, words[w]);
    // The offset moves some values apart for CH2, which uses 7; the third level, for example,
    // becomes 40000 + 700 = 40700.
    const qint32 longs[] = {95123 + offset, 95101 + offset, 95112 + offset, 220000 + 100 * offset, 12345, 19231,
                            14823,          152000,         9412,           1530 + offset};
    for (int l = 0; l < 10; ++l) instrument.setInputInt32(block + 20 + 4 * l, longs[l]);
    const quint16 levels[] = {quint16(4550 + offset),
                              quint16(4625 + offset),
                              quint16(40000 + 100 * offset),
                              quint16(2350 + 10 * offset),
                              5000,
                              4800};
    for (int w = 0; w < 6; ++w) instrument.setInput(block + 60 + 2 * w, levels[w]);
    instrument.setInputInt32(bank + 120, 61000 + 100 * offset);  // filter amplitude
}

}  // namespace

qint32 DemoWaveSample(int kind, int n) {
    // Kinds 6 to 10 give the same five shapes as kinds 1 to 5, scaled by 0.9; for example, kind 7
    // gives direction 1.
    const int direction = (kind - 1) % 5;  // 0 U received, 1 D received, 2 U filter, 3 D filter, 4 correlation
    const double scale = kind > 5 ? 0.9 : 1.0;
    // The noise runs from -5 to 5 and repeats every 11 samples: n = 1 gives 37 % 11 = 4, which
    // yields -1.
    const double noise = ((n * 37) % 11) - 5;
    if (direction == 4) {
        const double t = n - 512.0;
        return qint32(std::lround(scale * 30000.0 * std::exp(-std::abs(t) / 60.0) * std::cos(t * 0.5)));
    }
    const double delay = 300 + (direction % 2) * 12;
    const double t = n - delay;
    // Before the delay, the filtered kinds are flat zero and the received kinds show only noise;
    // the downstream burst starts 12 samples after the upstream one.
    if (t < 0) return direction >= 2 ? 0 : qint32(noise);
    const double envelope = (1 - std::exp(-t / 8)) * std::exp(-t / 90);
    const double amplitude = direction >= 2 ? 24000 : 2400;
    return qint32(std::lround(scale * amplitude * envelope * std::sin(t * 0.55) + (direction >= 2 ? 0 : noise)));
}

void LoadDemoWaveRegisters(SimInstrument& instrument, int busyPolls) {
    auto capture = std::make_shared<Capture>();
    SimInstrument::ActiveRegister control;
    control.onWrite = [capture, busyPolls](quint16 value) -> quint16 {
        // Writing 0, or any code outside 1 to 10, clears the capture and is echoed unchanged, so
        // later reads give idle again.
        if (value >= 1 && value <= 10) {
            *capture = {value, busyPolls};
            return kStarted;
        }
        *capture = {};
        return value;
    };
    control.onRead = [capture, &instrument]() -> quint16 {
        if (capture->kind == 0) return kIdle;
        if (capture->busyLeft > 0) {
            --capture->busyLeft;
            return kBusy;
        }
        // The samples are rewritten on every read once the capture is complete, not only on the
        // first.
        FillWaveArea(instrument, capture->kind);
        return kComplete;
    };
    instrument.setActiveRegister(kWaveControlAddress, control);
    LoadConditionBlock(instrument, 0, 0);
    LoadConditionBlock(instrument, 5000, 7);
}

}  // namespace sim
