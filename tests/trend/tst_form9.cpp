/*
 * Drives the measurement trend page through its widgets and a simulated instrument on the main
 * port, and checks what the page shows, what it asks the instrument for and what it plots. Before
 * each test, init resets the instrument and the saved MEASURE section, sets the unit globals and
 * opens the port. OpenPage then shows the main window, clicks Command7 and clears the requests
 * made while opening, so later checks see only the requests of the step under test. Tests that
 * vary the model call SetModel before OpenPage. Cleanup unloads Form9 and Form10 and drops both
 * highlights, so each test opens a new page.
 */
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "core/globals.h"
#include "core/input_lock.h"
#include "core/saved_values.h"
#include "mainwindow/mdiform1.h"
#include "pages/installation/form10.h"
#include "pages/trend/form9.h"
#include "platform/appenv.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_instrument.h"

namespace {

// Holding register the tests write the measurement mode into; the rows below name mode 1 "two
// paths" and mode 2 "two pipes".
constexpr int kMeasurementModeRegister = 0x03E8;
// Spec codes for the model code register: with kFullModel the channel list offers CH1 to CH3, with
// kSmallerModel only CH1.
constexpr int kFullModel = 101;
constexpr int kSmallerModel = 183;
// Value a chart point holds when it has no data; tests compare against it for points not yet
// filled and for points after a failed read.
constexpr double kHole = 1e308;

// Looks a control up by object name on the current Form9 instance, so it is only meaningful after
// OpenPage has created the page.
template <class Control>
Control* Find(const QString& name) {
    return sim::FindControl<Control>(Form9::instance(), name);
}

// Collects a combo's item texts in list order, so a whole list is checked with one QCOMPARE; an
// empty combo gives an empty list.
QStringList Entries(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}

}  // namespace

class Form9Test : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Answers the page's port requests; initTestCase routes the main port to it and init resets it
    // before every test.
    sim::SimInstrument instrument_;
    sim::AnsweredMessages recorded_;
    // Reference into recorded_.boxes, so clearing messages_ in init clears the recorded message
    // boxes themselves.
    QList<dialogs::MessageBoxRequest>& messages_ = recorded_.boxes;

    MDIForm1* Main() { return MDIForm1::instance(); }
    Form9* Page() { return Form9::instance(); }

    // Opens the page with its page button, as the user does.
    void OpenPage() {
        Main()->show();
        QTest::mouseClick(Main()->Command7, Qt::LeftButton);
        // Opening the page talks to the instrument; clearing here keeps those requests out of
        // later request checks.
        instrument_.clearRequests();
    }

    // Writes both values into the instrument's holding registers, where the page reads the model
    // when it opens.
    void SetModel(int specCode, int measurementMode) {
        instrument_.setHolding(sim::kModelCodeRegister, quint16(specCode));
        instrument_.setHolding(kMeasurementModeRegister, quint16(measurementMode));
    }

    // Flow rate and velocity of each channel's measured block; CH1 heat values.
    void PresetValues() {
        // Start of each channel's measured block. Values grow by c per channel so a plotted value
        // shows which channel was read: CH2 velocity is 1.5 + 1 = 2.5, CH3 flow rate % is 40 + 2 =
        // 42.
        const int blocks[] = {0, 5000, 9500};
        for (int c = 0; c < 3; ++c) {
            instrument_.setInputFloat(blocks[c], 1.5f + c);             // velocity
            instrument_.setInputFloat(blocks[c] + 4, 12.34567f + c);    // flow rate
            instrument_.setInputFloat(blocks[c] + 8, 40.0f + c);        // flow rate %
            instrument_.setInputDouble(blocks[c] + 12, 1234.5678 + c);  // forward total
            instrument_.setInputInt32(blocks[c] + 28, 77 + c);          // forward pulses
        }
        // cycleReadsShowsAndPlots expects this word as "E2:NO SIGNAL" and, in TrendRow, as the
        // sixteen-digit binary string "0000100000000000".
        instrument_.setInput(36, 0x0800);                 // CH1 status: no signal
        // The page shows this value rounded to three decimals, "60.123".
        instrument_.setInputDouble(4288 + 32, 60.12345);  // CH1 supply temperature
    }

    // A run's set-up, and `cycles` cycle steps.
    void RunCycles(int cycles) {
        // SetUpChartForRun starts a new run; each Cycle_Measure then reads once and adds one
        // point.
        Page()->SetUpChartForRun();
        for (int i = 0; i < cycles; ++i) Page()->Cycle_Measure();
    }

    // Text of the page's first status panel, passed through sim::StatusMessage before comparison.
    QString PageStatus() { return sim::StatusMessage(Page()->StatusPanels[0]->text()); }

