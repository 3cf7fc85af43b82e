/*
 * Drives the program's start-up through each edition's start screen against a simulated instrument
 * on the main port, then checks what the main window shows. initTestCase points the program folder
 * at a temporary directory, routes the main port to instrument_ and installs messages_, which
 * records message boxes instead of showing them. init gives each test a fresh instrument with set
 * holding registers and resets the globals that the start-up reads or writes. Each test sets
 * EditionCode, shows CurrentStartScreen() and waits in StartUp for the main window. cleanup closes
 * the port and hides the main window, which all tests share, so the next wait only ends on a new
 * start-up.
 */
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/globals.h"
#include "core/saved_values.h"
#include "core/strings.h"
#include "mainwindow/frmmssg.h"
#include "mainwindow/main_window.h"
#include "mainwindow/start_screen.h"
#include "platform/appenv.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "tests/support/fixtures.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

namespace {

// The register address of a one-word or two-word read request.
int AddressOf(const QByteArray& request) {
    // Bytes 2 and 3 of the request hold the address, high byte first: the request 01 03 01 00 00
    // 02 gives 0x0100.
    return quint8(request[2]) << 8 | quint8(request[3]);
}

// Each edition has its own start screen class, so the start-up counts as finished only when none
// of the three is loaded.
bool StartScreenLoaded() {
    return frmSplash_Q426::isLoaded() || frmSplash::isLoaded() || frmSplash_V518::isLoaded();
}

}  // namespace

// The tests share one main window and one simulated instrument. Globals changed by a test stay
// changed until init resets them, so every test sets EditionCode and any flags it needs itself.
class StartScreenTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Reassigned in init, so requests, faults and registers from an earlier test never carry over.
    sim::SimInstrument instrument_;
    // Stays null until the routing set up in initTestCase fills it.
    sim::SimPort* port_ = nullptr;
    // Collects the message boxes that would otherwise block the start-up.
    // silentInstrumentKeepsTheProgramRunning removes it for one real box and installs it again
    // afterwards.
    sim::RecordedMessages messages_;

    // Turns every request the instrument received into its start address, in the order sent, so a
    // test can compare the order of the start-up's reads.
    QList<int> RequestedAddresses() const {
        QList<int> addresses;
        for (const QByteArray& request : instrument_.requests()) addresses << AddressOf(request);
        return addresses;
    }

    // Runs the edition's start-up until the main window shows and the start screen is unloaded
    // (and deleted soon after: it is held through a guard).
    void StartUp(QWidget* screen) {
        // The start screen may delete itself, so a QPointer is used to check it without touching
        // freed memory.
        const QPointer<QWidget> guard(screen);
        screen->show();
        // The thirty-second limit covers start-ups that wait out a silent instrument.
        QTRY_VERIFY_WITH_TIMEOUT(MDIForm1::isLoaded() && MDIForm1::instance()->isVisible(), 30000);
        QTRY_VERIFY(!StartScreenLoaded());
        // At this point the screen must be either gone already or at least hidden.
        QVERIFY(guard.isNull() || !guard->isVisible());
        // Waits for the deletion too, so that no screen from this test is still alive when the
        // next one begins.
        QTRY_VERIFY(guard.isNull());
    }

