/*
 * Drives the maintenance page Form7 against a simulated instrument and checks the requests it
 * sends, the prompts it raises and the values it shows. Each test opens the page through the main
 * window's Command11 button and plays user steps through Do. It then compares the function-06
 * write frames or function-03/04 read frames reported by sim::RequestBodies, the prompts captured
 * in recorded_, and the main status line. Values the page puts aside when another page becomes
 * active live in global Pag_Form7_* strings, so cleanup empties them before the fixture's own
 * cleanup. Faults, refused addresses and the model or measurement-mode registers are set on
 * instrument_ before the action they are meant to disturb.
 */
#include <QMdiSubWindow>
#include <QtTest>

#include "core/globals.h"
#include "mainwindow/main_window.h"
#include "pages/maintenance/maintenance_page.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_instrument.h"

namespace {

// The requests of one function among those received ("06" writes, "03"/"04" reads).
QStringList Requests(const sim::SimInstrument& instrument, const QString& functions) {
    // Keeps, in the order received, each request body whose function code is one of the
    // comma-separated codes given. The code is the two characters at offset 3, so "00 06 01 44 23
    // 28" yields "06", and "03,04" takes both read kinds.
    QStringList found;
    for (const QString& body : sim::RequestBodies(instrument)) {
        if (functions.split(',').contains(body.mid(3, 2))) found << body;
    }
    return found;
}

}  // namespace

// Tests built on the sim::PageTest fixture for Form7, which supplies Page, Find, Main, instrument_
// and recorded_ used unqualified below. The private slots run in declaration order, with cleanup
// after each test.
class Form7Test : public sim::PageTest<Form7> {
    Q_OBJECT

