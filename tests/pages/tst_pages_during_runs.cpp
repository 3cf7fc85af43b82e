// A settings page opened for the first time while a monitoring run goes on (a measurement run,
// a process-value collection, a waveform capture), against the simulated instrument: the page
// asks the instrument nothing, and the run's input lock holds until the run ends.

#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "core/globals.h"
#include "core/input_lock.h"
#include "mainwindow/main_window.h"
#include "mainwindow/page_links.h"
#include "pages/transit_time/transit_time_page.h"
#include "pages/trend/measure_page.h"
#include "pages/trend/process_value_page.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_demo_wave.h"
#include "tests/support/sim_instrument.h"

namespace {

constexpr quint8 kReadInput = 0x04;
constexpr int kFirstWaveBlock = 192;
// Bounds of the waits for a run's end, far beyond its cycle even on a slow machine.
constexpr int kRunEndMs = 20000;
// The model query as a request body without its station byte.
const QString kModelQuery = QStringLiteral("03 01 48 00 01");

// A choice made by the user.
void Pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// What the lock looked like while the run went on.
struct Seen {
    bool taken = false;
    bool commBusy = false;
    bool endEnabled = true;
    bool menuEnabled = true;
    bool runStartEnabled = true;
    bool pageReadEnabled = true;
    QStringList modelQueries;
};

}  // namespace

class PagesDuringRunsTest : public sim::PageFixture {
    Q_OBJECT

    QPushButton* PageButton(const QString& name) { return Main()->findChild<QPushButton*>(name); }

    template <class Control>
    static Control* InPage(const QString& button, const QString& name) {
        return sim::FindControl<Control>(PageLinks().value(button).page(), name);
    }

    void ChooseLogFile(QPushButton* saveCsv, const QString& name) {
        const QString chosen = folder_.filePath(name);
        dialogs::SetFileResponder([chosen](const dialogs::FileDialogRequest&) { return chosen; });
        QTest::mouseClick(saveCsv, Qt::LeftButton);
        dialogs::SetFileResponder({});
    }

    // The model queries the instrument received since `from` requests.
    QStringList ModelQueriesSince(qsizetype from) const {
        QStringList queries;
        for (const QString& body : sim::RequestBodies(instrument_).mid(from)) {
            if (body.mid(3) == kModelQuery) queries << body;
        }
        return queries;
    }

    // Opens the settings page with its button while the run goes on, and notes the lock.
    void OpenPageDuringRun(const QString& button, const QString& readButton, QPushButton* runStart, Seen& seen) {
        const qsizetype before = instrument_.requests().size();
        QTest::mouseClick(PageButton(button), Qt::LeftButton);
        seen.taken = true;
        seen.commBusy = CommBusy;
        seen.endEnabled = Main()->Command13->isEnabled();
        seen.menuEnabled = Main()->ComPort->isEnabled();
        seen.runStartEnabled = runStart->isEnabled();
        seen.pageReadEnabled = InPage<QPushButton>(button, readButton)->isEnabled();
        seen.modelQueries = ModelQueriesSince(before);
    }

    // The runs: each starts as the user starts it, calls `during` with its START button while
    // it goes on, stops and answers that button once the run has ended (null when it did not).

    // The measurement page with a log file.
    QPushButton* MeasurementRun(const std::function<void(QPushButton*)>& during) {
        OpenPageWith(Main()->Command7);
        Form9* page = Form9::instance();
        ChooseLogFile(page->SaveCSV, "measure.csv");
        QTest::mouseClick(page->Start, Qt::LeftButton);
        if (page->TrendRunning != 1) return nullptr;
        during(page->Start);
        QTest::mouseClick(page->Stop, Qt::LeftButton);
        return QTest::qWaitFor([] { return IsMeasureStopped(nullptr); }, kRunEndMs) ? page->Start : nullptr;
    }

