/*
 * Checks the rules behind the process-value page: which items a channel offers, how the cycle
 * field and the start conditions are judged, which register blocks each station needs, how stored
 * channel values become a display field, and how the log's header, rows and unit texts are
 * written. Most cases are data-driven: a `_data` slot fills a table, and its partner slot fetches
 * one row and compares the result of a single call. The display and log tests first fill
 * ChannelValues through StoreMeasured and StoreHeat. They then apply any failure marks before
 * reading the values back.
 */
#include <QtTest>

#include "core/globals.h"
#include "pages/trend/process_value_log.h"
#include "pages/trend/process_value_rules.h"
#include "pages/trend/process_value_station.h"

using namespace process_value_rules;
using process_value_station::ChannelValues;
using process_value_station::Field;
using process_value_station::ProcessValueRun;

namespace {

// Both ends are included, so Range(0, 16) gives 17 entries; first greater than last gives an empty
// list.
QList<int> Range(int first, int last) {
    QList<int> items;
    for (int item = first; item <= last; ++item) items << item;
    return items;
}

// CH1's measured block: flow rate 12.34567 at offset 4, forward pulses -5, the status word.
RegisterBlock MeasuredBlock(quint16 status) {
    // Builds 19 registers of two bytes each, 38 bytes in all, zeroed. Each value is written most
    // significant byte first.
    QByteArray data(2 * 19, '\0');
    const float flow = 12.34567f;
    quint32 bits;
    // memcpy takes the float's bit pattern without breaking aliasing rules. The loop then writes
    // bits >> 24 into byte 4 and bits >> 0 into byte 7.
    std::memcpy(&bits, &flow, 4);
    for (int i = 0; i < 4; ++i) data[4 + i] = char(bits >> (24 - 8 * i));
    const qint32 pulses = -5;
    // The cast to quint32 makes the shifts work on the unsigned pattern 0xFFFFFFFB of -5, giving
    // bytes FF FF FF FB at 28 to 31.
    for (int i = 0; i < 4; ++i) data[28 + i] = char(quint32(pulses) >> (24 - 8 * i));
    // The status word fills the last register, bytes 36 and 37.
    data[36] = char(status >> 8);
    data[37] = char(status & 0xFF);
    return {0, data};
}

}  // namespace

class ProcessValueRulesTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function, so every case starts with LangOffset at 5000.
    void init() { LangOffset = 5000; }

    // Columns are the channel count, the chosen channel (-1 for none), the model flag and the
    // expected item list. With three channels, channel 2 lists 1 to 7, while channels 0 and 1 list
    // 0 to 7 whatever the flag. A count of 2, no channel with three channels, or no answer (-1)
    // gives the full 0 to 16.
    void itemListFollowsModelAndChannel_data() {
        QTest::addColumn<int>("channelCount");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("modelFlag");
        QTest::addColumn<QList<int>>("items");
        QTest::newRow("one path, full model") << 1 << 0 << 0 << Range(0, 16);
        QTest::newRow("one path, smaller model") << 1 << 0 << 1 << Range(0, 7);
        QTest::newRow("one path, no channel, smaller model") << 1 << -1 << 1 << Range(0, 7);
        QTest::newRow("two pipes, CH3") << 3 << 2 << 0 << Range(1, 7);
        QTest::newRow("two pipes, CH1") << 3 << 0 << 0 << Range(0, 7);
        QTest::newRow("two pipes, CH2") << 3 << 1 << 1 << Range(0, 7);
        QTest::newRow("two pipes, no channel") << 3 << -1 << 0 << Range(0, 16);
        QTest::newRow("two paths") << 2 << 2 << 1 << Range(0, 16);
        QTest::newRow("no answer") << -1 << 0 << -1 << Range(0, 16);
    }
    void itemListFollowsModelAndChannel() {
        QFETCH(int, channelCount);
        QFETCH(int, channel);
        QFETCH(int, modelFlag);
        QFETCH(QList<int>, items);
        QCOMPARE(ItemListEntries(channelCount, channel, modelFlag), items);
    }

    // With three channels and channel 2, a list index maps to index + 1, so 0 gives 1 and 6 gives
    // 7. For the other pairs shown, the index is the item, and -1 stays -1.
    void itemNumberOfTheCh3ListStartsAtFlowRate() {
        QCOMPARE(ItemNumber(0, 3, 2), 1);
        QCOMPARE(ItemNumber(6, 3, 2), 7);
        QCOMPARE(ItemNumber(0, 3, 1), 0);
        QCOMPARE(ItemNumber(0, 2, 2), 0);
        QCOMPARE(ItemNumber(-1, 3, 2), -1);
    }

    // A blank text counts as empty, so whitespace is trimmed first. The rows accept 1 to 60, "1."
    // included, while 0, 61 and 0.5 fall outside the range.
    void cycleField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("check");
        QTest::newRow("empty") << " " << int(CycleCheck::Empty);
        QTest::newRow("letters") << "1a" << int(CycleCheck::NotANumber);
        QTest::newRow("zero") << "0" << int(CycleCheck::OutOfRange);
        QTest::newRow("61") << "61" << int(CycleCheck::OutOfRange);
        QTest::newRow("60") << "60" << int(CycleCheck::Ok);
        QTest::newRow("1.") << "1." << int(CycleCheck::Ok);
        QTest::newRow("0.5 rounds to 0") << "0.5" << int(CycleCheck::OutOfRange);
    }
    void cycleField() {
        QFETCH(QString, text);
        QFETCH(int, check);
        QCOMPARE(int(CheckCycleText(text)), check);
    }

    // CheckStart reports the first failure in order: channel, item, station, cycle, then station
    // count against the cycle. With nothing chosen, NoChannel wins. The rows show that a display
    // with an item but no channel does not block the start when the other display has a channel.
    // The station limits fit 2 × cycle − 1: 1 s allows 1 station, 8 s allows 15, 15 s allows 29
    // and 16 s allows 31. A cycle of "0.6" or "" is BadCycle.
    void startChecksInTheirOrder_data() {
        QTest::addColumn<int>("channel1");
        QTest::addColumn<int>("channel2");
        QTest::addColumn<int>("item1");
        QTest::addColumn<int>("item2");
        QTest::addColumn<int>("stations");
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<int>("check");
        QTest::newRow("no channel before no item") << -1 << -1 << -1 << -1 << 0 << "1" << int(StartCheck::NoChannel);
        QTest::newRow("no item") << -1 << 1 << -1 << -1 << 1 << "1" << int(StartCheck::NoItem);
        QTest::newRow("item without channel passes") << -1 << 0 << 3 << -1 << 1 << "1" << int(StartCheck::Ok);
        QTest::newRow("no station") << 0 << -1 << 1 << -1 << 0 << "1" << int(StartCheck::NoStation);
        QTest::newRow("cycle 0.6") << 0 << -1 << 1 << -1 << 1 << "0.6" << int(StartCheck::BadCycle);
        QTest::newRow("cycle empty") << 0 << -1 << 1 << -1 << 1 << "" << int(StartCheck::BadCycle);
        QTest::newRow("1 s, 1 station") << 0 << -1 << 1 << -1 << 1 << "1" << int(StartCheck::Ok);
        QTest::newRow("1 s, 2 stations") << 0 << -1 << 1 << -1 << 2 << "1" << int(StartCheck::TooManyStations);
        QTest::newRow("8 s, 15 stations") << 0 << -1 << 1 << -1 << 15 << "8" << int(StartCheck::Ok);
        QTest::newRow("8 s, 16 stations") << 0 << -1 << 1 << -1 << 16 << "8" << int(StartCheck::TooManyStations);
        QTest::newRow("15 s, 29 stations") << 0 << -1 << 1 << -1 << 29 << "15" << int(StartCheck::Ok);
        QTest::newRow("15 s, 30 stations") << 0 << -1 << 1 << -1 << 30 << "15" << int(StartCheck::TooManyStations);
        QTest::newRow("16 s, 31 stations") << 0 << -1 << 1 << -1 << 31 << "16" << int(StartCheck::Ok);
    }
    void startChecksInTheirOrder() {
        QFETCH(int, channel1);
        QFETCH(int, channel2);
        QFETCH(int, item1);
        QFETCH(int, item2);
        QFETCH(int, stations);
        QFETCH(QString, cycle);
        QFETCH(int, check);
        QCOMPARE(int(CheckStart({channel1, channel2, item1, item2, stations, cycle})), check);
    }

    // Each row gives channel 1, item 1, channel 2 and item 2, and expects the block reads in
    // order. Items 12 and 14 add a heat read, while items 1, 3 and 7 need only the measured block.
    // A channel is read once when both displays share it. A display with no channel adds no reads.
    void blocksReadPerStation_data() {
        QTest::addColumn<QList<int>>("choice");  // channel 1, item 1, channel 2, item 2
        QTest::addColumn<QString>("reads");      // M measured, H heat, with the channel
        QTest::newRow("same channel") << QList<int>{0, 1, 0, 7} << "M0";
        QTest::newRow("display 2 on CH2") << QList<int>{0, 1, 1, 3} << "M0 M1";
        QTest::newRow("heat item of display 2, same channel") << QList<int>{0, 1, 0, 14} << "M0 H0";
        QTest::newRow("heat item of display 2, other channel") << QList<int>{0, 1, 1, 14} << "M0 H0 M1 H1";
        QTest::newRow("heat item of display 1 only") << QList<int>{0, 12, 1, 1} << "M0 H0 M1";
        QTest::newRow("display 1 without channel") << QList<int>{-1, 12, 2, 1} << "M2";
    }
    void blocksReadPerStation() {
        QFETCH(QList<int>, choice);
        QFETCH(QString, reads);
        QStringList shown;
        // Each read becomes a token such as "M0" or "H1", and the tokens are joined with spaces
        // for the comparison.
        for (const BlockRead& read : StationReads(choice[0], choice[1], choice[2], choice[3]))
            shown << QStringLiteral("%1%2").arg(read.heat ? 'H' : 'M').arg(read.channel);
        QCOMPARE(shown.join(' '), reads);
    }

    // Columns are the status word, the item, which blocks failed, and the expected field kind,
    // text and red flag. Item 1 is the flow rate, 4 the pulses, 7 the status text and 14 a heat
    // item, as the rows use them.
    void displayField_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("measuredFailed");
        QTest::addColumn<bool>("heatFailed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        // 12.34567 is cut, not rounded; rounding would give 12.346.
        QTest::newRow("flow rate cut to 3 decimals")
            << 0 << 1 << false << false << int(Field::Value) << "12.345" << false;
        QTest::newRow("pulses as received") << 0 << 4 << false << false << int(Field::Value) << "-5" << false;
        // Any set status bit turns a measured value red, even when the value itself is unchanged.
        QTest::newRow("a status bit makes the value red")
            << 1 << 1 << false << false << int(Field::Value) << "12.345" << true;
        QTest::newRow("status normal") << 0 << 7 << false << false << int(Field::Status) << "Normal" << false;
        QTest::newRow("bit 15") << 0x8000 << 7 << false << false << int(Field::Status) << "E1:DEVICE ERROR 1" << true;
        // 0x0102 sets bits 8 and 1, and the text shown is bit 8's.
        QTest::newRow("highest bit decides")
            << 0x0102 << 7 << false << false << int(Field::Status) << "E2:CALCULATIE ERROR" << true;
        QTest::newRow("measured failed") << 0 << 1 << true << false << int(Field::Failed) << "Communication Error"
                                         << true;
        // A measured failure also fails item 7, even though the heat block was read.
        QTest::newRow("measured failed, heat read: measured item still failed")
            << 0 << 7 << true << false << int(Field::Failed) << "Communication Error" << true;
        // A heat failure touches only heat items; item 1 still shows its value.
        QTest::newRow("heat failed, measured item shown")
            << 0 << 1 << false << true << int(Field::Value) << "12.345" << false;
        QTest::newRow("heat failed") << 0 << 14 << false << true << int(Field::Failed) << "Communication Error" << true;
        QTest::newRow("no item") << 0 << -1 << false << false << int(Field::NoItem) << "" << false;
    }
    void displayField() {
        QFETCH(int, status);
        QFETCH(int, item);
        QFETCH(bool, measuredFailed);
        QFETCH(bool, heatFailed);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, red);
        ChannelValues values;
        // The heat block is 28 zeroed registers at 4288. Failure marks come after both stores, and
        // the rows expect a failed block to show Communication Error although its data is present.
        process_value_station::StoreMeasured(values, MeasuredBlock(quint16(status)));
        process_value_station::StoreHeat(values, {4288, QByteArray(2 * 28, '\0')});
        if (measuredFailed) process_value_station::MarkMeasuredFailed(values);
        if (heatFailed) process_value_station::MarkHeatFailed(values);
        const Field field = process_value_station::DisplayField(values, item);
        QCOMPARE(int(field.kind), kind);
        QCOMPARE(field.text, text);
        QCOMPARE(field.red, red);
    }

    // Stations 1 and 3; display 1 FLOW RATE on CH1, display 2 RAS INFO. on CH2; CH2 of
    // station 3 failed.
    void logHeaderAndRow() {
        // Size({1, 3}) sets up stations 1 and 3. PvValues is indexed by station position, then
        // channel, so [1][1] is CH2 of station 3.
        ProcessValueRun run;
        run.Size({1, 3});
        run.PvDispCh = {0, 1};
        run.PvDispItem = {1, 7};
        // Only display 1 shows the flow rate, so only its unit code is set; the status item of
        // display 2 has an empty unit in the header.
        run.PvUnits[0].flow[0] = 8;  // m3/h
        run.PvUnits[1].flow[0] = 8;
        for (int i = 0; i < 2; ++i) {
            process_value_station::StoreMeasured(run.PvValues[0][i], MeasuredBlock(0));
            process_value_station::StoreMeasured(run.PvValues[1][i], MeasuredBlock(0));
        }
        process_value_station::MarkMeasuredFailed(run.PvValues[1][1]);
        // The expected header has a title line, then one column group per station: one line per
        // display naming its channel, item and unit, then the column titles. Each station has both
        // DISPLAY and ERROR(CHn) columns.
        QCOMPARE(
            process_value_log::HeaderLines(run),
            QStringList({"<PV Read>", ",Station No. 1,,,,Station No. 3,,,,",
                         ",DISPLAY 1,CH1,'FLOW RATE,m3/h,DISPLAY 1,CH1,'FLOW RATE,m3/h,",
                         ",DISPLAY 2,CH2,'RAS INFO.,,DISPLAY 2,CH2,'RAS INFO.,,",
                         "TIME,DISPLAY 1,DISPLAY 2,ERROR(CH1),ERROR(CH2),DISPLAY 1,DISPLAY 2,ERROR(CH1),ERROR(CH2),"}));
        const QDateTime when(QDate(2024, 5, 1), QTime(13, 5, 9));
        // Time is written as yyyy/MM/dd hh:mm:ss. Error columns hold a quote and the 16 status
        // bits. The failed channel shows Communication Error in its display column, and its error
        // column is a lone quote.
        QCOMPARE(process_value_log::RowLine(run, when),
                 QString("2024/05/01 13:05:09,12.345,Normal,'0000000000000000,'0000000000000000,"
                         "12.345,Communication Error,'0000000000000000,'"));
    }

    // Each row sets flow[0], total[0] and temp to the same code, so whichever one the item reads
    // holds it. When the unit system is unread (-1), velocity gives the acquisition error, while
    // percent ignores the system. An unread flow code (-1) gives an empty text. Status (7) has no
    // unit.
    void logUnitTexts_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("unit");
        QTest::newRow("velocity metric") << 0 << 0 << 0 << "m/s";
        QTest::newRow("velocity English") << 0 << 1 << 0 << "ft/s";
        QTest::newRow("velocity, unit system not read") << 0 << -1 << 0 << "Unit acquisition error";
        QTest::newRow("flow rate English") << 1 << 1 << 1 << "gal/min";
        QTest::newRow("flow rate, code not read") << 1 << 0 << -1 << "";
        QTest::newRow("total metric") << 3 << 0 << 2 << "m3";
        QTest::newRow("percent") << 2 << -1 << 0 << "%";
        QTest::newRow("pulses") << 9 << 0 << 0 << "PULSE";
        QTest::newRow("status") << 7 << 0 << 0 << "";
        QTest::newRow("supply temperature") << 14 << 0 << 0 << "degC";
    }
    void logUnitTexts() {
        QFETCH(int, item);
        QFETCH(int, system);
        QFETCH(int, code);
        QFETCH(QString, unit);
        ProcessValueRun run;
        run.Size({7});
        // Display 2 has no channel and no item, so only display 1 of the single station 7 is asked
        // for.
        run.PvDispCh = {0, -1};
        run.PvDispItem = {item, -1};
        run.PvUnits[0].system = system;
        run.PvUnits[0].flow[0] = code;
        run.PvUnits[0].total[0] = code;
        run.PvUnits[0].temp = code;
        QCOMPARE(process_value_log::UnitText(run, 0, 0), unit);
    }
};

// The tests need no GUI, so a core application runs them.
QTEST_GUILESS_MAIN(ProcessValueRulesTest)
#include "tst_process_value_rules.moc"
