/*
 * Drives the measurement trend page (Form9) through its widgets against a simulated instrument.
 * The tests check opening and its defaults, the channel and item lists, checks on the scale
 * fields, the cycle step's reads and plotting, and the CSV log of a run. They also check Start,
 * Stop and page closing, including the cases where these fall inside a pending exchange. The page
 * fixture supplies instrument_ (recorded requests, injected faults, hooks on a given request),
 * messages_ (captured message boxes), folder_ for log files, Page() and Find. init resets the
 * saved MEASURE section, the unit registers and the global selections before each test. cleanup
 * stops a run that is still going so no test inherits a locked input or a running timer. Much
 * state is global (CommBusy, LangOffset, RetryCount, TrendChannel), which is why the tests set it
 * explicitly.
 */
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include "core/globals.h"
#include "core/input_lock.h"
#include "core/saved_values.h"
#include "mainwindow/main_window.h"
#include "pages/installation/installation_page.h"
#include "pages/trend/measure_page.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_instrument.h"

namespace {

// The y value the chart holds for a point without a sample. A freshly set-up chart and a failed
// step both show it.
constexpr double kHole = 1e308;
// Holding-register addresses of the instrument's units. init writes them, and the start-up hooks
// below wait on reads of them.
constexpr int kFlowUnitRegister = 4;
constexpr int kTotalUnitRegister = 64;
constexpr int kUnitSystemRegister = 0x0100;
// Body of the model query. Stop sends it once and closing the page does not, so the tests count it
// among the recorded requests.
const QString kModelQuery = "00 03 01 48 00 01";
// Status text while a run acquires. Error texts are appended after one space.
const QString kAcquiring = "It is display acquisition data";
// Every log row starts with a "yyyy/MM/dd hh:mm:ss," stamp, e.g. "2026/01/02 03:04:05,".
const QRegularExpression kRowTime("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d,");

// Collects a combo box's texts in list order, for comparing whole lists with QCOMPARE.
QStringList Entries(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}

}  // namespace

// Each slot opens the page itself, since the fixture's cleanup leaves it closed or stopped.
class Form9Test : public sim::PageTest<Form9> {
    Q_OBJECT

    // Opens the page with its page button, as the user does.
    void OpenPage() { OpenPageWith(Main()->Command7); }

    // Flow rate and velocity of each channel's measured block; CH1 heat values.
    void PresetValues() {
        // Start addresses of the CH1, CH2 and CH3 measured blocks. Values grow by the channel
        // index, so a plotted value tells which channel was read: CH2 velocity is 1.5 + 1 = 2.5,
        // and CH3 flow rate % is 40 + 2 = 42.
        const int blocks[] = {0, 5000, 9500};
        for (int c = 0; c < 3; ++c) {
            instrument_.setInputFloat(blocks[c], 1.5f + c);             // velocity
            instrument_.setInputFloat(blocks[c] + 4, 12.34567f + c);    // flow rate
            instrument_.setInputFloat(blocks[c] + 8, 40.0f + c);        // flow rate %
            instrument_.setInputDouble(blocks[c] + 12, 1234.5678 + c);  // forward total
            instrument_.setInputInt32(blocks[c] + 28, 77 + c);          // forward pulses
        }
        // 0x0800 is bit 11, which the page shows as the status word "0000100000000000" (the fifth
        // character from the left) and as "E2:NO SIGNAL".
        instrument_.setInput(36, 0x0800);                 // CH1 status: no signal
        // The heat block starts at 4288; offset 32 holds the supply temperature, shown as 60.123.
        instrument_.setInputDouble(4288 + 32, 60.12345);  // CH1 supply temperature
    }

    // A run's set-up, and `cycles` cycle steps.
    void RunCycles(int cycles) {
        // SetUpChartForRun clears the chart first, so point 1 always belongs to the first of these
        // cycles. The cycles run synchronously, without the timer.
        Page()->SetUpChartForRun();
        for (int i = 0; i < cycles; ++i) Page()->Cycle_Measure();
    }

    QString PageStatus() { return sim::StatusMessage(Page()->StatusPanels[0]->text()); }

    // SaveCSV as the user works it, the save dialog answering `chosen`.
    void ChooseLogFile(const QString& chosen) {
        // The responder is cleared right after the click so that a later dialog in the same test
        // is not answered with this path.
        dialogs::SetFileResponder([chosen](const dialogs::FileDialogRequest&) { return chosen; });
        QTest::mouseClick(Find<QPushButton>("SaveCSV"), Qt::LeftButton);
        dialogs::SetFileResponder({});
    }

    // A log file chosen in the test's folder, and Start pressed.
    void StartRun(const QString& name = "run.csv") {
        ChooseLogFile(folder_.filePath(name));
        QTest::mouseClick(Find<QPushButton>("Start"), Qt::LeftButton);
    }

    // The lines of a log file, without the empty text after the last line end.
    static QStringList LogLines(const QString& path) {
        // Rows end with CRLF, so the split leaves an empty text after the last line. UTF-8
        // decoding keeps "°C" in the captions intact.
        QStringList lines = QString::fromUtf8(sim::ReadFileBytes(path)).split("\r\n");
        if (lines.last().isEmpty()) lines.removeLast();
        return lines;
    }

    // Skips the two header lines: the title line and the caption line.
    static QStringList Rows(const QString& path) { return LogLines(path).mid(2); }

