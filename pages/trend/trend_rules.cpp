/*
 * Holds the rules of the trend page that touch no widget. The four scale fields share one check,
 * CheckField, built on bounds, a number test and, for Max and Min, a comparison with the partner
 * field. RestoredTexts, YRange and PointsFromText all fall back to DefaultText when that check
 * fails. The channel and item lists, the index kept when the item list is rebuilt and the charted
 * value follow from the instrument's channel count and the chosen list indexes.
 */
#include "pages/trend/trend_rules.h"

#include <cmath>

#include "core/input_lock.h"
#include "core/numtext.h"

namespace trend_rules {
namespace {

constexpr int kStringFlowRate = 2220;
constexpr int kStringVelocity = 2180;
constexpr int kStringFlowPercent = 2221;

struct Bounds {
    double low;
    double high;
};

// The point count stays within what the chart's set-up steps through and draws in time.
Bounds BoundsOf(Field field) {
    switch (field) {
    case Field::Max:
    // Max and Min may take any value in the signed 32-bit range.
    case Field::Min: return {-2147483648.0, 2147483647.0};
    case Field::Cycle: return {1, 3600};
    case Field::Point: return {1, 10000};
    }
    // Reached only for a value outside the enum's four members; an empty range that every value
    // fails.
    return {0, 0};
}

bool IsNumber(const QString& text) {
    // Used only to decide whether the partner field is compared; a blank or non-numeric partner is
    // ignored.
    return !text.trimmed().isEmpty() && CheckNumText(text, qint32(text.size())) == 0;
}

bool InBounds(Field field, double value) {
    const Bounds bounds = BoundsOf(field);
    return value >= bounds.low && value <= bounds.high;
}

}  // namespace

int ScrollKeep(int count) {
    // q is 2 % of the count: for 50, q is 1 and K is 49; for 49, q is 0.98, below 1, so K is 48;
    // for 75, 73.5 rounds to the even 74.
    const double q = 2.0 * count / 100;
    if (q < 1) return count - 1;
    return int(RoundHalfEven(count - q));
}

Points PointsFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    int count = DefaultText(Field::Point).toInt();
    // The check already bounds the value to 1..10000; std::trunc cuts a text like "12.9" to 12.
    if (CheckField(Field::Point, trimmed) == Check::Ok) count = int(std::trunc(LeadingNumber(trimmed)));
    // A guard that keeps the count at least 1.
    if (count < 1) count = DefaultText(Field::Point).toInt();
    return {count, ScrollKeep(count)};
}

QString DefaultText(Field field) {
    switch (field) {
    case Field::Max: return QStringLiteral("1000");
    case Field::Min: return QStringLiteral("-1000");
    case Field::Cycle: return QStringLiteral("1");
    case Field::Point: return QStringLiteral("50");
    }
    return {};
}

Check CheckField(Field field, const QString& text, const QString& other) {
    // The checks run in this order, so a blank field reports Empty before any number test.
    if (text.trimmed().isEmpty()) return Check::Empty;
    if (CheckNumText(text, qint32(text.size())) != 0) return Check::NotANumber;
    const double value = LeadingNumber(text);
    if (!InBounds(field, value)) return Check::OutOfRange;
    if ((field == Field::Max || field == Field::Min) && IsNumber(other)) {
        const double partner = LeadingNumber(other);
        // An equal pair fails: Max "10" against Min "10" is OutOfRange for both fields.
        if (field == Field::Max ? value <= partner : value >= partner) return Check::OutOfRange;
    }
    return Check::Ok;
}

ScaleTexts RestoredTexts(const ScaleTexts& saved) {
    auto take = [](Field field, const QString& text) {
        return CheckField(field, text) == Check::Ok ? text : DefaultText(field);
    };
    // Each field first falls back on its own, before the pair is compared.
    ScaleTexts shown{take(Field::Max, saved.max), take(Field::Min, saved.min), take(Field::Cycle, saved.cycle),
                     take(Field::Point, saved.point)};
    // A saved Max of "5" with a saved Min of "20" passes one by one but fails as a pair, so both
    // become 1000 and -1000.
    if (CheckField(Field::Max, shown.max, shown.min) != Check::Ok) {
        shown.max = DefaultText(Field::Max);
        shown.min = DefaultText(Field::Min);
    }
    return shown;
}

std::pair<double, double> YRange(const QString& maxText, const QString& minText) {
    // Only Max is compared with its partner; that one comparison already covers the order of the
    // pair.
    if (CheckField(Field::Max, maxText.trimmed(), minText.trimmed()) != Check::Ok ||
        CheckField(Field::Min, minText.trimmed()) != Check::Ok)
        return {DefaultText(Field::Max).toDouble(), DefaultText(Field::Min).toDouble()};
    return {LeadingNumber(maxText.trimmed()), LeadingNumber(minText.trimmed())};
}

int ChannelEntryCount(qint32 channelCount) {
    // Any answer other than 1, including 0 or 2, gives all three channels.
    return channelCount == 1 ? 1 : 3;
}

QList<int> ItemEntries(qint32 channelCount, int channel) {
    // Only channel index 2 of a three-channel answer has the shorter two-entry list.
    if (channelCount == 3 && channel == 2) return {kStringFlowRate, kStringFlowPercent};
    return {kStringFlowRate, kStringVelocity, kStringFlowPercent};
}

int RebuiltItemIndex(int kept, int newCount) {
    if (kept < 0) return -1;
    if (kept < newCount) return kept;
    // Kept 0 or 1 stay where they are; a kept 2 in a two-entry list moves to 0, and anything else
    // gives no choice.
    return kept == 2 && newCount == 2 ? 0 : -1;
}

ChartItem ChartItemFor(qint32 channelCount, int chosenChannel, int chosenItem) {
    if (chosenChannel < 0) return ChartItem::None;
    // Channel index 2 of three has only two entries, so item 1 here is the flow percentage, not
    // velocity.
    if (channelCount == 3 && chosenChannel == 2) {
        if (chosenItem == 0) return ChartItem::FlowRate;
        return chosenItem == 1 ? ChartItem::FlowPercent : ChartItem::None;
    }
    switch (chosenItem) {
    case 0: return ChartItem::FlowRate;
    case 1: return ChartItem::Velocity;
    case 2: return ChartItem::FlowPercent;
    default: return ChartItem::None;
    }
}

QString YAxisTitle(ChartItem item, qint16 unitFlag, const QString& flowUnitName) {
    switch (item) {
    case ChartItem::FlowRate: return '[' + flowUnitName + ']';
    // A unitFlag of 0 gives metres per second; any other value gives feet per second.
    case ChartItem::Velocity: return unitFlag == 0 ? QStringLiteral("[m/s]") : QStringLiteral("[ft/s]");
    case ChartItem::FlowPercent: return QStringLiteral("[%]");
    case ChartItem::None: break;
    }
    return {};
}

}  // namespace trend_rules
