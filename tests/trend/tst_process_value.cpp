/*
 * Drives the PV page (Form12) through the PageTest fixture against a simulated instrument line.
 * Helpers act as a user would: picks emit activated, station boxes are ticked by number, the log
 * file comes from a file-dialog responder, and the instrument's recorded request frames show which
 * stations were polled. Tests cover the opened page and its field checks, the refusals of START, a
 * running sweep with its display texts, log rows and file change, and stopping, closing or
 * cancelling at different moments. The globals AcqRunning, CommBusy and CommTransMethod are shared
 * with the page and reset around each test, and log files are deleted afterwards.
 */
#include <QDir>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QtTest>
#include <optional>

#include "core/globals.h"
#include "core/input_lock.h"
#include "mainwindow/main_window.h"
#include "pages/trend/process_value_page.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_demo_stations.h"
#include "tests/support/sim_instrument.h"

namespace {

// Register addresses for the simulated instrument. SetUpLine writes the supply temperature at
// kHeatBlock + kSupplyTempOffset, and kUnitSystemRegister identifies Start's unit system read in
// the close test.
constexpr int kFlowUnitRegister = 4;
constexpr int kUnitSystemRegister = 0x0100;
constexpr int kSupplyTempOffset = 32;
constexpr int kHeatBlock = 4288;

// Texts of all items in list order, for comparing whole combo box contents.
QStringList Entries(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}

// A choice made by the user.
void Pick(QComboBox* list, int index) {
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. It is
    // emitted here so that whatever is connected to activated runs as for a real pick. Index -1
    // leaves the box with no current item.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Log lines end in CRLF. One trailing CRLF is dropped, so "a\r\nb\r\n" gives {"a", "b"} rather
// than a third empty line, and an empty file gives no lines.
QStringList LogLines(const QString& path) {
    QString text = QString::fromUtf8(sim::ReadFileBytes(path));
    if (text.endsWith("\r\n")) text.chop(2);
    return text.isEmpty() ? QStringList() : text.split("\r\n");
}

}  // namespace

class Form12Test : public sim::PageTest<Form12> {
    Q_OBJECT

    QString PageStatus() { return sim::StatusMessage(Page()->StatusPanels[0]->text()); }

    // The page button shows only for an RS-485 line; it is shown, then the page opened.
    void OpenPage() {
        Main()->Command14->setVisible(true);
        OpenPageWith(Main()->Command14);
    }

    // An index of -1 for a channel and its item leaves that display unchosen.
    void ChooseDisplays(int channel1, int item1, int channel2, int item2) {
        Pick(Find<QComboBox>("CH_Combo1"), channel1);
        Pick(Find<QComboBox>("cmbDisp1"), item1);
        Pick(Find<QComboBox>("CH_Combo2"), channel2);
        Pick(Find<QComboBox>("cmbDisp2"), item2);
    }

    void TickStations(const QList<int>& stations) {
        // Station numbers count from 1 and the boxes from 0, so station 5 ticks chkStationNo[4].
        for (int station : stations) Page()->chkStationNo[station - 1]->setChecked(true);
    }

    // The responder answers the save dialog with pv.csv in the test folder. The page's own
    // PvLogFile is returned, because the files the page writes match pv_*.csv rather than the
    // chosen name.
    QString ChooseLogFile() {
        const QString chosen = QDir(folder_.path()).filePath("pv.csv");
        dialogs::SetFileResponder([chosen](const dialogs::FileDialogRequest&) { return chosen; });
        QTest::mouseClick(Find<QPushButton>("cmdSaveCSV"), Qt::LeftButton);
        return Page()->PvLogFile;
    }

    // Sorted by name, so a count of 2 means the first file and the one that followed it.
    QStringList LogFiles() { return QDir(folder_.path()).entryList({"pv_*.csv"}, QDir::Files, QDir::Name); }

    // Station bytes of the input-register reads, in order.
    QList<int> PolledStations() {
        QList<int> stations;
        for (const QByteArray& frame : instrument_.requests()) {
            // Byte 0 of a frame is the station and byte 1 the function code. Only 0x04, read input
            // registers, counts as a poll; the unit reads at Start use 0x03 and are not counted.
            if (quint8(frame[1]) == 0x04) stations << quint8(frame[0]);
        }
        return stations;
    }

