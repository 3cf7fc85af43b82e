/*
 * Tests the pure text builders of the measurement log through table-driven slots. LayoutFor maps
 * the instrument's channel count and model flag to a group count and a heat flag. HeaderLines and
 * RowLine take that layout, as `{groups, heat}`, and turn captions and values into CSV lines. The
 * expected header lines are built from fixed caption strings. The rows are built from a generated
 * row whose every cell names its own item and channel, so a value in the wrong column shows up in
 * the compare. initTestCase sets LangOffset to 5000 for the English captions, and japaneseHeader
 * puts it back after switching it.
 */
#include <QtTest>

#include "core/globals.h"
#include "pages/trend/measure_log.h"

using namespace measure_log;
using namespace measure_values;

namespace {

// Units as a page shows them: m3/h, m3, GJ, degrees Celsius; CH2 in L/min and L.
measure_units::UnitCaptions Units() {
    // Every channel column of every item gets the same caption. Column 1 (CH2) then gets litre
    // units for flow rate and both totals, and the kMeasuredCh2 header expects exactly these.
    measure_units::UnitCaptions units;
    // Listed in item order: eight measured items (item 7, the error/status column, has no unit),
    // then nine heat items. Together they fill kItemCount entries.
    const std::array<QString, kItemCount> shown{"[m/s]",   "[m3/h]", "[%]",     "[m3]",   "[m3]", "[PULSE]",
                                                "[PULSE]", "",       "[%]",     "[GJ/h]", "[°C]", "[GJ]",
                                                "[Pulse]", "[GJ]",   "[Pulse]", "[°C]",   "[°C]"};
    for (int item = 0; item < kItemCount; ++item) units[item].fill(shown[item]);
    units[FlowRate][1] = "[L/min]";
    units[ForwardTotal][1] = units[ReverseTotal][1] = "[L]";
    return units;
}

// Every item of every channel holds its item and channel ("v0.1" is item 0 of CH2).
TrendRow NumberedRow() {
    TrendRow row;
    for (int item = 0; item < kItemCount; ++item) {
        // Cell texts are unique per item and channel, so row[7][2] is "v7.2". A RowLine that took
        // a value from the wrong channel or item would print a different name.
        for (int c = 0; c < kChannels; ++c) row[item][c] = QStringLiteral("v%1.%2").arg(item).arg(c);
    }
    return row;
}

// Each caption starts with an apostrophe and ends with a comma, so headers are plain
// concatenations of these blocks after "TIME,".
const QString kMeasured =
    "'VELOCITY[m/s],'FLOW RATE[m3/h],'FLOW RATE%[%],'+TOTAL(ACTUAL)[m3],'-TOTAL(ACTUAL)[m3],"
    "'+TOTAL PULSE[PULSE],'-TOTAL PULSE[PULSE],'ERROR,";
const QString kMeasuredCh2 =
    "'VELOCITY[m/s],'FLOW RATE[L/min],'FLOW RATE%[%],'+TOTAL(ACTUAL)[L],'-TOTAL(ACTUAL)[L],"
    "'+TOTAL PULSE[PULSE],'-TOTAL PULSE[PULSE],'ERROR,";
const QString kHeat =
    "'THERMAL FLOW(%)[%],'THERMAL FLOW[GJ/h],'TEMP DIFFERENCE[°C],'H:TOTAL(THERMAL)[GJ],"
    "'H:TOTAL PULSE(T)[Pulse],'C:TOTAL(THERMAL)[GJ],'C:TOTAL PULSE(T)[Pulse],'SUPPLY TEMP.[°C],"
    "'RETURN TEMP.[°C],";

}  // namespace

class MeasureLogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LangOffset = 5000; }

    // The rows pin the cases: (1,0) gives one group with heat, (1,1) one group without heat, and
    // (2,0) three groups with heat. (3,0) gives three groups without heat, (-1,0) three with heat
    // and (-1,-1) three without.
    void layout_data() {
        QTest::addColumn<int>("channelCount");
        QTest::addColumn<int>("modelFlag");
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("heat");
        QTest::newRow("one path, full model") << 1 << 0 << 1 << true;
        QTest::newRow("one path, smaller model") << 1 << 1 << 1 << false;
        QTest::newRow("two paths") << 2 << 0 << 3 << true;
        QTest::newRow("two pipes, full model") << 3 << 0 << 3 << false;
        QTest::newRow("no measurement mode") << -1 << 0 << 3 << true;
        QTest::newRow("no answer") << -1 << -1 << 3 << false;
    }
    void layout() {
        QFETCH(int, channelCount);
        QFETCH(int, modelFlag);
        QFETCH(int, groups);
        QFETCH(bool, heat);
        const Layout layout = LayoutFor(channelCount, qint16(modelFlag));
        QCOMPARE(layout.groups, groups);
        QCOMPARE(layout.heat, heat);
    }

    void header_data() {
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("heat");
        QTest::addColumn<QStringList>("lines");
        // With one group and no heat the first line carries no channel label. With heat or three
        // groups, labels follow the title.
        QTest::newRow("smaller model") << 1 << false << QStringList{"<The measurement data>", "TIME," + kMeasured};
        QTest::newRow("one path with heat")
            << 1 << true << QStringList{"<The measurement data>,<CH1>", "TIME," + kMeasured + kHeat};
        // Each label is followed by 8 commas, so "<CH2>" lands above the first column of the
        // second 8-column group. The middle group takes CH2's litre captions.
        QTest::newRow("two pipes") << 3 << false
                                   << QStringList{"<The measurement data>,<CH1>,,,,,,,,<CH2>,,,,,,,,<CH3>",
                                                  "TIME," + kMeasured + kMeasuredCh2 + kMeasured};
        // With heat a group spans 17 columns, so 17 commas separate the labels.
        const QString gap(17, ',');
        QTest::newRow("two paths") << 3 << true
                                   << QStringList{
                                          "<The measurement data>,<CH1>" + gap + "<CH2>" + gap + "<CH3>",
                                          "TIME," + kMeasured + kHeat + kMeasuredCh2 + kHeat + kMeasured + kHeat};
    }
    void header() {
        QFETCH(int, groups);
        QFETCH(bool, heat);
        QFETCH(QStringList, lines);
        QCOMPARE(HeaderLines({groups, heat}, Units()), lines);
    }

    void japaneseHeader() {
        // LangOffset 0 selects the Japanese captions. It is put back to 5000 before the compares,
        // because a failing QCOMPARE returns from the slot at once and would leave later slots in
        // Japanese.
        LangOffset = 0;
        const QStringList lines = HeaderLines({1, false}, Units());
        LangOffset = 5000;
        QCOMPARE(lines[0], QStringLiteral("<計測データ>"));
        QVERIFY(lines[1].startsWith(QStringLiteral("時刻,'")));
    }

    void row_data() {
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("heat");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("line");
        // The time column has no milliseconds: the 678 ms of the QDateTime used in row() must not
        // appear.
        const QString time = "2026/01/02 03:04:05,";
        auto group = [](int c, bool heat) {
            QString values;
            // Builds 8 values per group, or 17 with heat, each followed by a comma. Item 7 alone
            // gets a leading apostrophe, e.g. "'v7.0,".
            for (int item = 0; item < (heat ? 17 : 8); ++item)
                values += QStringLiteral("%1v%2.%3,").arg(item == 7 ? "'" : "").arg(item).arg(c);
            return values;
        };
        QTest::newRow("smaller model") << 1 << false << QString() << time + group(0, false);
        QTest::newRow("with heat") << 1 << true << QString() << time + group(0, true);
        QTest::newRow("three groups") << 3 << false << QString()
                                      << time + group(0, false) + group(1, false) + group(2, false);
        // The error text follows an empty column, so the line shows two commas between the last
        // value and the text. Without an error the line ends at the group's trailing comma.
        QTest::newRow("error text") << 1 << false << "[NO RESPONSE ERROR]"
                                    << time + group(0, false) + ",[NO RESPONSE ERROR]";
    }
    void row() {
        QFETCH(int, groups);
        QFETCH(bool, heat);
        QFETCH(QString, error);
        QFETCH(QString, line);
        const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5, 678));
        QCOMPARE(RowLine({groups, heat}, when, NumberedRow(), error), line);
    }
};

QTEST_MAIN(MeasureLogTest)
#include "tst_measure_log.moc"