private slots:
    // Points the program folder at a temporary directory, so anything the page saves lands there
    // and is removed with it.
    void initTestCase() {
        appenv::SetProgramFolder(folder_.path());
        sim::RouteMainPortTo(instrument_);
        recorded_.install();
    }

    void init() {
        sim::ResetForPageTest(instrument_);
        sim::ClearSavedSection("MEASURE");
        // These selections give the labels checked in the first test: m3/h for flow rate, m3 for
        // totals and GJ for heat.
        RangeUnitSel = {8, 8, 8};  // m3/h
        TotalUnitSel = {2, 2, 2};  // m3
        HeatTotalUnit = 1;         // GJ
        TrendChannel = 0;
        TrendFlowItem = 0;
        messages_.clear();
        // Every test needs an open port; a failure here stops the test before it touches the page.
        QVERIFY(Main()->OpenPort(1, CommSettings));
    }

    void cleanup() {
        // Clears a busy flag and wait cursor a test may have left set, so the next test starts
        // idle.
        CommBusy = false;
        windowing::SetWaitCursor(false);
        Form9::unload();
        Form10::unload();
        MDIForm1::SetHighlighted(Main()->Command7, false);
        MDIForm1::SetHighlighted(Main()->Command1, false);
    }

    // ---- Opening, lists and scale fields --------------------------------------------------------

    void command7OpensThePageWithItsDefaults() {
        // Defaults with nothing saved: scale -1000 to 1000, cycle 1, 50 points. The chart starts
        // with 50 points, and the last one still holds kHole.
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
        // LangOffset 5000 gives the English row, where the supply temperature label is 8 points; 0
        // gives 9. The thermal flow label is 9 points in both.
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
        // With one channel offered, a kept TrendChannel of 2 is forced back to 0, which the last
        // check of listsFollowTheModel expects. Two pipes leaves VELOCITY out of the item list.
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

    // An empty message means no box is expected. selected is the text left selected for retyping,
    // empty when the field is not selected. 2147483648 is one above the 32-bit int maximum, -2000
    // is below the default Min of -1000, Cycle takes 1 to 3600, and "1.5" points raise no message.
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
        sim::SendLostFocus(box);
        // Only the first box is compared; with none, the expected message must be empty.
        QCOMPARE(messages_.isEmpty() ? QString() : messages_.first().prompt, message);
        QCOMPARE(box->selectedText(), selected);
        // The check never rewrites the field; a rejected text stays as typed.
        QCOMPARE(box->text(), text);
    }

    // Saved "500" and "200" are used, so the Y axis max is 500 and the chart has 200 points.
    // Unreadable "abc" and "0" fall back to -1000 and 1. On unload the page saves the trimmed
    // "700" and the cycle "1", clears the main status and drops Command7's highlight.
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
        Find<QLineEdit>("Max")->setText("  700 ");
        QVERIFY(Form9::unload());
        QCOMPARE(Prm_MEASURE_Y_SCALE_MAX, QString("700"));
        QCOMPARE(Prm_MEASURE_X_SCALE_CYCLE, QString("1"));
        QCOMPARE(sim::MainStatusMessage(), QString());
        QVERIFY(!MDIForm1::IsHighlighted(Main()->Command7));
    }

    // Another page becoming active leaves the measurement page open behind it.
    void deactivationKeepsThePageOpen() {
        OpenPage();
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        QVERIFY(Form10::instance()->isVisible());
        QVERIFY(Page()->parentWidget()->isVisible());
        QVERIFY(!MDIForm1::IsHighlighted(Main()->Command7));
    }

    // Starts a run and leaves and returns to the page. Coming back sends no requests, Start and
    // the channel choice stay disabled, and the item choice stays usable. Unloading during the run
    // stops the measurement and leaves StopRequest at 1.
    void activationDuringARunAsksNothing() {
        OpenPage();
        Page()->Run()->Start(1000);
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        instrument_.clearRequests();
        QTest::mouseClick(Main()->Command7, Qt::LeftButton);
        QVERIFY(instrument_.requests().isEmpty());
        QVERIFY(!Find<QPushButton>("Start")->isEnabled());
        QVERIFY(!Find<QComboBox>("CH_Combo")->isEnabled());
        QVERIFY(Find<QComboBox>("Flow_Combo")->isEnabled());
        QVERIFY(Form9::unload());
        QVERIFY(IsMeasureStopped(nullptr));
        QCOMPARE(int(StopRequest), 1);
    }

    // At 1024x768 with the page maximised, both scroll bars have a zero range, so the whole page
    // fits. The main window is maximised again at the end.
    void pageFitsMaximisedAt1024x768() {
        OpenPage();
        Main()->showNormal();
        Main()->resize(1024, 768);
        Page()->parentWidget()->showMaximized();
        QCoreApplication::processEvents();
        auto* area = Find<QScrollArea>("PageScrollArea");
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        Main()->showMaximized();
    }

    // ---- Acquisition and the cycle step ---------------------------------------------------------

    void cycleReadsShowsAndPlots() {
        // One cycle sends two requests. The flow rate field shows three decimals, "12.345". The
        // first point sits at x 0 and is the last shown point.
        PresetValues();
        OpenPage();
        RunCycles(1);
        QCOMPARE(sim::RequestBodies(instrument_), (QStringList{"00 04 00 00 00 13", "00 04 10 C0 00 1C"}));
        QCOMPARE(Find<QLineEdit>("txtRyuryo(0)")->text(), QString("12.345"));
        QCOMPARE(Find<QLineEdit>("txtRAS(0)")->text(), QString("E2:NO SIGNAL"));
        QCOMPARE(Find<QLineEdit>("txtSupplyTemp(0)")->text(), QString("60.123"));
        QCOMPARE(Page()->TrendRow[measure_values::StatusWord][0], QString("0000100000000000"));
        // The chart holds the value read as a float, not the rounded text.
        QCOMPARE(Page()->Chart2D1->y(1, 1), double(12.34567f));
        QCOMPARE(Page()->Chart2D1->x(1, 1), 0.0);
        QCOMPARE(Page()->Chart2D1->lastShownPoint(1), 1);
        QCOMPARE(PageStatus(), QString("It is display acquisition data"));
    }

    // Mode 1 gives two requests for each of the three channels and mode 2 one each. The plotted
    // values are the PresetValues offsets: CH2 velocity 2.5, CH3 flow rate % 42.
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
        // The velocity field of CH3 is disabled only in mode 2, the two pipes mode.
        QCOMPARE(Find<QLineEdit>("txtRyusoku(2)")->isEnabled(), mode != 2);
    }

    // The timer's tick runs the cycle step every TrendCycleSec ticks, and after a stop switches
    // itself off with the end text.
    void timerTicksCountTheCycle() {
        // With TrendCycleSec 2, the first tick sends nothing and the second runs one cycle: two
        // requests and point 1. Once TrendRunning is 0, the next tick stops the timer and shows
        // the end text, trailing space included.
        PresetValues();
        OpenPage();
        Page()->SetUpChartForRun();
        Page()->TrendRunning = 1;
        Page()->TrendCycleSec = 2;
        Page()->Run()->Start(1000);
        Page()->Run()->RunStep();
        QVERIFY(instrument_.requests().isEmpty());
        Page()->Run()->RunStep();
        QCOMPARE(instrument_.requests().size(), 2);
        QCOMPARE(Page()->Chart2D1->lastShownPoint(1), 1);
        Page()->TrendRunning = 0;
        Page()->Run()->RunStep();
        QVERIFY(!Page()->Run()->IsRunning());
        QCOMPARE(PageStatus(), QString("The display of data was ended "));
    }

    // A failed read leaves a gap, not a point of the run before, and the error on the status line.
    void failedCycleLeavesAGap() {
        // Two good cycles fill points 1 and 2. The failing read then comes after a new set-up, so
        // point 1 is kHole, SampleCount is 1, and the flow rate field keeps the last good text.
        // The row's return temperature reads "-".
        PresetValues();
        OpenPage();
        RunCycles(2);
        QCOMPARE(Page()->Chart2D1->y(1, 2), double(12.34567f));
        instrument_.injectFault({sim::Fault::Silence, -1});
        RunCycles(1);
        QCOMPARE(Page()->Chart2D1->y(1, 1), kHole);
        QCOMPARE(Page()->Chart2D1->lastShownPoint(1), 1);
        QCOMPARE(Page()->SampleCount, 1);
        QCOMPARE(PageStatus(), QString("It is display acquisition data [NO RESPONSE ERROR]"));
        QCOMPARE(Find<QLineEdit>("txtRyuryo(0)")->text(), QString("12.345"));
        QCOMPARE(Page()->TrendRow[measure_values::ReturnTemp][0], QString("-"));
    }

    // A failed heat block marks only the heat items; the measured items that were read stay.
    void failedHeatBlockMarksOnlyTheHeatItems() {
        // Refuses the 4288 block that holds CH1's heat values; Read_MeasureData returns -7000. The
        // measured flow rate is kept, and only the heat entries become "-".
        PresetValues();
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
        // Cycle_Measure uses the points text typed into PointText, and count mirrors it for the
        // expected axis range.
        const int count = points.toInt();
        RunCycles(count + 1);
        Chart2D* chart = Page()->Chart2D1;
        QCOMPARE(chart->lastShownPoint(1), lastPoint);
        QCOMPARE(chart->axisMinimum(Chart2D::Axis::X), xMin);
        QCOMPARE(chart->axisMaximum(Chart2D::Axis::X), xMin + count);
        QCOMPARE(chart->x(1, lastPoint), double(count));
    }
};

QTEST_MAIN(Form9Test)
#include "tst_form9.moc"