    // Stations 1, 3 and 5 answer on the line; 2 is silent. Each shows its own flow rate.
    void SetUpLine() {
        // Stations 3 and 5 are added to the line. The input at 4 gets 10.12345 + station, so
        // station 1 shows 11.123 and station 5 shows 15.123 after truncation. The supply
        // temperature is 60 + station: 61, 63 and 65.
        sim::AddDemoStations(instrument_, {3, 5});
        for (int station : {1, 3, 5}) {
            sim::SimInstrument& unit = instrument_.stationOnLine(station);
            unit.setInputFloat(4, 10.12345f + float(station));
            unit.setInput(36, 0);
            unit.setInputDouble(kHeatBlock + kSupplyTempOffset, 60.0 + station);
            unit.setHolding(kFlowUnitRegister, 8);  // m3/h
        }
    }

    void StopAndWaitForTheEnd() {
        QTest::mouseClick(Find<QPushButton>("cmdStop"), Qt::LeftButton);
        // Allows up to 60 s to reach Idle after STOP, because a run ends only at its next cycle
        // step.
        QTRY_VERIFY_WITH_TIMEOUT(Page()->State() == Form12::RunState::Idle, 60000);
    }

private slots:
    void initTestCase() { StartPageTests(); }

    void init() {
        // Set after the fixture's init so every test starts on an RS-485 line.
        PageFixture::init();
        CommTransMethod = "RS485";
    }

    void cleanup() {
        // AcqRunning is cleared and the responder removed before the fixture cleans up. The
        // pv*.csv files are deleted so each test counts log files from none.
        AcqRunning = false;
        dialogs::SetFileResponder({});
        PageFixture::cleanup();
        for (const QString& name : QDir(folder_.path()).entryList({"pv*.csv"}, QDir::Files))
            QFile::remove(QDir(folder_.path()).filePath(name));
    }

    // ---- The page ------------------------------------------------------------------------------

    void command14OpensThePageWithItsTexts() {
        OpenPage();
        QVERIFY(Page()->isVisible());
        QCOMPARE(Page()->windowTitle(), QString("PV"));
        QCOMPARE(Find<QGroupBox>("frmSetting")->title(), QString("Setting"));
        QCOMPARE(Find<QPushButton>("cmdStart")->text(), QString("START"));
        QCOMPARE(Find<QPushButton>("cmdSaveCSV")->text(), QString("Save As CSV"));
        QCOMPARE(Find<QLabel>("lblDisp2")->text(), QString("DISPLAY 2"));
        QCOMPARE(Find<QLabel>("lblSec")->text(), QString("[sec]"));
        QCOMPARE(Find<QCheckBox>("chkStationNo(30)")->text(), QString("ST31"));
        QCOMPARE(Find<QLineEdit>("txtCycle")->text(), QString("1"));
        QVERIFY(Find<QLineEdit>("txtDisp2(30)")->isReadOnly());
        // The default instrument reports one channel, so only CH1 is offered, and none of the 17
        // items is chosen yet.
        QCOMPARE(Entries(Find<QComboBox>("CH_Combo1")), QStringList({"CH1"}));
        QCOMPARE(Find<QComboBox>("cmbDisp1")->count(), 17);
        QCOMPARE(Find<QComboBox>("cmbDisp1")->currentIndex(), -1);
        QCOMPARE(Find<QLabel>("StatusBar2(3)")->text(), QString("METRIC"));
        QVERIFY(Find<QPushButton>("cmdStart")->isEnabled());
        QVERIFY(!Find<QPushButton>("cmdStop")->isEnabled());
    }

    // Opened while another page's acquisition runs: the instrument is not asked, the run's
    // input lock stays, and the page cannot start.
    void openedDuringAnotherRunAsksNothing() {
        // Another page's run is simulated through the shared globals.
        AcqRunning = true;
        CommBusy = true;
        Main()->show();
        Main()->Command14->setVisible(true);
        // Clears earlier traffic so that only requests made by opening the page are counted.
        instrument_.clearRequests();
        QTest::mouseClick(Main()->Command14, Qt::LeftButton);
        QVERIFY(Page()->isVisible());
        QVERIFY(instrument_.requests().isEmpty());
        QVERIFY(CommBusy);
        // ChannelCount stays -1 because the model was never asked, and all three channels are then
        // offered.
        QCOMPARE(Page()->ChannelCount, -1);
        QCOMPARE(Entries(Find<QComboBox>("CH_Combo1")), QStringList({"CH1", "CH2", "CH3"}));
        QVERIFY(!Find<QPushButton>("cmdStart")->isEnabled());
        QVERIFY(!Find<QPushButton>("cmdSaveCSV")->isEnabled());
        // Reset here so the cleanup does not meet a run.
        AcqRunning = false;  // the other run ends
        CommBusy = false;
    }

