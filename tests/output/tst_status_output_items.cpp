/*
 * Checks the pure helpers behind the STATUS output page, with no widget or instrument involved. It
 * covers where each digital output's registers and energy-switch registers lie, and which runs a
 * read fetches and where the chosen output starts in each reply. It also covers how many functions
 * the list offers per model and measurement mode, which parameter group each function code
 * enables, and how saved texts and read words turn into HIGH or LOW. Each check is table-driven,
 * its _data slot feeding one row at a time.
 */
#include <QtTest>

#include "pages/output/status_output_items.h"

using namespace status_output_items;

class StatusOutputItemsTest : public QObject {
    Q_OBJECT

private slots:
    // Every register of each output, as the instrument keeps them.
    void addressesPerOutput_data() {
        // Outputs 0 to 3 stand for DO1 to DO4 throughout.
        QTest::addColumn<int>("output");
        QTest::addColumn<QList<int>>("addresses");  // function .. contact, energy side .. total, channel
        // DO1 to DO3 sit 32 addresses apart from 90 and DO4 starts at 1040. Within an output block
        // the offsets are 0, 2, 4, 6, 14, 22 and 30. The energy blocks, 26 apart from 1072, use 0,
        // 2, 10 and 18. The channel word is 1192 plus twice the output.
        QTest::newRow("DO1") << 0 << QList<int>{90, 92, 94, 96, 104, 112, 120, 1072, 1074, 1082, 1090, 1192};
        QTest::newRow("DO2") << 1 << QList<int>{122, 124, 126, 128, 136, 144, 152, 1098, 1100, 1108, 1116, 1194};
        QTest::newRow("DO3") << 2 << QList<int>{154, 156, 158, 160, 168, 176, 184, 1124, 1126, 1134, 1142, 1196};
        QTest::newRow("DO4") << 3 << QList<int>{1040, 1042, 1044, 1046, 1054, 1062, 1070, 1150, 1152, 1160, 1168, 1198};
    }
    void addressesPerOutput() {
        QFETCH(int, output);
        QFETCH(QList<int>, addresses);
        const int base = OutputBase(output);
        const int energy = EnergyBase(output);
        // Built in the column order of the table, so one comparison shows which offset lands on
        // the wrong register.
        const QList<int> computed{base + kFunctionOffset,    base + kAlarmOffset,         base + kFlowSideOffset,
                                  base + kFlowHighOffset,    base + kFlowLowOffset,       base + kTotalOffset,
                                  base + kContactOffset,     energy + kEnergySideOffset,  energy + kEnergyHighOffset,
                                  energy + kEnergyLowOffset, energy + kEnergyTotalOffset, ChannelAddress(output)};
        QCOMPARE(computed, addresses);
    }