    // Whether a run of this page still counts for the input lock and the settings pages.
    bool RunGoesOn() { return CommBusy || !IsMeasureStopped(nullptr); }

private slots:
    void initTestCase() { StartPageTests(); }

    // Clearing the MEASURE section makes the scale fields start from their defaults. The CH1 unit
    // registers and the page's unit selections are set to agree (m3/h, m3), so captions and the
    // chart title are predictable.
    void init() {
        PageFixture::init();
        sim::ClearSavedSection("MEASURE");
        instrument_.setHolding(kFlowUnitRegister, 8);   // CH1 flow rate in m3/h
        instrument_.setHolding(kTotalUnitRegister, 2);  // CH1 totals in m3
        RangeUnitSel = {8, 8, 8};                       // m3/h
        TotalUnitSel = {2, 2, 2};                       // m3
        HeatTotalUnit = 1;                              // GJ
        TrendChannel = 0;
        TrendFlowItem = 0;
    }

    void cleanup() {
        // isLoaded is checked first so the click only happens on an open page. Stopping here keeps
        // a running timer or locked input from reaching the next test.
        if (Form9::isLoaded() && Page()->TrendRunning == 1) QTest::mouseClick(Page()->Stop, Qt::LeftButton);
        dialogs::SetFileResponder({});
        PageFixture::cleanup();
    }

    // ---- Opening, lists and scale fields --------------------------------------------------------