    void pageFitsMaximisedAt1024x768() {
        Main()->resize(1024, 768);
        OpenPage();
        auto* frame = qobject_cast<QMdiSubWindow*>(Page()->parentWidget());
        frame->showMaximized();
        // Lets the maximised frame lay out before the sizes are read. The content's minimum size
        // must fit the viewport in both directions, so the page needs no scrolling.
        QCoreApplication::processEvents();
        auto* scroll = Page()->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QVERIFY2(scroll->widget()->minimumSizeHint().height() <= scroll->viewport()->height(),
                 "the page scrolls at 1024x768");
        QVERIFY(scroll->widget()->minimumSizeHint().width() <= scroll->viewport()->width());
    }

    // Two pipes: CH3 offers FLOW RATE to RAS INFO.; a remembered RAS INFO. (index 7) of CH1 is
    // not restored on CH3.
    void twoPipesOfferTheCh3List() {
        // Measurement mode 2 makes the page offer 8 items on CH1 and 7 on CH3.
        instrument_.setHolding(sim::kMeasurementModeRegister, 2);
        OpenPage();
        Pick(Find<QComboBox>("CH_Combo1"), 0);
        QCOMPARE(Find<QComboBox>("cmbDisp1")->count(), 8);
        Pick(Find<QComboBox>("cmbDisp1"), 7);
        Pick(Find<QComboBox>("CH_Combo1"), 2);
        QCOMPARE(Entries(Find<QComboBox>("cmbDisp1")).first(), QString("FLOW RATE"));
        QCOMPARE(Find<QComboBox>("cmbDisp1")->count(), 7);
        QCOMPARE(Find<QComboBox>("cmbDisp1")->currentIndex(), -1);
        // Index 2 on CH3 is remembered for CH3 alone: CH2 shows no choice, and on returning to CH3
        // the pick "+TOTAL(ACTUAL)" comes back.
        Pick(Find<QComboBox>("cmbDisp1"), 2);
        Pick(Find<QComboBox>("CH_Combo1"), 1);
        QCOMPARE(Find<QComboBox>("cmbDisp1")->currentIndex(), -1);
        Pick(Find<QComboBox>("CH_Combo1"), 2);
        QCOMPARE(Find<QComboBox>("cmbDisp1")->currentText(), QString("+TOTAL(ACTUAL)"));
    }

    void greyTickAllClearsEveryStation() {
        OpenPage();
        auto* all = Find<QCheckBox>("chkCheck");
        // One click ticks all 31 stations; index 30 is ST31.
        QTest::mouseClick(all, Qt::LeftButton);
        QVERIFY(Page()->chkStationNo[30]->isChecked());
        QCOMPARE(all->checkState(), Qt::Checked);
        // A partially checked box followed by clicked clears every station instead of ticking
        // them.
        all->setCheckState(Qt::PartiallyChecked);
        emit all->clicked(true);
        QVERIFY(!Page()->chkStationNo[0]->isChecked());
        QVERIFY(!Page()->chkStationNo[30]->isChecked());
    }

