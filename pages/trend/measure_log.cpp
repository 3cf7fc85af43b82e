/*
 * Builds the measurement log's comma-separated text: a line of group heads, a line of column names
 * with units, and one row per cycle. LayoutFor picks the number of channel groups and whether heat
 * columns appear. HeaderLines and RowLine both walk groups, then the columns of each group, in the
 * same order, so each value lands under its name. ColumnsPerGroup sets the group width for both
 * walks.
 */
#include "pages/trend/measure_log.h"

#include <array>

#include "core/strings.h"

using namespace measure_values;

namespace measure_log {

namespace {

constexpr int kStringMeasurementData = 4540;
constexpr int kStringTime = 991;
constexpr std::array<int, kChannels> kChannelStrings{182, 183, 184};
// The column names in item order.
constexpr std::array<int, kItemCount> kColumnStrings{2180, 2220, 2221, 2360, 2370, 2380, 2390, 1965, 2392,
                                                     2391, 2393, 2394, 2395, 2396, 2397, 2398, 2399};

int ColumnsPerGroup(const Layout& layout) {
    // Heat columns follow the measured ones in item order, so without heat a group simply stops
    // after the first kMeasuredItems items.
    return layout.heat ? kItemCount : kMeasuredItems;
}

QString Head(int channel) {
    return '<' + LoadResString(kChannelStrings[channel]) + '>';
}

// Each head stands above the first column of its group.
QString GroupHeads(const Layout& layout) {
    const QString title = '<' + LoadResString(kStringMeasurementData) + '>';
    // With one group and no heat, the title stands alone; with heat, CH1's head also goes over the
    // first value column.
    if (layout.groups == 1) return layout.heat ? title + ',' + Head(0) : title;
    // With eight measured columns and no heat, the gap is eight commas: the title sits in column
    // 0, Head(0) in column 1 and Head(1) in column 9, the first column of group two.
    const QString gap(ColumnsPerGroup(layout), ',');
    return title + ',' + Head(0) + gap + Head(1) + gap + Head(2);
}

QString ColumnNames(const Layout& layout, const measure_units::UnitCaptions& units) {
    QString line = LoadResString(kStringTime) + ',';
    for (int c = 0; c < layout.groups; ++c) {
        // Each name is prefixed with an apostrophe and followed by the unit caption for its item
        // and channel; the status word gets no unit.
        for (int item = 0; item < ColumnsPerGroup(layout); ++item)
            line +=
                '\'' + LoadResString(kColumnStrings[item]) + (item == StatusWord ? QString() : units[item][c]) + ',';
    }
    return line;
}

}  // namespace

Layout LayoutFor(qint32 channelCount, qint16 modelFlag) {
    // A count of 1 gives one group, and any other count gives three; heat is left out when the
    // count is 3 or modelFlag is nonzero.
    return {channelCount == 1 ? 1 : kChannels, channelCount != 3 && modelFlag == 0};
}

QStringList HeaderLines(const Layout& layout, const measure_units::UnitCaptions& units) {
    return {GroupHeads(layout), ColumnNames(layout, units)};
}

QString RowLine(const Layout& layout, const QDateTime& when, const TrendRow& row, const QString& commError) {
    QString line = when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + ',';
    for (int c = 0; c < layout.groups; ++c) {
        // Only the status word's value gets a leading apostrophe; every value is followed by a
        // comma.
        for (int item = 0; item < ColumnsPerGroup(layout); ++item)
            line += (item == StatusWord ? QStringLiteral("'") : QString()) + row[item][c] + ',';
    }
    // The row already ends in a comma, so the extra comma leaves one empty column before the error
    // text.
    return commError.isEmpty() ? line : line + ',' + commError;
}

}  // namespace measure_log