private slots:
    void initTestCase() {
        // Anything the start-up saves goes to the temporary folder, not to the real program
        // folder.
        appenv::SetProgramFolder(folder_.path());
        sim::RouteMainPortTo(instrument_, &port_);
        messages_.install();
    }

    void init() {
        // A fresh instrument answers every read. The registers below are read by the start-up, and
        // the values set here are the ones the editions test expects back in the globals.
        instrument_ = sim::SimInstrument();
        instrument_.setHolding(0x0100, 1);    // English units
        instrument_.setHolding(0x0102, 1);    // Japanese display
        instrument_.setHolding(0x0148, 101);  // model with energy measurement
        instrument_.setHolding(4, 8);
        instrument_.setHolding(64, 2);
        instrument_.setHolding(0x003E, 1);
        instrument_.setHolding(0x04B6, 3);
        // Communication settings and language globals start from the same values in every test.
        // UnitFlag and SystemLangFlag start different from the instrument's words, so a test can
        // see whether a read overwrote them.
        StationNo = "01";
        CommPortNo = "1";
        CommSpeed = "9600";
        CommSettings = "9600,O,8,1";
        CommTransMethod = "RS485";
        RetryCount = 0;
        LangFlag = 1;
        LangOffset = 5000;
        UserLevel = "Standard";
        UnitFlag = 0;
        SystemLangFlag = 2;
        messages_.boxes.clear();
    }

    void cleanup() {
        // Hiding the main window matters, because StartUp waits for it to become visible. If it
        // were left visible, that wait would pass before the next start-up ran.
        if (MDIForm1::isLoaded()) {
            MDIForm1::instance()->ClosePort();
            MDIForm1::instance()->hide();
        }
    }

    void editions_data() {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<int>("specCode");
        QTest::addColumn<QList<int>>("addresses");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("version");
        // Each list gives the start addresses in the order requested. The energy model (spec code
        // 101) reads three more words than the smaller model (182), and H735 moves the 0x003E read
        // to the end.
        const QList<int> energy{0x0100, 4, 64, 0x003E, 0x0148, 0x04B6, 0x04B8, 0x04B4};
        QTest::newRow("Q426, energy model") << "Q426" << 101 << energy << "Kx Veltrane3"
                                            << "Version 4.0.0E";
        QTest::newRow("V518, smaller model")
            << "V518" << 182 << QList<int>{0x0100, 4, 64, 0x003E, 0x0148} << "Veltrane3"
            << "Version 4.0.0E";
        QTest::newRow("H735, operation mode last")
            << "H735" << 101 << QList<int>{0x0100, 4, 64, 0x0148, 0x04B6, 0x04B8, 0x04B4, 0x003E} << "Veltrane3"
            << "Version 4.0.0H";
        QTest::newRow("H735, smaller model")
            << "H735" << 182 << QList<int>{0x0100, 4, 64, 0x0148, 0x003E} << "Veltrane3"
            << "Version 4.0.0H";
    }
    void editions() {
        QFETCH(QString, edition);
        QFETCH(int, specCode);
        QFETCH(QList<int>, addresses);
        QFETCH(QString, title);
        QFETCH(QString, version);
        EditionCode = edition;
        // The spec code replaces the 101 set in init, so each row selects the model its name
        // gives.
        instrument_.setHolding(0x0148, quint16(specCode));
        // Filled before start-up so the comparisons below show that the start-up empties them.
        Prm_RANGE_FULL_SCALE1_Unit = "[m3/h]";
        Prm_PROCESS_SETTING_OUTER_DIAMETER_Unit = "[mm]";
        // The captions are checked before the screen is shown, so they are set when the screen is
        // created.
        QWidget* screen = CurrentStartScreen();
        QCOMPARE(screen->findChild<QLabel*>("lblVersion")->text(), version);
        QCOMPARE(screen->findChild<QLabel*>("lblProductName")->text(), QString("Veltrane3"));
        StartUp(screen);

        QCOMPARE(RequestedAddresses(), addresses);
        // The first request reads two words from 0x0100, and its first byte matches StationNo "01"
        // from init.
        QCOMPARE(instrument_.requests().first(), sim::WithCrc(QByteArray::fromHex("010301000002")));
        QVERIFY(messages_.boxes.isEmpty());
        // Both flags now hold the instrument's words (1 and 1), not the 0 and 2 that init gave
        // them.
        QCOMPARE(UnitFlag, qint16(1));
        QCOMPARE(SystemLangFlag, qint16(1));
        QCOMPARE(RangeUnitSel[0], qint16(8));
        QCOMPARE(TotalUnitSel[0], qint16(2));
        QCOMPARE(OperationMode, qint16(1));
        QCOMPARE(Prm_RANGE_FULL_SCALE1_Unit, QString());
        QCOMPARE(Prm_PROCESS_SETTING_OUTER_DIAMETER_Unit, QString());
        QCOMPARE(UiFontName, QString("Arial"));

        MDIForm1* main = MDIForm1::instance();
        QCOMPARE(main->windowTitle(), title);
        // Panel 1 follows SystemLangFlag and panel 2 follows UnitFlag. silentInstrument shows flag
        // 3 as FRENCH with no read at all.
        QCOMPARE(main->StatusPanels[1]->text(), QString("JAPANESE"));
        QCOMPARE(main->StatusPanels[2]->text(), QString("ENGLISH"));
        QCOMPARE(main->Command1->text(), QString("PROCESS SETTING"));
        QCOMPARE(main->Command13->text(), QString("End"));
        QCOMPARE(main->Command14->text(), QString("PV"));
        QCOMPARE(main->Command1->font().family(), QString("Arial"));
        QVERIFY(main->Command1->font().bold());
        QCOMPARE(main->ComPort->text(), QString("Communication"));
        QCOMPARE(main->readparam->text(), QString("Open"));
        QVERIFY(main->Command14->isVisibleTo(main));
    }

    void japaneseCaptions() {
        EditionCode = "V518";
        // LangFlag 0 with offset 0 selects the string table's Japanese captions, so each caption
        // is compared with its table entry rather than with a fixed text.
        LangFlag = 0;
        LangOffset = 0;
        StartUp(CurrentStartScreen());
        MDIForm1* main = MDIForm1::instance();
        QCOMPARE(UiFontName, StringTableEntry(1));
        QCOMPARE(main->Command1->text(), StringTableEntry(1640));
        QCOMPARE(main->Command13->text(), StringTableEntry(400));
        QCOMPARE(main->Parameter->title(), StringTableEntry(1655));
        QCOMPARE(main->StatusPanels[1]->text(), StringTableEntry(2280));
        QCOMPARE(main->StatusPanels[2]->text(), StringTableEntry(2270));
        // Checks that the table entry actually differs from the English caption, so the
        // comparisons above cannot pass on English text.
        QVERIFY(main->Command1->text() != QString("PROCESS SETTING"));
    }

    // The bar the start screen dresses, walked with the Tab key: every button in tab order, with
    // its caption and its place (twips / 15).
    void buttonBarInTabOrder() {
        struct Button {
            QString name;
            QString caption;
            QRect place;
        };
        const QList<Button> expected{
            {"Command1", "PROCESS SETTING", {16, 56, 177, 49}},
            {"Command2", "RANGE", {192, 56, 177, 49}},
            {"Command3", "TOTAL", {368, 56, 177, 49}},
            {"Command5", "STATUS", {544, 56, 177, 49}},
            {"Command6", "SYSTEM", {720, 56, 177, 49}},
            {"Command7", "MEASURE", {16, 8, 177, 49}},
            {"Command9", "TRANSIT TIME", {192, 8, 177, 49}},
            {"Command10", "RAS", {368, 8, 177, 49}},
            {"Command4", "DISPLAY", {544, 8, 177, 49}},
            {"Command11", "MAINTENANCE", {720, 8, 177, 49}},
            {"Command14", "PV", {896, 8, 97, 49}},
            {"Command13", "End", {896, 56, 97, 49}},
        };
        EditionCode = "Q426";
        StartUp(CurrentStartScreen());
        MDIForm1* main = MDIForm1::instance();
        // All twelve buttons of the bar must be on Picture1, so a button missing from the walk
        // below would show up as a wrong count here.
        QCOMPARE(main->Picture1->findChildren<QPushButton*>().size(), expected.size());
        // Key focus follows only in the active window, so the test activates it and waits until it
        // is active before focusing Command1.
        QApplication::setActiveWindow(main);
        QTRY_VERIFY(main->isActiveWindow());
        main->Command1->setFocus();
        // The lower row (y 56) comes first, left to right, then the upper row (y 8), then PV and
        // End. Each Tab must land on the next button in this list.
        for (const Button& button : expected) {
            auto* focused = qobject_cast<QPushButton*>(main->focusWidget());
            QVERIFY(focused);
            QCOMPARE(focused->objectName(), button.name);
            QCOMPARE(focused->text(), button.caption);
            QCOMPARE(focused->geometry(), button.place);
            QTest::keyClick(focused, Qt::Key_Tab);
        }
    }

    void silentInstrument() {
        EditionCode = "Q426";
        // Without any answer, the units, language and PV button keep what the test sets here:
        // UnitFlag 1 and SystemLangFlag 3.
        CommTransMethod = "RS232C";
        UnitFlag = 1;
        SystemLangFlag = 3;
        instrument_.injectFault({sim::Fault::Silence, -1, 0});
        StartUp(CurrentStartScreen());
        // With RetryCount left at 0 by init, one unanswered request is all the test expects before
        // the start-up gives up and asks for the communication to be set.
        QCOMPARE(instrument_.requests().size(), 1);
        QCOMPARE(messages_.boxes.size(), 1);
        QCOMPARE(messages_.boxes[0].prompt, QString("Set in the communication"));
        QCOMPARE(messages_.boxes[0].style, int(dialogs::vbInformation));
        QCOMPARE(messages_.boxes[0].title, QString("Veltrane3"));
        MDIForm1* main = MDIForm1::instance();
        QCOMPARE(main->StatusPanels[1]->text(), QString("FRENCH"));
        QCOMPARE(main->StatusPanels[2]->text(), QString("ENGLISH"));
        QVERIFY(!main->Command14->isVisibleTo(main));
    }

    // A real message box over the start screen, with the program's rule for ending in force:
    // once it is confirmed the main window opens and the program goes on.
    void silentInstrumentKeepsTheProgramRunning() {
        EditionCode = "Q426";
        instrument_.injectFault({sim::Fault::Silence, -1, 0});
        // An empty responder lets a real QMessageBox appear, and forms::SetQuitWhenNoWindowShows
        // makes the program end as it would outside the tests.
        dialogs::SetMessageResponder({});
        forms::SetQuitWhenNoWindowShows(true);
        QString shownPrompt;
        // The lambdas below capture locals by reference. That holds only because the timers are
        // locals too and are destroyed before this function returns.
        QTimer pressOk;
        connect(&pressOk, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                // Without a window manager the start screen never becomes active, so the box
                // comes without an owner.
                QApplication::setActiveWindow(nullptr);
                return;
            }
            shownPrompt = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        pressOk.start(20);
        QTimer mainWindowShown;
        // Exit code 3 is used only here, once the main window shows and no start screen is loaded.
        // Code 4 comes from the ten-second limit, and any other exit of the loop gives neither.
        connect(&mainWindowShown, &QTimer::timeout, this, [] {
            if (MDIForm1::isLoaded() && MDIForm1::instance()->isVisible() && !StartScreenLoaded())
                QCoreApplication::exit(3);
        });
        mainWindowShown.start(20);
        QTimer::singleShot(10000, [] { QCoreApplication::exit(4); });
        CurrentStartScreen()->show();
        // Runs the real event loop. The start-up, the box and both timers all run inside it until
        // one of the exits above.
        const int exitCode = QCoreApplication::exec();
        // Restores the test rules before the comparisons, so a failed QCOMPARE does not leave the
        // next test running without recorded boxes.
        forms::SetQuitWhenNoWindowShows(false);
        messages_.install();
        QCOMPARE(shownPrompt, QString("Set in the communication"));
        QCOMPARE(exitCode, 3);
    }

    void portThatDoesNotOpen() {
        EditionCode = "V518";
        // port_ is dereferenced on the next line. The main window is created first.
        MDIForm1::instance();
        port_->failOpen(port::kCannotOpenDevice);
        StartUp(CurrentStartScreen());
        // No request can go out on a port that never opened, yet the start-up still finishes and
        // shows the same prompt as with a silent instrument.
        QVERIFY(instrument_.requests().isEmpty());
        QCOMPARE(messages_.boxes.size(), 1);
        QCOMPARE(messages_.boxes[0].prompt, QString("Set in the communication"));
    }

    void outOfRangeWordsLeaveThePanels() {
        EditionCode = "V518";
        // 2 and 7 are outside the values the panels have texts for. The flags still take them, and
        // panel 1 keeps the text set just before the start-up.
        instrument_.setHolding(0x0100, 2);
        instrument_.setHolding(0x0102, 7);
        MDIForm1::instance()->StatusPanels[1]->setText("before");
        StartUp(CurrentStartScreen());
        QCOMPARE(UnitFlag, qint16(2));
        QCOMPARE(SystemLangFlag, qint16(7));
        QCOMPARE(MDIForm1::instance()->StatusPanels[1]->text(), QString("before"));
        QCOMPARE(MDIForm1::instance()->StatusPanels[2]->text(), QString("ENGLISH"));
    }

    void choiceOfferedToKestrel() {
        EditionCode = "Q426";
        UserLevel = "Kestrel";
        // The start-up waits for the choice inside its own handler: answer it from a timer.
        QString title, downCaption;
        // -1 marks "never answered". If the timer never finds the dialog, the later comparison
        // with 0 fails.
        qsizetype requestsWhileOpen = -1;
        bool escapedStillOpen = false;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            // Polls every 20 ms until the choice dialog is loaded and visible, because the
            // start-up waits for it inside its own handler.
            if (!frmMssg::isLoaded() || !frmMssg::instance()->isVisible()) return;
            answer.stop();
            frmMssg* choice = frmMssg::instance();
            title = choice->windowTitle();
            downCaption = choice->cmdDown->text();
            // The number of requests made while the dialog is still open must be zero: the
            // start-up reads nothing before the choice is made.
            requestsWhileOpen = instrument_.requests().size();
            QTest::keyClick(choice, Qt::Key_Escape);  // no way out but the two buttons
            choice->close();
            // Escape and close() must both leave the dialog open; only one of its two buttons ends
            // it.
            escapedStillOpen = frmMssg::isLoaded() && choice->isVisible();
            QTest::mouseClick(choice->cmdLoader, Qt::LeftButton);
        });
        answer.start(20);
        StartUp(CurrentStartScreen());
        QCOMPARE(title, QString("The fuature choice"));
        QCOMPARE(downCaption, QString("Download Program"));
        QCOMPARE(requestsWhileOpen, qsizetype(0));
        QVERIFY(escapedStillOpen);
        QVERIFY(!frmMssg::isLoaded());
        QCOMPARE(StartChoice, qint16(2));
        // After the choice, the start-up makes eight requests, the same count as the Q426 energy
        // row in editions.
        QCOMPARE(instrument_.requests().size(), 8);
    }
};

QTEST_MAIN(StartScreenTest)
#include "tst_start_screen.moc"
