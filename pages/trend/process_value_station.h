#pragma once
// What a process-value run keeps of its stations: the run's choice (stations, each display's
// channel and item), the unit codes read at Start, the values of the last read of each block
// of each channel and station, and the text, colour and alignment a display shows for them.

#include <QList>
#include <QString>
#include <array>

#include "pages/trend/measure_values.h"

namespace process_value_station {

constexpr int kChannels = measure_values::kChannels;

// Unit codes of one station, read at Start; -1 where the station did not answer.
struct StationUnits {
    qint32 system = 0;
    std::array<qint32, kChannels> flow{};
    std::array<qint32, kChannels> total{};
    qint32 temp = 0;
    qint32 heatFlow = 0;
    qint32 heatTotal = 0;
};

// The last reads of one channel of one station. Each block keeps its own failure, so a good
// heat read after a failed measured read does not pass the measured items off as read.
struct ChannelValues {
    measure_values::Measured measured;  // cut to three decimals
    measure_values::Heat heat;
    QString rasBits;  // the status word as 16 bits, bit 15 first; empty until a measured read succeeds
    bool measuredFailed = false;
    bool heatFailed = false;
};

// The block's words as read: the values stored and the block's failure cleared.
void StoreMeasured(ChannelValues& values, const RegisterBlock& data);
void StoreHeat(ChannelValues& values, const RegisterBlock& data);
// A failed read: the block's values zero (and no status bits), the block marked failed.
void MarkMeasuredFailed(ChannelValues& values);
void MarkHeatFailed(ChannelValues& values);

// A run's choice and what its reads left, by station index (the position in PvStations).
struct ProcessValueRun {
    QList<qint32> PvStations;
    std::array<qint32, 2> PvDispCh{-1, -1};    // display 1, display 2: 0 CH1 .. 2 CH3, -1 none
    std::array<qint32, 2> PvDispItem{-1, -1};  // item numbers 0 to 16, -1 none
    QList<StationUnits> PvUnits;
    std::array<QList<ChannelValues>, kChannels> PvValues;  // [channel][station index]

    // Empty tables for `stations`.
    void Size(const QList<qint32>& stations);
    qint32 LastStation() const { return qint32(PvStations.size()) - 1; }
    bool ShowsHeat(int display) const;
    // The values display `display` (0 or 1) shows of station index `i`; null without a channel.
    const ChannelValues* ValuesOf(int display, int i) const;
};

// What a display shows of one station for an item.
struct Field {
    enum Kind { Value, Status, Failed, NoItem };
    Kind kind = NoItem;
    QString text;      // empty for NoItem
    bool red = false;  // a status bit set, or a failed read
};
// "Communication Error" when the item's block failed; else the item's number text, or for
// the status item "Normal" or the error text of the highest set bit.
Field DisplayField(const ChannelValues& values, int item);

}  // namespace process_value_station