    // Empty or non-numeric text gives a vbOKOnly message and an out-of-range number a vbCritical
    // one. 0 and 61 are refused while 60 and "1." pass, so a trailing point still reads as a
    // number.
    void cycleFieldCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::newRow("empty") << ""
                               << "Any data other than a number is not allowed" << int(dialogs::vbOKOnly);
        QTest::newRow("letters") << "a"
                                 << "Any data other than a number is not allowed" << int(dialogs::vbOKOnly);
        QTest::newRow("0") << "0"
                           << "The data is outside of the range" << int(dialogs::vbCritical);
        QTest::newRow("61") << "61"
                            << "The data is outside of the range" << int(dialogs::vbCritical);
        QTest::newRow("60") << "60"
                            << "" << 0;
        QTest::newRow("1.") << "1."
                            << "" << 0;
    }
    void cycleFieldCheck() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, style);
        OpenPage();
        auto* cycle = Find<QLineEdit>("txtCycle");
        cycle->setText(text);
        // The check runs on leaving the field.
        sim::SendLostFocus(cycle);
        if (message.isEmpty()) {
            QVERIFY(messages_.isEmpty());
            return;
        }
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, message);
        QCOMPARE(messages_[0].style, style);
        // A refused text stays as typed.
        QCOMPARE(cycle->text(), text);
    }

    void startRefusals_data() {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<int>("stations");
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<QString>("message");
        // Each row leaves one condition unmet. Two stations already exceed a 1 s cycle, and an
        // empty cycle at START gets the range message, not the not-a-number message given on
        // leaving the field.
        QTest::newRow("no channel") << false << 1 << "1"
                                    << "Please choose CH.";
        QTest::newRow("no station") << true << 0 << "1"
                                    << "Select the station number which executes PV read";
        QTest::newRow("too many for 1 s") << true << 2 << "1"
                                          << "It is over the number maximum of measurement in the specified cycle";
        QTest::newRow("empty cycle") << true << 1 << ""
                                     << "The data is outside of the range";
    }
    void startRefusals() {
        QFETCH(bool, choose);
        QFETCH(int, stations);
        QFETCH(QString, cycle);
        QFETCH(QString, message);
        OpenPage();
        if (choose) ChooseDisplays(0, 1, 0, 7);
        for (int i = 0; i < stations; ++i) Page()->chkStationNo[i]->setChecked(true);
        Find<QLineEdit>("txtCycle")->setText(cycle);
        QTest::mouseClick(Find<QPushButton>("cmdStart"), Qt::LeftButton);
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, message);
        // Every refusal leaves the page idle, with no lock, START still enabled and no station
        // polled.
        QCOMPARE(Page()->State(), Form12::RunState::Idle);
        QVERIFY(!AcqRunning);
        QVERIFY(!CommBusy);
        QVERIFY(Find<QPushButton>("cmdStart")->isEnabled());
        QVERIFY(!Find<QPushButton>("cmdStop")->isEnabled());
        QVERIFY(PolledStations().isEmpty());
    }

    // The log file is checked only after the units are read, so the requests go out even though no
    // station is polled.
    void startWithoutLogFileIsRefusedAfterTheUnits() {
        OpenPage();
        ChooseDisplays(0, 1, 0, 7);
        TickStations({1});
        QTest::mouseClick(Find<QPushButton>("cmdStart"), Qt::LeftButton);
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, QString("Please specify the file name to save"));
        // The full model: unit system, three flow units, three totalizer units, three heat units.
        QCOMPARE(instrument_.requests().size(), 10);
        QVERIFY(PolledStations().isEmpty());
        QCOMPARE(Page()->State(), Form12::RunState::Idle);
        QVERIFY(!CommBusy);
    }

    // ---- The run -------------------------------------------------------------------------------

    // Stations 1, 2 (silent), 3 (its measured block fails once the run is going) and 5, display
    // 1 FLOW RATE and display 2 SUPPLY TEMP. on CH1, a 3 s cycle.
    void runPollsTheStationsShowsAndLogsThem() {
        SetUpLine();
        OpenPage();
        ChooseDisplays(0, 1, 0, 14);
        TickStations({1, 2, 3, 5});
        Find<QLineEdit>("txtCycle")->setText("3");
        const QString firstFile = ChooseLogFile();
        // On the first input read at address 0, station 3 starts refusing addresses 0 to 37. Its
        // units were therefore read at Start, but its measured block fails during the run while
        // its heat read still answers.
        instrument_.onNextRequest(0x04, 0, [this] { instrument_.stationOnLine(3).refuseAddresses(0, 37); });
        QTest::mouseClick(Find<QPushButton>("cmdStart"), Qt::LeftButton);
        QCOMPARE(Page()->State(), Form12::RunState::Running);
        QVERIFY(CommBusy);
        QVERIFY(!Find<QPushButton>("cmdStart")->isEnabled());
        QVERIFY(Find<QPushButton>("cmdStop")->isEnabled());
        // Two rows short of a full file of 31995: the first row leaves it open, the second fills
        // it and the file changes.
        Page()->TrendRowCount = 31993;
        // The first file ends with its header and two rows, 7 lines in all. The next file gets the
        // header and one row, which the wait for 6 lines catches.
        QTRY_COMPARE_WITH_TIMEOUT(LogFiles().size(), 2, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(LogLines(Page()->PvLogFile).size(), 6, 60000);

        // One measured and one heat read per station, in box order.
        QCOMPARE(PolledStations().mid(0, 8), QList<int>({1, 1, 2, 2, 3, 3, 5, 5}));
        // Each ticked station gets two reads in box order, silent station 2 included. 11.12345 is
        // cut to three decimals and right-aligned.
        QCOMPARE(Page()->txtDisp1[0]->text(), QString("11.123"));
        QCOMPARE(Page()->txtDisp1[0]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(Page()->txtDisp2[0]->text(), QString("61"));
        // Station 2 gets no reply and station 3's measured read is refused, so both show red
        // "Communication Error" for display 1. Station 3's supply temperature of 63 still shows,
        // and unticked station 4 stays empty.
        QCOMPARE(Page()->txtDisp1[1]->text(), QString("Communication Error"));
        QCOMPARE(Page()->txtDisp1[1]->palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(Page()->txtDisp1[2]->text(), QString("Communication Error"));
        QCOMPARE(Page()->txtDisp2[2]->text(), QString("63"));
        QCOMPARE(Page()->txtDisp1[4]->text(), QString("15.123"));
        QCOMPARE(Page()->txtDisp1[3]->text(), QString());
        // The plain text while the sweeps keep within the cycle; a machine busy enough to hold
        // a sweep up beyond it is told so.
        const QString acquiring("It is display acquisition data");
        QVERIFY2(PageStatus() == acquiring ||
                     (Page()->LastSweepMs() > 3000 && PageStatus().startsWith(acquiring + " The stations take longer")),
                 qPrintable(PageStatus()));

        const QStringList first = LogLines(firstFile);
        QCOMPARE(first.size(), 7);
        // Each station has four cells. Station 2 never answered its unit reads, so its cell says
        // "Unit acquisition error".
        const QString units =
            ",DISPLAY 1,CH1,'FLOW RATE,m3/h,DISPLAY 1,CH1,'FLOW RATE,Unit acquisition error,"
            "DISPLAY 1,CH1,'FLOW RATE,m3/h,DISPLAY 1,CH1,'FLOW RATE,m3/h,";
        QCOMPARE(first[2], units);
        QCOMPARE(first[3].section(',', 0, 5), QString(",DISPLAY 2,CH1,'SUPPLY TEMP.,degC,DISPLAY 2"));
        // From the second cell on, each station has display 1, display 2 and two status cells
        // quoted with an apostrophe. A failed read leaves a lone apostrophe in each status cell.
        QCOMPARE(first[5].section(',', 1), QString("11.123,61,'0000000000000000,'0000000000000000,"
                                                   "Communication Error,Communication Error,',',"
                                                   "Communication Error,63,',',"
                                                   "15.123,65,'0000000000000000,'0000000000000000"));
        // The next file begins with the header, the units read at Start kept for station 3.
        const QStringList second = LogLines(Page()->PvLogFile);
        QCOMPARE(second[0], QString("<PV Read>"));
        QCOMPARE(second[2], units);

        // Stop: the run ends at the next cycle step; START waits for it.
        QTest::mouseClick(Find<QPushButton>("cmdStop"), Qt::LeftButton);
        // START stays disabled from the click until the run has ended.
        QVERIFY(!Find<QPushButton>("cmdStart")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(Page()->State() == Form12::RunState::Idle, 60000);
        QCOMPARE(PageStatus(), QString("The display of data was ended"));
        QVERIFY(!AcqRunning);
        QVERIFY(!CommBusy);
        QVERIFY(Find<QPushButton>("cmdStart")->isEnabled());
        // The sweep timer is stopped as well.
        QVERIFY(!Page()->FixTimer->isActive());
        QVERIFY(messages_.isEmpty());

        // A new Start never appends to the file of the run before: a fresh one with a header.
        const QString before = Page()->PvLogFile;
        QTest::qWait(1100);
        QTest::mouseClick(Find<QPushButton>("cmdStart"), Qt::LeftButton);
        QVERIFY(Page()->PvLogFile != before);
        // The earlier file keeps the same number of lines.
        QCOMPARE(LogLines(before).size(), second.size());
        QTRY_COMPARE_WITH_TIMEOUT(LogLines(Page()->PvLogFile).size(), 6, 60000);
        StopAndWaitForTheEnd();
    }

    // A reply of another station is no reply: a late reply of station 1 is not taken as
    // station 3's.
    void lateReplyIsNotTakenForTheNextStation() {
        SetUpLine();
        OpenPage();
        ChooseDisplays(0, 1, -1, -1);
        TickStations({1, 3});
        Find<QLineEdit>("txtCycle")->setText("2");
        ChooseLogFile();
        // A delay fault is injected at the first input read, so station 1's reply comes late and
        // station 1 shows an error. That late reply must not be taken for station 3's, whose
        // display would otherwise read 11.123.
        instrument_.onNextRequest(0x04, 0, [this] { instrument_.injectFault({sim::Fault::Delay, 1, 400}); });
        QTest::mouseClick(Find<QPushButton>("cmdStart"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(LogLines(Page()->PvLogFile).size(), 6, 60000);
        QCOMPARE(Page()->txtDisp1[0]->text(), QString("Communication Error"));
        QVERIFY(Page()->txtDisp1[2]->text() != QString("11.123"));
        StopAndWaitForTheEnd();
    }

    // Two paths, heat items on CH1 and CH2: four reads of the one station take longer than a
    // 1 s cycle, and the status line says so.
    void sweepLongerThanTheCycleIsShown() {
        // With mode 1, display 1 item 14 on CH1 and display 2 item 15 on CH2 make the one station
        // need four input reads per sweep.
        instrument_.setHolding(sim::kMeasurementModeRegister, 1);
        OpenPage();
        ChooseDisplays(0, 14, 1, 15);
        TickStations({1});
        ChooseLogFile();
        QTest::mouseClick(Find<QPushButton>("cmdStart"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(PageStatus().startsWith("It is display acquisition data The stations take longer"),
                                 60000);
        QCOMPARE(PolledStations().mid(0, 4), QList<int>({1, 1, 1, 1}));
        // The sweep itself took longer than the 1 s cycle.
        QVERIFY(Page()->LastSweepMs() > 1000);
        StopAndWaitForTheEnd();
    }

    // A log that cannot be written is reported once; the run goes on.
    void logWriteFailureIsReportedOnce() {
        SetUpLine();
        OpenPage();
        ChooseDisplays(0, 1, -1, -1);
        TickStations({1});
        // The folder "missing" does not exist, so the log cannot be written.
        const QString missing = QDir(folder_.path()).filePath("missing/pv.csv");
        dialogs::SetFileResponder([missing](const dialogs::FileDialogRequest&) { return missing; });
        QTest::mouseClick(Find<QPushButton>("cmdSaveCSV"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>("cmdStart"), Qt::LeftButton);
        // By three polls several rows have been tried, yet only one message appears and the page
        // is still running.
        QTRY_VERIFY_WITH_TIMEOUT(PolledStations().size() >= 3, 60000);
        QCOMPARE(messages_.size(), 1);
        // The message names the file the page derived from the chosen name.
        QVERIFY(messages_[0].prompt.contains("pv_"));
        QCOMPARE(Page()->State(), Form12::RunState::Running);
        StopAndWaitForTheEnd();
    }

    void closingDuringARunEndsIt() {
        SetUpLine();
        OpenPage();
        ChooseDisplays(0, 1, 0, 7);
        TickStations({1, 3, 5});
        ChooseLogFile();
        Find<QLineEdit>("txtCycle")->setText("2");
        QTest::mouseClick(Find<QPushButton>("cmdStart"), Qt::LeftButton);
        QCOMPARE(Page()->State(), Form12::RunState::Running);
        QTimer* cycle = Page()->Run()->CycleTimer;
        QVERIFY(cycle->isActive());
        // Closing mid-run succeeds and clears the globals and the main window's measurement state.
        // The 800 ms wait then shows that no further request goes out.
        QVERIFY(Form12::unload());
        QVERIFY(!AcqRunning);
        QVERIFY(!CommBusy);
        QVERIFY(IsMeasureStopped(Main()));
        const qsizetype requests = instrument_.requests().size();
        QTest::qWait(800);
        QCOMPARE(instrument_.requests().size(), requests);
        QVERIFY(Main()->isVisible());
    }

    // Closed while the first unit read of Start waits for its delayed reply: no further request
    // goes out, input stays locked until that reply is in, and the model query of the page
    // opened again right after is answered.
    void closingWhileStartingEndsTheReadsFirst() {
        SetUpLine();
        OpenPage();
        ChooseDisplays(0, 1, -1, -1);
        TickStations({1, 3});
        Find<QLineEdit>("txtCycle")->setText("2");
        ChooseLogFile();
        // -1 makes the comparison below fail if the queued close never ran.
        qsizetype requestsAtClose = -1;
        bool lockedAfterClose = false;
        // On the unit system read, the reply is delayed and the close is queued. The close
        // therefore runs from the event loop while Start waits for that reply.
        instrument_.onNextRequest(0x03, kUnitSystemRegister, [&] {
            instrument_.injectFault({sim::Fault::Delay, 1, 300});
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                QVERIFY(Form12::unload());
                requestsAtClose = instrument_.requests().size();
                // Taken right after the close, while the delayed reply is still pending: input
                // must still be locked.
                lockedAfterClose = CommBusy && !Main()->Command13->isEnabled();
                },
                Qt::QueuedConnection);
        });
        QTest::mouseClick(Find<QPushButton>("cmdStart"), Qt::LeftButton);
        // By the time the click returns, the page is gone, no request followed the close, and the
        // lock was released once the reply came in.
        QVERIFY(!Form12::isLoaded());
        QCOMPARE(instrument_.requests().size(), requestsAtClose);
        QVERIFY(lockedAfterClose);
        QVERIFY(!CommBusy);
        QVERIFY(!AcqRunning);
        QVERIFY(Main()->Command13->isEnabled());
        instrument_.clearRequests();
        // Reopening straight away must get its model query answered, which the channel count of 1
        // confirms.
        QTest::mouseClick(Main()->Command14, Qt::LeftButton);
        QCOMPARE(sim::RequestBodies(instrument_).count("00 03 01 48 00 01"), 2);  // its load's and activation's
        QCOMPARE(Page()->ChannelCount, 1);                                        // one channel: the query was answered
    }

    // A sweep reads its first station at once and starts its precise 100 ms timer after that
    // read, so that the next station follows a whole tick later.
    void sweepTimerStartsAfterTheFirstStation() {
        SetUpLine();
        OpenPage();
        ChooseDisplays(0, 1, -1, -1);
        TickStations({1, 3});
        Find<QLineEdit>("txtCycle")->setText("2");
        ChooseLogFile();
        // Stays empty if no input read happens; false means the timer was off during station 1's
        // read.
        std::optional<bool> timerOnAtFirstRead;
        instrument_.onNextRequest(0x04, 0, [&] { timerOnAtFirstRead = Page()->FixTimer->isActive(); });
        QTest::mouseClick(Find<QPushButton>("cmdStart"), Qt::LeftButton);
        QCOMPARE(timerOnAtFirstRead, std::optional<bool>(false));
        // Right after START only station 1 has been read; the next station waits for the 100 ms
        // precise timer.
        QCOMPARE(PolledStations(), QList<int>({1}));
        QVERIFY(Page()->FixTimer->isActive());
        QCOMPARE(Page()->FixTimer->interval(), 100);
        QCOMPARE(Page()->FixTimer->timerType(), Qt::PreciseTimer);
        StopAndWaitForTheEnd();
    }

    void cancelInTheWaitDialogStartsNoRun() {
        SetUpLine();
        OpenPage();
        ChooseDisplays(0, 1, 0, 7);
        TickStations({1, 3, 5});
        Find<QLineEdit>("txtCycle")->setText("2");
        const QString file = ChooseLogFile();
        // On the unit system read, a click on the wait dialog's Cancel is queued, so it lands
        // while Start is still waiting.
        instrument_.onNextRequest(0x03, 0x0100, [this] {
            QMetaObject::invokeMethod(
                Page(), [this] { QTest::mouseClick(Page()->WaitDialog->cmdCan, Qt::LeftButton); },
                Qt::QueuedConnection);
        });
        QTest::mouseClick(Find<QPushButton>("cmdStart"), Qt::LeftButton);
        // After the cancel the page is idle, no log file was created, no station was polled, the
        // wait dialog is gone and no lock remains.
        QCOMPARE(Page()->State(), Form12::RunState::Idle);
        QCOMPARE(PageStatus(), QString("The display of data was ended"));
        QVERIFY(!QFile::exists(file));
        QVERIFY(PolledStations().isEmpty());
        QVERIFY(!Page()->WaitDialog);
        QVERIFY(!CommBusy);
    }
};

QTEST_MAIN(Form12Test)
#include "tst_process_value.moc"
