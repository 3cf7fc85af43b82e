#pragma once
// The RECEIVED SIGNAL tab's rules: the five waveform kinds with their codes and marker words,
// the instrument's waveform registers, the ring of acquisitions and the waveform CSV file.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/register_block.h"

namespace transit_time_wave {

inline constexpr int kSamples = 1024;
inline constexpr int kSlots = 255;       // slot 254 is only ever emptied
inline constexpr int kRingLength = 254;  // the waveforms acquisitions fill in turn
inline constexpr int kBlocks = 32;
inline constexpr int kBlockWords = 64;  // 32 samples of two words
inline constexpr int kWaveAreaAddress = 192;
inline constexpr int kControlAddress = 0x0168;
inline constexpr int kInfoAddress = 112;  // CH2 5112
inline constexpr int kInfoWords = 8;

// What the control register answers and is written.
inline constexpr qint16 kStartAnswer = 10;
inline constexpr quint16 kComplete = 20;
inline constexpr quint16 kNotRunning = 0;
inline constexpr quint16 kEndCollection = 0;
inline constexpr int kMaxPolls = 200;
inline constexpr int kPollIntervalMs = 50;

// A kind's option, caption and the information words that give its marker: the amplitude A
// (kWordsFourFive: the signed 32-bit value of words 4 and 5) and the trigger level B.
struct Kind {
    const char* option;
    int captionId;
    int amplitudeWord;  // -1: no marker
    int levelWord;
};
inline constexpr int kWordsFourFive = 4;

// The kinds in option order: number 1 is the first.
const std::array<Kind, 5>& Kinds();
// The code of kind `number` (1 to 5) on channel 0 (CH1) or 1 (CH2): 1 to 5, or 6 to 10.
int KindCode(int number, int channel);
// The kind of a code 1 to 10; nullptr outside.
const Kind* KindOfCode(int code);
// Whether an acquisition reads the information block: never for CORRELATION, and for the
// received-data kinds only with method 0.
bool ReadsInformation(int number, qint32 method);
// The trigger-level marker in sample units: A x B / 100, B being the signed level word in
// hundredths of a percent, from a channel's information block.
double TriggerMarker(const Kind& kind, const RegisterBlock& info);
// Sample p of a sample block: a signed 32-bit value.
qint32 SampleOf(const RegisterBlock& block, int p);

using Waveform = std::array<qint32, kSamples>;

// The kept acquisitions and their times; a slot without a valid time is empty.
struct Ring {
    std::vector<Waveform> waveforms = std::vector<Waveform>(kSlots, Waveform{});
    std::array<QDateTime, kSlots> times;
    int index = 0;  // the slot the next acquisition fills

    void Clear();
    // Stores a whole acquisition in the next slot with its time; after slot 253 comes slot 0.
    void Store(const Waveform& samples, const QDateTime& when);
    // The waveforms in order up to the first empty one.
    int FilledSlots() const;
};

// The waveform CSV file's 1028 lines: heads, the time and kind of each filled slot, then one
// line per sample with a column per slot. `channelHead` is the CH1 or CH2 text, `kindCaption`
// the run's kind caption (empty for no kind).
QStringList WaveCsvLines(const Ring& ring, const QString& resultHead, const QString& channelHead,
                         const QString& timeCaption, const QString& kindHead, const QString& kindCaption);

}  // namespace transit_time_wave