    // The runs a read fetches and where the chosen output begins in each reply.
    void readRuns_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("modelFlag");
        QTest::addColumn<QList<int>>("outputRun");  // address, words, first word
        QTest::addColumn<bool>("holdsOutput");
        QTest::addColumn<QList<int>>("energyRun");
        QTest::addColumn<QList<int>>("channelRun");
        // Model flag 0 is the full model, 1 the smaller one and -1 an unanswered query. On the
        // full model one 48-word run from 90 holds DO1 to DO3, and the output starts 16 words
        // further in per output: 0, 16, 32.
        QTest::newRow("DO1 full") << 0 << 0 << QList<int>{90, 48, 0} << true << QList<int>{1072, 52, 0}
                                  << QList<int>{1192, 4, 0};
        // The smaller model's run shrinks to 32 words, so DO3 at first word 32 lies wholly outside
        // it and Holds reports false.
        QTest::newRow("DO2 smaller") << 1 << 1 << QList<int>{90, 32, 16} << true << QList<int>{1072, 52, 13}
                                     << QList<int>{1192, 4, 1};
        QTest::newRow("DO3 full") << 2 << 0 << QList<int>{90, 48, 32} << true << QList<int>{1072, 52, 26}
                                  << QList<int>{1192, 4, 2};
        QTest::newRow("DO3 smaller: not in the reply")
            << 2 << 1 << QList<int>{90, 32, 32} << false << QList<int>{1072, 52, 26} << QList<int>{1192, 4, 2};
        // An unanswered model query reads the same runs as the full model.
        QTest::newRow("DO3 no answer") << 2 << -1 << QList<int>{90, 48, 32} << true << QList<int>{1072, 52, 26}
                                       << QList<int>{1192, 4, 2};
        // DO4 lies apart at 1040 and is read alone in its own 16-word run. The energy run always
        // spans 52 words from 1072, the output 13 words further in per step. The channel run spans
        // 4 words, the output at its own index.
        QTest::newRow("DO4 smaller") << 3 << 1 << QList<int>{1040, 16, 0} << true << QList<int>{1072, 52, 39}
                                     << QList<int>{1192, 4, 3};
    }
    void readRuns() {
        QFETCH(int, output);
        QFETCH(int, modelFlag);
        QFETCH(QList<int>, outputRun);
        QFETCH(bool, holdsOutput);
        QFETCH(QList<int>, energyRun);
        QFETCH(QList<int>, channelRun);
        const auto asList = [](const ReadRun& run) { return QList<int>{run.address, run.words, run.firstWord}; };
        const ReadRun run = OutputRun(output, modelFlag);
        QCOMPARE(asList(run), outputRun);
        // Holds is asked with the output block's size, so it tells whether the whole block of the
        // chosen output fits in the reply, not just its first word.
        QCOMPARE(run.Holds(kOutputBlockWords), holdsOutput);
        QCOMPARE(asList(EnergyRun(output)), energyRun);
        QVERIFY(EnergyRun(output).Holds(kEnergyBlockWords));
        QCOMPARE(asList(ChannelRun(output)), channelRun);
    }

    // The function list's size by model, measurement mode and output.
    void functionListSize_data() {
        QTest::addColumn<int>("modelFlag");
        QTest::addColumn<int>("variantReg");
        QTest::addColumn<bool>("do2");
        QTest::addColumn<int>("count");
        // The function list has 10 entries without the energy functions and 19 with them; DO2 adds
        // one more, but only where energy is offered.
        QTest::newRow("smaller model") << 1 << 0 << false << 10;
        QTest::newRow("smaller model, DO2") << 1 << 0 << true << 10;
        QTest::newRow("one path") << 0 << 0 << false << 19;
        QTest::newRow("one path, DO2") << 0 << 0 << true << 20;
        QTest::newRow("two paths, DO2") << 0 << 1 << true << 20;
        // Variant 2 drops the energy entries just as the smaller model does.
        QTest::newRow("two pipes") << 0 << 2 << false << 10;
        QTest::newRow("two pipes, DO2") << 0 << 2 << true << 10;
        // With no model answer the variant still decides: a kept 2 gives 10, while an unknown
        // variant offers everything, DO2's extra entry included.
        QTest::newRow("no answer, kept two pipes") << -1 << 2 << false << 10;
        QTest::newRow("no answer, mode unknown") << -1 << -1 << true << 20;
        // A variant outside the known ones counts as energy offered on the full model.
        QTest::newRow("full model, mode outside") << 0 << 7 << false << 19;
    }
    void functionListSize() {
        QFETCH(int, modelFlag);
        QFETCH(int, variantReg);
        QFETCH(bool, do2);
        QFETCH(int, count);
        QCOMPARE(FunctionCount(EnergyOffered(modelFlag, variantReg), do2), count);
    }

    void parametersOfFunctions_data() {
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("parameters");
        // Codes that take no parameters, such as 9 and 19, and no choice at all (-1) give None.
        QTest::newRow("NOT USED") << 0 << int(Parameters::None);
        QTest::newRow("ALARM") << 4 << int(Parameters::Alarm);
        QTest::newRow("FLOW SWITCH") << 5 << int(Parameters::FlowSwitch);
        QTest::newRow("TOTAL SWITCH") << 6 << int(Parameters::TotalSwitch);
        QTest::newRow("-:FLOW DIRECTION") << 9 << int(Parameters::None);
        QTest::newRow("FLOW SWITCH (T)") << 13 << int(Parameters::EnergyFlowSwitch);
        QTest::newRow("TOTAL SWITCH (T)") << 14 << int(Parameters::EnergyTotalSwitch);
        QTest::newRow("RESERVE") << 19 << int(Parameters::None);
        QTest::newRow("no choice") << -1 << int(Parameters::None);
    }
    void parametersOfFunctions() {
        QFETCH(int, function);
        QFETCH(int, parameters);
        QCOMPARE(int(ParametersOf(function)), parameters);
    }

    void sides_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("side");  // -1 neither
        // Only "0" and "1" name a side; any other saved text, empty included, gives no side, which
        // value_or turns into -1 here.
        QTest::newRow("HIGH") << "0" << kHigh;
        QTest::newRow("LOW") << "1" << kLow;
        QTest::newRow("neither") << "-1" << -1;
        QTest::newRow("missing") << "" << -1;
        QTest::newRow("hand-edited") << "2" << -1;
    }
    void sides() {
        QFETCH(QString, saved);
        QFETCH(int, side);
        QCOMPARE(SideOfSaved(saved).value_or(-1), side);
    }

    // A side word read back: 0 is HIGH, anything else LOW.
    void sideWords() {
        QCOMPARE(SideOfWord(0), kHigh);
        QCOMPARE(SideOfWord(1), kLow);
        QCOMPARE(SideOfWord(7), kLow);
        QCOMPARE(SideOfWord(-1), kLow);
    }
};

// QTEST_MAIN builds the application object and runs every private slot, each _data slot supplying
// the rows of its test.
QTEST_MAIN(StatusOutputItemsTest)
#include "tst_status_output_items.moc"
