#pragma once
// The display page's lists and rules as plain data: which item list a display shows, the
// instrument's item code behind each entry, the items that take a decimal point, the choice
// kept when a list is rebuilt, and the display registers.

namespace display_items {

// The display registers: one word each, instrument-wide.
inline constexpr int kBlockAddress = 0x00C0;  // item 1, point 1, item 2, point 2, back-light mode, minutes
inline constexpr int kBlockWords = 6;
inline constexpr int kChannelAddress = 0x04B0;  // channel of display 1, then of display 2 (full model only)
inline constexpr int kChannelWords = 2;
inline constexpr int kBacklightAddress = 0x00C8;
// The registers of display 0 or 1.
constexpr int ItemAddress(int display) {
    return kBlockAddress + 4 * display;
}
constexpr int PointAddress(int display) {
    return kBlockAddress + 2 + 4 * display;
}
constexpr int ChannelAddress(int display) {
    return kChannelAddress + 2 * display;
}

inline constexpr int kItemCodes = 16;  // VELOCITY .. TEMP DIFFERENCE
// The string of each item code's text.
inline constexpr int kItemStrings[kItemCodes] = {2180, 2220, 2230, 2360, 2380, 2370, 2390, 201,
                                                 202,  203,  204,  205,  206,  207,  208,  209};
inline constexpr int kPointCodes = 7;    // "*.******" .. "*******."
inline constexpr int kChannelCodes = 3;  // CH1 .. CH3
inline constexpr int kMinutes = 100;     // lights-out time 0 .. 99
inline constexpr int kBacklightOn = 0;
inline constexpr int kBacklightOff = 1;

// The item list a display shows.
enum class ListKind {
    Full,   // codes 0 to 15
    Short,  // codes 0 to 6: the smaller model, or CH1 and CH2 of a two-pipe instrument
    Ch3,    // codes 1 to 6: the computed CH3 of a two-pipe instrument
};

// The kind for the last model answer (`channelCount` 1, 2, 3, -1 or 0 before any) and the
// display's channel list index (no choice counts as CH1).
ListKind KindOf(int channelCount, int modelFlag, int channel);
int EntryCount(ListKind kind);
// The item code of a list entry; -1 for no choice or an index outside the list.
int CodeOfEntry(ListKind kind, int entry);
// The entry that shows `code`; -1 when the list does not hold it.
int EntryOfCode(ListKind kind, int code);

// Whether the item of `code` is shown with a chosen decimal point.
bool DecimalPointOffered(int code);

// Why a list is rebuilt: its choice falls back differently when the new list lacks the item.
enum class Rebuild {
    ChannelChange,  // the first entry
    Activation,     // a heat item becomes the entry with index 1, VELOCITY no choice
};
// The entry chosen in a rebuilt list of `kind` for the item `code` chosen before (-1 none).
int RebuildChoice(ListKind kind, int code, Rebuild why);

}  // namespace display_items