    void command7OpensThePageWithItsDefaults() {
        // Defaults are Max 1000, Min -1000, Cycle 1 and 50 points. The chart has 50 points, and
        // point 50 (points count from 1) is still a hole.
        OpenPage();
        QVERIFY(Page()->isVisible());
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command7));
        QCOMPARE(Page()->windowTitle(), QString("MEASURE"));
        QCOMPARE(Find<QPushButton>("Start")->text(), QString("START"));
        QCOMPARE(Find<QLineEdit>("Max")->text(), QString("1000"));
        QCOMPARE(Find<QLineEdit>("Min")->text(), QString("-1000"));
        QCOMPARE(Find<QLineEdit>("Cycle")->text(), QString("1"));
        QCOMPARE(Find<QLineEdit>("PointText")->text(), QString("50"));
        QCOMPARE(Find<QComboBox>("Flow_Combo")->currentText(), QString("FLOW RATE"));
        QCOMPARE(Find<QLabel>("StatusBar2(3)")->text(), QString("METRIC"));
        QCOMPARE(Find<QLabel>("lblRyuryoUnit(0)")->text(), QString("[m3/h]"));
        QCOMPARE(Find<QLabel>("lblSekisanUnit(1)")->text(), QString("[m3]"));
        QCOMPARE(Find<QLabel>("lblHSekisanUnit(0)")->text(), QString("[GJ]"));
        QVERIFY(Find<QPushButton>("Start")->isEnabled());
        QVERIFY(!Find<QPushButton>("Stop")->isEnabled());
        QCOMPARE(Page()->Chart2D1->pointCount(1), 50);
        QCOMPARE(Page()->Chart2D1->y(1, 50), kHole);
    }

    void heatNamesTakeTheirFontByLanguage_data() {
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<int>("points");
        // LangOffset 5000 gives English, where the supply temperature label uses 8 points. 0 gives
        // Japanese with 9 points, and the thermal flow label keeps 9 in both.
        QTest::newRow("English") << 5000 << 8;
        QTest::newRow("Japanese") << 0 << 9;
    }
    void heatNamesTakeTheirFontByLanguage() {
        QFETCH(int, langOffset);
        QFETCH(int, points);
        LangOffset = qint16(langOffset);
        OpenPage();
        QCOMPARE(Find<QLabel>("lblSUPPLY_TEMP")->font().pointSize(), points);
        QCOMPARE(Find<QLabel>("lblTHERMAL_FLOW")->font().pointSize(), 9);
    }

    void listsFollowTheModel_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("trendChannel");
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QStringList>("items");
        const QStringList three{"FLOW RATE", "VELOCITY", "FLOW RATE%"};
        // The smaller model lists only CH1, so the kept TrendChannel of 2 falls back to 0. On the
        // full model it stays 2, and on two pipes (mode 2) CH3 lacks velocity.
        QTest::newRow("smaller model") << kSmallerModel << 0 << 2 << QStringList{"CH1"} << three;
        QTest::newRow("two paths, CH3") << kFullModel << 1 << 2 << QStringList{"CH1", "CH2", "CH3"} << three;
        QTest::newRow("two pipes, CH3") << kFullModel << 2 << 2 << QStringList{"CH1", "CH2", "CH3"}
                                        << QStringList{"FLOW RATE", "FLOW RATE%"};
    }
    void listsFollowTheModel() {
        QFETCH(int, spec);
        QFETCH(int, mode);
        QFETCH(int, trendChannel);
        QFETCH(QStringList, channels);
        QFETCH(QStringList, items);
        SetModel(spec, mode);
        TrendChannel = qint16(trendChannel);
        OpenPage();
        QCOMPARE(Entries(Find<QComboBox>("CH_Combo")), channels);
        QCOMPARE(Entries(Find<QComboBox>("Flow_Combo")), items);
        QCOMPARE(int(TrendChannel), channels.size() == 1 ? 0 : trendChannel);
    }

    // On two pipes CH3 offers two items: the kept index stays where the list has it.
    void channelChoiceKeepsTheItemIndex_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("onCh3");
        // Choosing CH3 on two pipes leaves the item index as it was. Index 1 (velocity) therefore
        // shows the second of CH3's two entries, FLOW RATE%. Index 2 has no entry on that list,
        // and the combo shows FLOW RATE.
        QTest::newRow("velocity") << 1 << "FLOW RATE%";
        QTest::newRow("flow rate %") << 2 << "FLOW RATE";
    }
    void channelChoiceKeepsTheItemIndex() {
        QFETCH(int, item);
        QFETCH(QString, onCh3);
        SetModel(kFullModel, 2);
        OpenPage();
        Find<QComboBox>("Flow_Combo")->setCurrentIndex(item);
        Find<QComboBox>("CH_Combo")->setCurrentIndex(2);
        QCOMPARE(Find<QComboBox>("Flow_Combo")->currentText(), onCh3);
        QCOMPARE(int(TrendChannel), 2);
    }

    // A message of "" means no message box. `selected` is the text left selected after the check,
    // and the field text itself never changes. 2147483648 is 2^31, one past the 32-bit maximum,
    // and -2000 lies below Min's -1000. Cycle accepts 3600 but not 0 or 3601, and points accept
    // "1.5" without a message but not 10001.
    void scaleFieldChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("selected");
        QTest::newRow("max letters") << "Max"
                                     << "abc"
                                     << "Any data other than a number is not allowed"
                                     << "abc";
        QTest::newRow("max empty") << "Max"
                                   << ""
                                   << "Any data other than a number is not allowed"
                                   << "";
        QTest::newRow("max beyond 32 bits") << "Max"
                                            << "2147483648"
                                            << "The data is outside of the range"
                                            << "";
        QTest::newRow("max below min") << "Max"
                                       << "-2000"
                                       << "The data is outside of the range"
                                       << "";
        QTest::newRow("cycle 0") << "Cycle"
                                 << "0"
                                 << "The data is outside of the range"
                                 << "0";
        QTest::newRow("cycle 3601") << "Cycle"
                                    << "3601"
                                    << "The data is outside of the range"
                                    << "3601";
        QTest::newRow("points 10001") << "PointText"
                                      << "10001"
                                      << "The data is outside of the range"
                                      << "10001";
        QTest::newRow("cycle 3600") << "Cycle"
                                    << "3600"
                                    << ""
                                    << "";
        QTest::newRow("points 1.5") << "PointText"
                                    << "1.5"
                                    << ""
                                    << "";
    }
    void scaleFieldChecks() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, selected);
        OpenPage();
        auto* box = Find<QLineEdit>(field);
        box->setText(text);
        // The checks run on losing focus, not on each edit, so the focus-out is sent explicitly.
        sim::SendLostFocus(box);
        QCOMPARE(messages_.isEmpty() ? QString() : messages_.first().prompt, message);
        QCOMPARE(box->selectedText(), selected);
        QCOMPARE(box->text(), text);
    }

    // The saved Max of 500 is used. The saved Min "abc" and Cycle "0" are invalid and fall back to
    // -1000 and 1, and the saved 200 points size the chart.
    void savedScalesComeBackOrFallBack() {
        Prm_MEASURE_Y_SCALE_MAX = "500";
        Prm_MEASURE_Y_SCALE_MIN = "abc";
        Prm_MEASURE_X_SCALE_CYCLE = "0";
        Prm_MEASURE_X_SCALE_POINT = "200";
        OpenPage();
        QCOMPARE(Find<QLineEdit>("Max")->text(), QString("500"));
        QCOMPARE(Find<QLineEdit>("Min")->text(), QString("-1000"));
        QCOMPARE(Find<QLineEdit>("Cycle")->text(), QString("1"));
        QCOMPARE(Page()->Chart2D1->pointCount(1), 200);
        QCOMPARE(Page()->Chart2D1->axisMaximum(Chart2D::Axis::Y), 500.0);
        // On unload the field text is saved trimmed ("  700 " becomes "700"), and Cycle is saved
        // as shown ("1"), not as it was read.
        Find<QLineEdit>("Max")->setText("  700 ");
        QVERIFY(Form9::unload());
        QCOMPARE(Prm_MEASURE_Y_SCALE_MAX, QString("700"));
        QCOMPARE(Prm_MEASURE_X_SCALE_CYCLE, QString("1"));
        QCOMPARE(sim::MainStatusMessage(), QString());
        QVERIFY(!MDIForm1::IsHighlighted(Main()->Command7));
    }

    // Another page becoming active leaves the measurement page open behind it.
    void deactivationKeepsThePageOpen() {
        // Command1 opens Form10 over this page. The page's MDI frame stays visible and only the
        // Command7 highlight goes.
        OpenPage();
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        QVERIFY(Form10::instance()->isVisible());
        QVERIFY(Page()->parentWidget()->isVisible());
        QVERIFY(!MDIForm1::IsHighlighted(Main()->Command7));
    }

    void activationDuringARunAsksNothing() {
        OpenPage();
        // Starts the run timer directly, without Start, so the page counts as running without a
        // log file or a first step.
        Page()->Run()->Start(1000);
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        instrument_.clearRequests();
        QTest::mouseClick(Main()->Command7, Qt::LeftButton);
        // Coming back to a running page sends no request. Start and the channel list stay
        // disabled, while the item list stays enabled.
        QVERIFY(instrument_.requests().isEmpty());
        QVERIFY(!Find<QPushButton>("Start")->isEnabled());
        QVERIFY(!Find<QComboBox>("CH_Combo")->isEnabled());
        QVERIFY(Find<QComboBox>("Flow_Combo")->isEnabled());
        // Unloading a running page stops it and sets StopRequest to 1.
        QVERIFY(Form9::unload());
        QVERIFY(IsMeasureStopped(nullptr));
        QCOMPARE(int(StopRequest), 1);
    }

    void pageFitsMaximisedAt1024x768() {
        OpenPage();
        QCOMPARE(PageScrollRangeMaximisedAt1024x768(Page()), QSize(0, 0));
    }

    // ---- Acquisition and the cycle step ---------------------------------------------------------

    void cycleReadsShowsAndPlots() {
        // The presets give CH1 a flow rate of 12.34567 and a no-signal status.
        PresetValues();
        OpenPage();
        RunCycles(1);
        // One cycle on the default model reads the measured block at address 0 and the heat block
        // at 0x10C0, which is 4288.
        QCOMPARE(sim::RequestBodies(instrument_), (QStringList{"00 04 00 00 00 13", "00 04 10 C0 00 1C"}));
        // 12.34567 is shown as "12.345", so digits past the third decimal are cut, not rounded.
        // The chart still plots the full float value.
        QCOMPARE(Find<QLineEdit>("txtRyuryo(0)")->text(), QString("12.345"));
        QCOMPARE(Find<QLineEdit>("txtRAS(0)")->text(), QString("E2:NO SIGNAL"));
        QCOMPARE(Find<QLineEdit>("txtSupplyTemp(0)")->text(), QString("60.123"));
        QCOMPARE(Page()->TrendRow[measure_values::StatusWord][0], QString("0000100000000000"));
        QCOMPARE(Page()->Chart2D1->y(1, 1), double(12.34567f));
        // The first sample sits at x 0, and later samples follow at one unit per cycle.
        QCOMPARE(Page()->Chart2D1->x(1, 1), 0.0);
        QCOMPARE(Page()->Chart2D1->lastShownPoint(1), 1);
        QCOMPARE(PageStatus(), QString("It is display acquisition data"));
    }

    void threeChannelsWithTheChosenValue_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<double>("plotted");
        QTest::newRow("two paths, CH2 velocity")
            << 1 << 1 << 1 << QStringList{"00 04 00 00 00 13", "00 04 10 C0 00 1C", "00 04 13 88 00 13",
                                          "00 04 24 48 00 1C", "00 04 25 1C 00 13", "00 04 26 48 00 1C"}
            << 2.5;
        QTest::newRow("two pipes, CH3 flow rate %")
            << 2 << 2 << 1 << QStringList{"00 04 00 00 00 13", "00 04 13 88 00 13", "00 04 25 1C 00 13"} << 42.0;
    }
    void threeChannelsWithTheChosenValue() {
        QFETCH(int, mode);
        QFETCH(int, channel);
        QFETCH(int, item);
        QFETCH(QStringList, requests);
        QFETCH(double, plotted);
        PresetValues();
        SetModel(kFullModel, mode);
        OpenPage();
        Find<QComboBox>("CH_Combo")->setCurrentIndex(channel);
        Find<QComboBox>("Flow_Combo")->setCurrentIndex(item);
        RunCycles(1);
        QCOMPARE(sim::RequestBodies(instrument_), requests);
        QCOMPARE(Page()->Chart2D1->y(1, 1), plotted);
        // CH3's velocity field is disabled only on two pipes, where velocity is not offered.
        QCOMPARE(Find<QLineEdit>("txtRyusoku(2)")->isEnabled(), mode != 2);
    }

    // The timer's tick runs the cycle step every TrendCycleSec ticks, and after a stop switches
    // itself off with the end text.
    void timerTicksCountTheCycle() {
        PresetValues();
        OpenPage();
        Page()->SetUpChartForRun();
        Page()->TrendRunning = 1;
        // With TrendCycleSec 2 the first tick sends nothing, and the second runs a cycle of two
        // reads.
        Page()->TrendCycleSec = 2;
        Page()->Run()->Start(1000);
        Page()->Run()->RunStep();
        QVERIFY(instrument_.requests().isEmpty());
        Page()->Run()->RunStep();
        QCOMPARE(instrument_.requests().size(), 2);
        QCOMPARE(Page()->Chart2D1->lastShownPoint(1), 1);
        // Once TrendRunning is 0, the next tick stops the timer and shows the end text, which has
        // a trailing space.
        Page()->TrendRunning = 0;
        Page()->Run()->RunStep();
        QVERIFY(!Page()->Run()->IsRunning());
        QCOMPARE(PageStatus(), QString("The display of data was ended "));
    }

    // A failed read leaves a gap, not a point of the run before, and the error on the status line.
    void failedCycleLeavesAGap() {
        PresetValues();
        OpenPage();
        RunCycles(2);
        QCOMPARE(Page()->Chart2D1->y(1, 2), double(12.34567f));
        // The instrument stops answering from here on. The new set-up clears the chart, so the
        // failed step's point 1 must be a hole and not the 12.34567 plotted before.
        instrument_.injectFault({sim::Fault::Silence, -1});
        RunCycles(1);
        QCOMPARE(Page()->Chart2D1->y(1, 1), kHole);
        QCOMPARE(Page()->Chart2D1->lastShownPoint(1), 1);
        // SampleCount counts the failed step as well: 1 after one set-up and one cycle.
        QCOMPARE(Page()->SampleCount, 1);
        QCOMPARE(PageStatus(), QString("It is display acquisition data [NO RESPONSE ERROR]"));
        // The field keeps the value last read, while the row for the log gets "-" in place of each
        // lost value.
        QCOMPARE(Find<QLineEdit>("txtRyuryo(0)")->text(), QString("12.345"));
        QCOMPARE(Page()->TrendRow[measure_values::ReturnTemp][0], QString("-"));
    }

    // A failed heat block marks only the heat items; the measured items that were read stay.
    void failedHeatBlockMarksOnlyTheHeatItems() {
        PresetValues();
        // Refusing 4288 through 4288 + 55 fails only the heat read. The measured read before it
        // still succeeds, and Read_MeasureData returns -7000 for this case.
        instrument_.refuseAddresses(4288, 4288 + 55);
        OpenPage();
        QCOMPARE(Page()->Read_MeasureData(), -7000);
        QCOMPARE(Page()->TrendRow[measure_values::FlowRate][0], QString("12.345"));
        QCOMPARE(Page()->TrendRow[measure_values::HeatFlow][0], QString("-"));
        QCOMPARE(Page()->TrendRow[measure_values::SupplyTemp][0], QString("-"));
    }

    // N + 1 cycles: the full chart scrolls by N - K and the newest point is at the right end.
    void fullChartScrolls_data() {
        QTest::addColumn<QString>("points");
        QTest::addColumn<int>("lastPoint");
        QTest::addColumn<double>("xMin");
        // N points with N + 1 cycles put x values 0 to N on the chart. N=1 ends at point 1 with
        // axis 1 to 2. N=2 ends at point 2 with axis 1 to 3. N=100 ends at point 99 with axis 2 to
        // 102, and in every case the newest x is N.
        QTest::newRow("N=1") << "1" << 1 << 1.0;
        QTest::newRow("N=2") << "2" << 2 << 1.0;
        QTest::newRow("N=100") << "100" << 99 << 2.0;
    }
    void fullChartScrolls() {
        QFETCH(QString, points);
        QFETCH(int, lastPoint);
        QFETCH(double, xMin);
        PresetValues();
        OpenPage();
        Find<QLineEdit>("PointText")->setText(points);
        const int count = points.toInt();
        RunCycles(count + 1);
        Chart2D* chart = Page()->Chart2D1;
        QCOMPARE(chart->lastShownPoint(1), lastPoint);
        QCOMPARE(chart->axisMinimum(Chart2D::Axis::X), xMin);
        QCOMPARE(chart->axisMaximum(Chart2D::Axis::X), xMin + count);
        QCOMPARE(chart->x(1, lastPoint), double(count));
    }

    // ---- The run: log file, Start, the cycle, Stop ----------------------------------------------

    // Start locks input, writes the header and the first row at once; the timer adds a row and
    // a point each second; Stop unlocks, asks the model once and leaves the log whole.
    void runLogsChartsAndStops() {
        PresetValues();
        OpenPage();
        ChooseLogFile(folder_.filePath("run.csv"));
        const QString log = Page()->TrendCsvFile;
        // The chosen "run.csv" gets a 14-digit stamp before its suffix, so the log file name is
        // never the chosen name itself.
        QVERIFY2(QRegularExpression("/run_\\d{14}\\.csv$").match(log).hasMatch(), qPrintable(log));
        QVERIFY(Find<QPushButton>("Start")->isEnabled());
        QTest::mouseClick(Find<QPushButton>("Start"), Qt::LeftButton);
        QVERIFY(CommBusy);
        QVERIFY(!Find<QPushButton>("Start")->isEnabled());
        QVERIFY(!Find<QPushButton>("SaveCSV")->isEnabled());
        QVERIFY(Find<QPushButton>("Stop")->isEnabled());
        // Scale and unit widgets are locked during the run, but the heat total unit label stays
        // enabled.
        for (const char* name : {"Frame6", "Frame4", "Max", "Cycle", "lblRyuryoUnit(1)", "lblCh2(0)"})
            QVERIFY2(!Find<QWidget>(name)->isEnabled(), name);
        QVERIFY(Find<QWidget>("lblHSekisanUnit(0)")->isEnabled());
        QCOMPARE(Page()->Chart2D1->lastShownPoint(1), 1);
        QCOMPARE(Page()->Chart2D1->axisTitle(Chart2D::Axis::Y), QString("[m3/h]"));
        QStringList lines = LogLines(log);
        // Start writes the header and the first row at once: the title, the captions and one row
        // make three lines.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QString("<The measurement data>,<CH1>"));
        QVERIFY(lines[1].startsWith("TIME,'VELOCITY[m/s],'FLOW RATE[m3/h],'FLOW RATE%[%],'+TOTAL(ACTUAL)[m3],"));
        // One group with heat makes 17 quoted captions, and a row has the time column plus 17
        // values, each followed by a comma.
        QCOMPARE(lines[1].count(",'"), 17);
        QVERIFY(kRowTime.match(lines[2]).hasMatch());
        // The row holds velocity 1.5, flow 12.345, 40%, the forward total 1234.5678 cut to
        // 1234.567, reverse 0, 77 forward pulses, 0 reverse pulses, and the quoted status.
        QVERIFY2(lines[2].contains(",1.5,12.345,40,1234.567,0,77,0,'0000100000000000,"), qPrintable(lines[2]));
        QCOMPARE(lines[2].count(','), 1 + 17);

        // The one-second timer adds points 2 and 3 at x 1 and 2.
        QTRY_COMPARE_WITH_TIMEOUT(Page()->Chart2D1->lastShownPoint(1), 3, 30000);
        QCOMPARE(Page()->Chart2D1->x(1, 3), 2.0);
        instrument_.clearRequests();
        QTest::mouseClick(Find<QPushButton>("Stop"), Qt::LeftButton);
        // Stop clears CommBusy at once and sends the model query exactly once.
        QVERIFY(!CommBusy);
        QCOMPARE(sim::RequestBodies(instrument_).count(kModelQuery), 1);
        QCOMPARE(PageStatus(), QString("The display of data was ended "));
        QVERIFY(Find<QPushButton>("Start")->isEnabled());
        QVERIFY(!Find<QPushButton>("Stop")->isEnabled());
        for (const char* name : {"Frame6", "Frame4", "Max", "Cycle", "CH_Combo", "lblRyuryoUnit(1)", "lblCh2(0)"})
            QVERIFY2(Find<QWidget>(name)->isEnabled(), name);
        // The log is read only after the run has fully ended, so no row can still be on its way.
        QTRY_VERIFY_WITH_TIMEOUT(!RunGoesOn(), 20000);
        const QStringList rows = Rows(log);
        QCOMPARE(rows.size(), Page()->SampleCount);
        QCOMPARE(rows.size(), int(Page()->TrendRowCount));
        for (const QString& row : rows)
            QVERIFY2(row.endsWith("'0000100000000000,0,0,0,0,0,0,0,60.123,0,"), qPrintable(row));
    }

    // Two pipes with retries: three slow failing reads make a step of some 2.6 s, longer than
    // two ticks. Steps never overlap (every row is whole, one row per step, the reads of a step
    // in channel order), the gap rows carry the error, and the run goes on when the instrument
    // answers again.
    void silentInstrumentLeavesGapRows() {
        PresetValues();
        SetModel(kFullModel, 2);
        // With three retries a silent read takes long enough that a step outlasts the two-second
        // span checked below.
        RetryCount = 3;
        OpenPage();
        StartRun();
        const QString log = Page()->TrendCsvFile;
        instrument_.clearRequests();
        instrument_.injectFault({sim::Fault::Silence, -1});
        QElapsedTimer silence;
        silence.start();
        const int stepsBefore = Page()->SampleCount;
        auto gapRows = [&] { return Rows(log).filter(",,[NO RESPONSE ERROR]").size(); };
        QTRY_VERIFY_WITH_TIMEOUT(gapRows() >= 2, 60000);
        // Each finished step except the last must have taken over two seconds, so a short step
        // means the page did not wait out the retries.
        QVERIFY2(silence.elapsed() > 2000 * (Page()->SampleCount - stepsBefore - 1), "the silent steps were short");
        QVERIFY(PageStatus().startsWith(kAcquiring + " [NO RESPONSE ERROR]"));
        instrument_.clearFaults();
        // After the faults clear, a row ends with the quoted all-zero status of CH3, whose status
        // register was never set.
        QTRY_VERIFY_WITH_TIMEOUT(Rows(log).last().endsWith("'0000000000000000,"), 30000);
        QTest::mouseClick(Find<QPushButton>("Stop"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!RunGoesOn(), 30000);

        const QStringList rows = Rows(log);
        QCOMPARE(rows.size(), Page()->SampleCount);
        // A gap row has "-" for each of a group's eight values, with the status quoted as "'-",
        // for each of the three groups.
        const QString gapValues = QString("-,-,-,-,-,-,-,'-,").repeated(3);
        for (const QString& row : rows) {
            QVERIFY2(kRowTime.match(row).hasMatch(), qPrintable(row));
            const bool gap = row.endsWith(",,[NO RESPONSE ERROR]");
            QVERIFY2(!gap || row.contains("," + gapValues + ","), qPrintable(row));
            // A full row has the time column plus 3 × 8 values, each followed by a comma: 25
            // commas.
            QVERIFY2(gap || row.count(',') == 1 + 3 * 8, qPrintable(row));
        }
        // The reads of the steps after the first, each repeated by its retries, then Stop's
        // model query.
        const QStringList measured{"00 04 00 00 00 13", "00 04 13 88 00 13", "00 04 25 1C 00 13"};
        const QStringList requests = sim::RequestBodies(instrument_);
        QStringList reads;
        // Retries repeat the same body one after another, so folding equal neighbours leaves one
        // read per channel per step. Only requests before the model query count.
        for (const QString& request : requests.mid(0, requests.indexOf(kModelQuery))) {
            if (reads.isEmpty() || reads.last() != request) reads << request;
        }
        // Requests were cleared after Start's first step, so only SampleCount - 1 steps are left,
        // each reading CH1, CH2 and CH3 in that order.
        QCOMPARE(reads.size(), 3 * (Page()->SampleCount - 1));
        for (int i = 0; i < reads.size(); ++i) QCOMPARE(reads[i], measured[i % 3]);
    }

    // A file holds 31998 rows: the row before its last leaves the file as it is; its last row
    // goes into it and the next row into a fresh, stamped file right below its own header.
    void logRotatesAtTheRowLimit_data() {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<bool>("rotates");
        // Setting TrendRowCount before Start makes Start's row the 31997th or 31998th of the file.
        QTest::newRow("row 31997") << 31996 << false;
        QTest::newRow("row 31998") << 31997 << true;
    }
    void logRotatesAtTheRowLimit() {
        QFETCH(int, rowsBefore);
        QFETCH(bool, rotates);
        PresetValues();
        OpenPage();
        ChooseLogFile(folder_.filePath("full.csv"));
        const QString first = Page()->TrendCsvFile;
        // The count is set directly, so the first file still holds only its header and one real
        // row.
        Page()->TrendRowCount = rowsBefore;
        QTest::mouseClick(Find<QPushButton>("Start"), Qt::LeftButton);
        if (!rotates) {
            QCOMPARE(Page()->TrendCsvFile, first);
            QCOMPARE(Page()->TrendRowCount, rowsBefore + 1);
            QCOMPARE(Rows(first).size(), 1);
            return;
        }
        const QString second = Page()->TrendCsvFile;
        QVERIFY(second != first);
        QVERIFY2(QRegularExpression("/full_\\d{14}\\.csv$").match(second).hasMatch(), qPrintable(second));
        // Writing row 31998 fills the file. The page switches to a new stamped file, writes its
        // header there, and resets the count to 0.
        QCOMPARE(Page()->TrendRowCount, 0);
        QCOMPARE(Rows(first).size(), 1);
        QCOMPARE(LogLines(second).size(), 2);
        // The next row goes below that header and brings the count to 1. Both files carry the same
        // two header lines.
        QTRY_COMPARE_WITH_TIMEOUT(LogLines(second).size(), 3, 30000);
        QCOMPARE(LogLines(second).mid(0, 2), LogLines(first).mid(0, 2));
        QCOMPARE(Page()->TrendRowCount, 1);
    }

    void logFileNames_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("named");
        // Dots in folder names are not taken as a suffix: "flow" gets the stamp and ".csv". A
        // chosen name that already ends in a stamp gets a new stamp in its place, not a second one
        // after it.
        QTest::newRow("dots in a folder, no suffix") << "site.a/log.2026/flow"
                                                     << "/site.a/log.2026/flow_\\d{14}\\.csv$";
        QTest::newRow("an earlier stamp") << "flow_20250101000000.csv"
                                          << "/flow_(?!20250101000000)\\d{14}\\.csv$";
    }
    void logFileNames() {
        QFETCH(QString, chosen);
        QFETCH(QString, named);
        OpenPage();
        // Creates the nested folder so the first case can write its log there.
        QVERIFY(QDir(folder_.path()).mkpath("site.a/log.2026"));
        StartRun(chosen);
        QVERIFY2(QRegularExpression(named).match(Page()->TrendCsvFile).hasMatch(), qPrintable(Page()->TrendCsvFile));
        QCOMPARE(LogLines(Page()->TrendCsvFile).size(), 3);
    }

    // A second run writes a fresh file with its own header; the first stays as it was.
    void secondRunBeginsAFreshFile() {
        PresetValues();
        OpenPage();
        StartRun();
        const QString first = Page()->TrendCsvFile;
        QTest::mouseClick(Find<QPushButton>("Stop"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!RunGoesOn(), 20000);
        // Start without a new file choice stamps a new file name. The first file's bytes must come
        // out unchanged.
        const QByteArray firstBytes = sim::ReadFileBytes(first);
        QTest::mouseClick(Find<QPushButton>("Start"), Qt::LeftButton);
        QVERIFY(Page()->TrendCsvFile != first);
        QCOMPARE(LogLines(Page()->TrendCsvFile).size(), 3);
        QCOMPARE(sim::ReadFileBytes(first), firstBytes);
    }

    void startWithoutALogFileRefuses() {
        OpenPage();
        // Without a chosen log file Start shows one message, sends nothing and leaves input
        // unlocked.
        QTest::mouseClick(Find<QPushButton>("Start"), Qt::LeftButton);
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, QString("Please specify the file name to save"));
        QCOMPARE(messages_[0].title, kProductName);
        QVERIFY(instrument_.requests().isEmpty());
        QVERIFY(!CommBusy);
    }

    // A log that cannot take its header: the run does not begin, input is unlocked.
    void headerFailureAbortsTheStart() {
        OpenPage();
        // The "gone" folder does not exist, so writing the header fails with a critical message
        // box.
        StartRun("gone/run.csv");
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].prompt.startsWith("The file could not be written: "), qPrintable(messages_[0].prompt));
        QCOMPARE(messages_[0].style, int(dialogs::vbCritical));
        QVERIFY(!RunGoesOn());
        QCOMPARE(Page()->TrendRunning, 0);
        // The run never began: no point is shown, and the scale fields are enabled again.
        QCOMPARE(Page()->Chart2D1->lastShownPoint(1), 0);
        QVERIFY(Find<QPushButton>("Start")->isEnabled());
        QVERIFY(!Find<QPushButton>("Stop")->isEnabled());
        QVERIFY(Find<QWidget>("Max")->isEnabled());
    }

    // Rows that cannot be written: one message box, then the status line; the run goes on.
    void rowFailureIsReportedOnce() {
        PresetValues();
        OpenPage();
        QVERIFY(QDir(folder_.path()).mkpath("rows"));
        StartRun("rows/run.csv");
        // Removing the folder after Start makes every later row write fail.
        QVERIFY(QDir(folder_.filePath("rows")).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(Page()->SampleCount >= 3, 30000);
        // Over at least three failing steps only one message box appears; later failures go to the
        // status line while the run goes on.
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].prompt.startsWith("The file could not be written: "));
        QVERIFY2(PageStatus().startsWith(kAcquiring + " The file could not be written: "), qPrintable(PageStatus()));
        QCOMPARE(Page()->TrendRunning, 1);
    }

    // Closing the page ends its run without a further exchange and unlocks input.
    void closingThePageEndsItsRun() {
        PresetValues();
        OpenPage();
        StartRun();
        instrument_.clearRequests();
        // Closing sends no request, unlike Stop's model query, and unlocks input while the main
        // window stays.
        QVERIFY(Form9::unload());
        QVERIFY(instrument_.requests().isEmpty());
        QVERIFY(!RunGoesOn());
        QVERIFY(Main()->isVisible());
    }

    // Closed while Start's first unit read waits for its delayed reply: no further request goes
    // out, input stays locked until that reply is in, the run never begins, and the model query
    // of a page opened right after is answered.
    void closingWhileStartingEndsTheReadsFirst() {
        PresetValues();
        SetModel(kFullModel, kTwoPipes);
        OpenPage();
        qsizetype requestsAtClose = -1;
        bool lockedAfterClose = false;
        // The first unit read at Start triggers this. The reply is delayed, and the page is
        // unloaded from the event loop while Start waits for that reply.
        instrument_.onNextRequest(0x03, kUnitSystemRegister, [&] {
            instrument_.injectFault({sim::Fault::Delay, 1, 300});
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                QVERIFY(Form9::unload());
                requestsAtClose = instrument_.requests().size();
                // At close the page still holds the link: CommBusy is set and Command13 is
                // disabled until the pending reply arrives.
                lockedAfterClose = CommBusy && !Main()->Command13->isEnabled();
                },
                Qt::QueuedConnection);
        });
        StartRun();
        QVERIFY(!Form9::isLoaded());
        // No request follows the close, so Start sends nothing more once its pending read returns.
        QCOMPARE(instrument_.requests().size(), requestsAtClose);
        QVERIFY(lockedAfterClose);
        QVERIFY(!RunGoesOn());
        QVERIFY(Main()->Command13->isEnabled());
        instrument_.clearRequests();
        // Opening the installation page sends one model query, and its second channel selector is
        // enabled only if that query was answered with two pipes.
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        QCOMPARE(sim::RequestBodies(instrument_).count(kModelQuery), 1);
        QVERIFY(Form10::instance()->ChannelSelect[1]->isEnabled());  // two pipes: the query was answered
    }

    // Stop pressed while Start reads the units ends the start once those reads are done; the
    // run never begins.
    void stopWhileStartingEndsTheStart() {
        PresetValues();
        OpenPage();
        // Stop is clicked as soon as the totals unit read goes out. The zero-delay timer delivers
        // the click from the event loop while Start waits.
        instrument_.onNextRequest(0x03, kTotalUnitRegister,
                                  [this] { QTimer::singleShot(0, Page()->Stop, &QPushButton::click); });
        StartRun();
        QVERIFY(!RunGoesOn());
        QCOMPARE(Page()->TrendRunning, 0);
        QVERIFY(Find<QPushButton>("Start")->isEnabled());
        QVERIFY(!Find<QPushButton>("Stop")->isEnabled());
        const QStringList requests = sim::RequestBodies(instrument_);
        // No request of the cycle step ("00 04") goes out, so Start ended after its unit reads
        // without a single step.
        for (const QString& request : requests) QVERIFY(!request.startsWith("00 04"));
        QCOMPARE(requests.last(), QString("00 03 03 E8 00 01"));
        QCOMPARE(PageStatus(), QString("The display of data was ended "));
    }

    // Stop pressed while a step waits on the instrument asks no model, and a Start pressed
    // right after it is refused until that step is done: the link is taken.
    void stopDuringAStepAsksNothing() {
        PresetValues();
        OpenPage();
        StartRun();
        const QString log = Page()->TrendCsvFile;
        instrument_.clearRequests();
        // A step's first read (function 0x04 at address 0) queues Stop and then Start, so both
        // land while that step waits on the instrument.
        instrument_.onNextRequest(0x04, 0, [this] {
            QTimer::singleShot(0, Page()->Stop, &QPushButton::click);
            QTimer::singleShot(0, Page()->Start, &QPushButton::click);
        });
        QTRY_VERIFY_WITH_TIMEOUT(Page()->TrendRunning == 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!RunGoesOn(), 30000);
        // Stop during a step sends no model query, and the channel list keeps the single CH1 it
        // had.
        QCOMPARE(sim::RequestBodies(instrument_).count(kModelQuery), 0);
        QCOMPARE(Entries(Find<QComboBox>("CH_Combo")), QStringList{"CH1"});
        // The log file name is unchanged, which shows that the queued Start did not begin a new
        // run: a new run would have stamped a new file.
        QCOMPARE(Page()->TrendCsvFile, log);
        QVERIFY(Find<QPushButton>("Start")->isEnabled());
    }

    void startIsRefusedWhileAnotherPageRuns() {
        OpenPage();
        ChooseLogFile(folder_.filePath("run.csv"));
        {
            // Holding the input lock for another page disables Start. Calling Start_Click directly
            // must also do nothing: no request, no log file and no run. The lock is released at
            // the closing brace.
            const InputLock otherRun(Form10::instance());
            QVERIFY(!Find<QPushButton>("Start")->isEnabled());
            Page()->Start_Click();
        }
        QVERIFY(instrument_.requests().isEmpty());
        QVERIFY(!QFileInfo::exists(Page()->TrendCsvFile));
        QCOMPARE(Page()->TrendRunning, 0);
    }
};

QTEST_MAIN(Form9Test)
#include "tst_measure_page.moc"