    void OpenPage() { OpenPageWith(Main()->Command11); }
    // Boxes and options are clicked on their mark, command buttons in their middle.
    void Click(const QString& name) {
        auto* button = Find<QAbstractButton>(name);
        // Without a position, mouseClick hits the widget's centre, which suits push buttons. Check
        // boxes and radio buttons are hit instead at 6 pixels from the left edge, halfway down.
        if (qobject_cast<QPushButton*>(button)) QTest::mouseClick(button, Qt::LeftButton);
        else QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Steps of the user: "AO_Check" ticks or chooses a box or option, "List=1" chooses, "Box:text"
    // types.
    void Do(const QStringList& steps) {
        for (const QString& step : steps) {
            // '=' is tested before ':', so a step holding both is treated as a choice. Typed text
            // goes in through setText, which moves no focus, so lost-focus checks do not run for
            // it; aBadNumberIsRefusedOnLeaving sends the lost focus itself.
            if (step.contains('=')) sim::Choose(Page(), step);
            else if (step.contains(':')) Find<QLineEdit>(step.section(':', 0, 0))->setText(step.section(':', 1));
            else Click(step);
        }
    }

private slots:
    void initTestCase() { StartPageTests(); }

    void cleanup() {
        // The page stores its values in these globals when it is put aside (deactivateAndShowAgain
        // reads one of them directly). They are emptied after each test so no test is seeded by
        // the one before, and the fixture's cleanup runs last.
        for (QString* kept :
             {&Pag_Form7_ADJUSTMENTCombo, &Pag_Form7_ADJUSTMENTCombo2, &Pag_Form7_ADJUSTMENText_4mA,
              &Pag_Form7_ADJUSTMENText_20mA, &Pag_Form7_ADJUSTMENText2_4mA, &Pag_Form7_ADJUSTMENText2_20mA,
              &Pag_Form7_AO_DEFINITIONText, &Pag_Form7_AO2_DEFINITIONText, &Pag_Form7_OUTPUT_DOCombo,
              &Pag_Form7_SEKISAN_PULSEText, &Pag_Form7_OUTPUT_DO2_FREQUENCYtxt, &Pag_Form7_INPUT_DATAText,
              &Pag_Form7_TRACKING_TIMEText, &Pag_Form7_CONFIRM_TStxt, &Pag_Form7_CONFIRM_TRtxt})
            kept->clear();
        PageFixture::cleanup();
    }

    void command11OpensThePage() {
        OpenPage();
        auto* frame = qobject_cast<QMdiSubWindow*>(Page()->parentWidget());
        // The page's parent is its MDI frame, which must be visible and maximized right after
        // Command11.
        QVERIFY(frame && frame->isVisible() && frame->isMaximized());
        QCOMPARE(Page()->windowTitle(), QString("MAINTENANCE"));
        QCOMPARE(Find<QPushButton>("ReleaseParameter")->text(), QString("TEST Cancel"));
        QCOMPARE(Find<QRadioButton>("SEKISAN_PULSEOption")->text(), QString("TOTAL PULSE CHECK"));
        QCOMPARE(Find<QLabel>("lbldegreeUnit(1)")->text(), QString("[degC]"));
        QCOMPARE(Find<QLabel>("Label8(7)")->text(), QString("TRACKING TIME"));
        QVERIFY(Find<QCheckBox>("AO_Check")->font().bold());
        QVERIFY(!Find<QRadioButton>("ADJUSTMENT")->font().bold());
        QVERIFY(Find<QRadioButton>("ADJUSTMENT")->isChecked());
        QVERIFY(!Find<QRadioButton>("ADJUSTMENT")->isEnabled());
        // The DO2 frequency check is never offered: ticking DO enables the contact list only.
        Click("chkDO");
        QVERIFY(Find<QComboBox>("OUTPUT_DOCombo")->isEnabled());
        // The total pulse text stays disabled on ticking DO alone; the "total pulse" row of
        // settingWritesEachGroup chooses SEKISAN_PULSEOption before typing into it.
        QVERIFY(!Find<QLineEdit>("SEKISAN_PULSEText")->isEnabled());
        QVERIFY(!Find<QRadioButton>("OUTPUT_DO2_FREQUENCYCheck")->isVisible());
        QVERIFY(!Find<QLineEdit>("OUTPUT_DO2_FREQUENCYtxt")->isVisible());
    }

    // Each point has its spin limits and shows its kept value, or the lower limit.
    void pointsSetSpinLimits() {
        OpenPage();
        // Point 0 shows 50 with a 50..7248 spin range, and point 1 shows 7148 with 7148..15950.
        Do({"AO_Check", "ADJUSTMENTCombo=0"});
        auto* spin = Find<updown::UpDown>("UpDown1");
        auto* box = Find<QLineEdit>("ADJUSTMENText");
        QCOMPARE(box->text(), QString("50"));
        QCOMPARE(spin->Min(), 50);
        QCOMPARE(spin->Max(), 7248);
        QVERIFY(box->isEnabled() && spin->isEnabled());
        // Typed straight into the box with no spin step; the return to point 0 further down shows
        // 50, so this text is not stored.
        box->setText("3650");
        Do({"ADJUSTMENTCombo=1"});
        QCOMPARE(box->text(), QString("7148"));
        QCOMPARE(spin->Min(), 7148);
        QCOMPARE(spin->Max(), 15950);
        QTest::mouseClick(spin->Down, Qt::LeftButton);  // stays at the lower limit
        QCOMPARE(box->text(), QString("7148"));
        // An up step from 7148 gives 7149, and that stepped value is what point 1 shows again
        // after the round trip through point 0.
        QTest::mouseClick(spin->Up, Qt::LeftButton);
        QCOMPARE(box->text(), QString("7149"));
        Do({"ADJUSTMENTCombo=0"});
        QCOMPARE(box->text(), QString("50"));  // the typed 3650 was never kept
        Do({"ADJUSTMENTCombo=1"});
        QCOMPARE(box->text(), QString("7149"));
        // At the upper limit an up step leaves the text at 15950.
        box->setText("15950");
        QTest::mouseClick(spin->Up, Qt::LeftButton);
        QCOMPARE(box->text(), QString("15950"));
    }

    // Setting writes the first ready alternative of each ticked group with function 06; a value
    // beyond its register or the calibration range is refused before anything is sent.
    void settingWritesEachGroup_data() {
        // Each row gives user steps, the function-06 frames expected in order, and the prompt
        // expected when a value is refused (empty when none is).
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QString>("prompt");
        // The last two bytes carry the value, so 9000 is 23 28 and 3650 is 0E 42. The two bytes
        // before them are the address that the test reads back from the simulator.
        QTest::newRow("AO1 calibration at 20 mA") << QStringList{"AO_Check", "ADJUSTMENTCombo=1", "ADJUSTMENText:9000"}
                                                  << QStringList{"00 06 01 44 23 28"} << "";
        QTest::newRow("AO1 calibration at 4 mA") << QStringList{"AO_Check", "ADJUSTMENTCombo=0", "ADJUSTMENText:3650"}
                                                 << QStringList{"00 06 01 42 0E 42"} << "";
        // 70000 does not fit 16 bits, so no frame leaves and exactly one refusal prompt is shown.
        QTest::newRow("AO1 calibration beyond its range")
            << QStringList{"AO_Check", "ADJUSTMENTCombo=0", "ADJUSTMENText:70000"} << QStringList{}
            << "AO1 ADJUSTMENT :Data has not been set up\r\nDoes it continue?";
        // -1 goes out as its 16-bit two's complement, FF FF.
        QTest::newRow("AO1 check, negative") << QStringList{"AO_Check", "AO_DEFINITIONCheck", "AO_DEFINITIONText:-1"}
                                             << QStringList{"00 06 01 54 FF FF"} << "";
        // 12.9 is written as 12 (00 0C) and -0.5 as 0 (00 00), so the fraction is dropped toward
        // zero. Both writes use 01 54, with AO1's first.
        QTest::newRow("both checks, AO1 first") << QStringList{"AO_Check",
                                                               "AO2_Check",
                                                               "AO_DEFINITIONCheck",
                                                               "AO2_DEFINITIONCheck",
                                                               "AO_DEFINITIONText:12.9",
                                                               "AO2_DEFINITIONText:-0.5"}
                                                << QStringList{"00 06 01 54 00 0C", "00 06 01 54 00 00"} << "";
        QTest::newRow("AO2 calibration at 20 mA")
            << QStringList{"AO2_Check", "ADJUSTMENTCombo2=1", "ADJUSTMENText2:15950"}
            << QStringList{"00 06 01 4C 3E 4E"} << "";
        // Choosing contact list item 1 writes the value 1.
        QTest::newRow("contact OFF") << QStringList{"chkDO", "OUTPUT_DOCombo=1"} << QStringList{"00 06 01 58 00 01"}
                                     << "";
        QTest::newRow("total pulse") << QStringList{"chkDO", "SEKISAN_PULSEOption", "SEKISAN_PULSEText:250"}
                                     << QStringList{"00 06 01 56 00 FA"} << "";
        QTest::newRow("total pulse not a number")
            << QStringList{"chkDO", "SEKISAN_PULSEOption", "SEKISAN_PULSEText:99999"} << QStringList{}
            << "TOTAL PULSE CHECK :Data has not been set up\r\nDoes it continue?";
        // Test mode is switched on first (01 5C = 1), then input data 50 (0x32) and tracking time
        // 10 (0x0A) are written.
        QTest::newRow("test mode with data")
            << QStringList{"TEST_MODECheck", "INPUT_DATAText:50", "TRACKING_TIMEText:10"}
            << QStringList{"00 06 01 5C 00 01", "00 06 01 5E 00 32", "00 06 01 60 00 0A"} << "";
        QTest::newRow("test mode alone") << QStringList{"TEST_MODECheck"} << QStringList{"00 06 01 5C 00 01"} << "";
        // The contact write comes before the test-mode write even though the test-mode box was
        // ticked first, so the write order follows the page, not the clicks.
        QTest::newRow("contact before test mode") << QStringList{"TEST_MODECheck", "chkDO", "OUTPUT_DOCombo=1"}
                                                  << QStringList{"00 06 01 58 00 01", "00 06 01 5C 00 01"} << "";
        // With the box unticked, only a test-mode value of 0 goes out; the typed data and time are
        // not written.
        QTest::newRow("test texts without the box switch test mode off")
            << QStringList{"INPUT_DATAText:50", "TRACKING_TIMEText:10"} << QStringList{"00 06 01 5C 00 00"} << "";
    }
    void settingWritesEachGroup() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, writes);
        QFETCH(QString, prompt);
        OpenPage();
        Do(steps);
        // Requests logged while the steps ran are dropped, so only what SetParameter sends is
        // compared.
        instrument_.clearRequests();
        Click("SetParameter");
        QCOMPARE(Requests(instrument_, "06"), writes);
        for (const QString& write : writes) {
            // Address and value are rebuilt from the frame text. For "00 06 01 54 FF FF", mid(6,5)
            // is "01 54" and gives 0x0154, and mid(12,5) is "FF FF" and gives 0xFFFF.
            const int address = write.mid(6, 5).remove(' ').toInt(nullptr, 16);
            const int value = write.mid(12, 5).remove(' ').toInt(nullptr, 16);
            // The test-mode register is left to the testModeOn check below. When two frames write
            // 0x0154, the register holds only the second value, so the first would not match.
            if (address != 0x015C && !(writes.size() == 2 && address == 0x0154))
                QCOMPARE(int(instrument_.holding(address)), value);
        }
        if (writes.contains("00 06 01 5C 00 01")) QVERIFY(instrument_.testModeOn());
        // A refused value shows exactly one prompt and a clean run shows none. Either way the
        // status reports completion and CommBusy ends cleared.
        QCOMPARE(recorded_.boxes.size(), prompt.isEmpty() ? 0 : 1);
        if (!prompt.isEmpty()) QCOMPARE(recorded_.boxes[0].prompt, prompt);
        QCOMPARE(sim::MainStatusMessage(), QString("Setting of maintenance was completed "));
        QVERIFY(!CommBusy);
    }

    // A write whose echo does not come back brings the question; Cancel ends without read-back.
    void failedWriteAsksAndCancelStops() {
        OpenPage();
        Do({"AO_Check", "ADJUSTMENTCombo=0", "ADJUSTMENText:3650", "chkDO", "OUTPUT_DOCombo=0"});
        instrument_.clearRequests();
        // The first write gets a wrong echo, and the queued vbCancel answers the prompt that
        // follows it.
        instrument_.injectFault({sim::Fault::WrongEcho});
        recorded_.answers = {dialogs::vbCancel};
        Click("SetParameter");
        // Only the AO1 write appears among reads and writes, so after Cancel neither the DO write
        // nor any read-back is sent.
        QCOMPARE(Requests(instrument_, "03,04,06"), QStringList{"00 06 01 42 0E 42"});
        QCOMPARE(recorded_.boxes.size(), 1);
        QCOMPARE(recorded_.boxes[0].prompt, QString("AO1 ADJUSTMENT :Data has not been set up\r\nDoes it continue?"));
        // Only the prefix of the status is checked.
        QVERIFY(sim::MainStatusMessage().startsWith("Setting of maintenance was completed"));
    }

    // READ reads the second output, DO2 and the temperatures only on the full model.
    void readFollowsTheModel_data() {
        // Expected read frames in order: function 03 or 04, then start address and register count.
        QTest::addColumn<bool>("smaller");
        QTest::addColumn<QStringList>("reads");
        QTest::newRow("full model") << false
                                    << QStringList{"00 03 01 42 00 02", "00 03 01 4A 00 02", "00 03 01 54 00 07",
                                                   "00 03 01 76 00 01", "00 04 10 F8 00 04"};
        // The smaller model reads neither the 01 4A block nor the 01 76 and 04 10 F8 blocks.
        QTest::newRow("smaller model") << true << QStringList{"00 03 01 42 00 02", "00 03 01 54 00 07"};
    }
    void readFollowsTheModel() {
        QFETCH(bool, smaller);
        QFETCH(QStringList, reads);
        // 4344 is 0x10F8, the start of the 4-register 04 read on the full model. The value is
        // shown cut to four decimals, 123.4567.
        instrument_.setInputDouble(4344, 123.456789012);
        OpenPage();
        Do({"AO_Check", "ADJUSTMENTCombo=0", "AO2_Check", "ADJUSTMENTCombo2=1", "AO2_DEFINITIONCheck", "chkDO",
            "TEMPCheck", "TEST_MODECheck"});
        Find<QRadioButton>("ADJUSTMENT2")->setChecked(true);
        // Set after opening and ticking, so the same boxes are ticked in both rows and only what
        // READ does differs.
        if (smaller) instrument_.setHolding(sim::kModelCodeRegister, kSmallerModel);
        instrument_.clearRequests();
        Click("ReadParameter");
        QStringList blocks = Requests(instrument_, "03,04");
        // These two reads are removed before comparing, so the rows list only the remaining
        // blocks.
        blocks.removeAll("00 03 01 48 00 01");
        blocks.removeAll("00 03 03 E8 00 01");
        QCOMPARE(blocks, reads);
        // The boxes show the simulator's values: AO1 point 0 gives 2150, the contact list item 1
        // and the input data 25. AO2 at point 1 reads 11010 on the full model, and shows its lower
        // limit 7148 when its block is not read.
        QCOMPARE(Find<QLineEdit>("ADJUSTMENText")->text(), QString("2150"));
        QCOMPARE(Find<QComboBox>("OUTPUT_DOCombo")->currentIndex(), 1);
        QCOMPARE(Find<QLineEdit>("INPUT_DATAText")->text(), QString("25"));
        QCOMPARE(Find<QLineEdit>("ADJUSTMENText2")->text(), smaller ? QString("7148") : QString("11010"));
        QCOMPARE(Find<QLineEdit>("CONFIRM_TStxt")->text(), smaller ? QString() : QString("123.4567"));
        QCOMPARE(sim::MainStatusMessage(), QString("Reading of maintenance was completed "));
    }

    // A failed block empties its boxes rather than leaving an earlier read, and is named.
    void failedReadEmptiesItsBoxes() {
        OpenPage();
        // Both boxes are filled first, so an empty result shows that the failed block cleared
        // them.
        Do({"AO_Check", "AO_DEFINITIONCheck", "AO_DEFINITIONText:77", "TEST_MODECheck", "INPUT_DATAText:10"});
        // Reads touching 0x0154..0x0155 are answered with an address error, which the status
        // reports as 02H in brackets after the completion text.
        instrument_.refuseAddresses(0x0154, 0x0155);
        Click("ReadParameter");
        QCOMPARE(Find<QLineEdit>("AO_DEFINITIONText")->text(), QString());
        QCOMPARE(Find<QLineEdit>("INPUT_DATAText")->text(), QString());
        QCOMPARE(sim::MainStatusMessage(), QString("Reading of maintenance was completed [ADDRESS ERROR(02H)]"));
    }

    // TEST Cancel releases test mode; a release that is not confirmed is a failure.
    void testCancel_data() {
        QTest::addColumn<int>("failure");  // 0 none, 1 instrument stays in test mode, 2 no confirmation
        QTest::addColumn<bool>("reported");
        QTest::newRow("released") << 0 << false;
        QTest::newRow("still in test mode") << 1 << true;
        QTest::newRow("confirmation lost") << 2 << true;
    }
    void testCancel() {
        QFETCH(int, failure);
        QFETCH(bool, reported);
        OpenPage();
        // Test mode is switched on through SetParameter before the release is tried.
        Do({"TEST_MODECheck"});
        Click("SetParameter");
        QVERIFY(instrument_.testModeOn());
        // Failure 1 keeps the simulated instrument in test mode, so the read-back finds it still
        // on.
        instrument_.setTestModeStuck(failure == 1);
        // Failure 2 lets the release write through and leaves the read-back after it without an
        // answer.
        if (failure == 2) {
            instrument_.injectFault({sim::Fault::None});
            instrument_.injectFault({sim::Fault::Silence});
        }
        instrument_.clearRequests();
        // Prompts from the set above are forgotten, so only those of the release are counted.
        recorded_.clear();
        Click("ReleaseParameter");
        // Every case sends the release write to 01 66 followed by a one-register read-back of it.
        QCOMPARE(Requests(instrument_, "03,06"), (QStringList{"00 06 01 66 00 00", "00 03 01 66 00 01"}));
        QCOMPARE(instrument_.testModeOn(), failure == 1);
        QCOMPARE(recorded_.boxes.size(), reported ? 1 : 0);
        if (reported) {
            // A failed release shows a critical box. A lost answer also adds NO RESPONSE ERROR to
            // the status, while a stuck instrument leaves the status plain.
            QCOMPARE(recorded_.boxes[0].prompt, QString("TEST MODEIt has not canceled"));
            QCOMPARE(recorded_.boxes[0].style, int(dialogs::vbCritical));
        }
        const QString completed = "Test mode cancellation was completed ";
        QCOMPARE(sim::MainStatusMessage(), failure == 2 ? completed + "[NO RESPONSE ERROR]" : completed);
        // The page's TEST_MODE box stays ticked after the release.
        QVERIFY(Find<QCheckBox>("TEST_MODECheck")->isChecked());
    }

    // Another page becoming active puts the values aside and hides the page; opening it again
    // shows them.
    void deactivateAndShowAgain() {
        OpenPage();
        Do({"AO_Check", "ADJUSTMENTCombo=0", "ADJUSTMENText:3650", "AO2_Check", "ADJUSTMENTCombo2=1",
            "ADJUSTMENText2:9999", "chkDO", "OUTPUT_DOCombo=1", "TEST_MODECheck", "INPUT_DATAText:12",
            "TRACKING_TIMEText:30"});
        // Clicking another page's button puts this page aside: its frame is hidden, Command11 is
        // no longer highlighted and the values are stored in the Pag_Form7_* globals.
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        QVERIFY(!Page()->parentWidget()->isVisible());
        QVERIFY(!MDIForm1::IsHighlighted(Main()->Command11));
        QCOMPARE(Pag_Form7_ADJUSTMENText2_20mA, QString("9999"));
        // The widgets are emptied and the AO2 point list is unselected, so whatever reappears must
        // come from the stored values.
        for (const char* box : {"ADJUSTMENText", "ADJUSTMENText2", "INPUT_DATAText", "TRACKING_TIMEText"})
            Find<QLineEdit>(box)->clear();
        Find<QComboBox>("ADJUSTMENTCombo2")->setCurrentIndex(-1);
        OpenPage();
        QVERIFY(Page()->parentWidget()->isVisible());
        QCOMPARE(Find<QComboBox>("ADJUSTMENTCombo")->currentIndex(), 0);
        QCOMPARE(Find<QLineEdit>("ADJUSTMENText")->text(), QString("3650"));
        QCOMPARE(Find<QComboBox>("ADJUSTMENTCombo2")->currentIndex(), 1);
        QCOMPARE(Find<QLineEdit>("ADJUSTMENText2")->text(), QString("9999"));
        // The AO2 spin limits return with point 1, at the same 7148 lower limit as AO1's point 1.
        QCOMPARE(Find<updown::UpDown>("UpDown3")->Min(), 7148);
        QCOMPARE(Find<QComboBox>("OUTPUT_DOCombo")->currentIndex(), 1);
        QCOMPARE(Find<QLineEdit>("INPUT_DATAText")->text(), QString("12"));
        QCOMPARE(Find<QLineEdit>("TRACKING_TIMEText")->text(), QString("30"));
        QVERIFY(Find<QCheckBox>("AO_Check")->isChecked());
    }

    // Hidden with its own button and shown again, the page keeps what the user typed meanwhile.
    void hiddenByItsButtonKeepsTheTypedValues() {
        OpenPage();
        Do({"TEST_MODECheck", "INPUT_DATAText:12"});
        // Clicking Command11 while its page is shown hides the page instead of opening it again.
        QTest::mouseClick(Main()->Command11, Qt::LeftButton);
        QVERIFY(!Page()->parentWidget()->isVisible());
        OpenPage();
        QVERIFY(Page()->parentWidget()->isVisible());
        QCOMPARE(Find<QLineEdit>("INPUT_DATAText")->text(), QString("12"));
    }

    void smallerModelHasNoSecondOutputOrTemperatures() {
        // Set before opening, the smaller model code leaves AO2 and TEMP disabled while AO1 stays
        // available.
        instrument_.setHolding(sim::kModelCodeRegister, kSmallerModel);
        OpenPage();
        QVERIFY(!Find<QCheckBox>("AO2_Check")->isEnabled());
        QVERIFY(!Find<QCheckBox>("TEMPCheck")->isEnabled());
        QVERIFY(Find<QCheckBox>("AO_Check")->isEnabled());
    }

    void twoPipesHaveNoTemperatures() {
        // Measurement mode 2 disables only TEMP; AO2 stays enabled.
        instrument_.setHolding(sim::kMeasurementModeRegister, 2);
        OpenPage();
        QVERIFY(Find<QCheckBox>("AO2_Check")->isEnabled());
        QVERIFY(!Find<QCheckBox>("TEMPCheck")->isEnabled());
    }

    void aBadNumberIsRefusedOnLeaving() {
        OpenPage();
        // With both outputs and both checks ticked, a value accepted on leaving the AO1 box is
        // copied into the AO2 box.
        Do({"AO_Check", "AO2_Check", "AO_DEFINITIONCheck", "AO2_DEFINITIONCheck"});
        auto* box = Find<QLineEdit>("AO_DEFINITIONText");
        box->setText("50");
        sim::SendLostFocus(box);
        QCOMPARE(Find<QLineEdit>("AO2_DEFINITIONText")->text(), QString("50"));
        // A text that is not a number brings one prompt and is not copied, so AO2 keeps 50.
        box->setText("5-0");
        sim::SendLostFocus(box);
        QCOMPARE(recorded_.boxes.size(), 1);
        QCOMPARE(recorded_.boxes[0].prompt, QString("Any data other than a number is not allowed"));
        QCOMPARE(Find<QLineEdit>("AO2_DEFINITIONText")->text(), QString("50"));
    }

    void pageFitsMaximisedAt1024x768() {
        OpenPage();
        // A zero scroll range in both directions means every control fits without scroll bars at
        // that screen size.
        QCOMPARE(PageScrollRangeMaximisedAt1024x768(Page()), QSize(0, 0));
    }
};

QTEST_MAIN(Form7Test)
#include "tst_maintenance_page.moc"
