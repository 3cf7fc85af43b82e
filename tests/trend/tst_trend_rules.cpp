/*
 * Checks the rules behind the trend page: how many points a scroll keeps, how the point count is
 * read, how the max, min, cycle and point fields are checked, and how saved texts are restored
 * with defaults. It also covers the fallback Y range, the channel and item lists built from the
 * channel count, and the chart item and axis title chosen from a selection. Each `_data` slot
 * fills a table, and its partner compares one call per row.
 */
#include <QtTest>

#include "pages/trend/trend_rules.h"

using namespace trend_rules;

// These types are used as table columns, so QTest::addColumn and QFETCH need them declared as
// metatypes.
Q_DECLARE_METATYPE(trend_rules::Field)
Q_DECLARE_METATYPE(trend_rules::Check)
Q_DECLARE_METATYPE(trend_rules::ChartItem)

class TrendRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Up to 75 points, a scroll keeps count − 1: 2 keeps 1, 50 keeps 49, 75 keeps 74. Above that
    // it drops more, such as 100 keeping 98, 200 keeping 196 and 1000 keeping 980.
    void scrollKeep_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("keep");
        const int table[][2] = {{1, 0},    {2, 1},    {10, 9},    {49, 48},   {50, 49},   {75, 74},   {99, 97},
                                {100, 98}, {101, 99}, {125, 122}, {175, 172}, {200, 196}, {1000, 980}};
        for (const auto& [count, keep] : table) QTest::addRow("N=%d", count) << count << keep;
    }
    void scrollKeep() {
        QFETCH(int, count);
        QFETCH(int, keep);
        QCOMPARE(ScrollKeep(count), keep);
        // Every row also checks that at least one point is dropped, so each scroll moves the
        // chart.
        QVERIFY(count - keep >= 1);
    }

    // The text is trimmed and any fraction is cut, so "1.5" gives 1. Counts 1 to 10000 are taken,
    // while 0, 10001, letters and an empty text all fall back to 50.
    void pointsFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("plain") << "100" << 100;
        QTest::newRow("blanks") << " 75 " << 75;
        QTest::newRow("fraction cut") << "1.5" << 1;
        QTest::newRow("upper bound") << "10000" << 10000;
        QTest::newRow("too many") << "10001" << 50;
        QTest::newRow("zero") << "0" << 50;
        QTest::newRow("letters") << "abc" << 50;
        QTest::newRow("empty") << "" << 50;
    }
    void pointsFromText() {
        QFETCH(QString, text);
        QFETCH(int, count);
        const Points points = PointsFromText(text);
        QCOMPARE(points.count, count);
        // keep always matches ScrollKeep of the count, the fallback 50 included.
        QCOMPARE(points.keep, ScrollKeep(count));
    }

    // other is the opposite bound for Max and Min. Both must fit a signed 32-bit value: 2147483647
    // and -2147483648 pass, one step beyond fails. Max must be strictly above min, so equal values
    // fail, and the comparison is skipped when other is not a number. Cycle allows 1 to 3600 with
    // fractions such as 2.5. Point rejects 0.5, 10001 and a lone dot.
    void checkField_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("other");
        QTest::addColumn<Check>("check");
        QTest::newRow("max empty") << Field::Max << "  "
                                   << "-1000" << Check::Empty;
        QTest::newRow("max letters") << Field::Max << "12a"
                                     << "-1000" << Check::NotANumber;
        QTest::newRow("max beyond 32 bits") << Field::Max << "2147483648"
                                            << "-1000" << Check::OutOfRange;
        QTest::newRow("max top") << Field::Max << "2147483647"
                                 << "-1000" << Check::Ok;
        QTest::newRow("max below min") << Field::Max << "-2000"
                                       << "-1000" << Check::OutOfRange;
        QTest::newRow("max equal to min") << Field::Max << "5"
                                          << "5" << Check::OutOfRange;
        QTest::newRow("max, min no number") << Field::Max << "5"
                                            << "x" << Check::Ok;
        QTest::newRow("min above max") << Field::Min << "1500"
                                       << "1000" << Check::OutOfRange;
        QTest::newRow("min bottom") << Field::Min << "-2147483648"
                                    << "1000" << Check::Ok;
        QTest::newRow("min beyond 32 bits") << Field::Min << "-2147483649"
                                            << "1000" << Check::OutOfRange;
        QTest::newRow("cycle 0") << Field::Cycle << "0"
                                 << "" << Check::OutOfRange;
        QTest::newRow("cycle 1") << Field::Cycle << "1"
                                 << "" << Check::Ok;
        QTest::newRow("cycle 2.5") << Field::Cycle << "2.5"
                                   << "" << Check::Ok;
        QTest::newRow("cycle 3600") << Field::Cycle << "3600"
                                    << "" << Check::Ok;
        QTest::newRow("cycle 3601") << Field::Cycle << "3601"
                                    << "" << Check::OutOfRange;
        QTest::newRow("point 1.5") << Field::Point << "1.5"
                                   << "" << Check::Ok;
        QTest::newRow("point 0.5") << Field::Point << "0.5"
                                   << "" << Check::OutOfRange;
        QTest::newRow("point 10001") << Field::Point << "10001"
                                     << "" << Check::OutOfRange;
        QTest::newRow("point lone dot") << Field::Point << "."
                                        << "" << Check::NotANumber;
    }
    void checkField() {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(QString, other);
        QFETCH(Check, check);
        QCOMPARE(CheckField(field, text, other), check);
    }

    // Saved texts come in the order max, min, cycle, point. Each bad or empty text is replaced by
    // its default: 1000, -1000, 1 or 50. Max 5 over min 10 resets both bounds, even though each is
    // a number.
    void restoredTexts_data() {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing saved") << QStringList{"", "", "", ""} << QStringList{"1000", "-1000", "1", "50"};
        QTest::newRow("good values") << QStringList{"500", "-5", "10", "200"} << QStringList{"500", "-5", "10", "200"};
        QTest::newRow("letters") << QStringList{"abc", "-5", "x", "200"} << QStringList{"1000", "-5", "1", "200"};
        QTest::newRow("out of bounds") << QStringList{"500", "-5", "0", "99999"} << QStringList{"500", "-5", "1", "50"};
        QTest::newRow("max not above min")
            << QStringList{"5", "10", "1", "50"} << QStringList{"1000", "-1000", "1", "50"};
    }
    void restoredTexts() {
        QFETCH(QStringList, saved);
        QFETCH(QStringList, shown);
        const ScaleTexts texts = RestoredTexts({saved[0], saved[1], saved[2], saved[3]});
        QCOMPARE((QStringList{texts.max, texts.min, texts.cycle, texts.point}), shown);
    }

    // The texts are trimmed and returned as {max, min}. A max not above the min, or one that is
    // not a number, gives {1000, -1000}.
    void yRangeFallsBackToTheDefaults() {
        QCOMPARE(YRange(" 500 ", "-5"), (std::pair<double, double>{500, -5}));
        QCOMPARE(YRange("5", "10"), (std::pair<double, double>{1000, -1000}));
        QCOMPARE(YRange("x", "10"), (std::pair<double, double>{1000, -1000}));
    }

    // ---- Lists ------------------------------------------------------------------------------------

    void listsByChannelCount_data() {
        // A channel count of 1 lists one channel. Every other count lists three, including -1 (no
        // answer) and 0 (not asked). The item list has three entries, except CH3 with a count of
        // 3, which loses the middle entry.
        QTest::addColumn<int>("channelCount");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QList<int>>("items");
        const QList<int> three{2220, 2180, 2221};
        QTest::newRow("one channel") << 1 << 0 << 1 << three;
        QTest::newRow("two paths, CH3") << 2 << 2 << 3 << three;
        QTest::newRow("two pipes, CH1") << 3 << 0 << 3 << three;
        QTest::newRow("two pipes, CH3") << 3 << 2 << 3 << QList<int>{2220, 2221};
        QTest::newRow("no answer, CH3") << -1 << 2 << 3 << three;
        QTest::newRow("not asked yet") << 0 << 0 << 3 << three;
    }
    void listsByChannelCount() {
        QFETCH(int, channelCount);
        QFETCH(int, channel);
        QFETCH(int, channels);
        QFETCH(QList<int>, items);
        QCOMPARE(ChannelEntryCount(channelCount), channels);
        QCOMPARE(ItemEntries(channelCount, channel), items);
    }

    // kept is the index before the list was rebuilt, and count is the new list's size. Index 1
    // stays 1 in a two-entry list. Index 2 becomes 0 in two entries and stays 2 in three. -1 stays
    // -1.
    void rebuiltItemIndex_data() {
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::newRow("velocity to two entries") << 1 << 2 << 1;
        QTest::newRow("percent to two entries") << 2 << 2 << 0;
        QTest::newRow("percent to three entries") << 2 << 3 << 2;
        QTest::newRow("none") << -1 << 3 << -1;
    }
    void rebuiltItemIndex() {
        QFETCH(int, kept);
        QFETCH(int, count);
        QFETCH(int, index);
        QCOMPARE(RebuiltItemIndex(kept, count), index);
    }

    // Index 0 is the flow rate, 1 velocity and 2 percent. With a count of 3 on CH3, index 1 is
    // percent and 2 is none, matching the two-entry list. The title is the unit in brackets: the
    // given text for flow rate, m/s or ft/s by the unit flag for velocity, % for percent, and
    // empty for none.
    void chartItemAndTitle_data() {
        QTest::addColumn<int>("channelCount");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<ChartItem>("chartItem");
        QTest::addColumn<QString>("title");
        QTest::newRow("flow rate") << 1 << 0 << 0 << 0 << ChartItem::FlowRate << "[m3/h]";
        QTest::newRow("velocity metric") << 2 << 1 << 1 << 0 << ChartItem::Velocity << "[m/s]";
        QTest::newRow("velocity English") << 2 << 1 << 1 << 1 << ChartItem::Velocity << "[ft/s]";
        QTest::newRow("percent") << 2 << 0 << 2 << 0 << ChartItem::FlowPercent << "[%]";
        QTest::newRow("two pipes CH3 index 1") << 3 << 2 << 1 << 0 << ChartItem::FlowPercent << "[%]";
        QTest::newRow("two pipes CH3 index 2") << 3 << 2 << 2 << 0 << ChartItem::None << "";
        QTest::newRow("no item") << 2 << 0 << -1 << 0 << ChartItem::None << "";
        QTest::newRow("no channel") << 2 << -1 << 0 << 0 << ChartItem::None << "";
    }
    void chartItemAndTitle() {
        QFETCH(int, channelCount);
        QFETCH(int, channel);
        QFETCH(int, item);
        QFETCH(int, unitFlag);
        QFETCH(ChartItem, chartItem);
        QFETCH(QString, title);
        QCOMPARE(ChartItemFor(channelCount, channel, item), chartItem);
        QCOMPARE(YAxisTitle(chartItem, qint16(unitFlag), "m3/h"), title);
    }
};

QTEST_MAIN(TrendRulesTest)
#include "tst_trend_rules.moc"
