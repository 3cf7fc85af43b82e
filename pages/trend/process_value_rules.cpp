/*
 * Computes, without keeping any state, the item lists of each display, the item number a list
 * entry stands for, the cycle checks, Start's check order and the blocks a sweep reads per
 * station. The page passes combo indexes and the model flags in, and the run passes item numbers
 * in.
 */
#include "pages/trend/process_value_rules.h"

#include <cmath>

#include "core/input_lock.h"
#include "core/numtext.h"

namespace process_value_rules {
namespace {

// Below this cycle a station needs half a second of it, and one half second is kept free.
constexpr int kUnlimitedCycleMs = 16000;
constexpr int kMsPerStation = 500;

// The range is inclusive and empty when first exceeds last.
QList<int> Items(int first, int last) {
    QList<int> items;
    for (int item = first; item <= last; ++item) items << item;
    return items;
}

}  // namespace

QList<int> ItemListEntries(int channelCount, int channel, int modelFlag) {
    // One channel offers all 17 items when ModelFlag is 0, and items 0 to 7 without the heat items
    // otherwise.
    if (channelCount == 1) return modelFlag == 0 ? Items(0, kItemCount - 1) : Items(0, kLastMeasuredItem);
    if (channelCount == 3 && channel == 2) return Items(1, kLastMeasuredItem);
    if (channelCount == 3 && (channel == 0 || channel == 1)) return Items(0, kLastMeasuredItem);
    // Two channels, no channel chosen, or an unknown count of -1 all fall through to every item.
    return Items(0, kItemCount - 1);
}

int ItemNumber(int index, int channelCount, int channel) {
    if (index < 0) return -1;
    // On CH3 of three channels, index 0 is item 1 and index 6 is item 7.
    return channelCount == 3 && channel == 2 ? index + 1 : index;
}

bool IsHeatItem(int item) {
    return item > kLastMeasuredItem;
}

CycleCheck CheckCycleText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return CycleCheck::Empty;
    if (CheckNumText(trimmed, qint32(trimmed.size())) != 0) return CycleCheck::NotANumber;
    const double seconds = RoundHalfEven(*ParseNumber(trimmed));
    return seconds < kMinCycleSec || seconds > kMaxCycleSec ? CycleCheck::OutOfRange : CycleCheck::Ok;
}

int CycleMs(const QString& cycleText) {
    const std::optional<double> value = ParseNumber(cycleText.trimmed());
    // A magnitude above 60000 gives 0, which keeps the product within int. Values from 61 up to
    // 60000 come back unchanged for CheckStart to refuse, and -3.5 gives -3000.
    if (!value || std::abs(*value) > kMaxCycleSec * 1000.0) return 0;
    return int(std::trunc(*value)) * 1000;
}

StartCheck CheckStart(const StartChoice& choice) {
    if (choice.channel1 < 0 && choice.channel2 < 0) return StartCheck::NoChannel;
    if (choice.item1 < 0 && choice.item2 < 0) return StartCheck::NoItem;
    if (choice.stationCount < 1) return StartCheck::NoStation;
    // The field's own check lets a text such as "0.6" pass, whose whole part is no cycle.
    const int cycleMs = CycleMs(choice.cycleText);
    if (cycleMs < kMinCycleSec * 1000 || cycleMs > kMaxCycleSec * 1000) return StartCheck::BadCycle;
    // Below 16 s the stations must be fewer than cycleMs / 500 - 1. A 5 s cycle gives 10 - 1 = 9,
    // so 10 stations are refused and 9 pass; from 16 s on there is no limit.
    if (cycleMs < kUnlimitedCycleMs && cycleMs / kMsPerStation - 1 <= choice.stationCount - 1)
        return StartCheck::TooManyStations;
    return StartCheck::Ok;
}

QList<BlockRead> StationReads(int channel1, int item1, int channel2, int item2) {
    QList<BlockRead> reads;
    if (channel1 >= 0) {
        reads << BlockRead{false, channel1};
        // Display 1's heat block is also read for display 2's heat item, which covers a display 2
        // on the same channel.
        if (IsHeatItem(item1) || IsHeatItem(item2)) reads << BlockRead{true, channel1};
    }
    // A channel equal to display 1's adds nothing, so no block is read twice per station. For
    // example, channel 0 with item 9 and channel 1 with item 2 give measured 0, heat 0, measured
    // 1.
    if (channel2 >= 0 && channel2 != channel1) {
        reads << BlockRead{false, channel2};
        if (IsHeatItem(item2)) reads << BlockRead{true, channel2};
    }
    return reads;
}

}  // namespace process_value_rules
