/*
 * Pure functions that map a display's list kind to the instrument's item codes and back, tell
 * which codes take a decimal point, and pick the entry kept when a list is rebuilt. KindOf picks
 * the list and EntryCount bounds it. CodeOfEntry and EntryOfCode shift by one for the CH3 list,
 * and RebuildChoice reuses EntryOfCode.
 */
#include "pages/display_system/display_items.h"

namespace display_items {
namespace {

constexpr int kChannel3 = 2;
constexpr int kTwoPipes = 3;
constexpr int kSmallerModel = 1;
constexpr int kFirstHeatCode = 7;

}  // namespace

ListKind KindOf(int channelCount, int modelFlag, int channel) {
    // CH3 of a two-pipe instrument is tested first, so it wins on any model; with channelCount 3,
    // channel 2 gives Ch3 and channel 0 gives Short.
    if (channelCount == kTwoPipes && channel == kChannel3) return ListKind::Ch3;
    if (modelFlag != kSmallerModel && channelCount != kTwoPipes) return ListKind::Full;
    return ListKind::Short;
}

int EntryCount(ListKind kind) {
    switch (kind) {
    case ListKind::Full: return kItemCodes;
    case ListKind::Short: return kFirstHeatCode;
    // One entry fewer than Short because the CH3 list has no code 0.
    case ListKind::Ch3: return kFirstHeatCode - 1;
    }
    return 0;
}

// The CH3 list starts at FLOW RATE: its entry index is the code less one.
int CodeOfEntry(ListKind kind, int entry) {
    if (entry < 0 || entry >= EntryCount(kind)) return -1;
    return kind == ListKind::Ch3 ? entry + 1 : entry;
}

int EntryOfCode(ListKind kind, int code) {
    const int entry = kind == ListKind::Ch3 ? code - 1 : code;
    // Example: a Ch3 list maps code 1 to entry 0, while code 0 would become entry -1 and answers
    // -1.
    return entry >= 0 && entry < EntryCount(kind) ? entry : -1;
}

// Flows, actual totals and thermal values; never velocity, pulses or temperatures.
bool DecimalPointOffered(int code) {
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 7:
    case 9:
    case 11:
    case 12: return true;
    default: return false;
    }
}

int RebuildChoice(ListKind kind, int code, Rebuild why) {
    if (code < 0) return -1;
    const int entry = EntryOfCode(kind, code);
    if (entry >= 0) return entry;
    if (why == Rebuild::ChannelChange) return 0;
    // Example: a Short list with code 9 has no entry; an Activation rebuild gives entry 1 since 9
    // is at least 7, and a ChannelChange rebuild gives entry 0.
    return code >= kFirstHeatCode ? 1 : -1;
}

}  // namespace display_items