    // The process-value page over station 1 with a log file.
    QPushButton* ProcessValueRun(const std::function<void(QPushButton*)>& during) {
        CommTransMethod = "RS485";
        Main()->Command14->setVisible(true);
        OpenPageWith(Main()->Command14);
        Form12* page = Form12::instance();
        Pick(page->CH_Combo1, 0);
        Pick(page->cmbDisp1, 1);
        page->chkStationNo[0]->setChecked(true);
        ChooseLogFile(page->cmdSaveCSV, "pv.csv");
        QTest::mouseClick(page->cmdStart, Qt::LeftButton);
        if (page->State() != Form12::RunState::Running) return nullptr;
        during(page->cmdStart);
        QTest::mouseClick(page->cmdStop, Qt::LeftButton);
        const bool ended = QTest::qWaitFor([page] { return page->State() == Form12::RunState::Idle; }, kRunEndMs);
        return ended ? page->cmdStart : nullptr;
    }

    // The transit-time page's capture, which runs inside START's handler: `during` and Stop come
    // as the user's clicks do, while the first waveform block is on its way.
    QPushButton* WaveformCapture(const std::function<void(QPushButton*)>& during) {
        OpenPageWith(Main()->Command9);
        Form11* page = Form11::instance();
        instrument_.onNextRequest(kReadInput, kFirstWaveBlock, [page, during] {
            QMetaObject::invokeMethod(
                page,
                [page, during] {
                during(page->ProfileStartButton);
                QTest::mouseClick(page->ProfileStopButton, Qt::LeftButton);
                },
                Qt::QueuedConnection);
        });
        QTest::mouseClick(page->ProfileStartButton, Qt::LeftButton);
        return page->ProfileStartButton;
    }

private slots:
    void initTestCase() { StartPageTests(); }

    void init() {
        PageFixture::init();
        CommTransMethod = "RS232C";
    }

    void cleanup() {
        dialogs::SetFileResponder({});
        Main()->Command14->setVisible(false);
        AcqRunning = false;
        PageFixture::cleanup();
    }

    // Every settings page, opened for the first time during each kind of run.
    void pageOpenedDuringARunLeavesInputLocked_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("readButton");
        QTest::addColumn<QString>("run");
        const QList<std::pair<const char*, const char*>> pages{
            {"Command1", "ReadParameter"},      // process setting
            {"Command2", "ReadParameter"},      // range
            {"Command3", "ReadParameter"},      // totalizer
            {"Command4", "ReadParameter"},      // display
            {"Command5", "ReadParameter"},      // status output
            {"Command6", "ReadParameter"},      // system
            {"Command10", "RASReadParameter"},  // RAS
            {"Command11", "ReadParameter"},     // maintenance
        };
        for (const char* run : {"measurement", "process values", "waveform capture"}) {
            for (const auto& [button, read] : pages)
                QTest::addRow("%s during %s", button, run) << button << read << run;
        }
    }
    void pageOpenedDuringARunLeavesInputLocked() {
        QFETCH(QString, button);
        QFETCH(QString, readButton);
        QFETCH(QString, run);
        Seen seen;
        const auto during = [&](QPushButton* runStart) { OpenPageDuringRun(button, readButton, runStart, seen); };
        QPushButton* runStart = run == "measurement"      ? MeasurementRun(during)
                                : run == "process values" ? ProcessValueRun(during)
                                                          : WaveformCapture(during);
        QVERIFY(runStart);
        QVERIFY(seen.taken);
        QCOMPARE(seen.modelQueries, QStringList());
        QVERIFY(seen.commBusy);
        QVERIFY(!seen.endEnabled);
        QVERIFY(!seen.menuEnabled);
        QVERIFY(!seen.runStartEnabled);
        QVERIFY(!seen.pageReadEnabled);

        QVERIFY(!CommBusy);
        QVERIFY(Main()->Command13->isEnabled());
        QVERIFY(Main()->ComPort->isEnabled());
        QVERIFY(runStart->isEnabled());
        QVERIFY(InPage<QPushButton>(button, readButton)->isEnabled());
    }
};

QTEST_MAIN(PagesDuringRunsTest)
#include "tst_pages_during_runs.moc"
