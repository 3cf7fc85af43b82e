/*
 * Holds the rules of the received-signal waveforms: a fixed table of five kinds, the mapping
 * between kind numbers and channel codes, and the trigger marker worked out from a channel's
 * information block. Samples are read from register blocks two words apiece. Acquisitions go into
 * a ring whose slots count as filled while they hold a valid time, and WaveCsvLines writes the
 * filled slots as columns in time order of slot.
 */
#include "pages/transit_time/transit_time_wave.h"

namespace transit_time_wave {

const std::array<Kind, 5>& Kinds() {
    static const std::array<Kind, 5> kinds{{
        {"ForwardReceiveOption", 1580, 0, 2},
        {"ReverseReceiveOption", 1290, 1, 3},
        {"ForwardFilterOption", 1570, kWordsFourFive, 2},
        {"ReverseFilterOption", 1280, kWordsFourFive, 2},
        {"CorrelationCalOption", 1710, -1, -1},
    }};
    return kinds;
}

int KindCode(int number, int channel) {
    // Channel 1 adds 5 and any other channel leaves the number as it is, so kind 3 on CH2 gives 8.
    return channel == 1 ? number + 5 : number;
}

const Kind* KindOfCode(int code) {
    if (code < 1 || code > 10) return nullptr;
    // Both channels' codes fold onto the same table entry: code 8 gives (8 - 1) % 5 = 2, the third
    // kind.
    return &Kinds()[(code - 1) % 5];
}

bool ReadsInformation(int number, qint32 method) {
    if (number == 5) return false;
    // Kinds 3 and 4 always read; kinds 1 and 2 read unless the method is 1 or 2.
    return number > 2 || (method != 1 && method != 2);
}

double TriggerMarker(const Kind& kind, const RegisterBlock& info) {
    // The correlation kind has amplitude word -1 and gets a marker of 0.
    if (kind.amplitudeWord < 0) return 0;
    // Word w of the block lies 2 * w past the block's address in the units the block's accessors
    // take.
    const auto word = [&info](int w) { return info.address() + 2 * w; };
    const double amplitude =
        kind.amplitudeWord == kWordsFourFive ? info.int32(word(kWordsFourFive)) : info.word(word(kind.amplitudeWord));
    // Example: level word 5000 gives B = 50.0, and with A = 2000 the marker is 2000 * 50 / 100 =
    // 1000.
    const double level = info.int16(word(kind.levelWord)) / 100.0;
    return amplitude * level / 100.0;
}

qint32 SampleOf(const RegisterBlock& block, int p) {
    // Each sample takes two words, so sample p starts 4 * p past the block's address.
    return block.int32(block.address() + 4 * p);
}

void Ring::Clear() {
    for (int slot = 0; slot < kSlots; ++slot) {
        // Clear empties all kSlots slots, including slot 254, which Store never reaches.
        waveforms[slot].fill(0);
        times[slot] = QDateTime();
    }
    index = 0;
}

void Ring::Store(const Waveform& samples, const QDateTime& when) {
    waveforms[index] = samples;
    times[index] = when;
    // Wraps at kRingLength (254), so slot 254 keeps no time and FilledSlots never counts past 254.
    index = (index + 1) % kRingLength;
}

int Ring::FilledSlots() const {
    // Counts only the leading run of valid times, so an empty slot hides any slots after it.
    int count = 0;
    while (count < kSlots && times[count].isValid()) ++count;
    return count;
}

QStringList WaveCsvLines(const Ring& ring, const QString& resultHead, const QString& channelHead,
                         const QString& timeCaption, const QString& kindHead, const QString& kindCaption) {
    const int filled = ring.FilledSlots();
    QStringList lines{QStringLiteral("<%1>,,").arg(resultHead), QStringLiteral("<%1>,,").arg(channelHead)};
    QString timeLine = timeCaption;
    QString kindLine = kindHead;
    for (int slot = 0; slot < filled; ++slot) {
        const QDateTime& when = ring.times[slot];
        // QString::number writes the year without padding, and the rest of the date and time
        // follows it.
        timeLine += ',' + QString::number(when.date().year()) + when.toString(QStringLiteral("/MM/dd HH:mm:ss"));
        // With an empty caption the kind line holds only kindHead and no columns.
        if (!kindCaption.isEmpty()) kindLine += ',' + kindCaption;
    }
    lines << timeLine << kindLine;
    for (int n = 0; n < kSamples; ++n) {
        // Four head lines plus 1024 sample lines make 1028 lines. The first sample row carries the
        // FIFO COUNTER caption, and the rest are numbered [2] to [1024].
        QString line = n == 0 ? QStringLiteral("FIFO COUNTER[1]") : QStringLiteral("[%1]").arg(n + 1);
        for (int slot = 0; slot < filled; ++slot) line += ',' + QString::number(ring.waveforms[slot][n]);
        lines << line;
    }
    return lines;
}

}  // namespace transit_time_wave
