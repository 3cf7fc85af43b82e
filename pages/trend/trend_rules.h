#pragma once
// The measurement page's pure rules: the chart's point count and scroll step, the checks of the
// four scale fields and the fallback of saved scale values, the channel and item lists by the
// instrument's answer, which measured value a choice charts, and the Y axis title.

#include <QString>
#include <QStringList>
#include <optional>

namespace trend_rules {

// ---- Points and scrolling ------------------------------------------------------------------
// N points across the chart; K of them are kept when the full chart scrolls by N - K.
struct Points {
    int count;
    int keep;
};
// K for N: N - 1 below 50 points, else N less 2 % of N, rounded (halves to the even neighbour).
int ScrollKeep(int count);
// N from the point field's text (its leading number, cut to a whole number) and its K; a text
// outside the field's bounds gives the default.
Points PointsFromText(const QString& text);

// ---- Scale fields --------------------------------------------------------------------------
enum class Field { Max, Min, Cycle, Point };
enum class Check { Ok, Empty, NotANumber, OutOfRange };

QString DefaultText(Field field);
// The check made when a field loses the focus: empty, not a number, its bounds; Max must lie
// above Min (`other` is the text of the partner field; a partner that is no number is not
// compared).
Check CheckField(Field field, const QString& text, const QString& other = {});
// The texts a page shows for saved values: a saved value that is empty or fails its check falls
// back to the default, and a Max not above Min puts both back to their defaults.
struct ScaleTexts {
    QString max, min, cycle, point;
};
ScaleTexts RestoredTexts(const ScaleTexts& saved);
// The Y axis range from the two fields; a pair that is not a valid range gives the defaults.
std::pair<double, double> YRange(const QString& maxText, const QString& minText);

// ---- Lists ---------------------------------------------------------------------------------
// The channel list: "CH1" only for a one-channel instrument, all three otherwise.
int ChannelEntryCount(qint32 channelCount);
// The item list: FLOW RATE and FLOW RATE% on CH3 of two pipes, else FLOW RATE, VELOCITY and
// FLOW RATE%. The string ids of the entries, in list order.
QList<int> ItemEntries(qint32 channelCount, int channel);
// The index the rebuilt item list selects for the kept one: the same place when the list has
// it, 0 for a kept 2 in a two-entry list, -1 (no choice) for none.
int RebuiltItemIndex(int kept, int newCount);

// ---- Chart value ---------------------------------------------------------------------------
enum class ChartItem { None, FlowRate, Velocity, FlowPercent };
// The value a choice charts for `channel` (the list indexes of the channel and item lists).
ChartItem ChartItemFor(qint32 channelCount, int chosenChannel, int chosenItem);

// The Y axis title at the start of a run: the flow-rate unit in brackets, "[m/s]" or "[ft/s]",
// "[%]", or empty when no item is chosen.
QString YAxisTitle(ChartItem item, qint16 unitFlag, const QString& flowUnitName);

}  // namespace trend_rules
