#pragma once
// The process-value page's rules that need no window: which items a display's list offers,
// the item number a list entry stands for, the cycle field's check, Start's checks in their
// order, and which blocks a sweep reads of each station.

#include <QList>
#include <QString>

namespace process_value_rules {

constexpr int kStations = 31;
constexpr int kItemCount = 17;
constexpr int kRasItem = 7;           // "RAS INFO.": the status word
constexpr int kLastMeasuredItem = 7;  // items 8 to 16 come from the heat block
constexpr int kMinCycleSec = 1;
constexpr int kMaxCycleSec = 60;

// The item numbers a display's list offers, in list order, for the display's channel index
// (0 CH1, 1 CH2, 2 CH3, -1 none).
QList<int> ItemListEntries(int channelCount, int channel, int modelFlag);

// The item number of list entry `index` on `channel`: the CH3 list of two pipes starts at
// item 1. No entry (-1) stays -1.
int ItemNumber(int index, int channelCount, int channel);

bool IsHeatItem(int item);

// The cycle field's check when it loses the focus.
enum class CycleCheck { Ok, Empty, NotANumber, OutOfRange };
CycleCheck CheckCycleText(const QString& text);

// Start's checks, in the order they are made; the first that fails decides.
enum class StartCheck {
    Ok,
    NoChannel,        // neither display has a channel
    NoItem,           // neither display has an item
    NoStation,        // no station ticked
    BadCycle,         // the cycle field holds no whole number of seconds 1 to 60
    TooManyStations,  // more stations than a cycle below 16 s can poll
};
struct StartChoice {
    int channel1 = -1;
    int channel2 = -1;
    int item1 = -1;  // list indexes
    int item2 = -1;
    int stationCount = 0;
    QString cycleText;
};
StartCheck CheckStart(const StartChoice& choice);
// The cycle in milliseconds: the whole part of the text's value times 1000 (0 when it is no
// number).
int CycleMs(const QString& cycleText);

// One read of a station: the block and the channel.
struct BlockRead {
    bool heat;
    int channel;
    bool operator==(const BlockRead&) const = default;
};
// The reads of one station for the displays' channels and items: display 1's channel (its
// measured block, then its heat block when either display shows a heat item), then display 2's
// channel when it differs (measured, then heat when display 2 shows a heat item).
QList<BlockRead> StationReads(int channel1, int item1, int channel2, int item2);

}  // namespace process_value_rules
