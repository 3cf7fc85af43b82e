/*
 * Drives the TRANSIT TIME page (Form11) against the simulated instrument through its PageTest
 * fixture. It covers opening and closing the page, which channels activation offers, how ticks and
 * AUTO/MANUAL choices enable controls, and what Set, Read and Store put on the wire. Tests fill
 * controls by name with Apply, click the page's buttons, then compare the request bodies the
 * instrument saw, its registers, the recorded message boxes and the page's status line. Globals
 * such as OperationMode, WaveChannel and the Prm_SIGDET_* values are reset in init and often set
 * before OpenPage, because the page reads them when it activates.
 */
#include <QMdiSubWindow>
#include <QtTest>

#include "core/globals.h"
#include "core/saved_values.h"
#include "mainwindow/main_window.h"
#include "pages/transit_time/transit_time_page.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_instrument.h"

namespace {

// The register from which the page reads the operation mode; tests set it or refuse it to choose
// NORMAL, HIGH SPEED or no answer.
constexpr int kOperationModeRegister = 0x003E;

}  // namespace

class Form11Test : public sim::PageTest<Form11> {
    Q_OBJECT

    // Opens the page on its first tab and forgets the requests of the opening and the tab.
    void OpenPage() {
        OpenPageWith(Main()->Command9);
        Page()->SSTab1->setCurrentIndex(0);
        instrument_.clearRequests();
    }

    // "Name=value" settings of the page's controls: a list's index, an option chosen ("=1"), a
    // box's text, a check box ticked ("=1").
    static void Apply(const QStringList& settings) {
        // Splits at the first '=' only, so a value keeps its blanks. A radio button is checked
        // whatever its value. Any control that is not a list, an option or a check box is taken to
        // be a text box.
        for (const QString& setting : settings) {
            const QString name = setting.section('=', 0, 0);
            const QString value = setting.section('=', 1);
            QWidget* control = Find<QWidget>(name);
            if (auto* list = qobject_cast<QComboBox*>(control)) list->setCurrentIndex(value.toInt());
            else if (auto* option = qobject_cast<QRadioButton*>(control)) option->setChecked(true);
            else if (auto* box = qobject_cast<QCheckBox*>(control)) box->setChecked(value == "1");
            else qobject_cast<QLineEdit*>(control)->setText(value);
        }
    }

    QString PageStatus() { return sim::StatusMessage(Find<QLabel>("StatusBar2(1)")->text()); }
    QStringList RequestBodies() { return sim::RequestBodies(instrument_); }

private slots:
    void initTestCase() { StartPageTests(); }

    // Clearing the SIGDET saved section and fixing the globals keeps values restored or stored by
    // one test out of the next.
    void init() {
        PageFixture::init();
        EditionCode = "Q426";
        sim::ClearSavedSection("SIGDET");
        WaveChannel = 0;
        OperationMode = 0;
        LangFlag = 1;
    }

    // ---- The page as a window ---------------------------------------------------------------------

    void command9OpensThePage() {
        // The system language flag is set for this test only and reset to 0 at its end.
        SystemLangFlag = 1;
        OpenPage();
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command9));
        QCOMPARE(Page()->windowTitle(), QString("TRANSIT TIME"));
        QCOMPARE(Page()->SSTab1->count(), 3);
        QCOMPARE(Page()->SSTab1->tabText(0), QString("DETAILS"));
        QCOMPARE(Page()->SSTab1->tabText(1), QString("RECEIVED SIGNAL"));
        QCOMPARE(Page()->SSTab1->tabText(2), QString("CONDITION"));
        QCOMPARE(Find<QLabel>("lblDetailChSelect")->text(), QString("CHANNEL"));
        QCOMPARE(Find<QRadioButton>("WaveChSelect(1)")->text(), QString("CH2"));
        QCOMPARE(Find<QCheckBox>("chkTRWaitTim")->text(), QString("TRANS. WAIT TIME"));
        QCOMPARE(Find<QLabel>("Label2(0)")->text(), QString("D:OPEN TIME"));
        QCOMPARE(Find<QLabel>("lblTRWaitTim")->text(), QString("[ms]"));
        QCOMPARE(Find<QComboBox>("SendPatternCombo")->itemText(5), QString("CHIRP 4"));
        QCOMPARE(Find<QComboBox>("ReceivePeakCombo")->itemText(3), QString("0.5V  (4096)"));
        QCOMPARE(Find<QLabel>("StatusBar2(2)")->text(), QString("JAPANESE"));
        QCOMPARE(Find<QLabel>("StatusBar2(3)")->text(), QString("METRIC"));
        // PageUnitText's fourth entry is the angle unit, which is "deg" with LangFlag 1.
        QCOMPARE(Page()->PageUnitText[3], QString("deg"));
        SystemLangFlag = 0;
    }

    // A monitoring page: a settings page opened after it leaves it open behind, and the button
    // loses its highlight.
    void staysOpenBehindAnotherPage() {
        OpenPage();
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        // The page's frame stays visible even though another page has now been opened in front of
        // it.
        QVERIFY(Page()->parentWidget()->isVisible());
        QVERIFY(!MDIForm1::IsHighlighted(Main()->Command9));
    }

    void pageFitsMaximisedAt1024x768() {
        OpenPage();
        // A zero scroll range when maximised at 1024x768 means that every control fits.
        QCOMPARE(PageScrollRangeMaximisedAt1024x768(Page()), QSize(0, 0));
    }

    // Opened by its button the page keeps its own frame, which shows a whole DETAILS tab.
    void pageOpensInAFrameShowingAWholeTabAt1024x768() {
        Main()->showNormal();
        Main()->resize(1024, 768);
        OpenPage();
        // A short wait lets the frame settle its geometry before it is measured.
        QTest::qWait(50);
        auto* frame = qobject_cast<QMdiSubWindow*>(Page()->parentWidget());
        QVERIFY(frame && !frame->isMaximized());
        QCOMPARE(PageScrollRange(Page()), QSize(0, 0));
        QVERIFY(frame->geometry().bottom() < Main()->MdiArea->viewport()->height());
        // Puts the main window back to maximised for the tests that follow.
        Main()->showMaximized();
    }

    // Closing is never refused, also not during a sequence: values put aside, the main status
    // line emptied, a running acquisition asked to stop.
    void closingIsNeverRefused() {
        OpenPage();
        Find<QLineEdit>("txtTRWaitTim")->setText(" 12 ");
        Main()->SetStatusLine("busy");
        CommBusy = true;
        StopRequest = 0;
        // unload returns true even with CommBusy set. The wait time is put aside trimmed, so " 12
        // " becomes "12", and StopRequest is set to 1.
        QVERIFY(Form11::unload());
        QCOMPARE(Prm_SIGDET_SEND_WAIT_TIME, QString("12"));
        QCOMPARE(Main()->StatusLine(), QString());
        QCOMPARE(StopRequest, qint16(1));
        QVERIFY(!MDIForm1::IsHighlighted(Main()->Command9));
        CommBusy = false;  // the sequence that was running ends
    }

    // ---- Activation -----------------------------------------------------------------------------

    // The stored channels are chosen where the instrument offers them; an instrument with one
    // channel or none answering offers CH1 only. The waveform channel's method is read.
    void activationOffersChannels_data() {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<int>("measurementMode");
        QTest::addColumn<int>("storedChannel");
        QTest::addColumn<bool>("ch2Offered");
        QTest::addColumn<int>("chosen");
        QTest::newRow("two pipes, CH2 stored") << true << kTwoPipes << 1 << true << 1;
        QTest::newRow("one path, CH2 stored") << true << kOnePath << 1 << false << 0;
        QTest::newRow("no answer, CH2 stored") << false << kTwoPipes << 1 << false << 0;
        QTest::newRow("two pipes, no such channel stored") << true << kTwoPipes << 5 << true << 0;
    }
    void activationOffersChannels() {
        QFETCH(bool, answers);
        QFETCH(int, measurementMode);
        QFETCH(int, storedChannel);
        QFETCH(bool, ch2Offered);
        QFETCH(int, chosen);
        // The model-code register is refused to stand for an instrument that does not answer
        // activation.
        SetModel(kFullModel, measurementMode);
        if (!answers) instrument_.refuseAddresses(sim::kModelCodeRegister, sim::kModelCodeRegister);
        Prm_SIGDET_CHANNEL_DETAIL = qint16(storedChannel);
        // The waveform channel starts at CH2 only when CH2 is stored; with stored channel 5, both
        // choices fall back to CH1.
        WaveChannel = qint16(storedChannel == 1 ? 1 : 0);
        OpenPage();
        for (const char* choice : {"DetailChSelect", "WaveChSelect"}) {
            // The detail choice and the waveform choice must agree on what is offered and what is
            // chosen, and the chosen channel is written back into both globals.
            QCOMPARE(Find<QRadioButton>(QStringLiteral("%1(1)").arg(choice))->isEnabled(), ch2Offered);
            QVERIFY(Find<QRadioButton>(QStringLiteral("%1(%2)").arg(choice).arg(chosen))->isChecked());
        }
        QCOMPARE(Prm_SIGDET_CHANNEL_DETAIL, qint16(chosen));
        QCOMPARE(WaveChannel, qint16(chosen));
    }

    // Not idle: the buttons and the tick-all box are disabled and nothing is asked.
    void activationWhileBusyAsksNothing() {
        OpenPage();
        // Command1 brings another page to the front, so the later Command9 click re-activates this
        // page; the earlier requests are cleared first.
        Main()->Command1->click();
        instrument_.clearRequests();
        // AcqRunning makes the page busy for this activation only, and it is cleared before the
        // checks.
        AcqRunning = true;
        Main()->Command9->click();
        AcqRunning = false;
        QVERIFY(RequestBodies().isEmpty());
        for (const char* name : {"SetParameter", "ReadParameter", "SaveParameter", "chkCheck"})
            QVERIFY(!Find<QWidget>(name)->isEnabled());
    }

    // The send-count list follows the operation mode; a saved index is applied once.
    void sendCountListAtActivation_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("first");
        QTest::newRow("normal") << 0 << "8";
        QTest::newRow("high speed") << 1 << "4";
    }
    void sendCountListAtActivation() {
        QFETCH(int, mode);
        QFETCH(QString, first);
        OperationMode = qint16(mode);
        // The saved index 3 is applied at activation and then emptied, so a later re-activation
        // keeps the user's index 1 instead of restoring 3.
        Prm_SIGDET_SEND_COUNT = "3";
        OpenPage();
        auto* list = Find<QComboBox>("SendCountCombo");
        QCOMPARE(list->itemText(0), first);
        QCOMPARE(list->count(), 6);
        QCOMPARE(list->currentIndex(), 3);
        QVERIFY(Prm_SIGDET_SEND_COUNT.isEmpty());
        list->setCurrentIndex(1);
        Main()->Command1->click();
        Main()->Command9->click();
        QCOMPARE(list->currentIndex(), 1);
    }

    // ---- Enabling -------------------------------------------------------------------------------

    // Whatever order ticks and choices come in, a group's pair follows its tick and its values
    // the tick and MANUAL.
    void enablingRules_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        // Each row applies its steps in order, then checks every control listed as enabled and
        // every one listed as disabled.
        QTest::newRow("MANUAL unticked enables nothing")
            << QStringList{"TriggerLevelCtlManualOption=1"} << QStringList{}
            << QStringList{"TriggerLevelInput", "TriggerLevelUpDown", "TriggerLevelCtlAutoOption"};
        QTest::newRow("ticked after MANUAL")
            << QStringList{"TriggerLevelCtlManualOption=1", "TriggerLevelCheck=1"}
            << QStringList{"TriggerLevelInput", "TriggerLevelUpDown", "TriggerLevelCtlAutoOption"} << QStringList{};
        QTest::newRow("ticked under AUTO")
            << QStringList{"WindowTimeCheck=1"} << QStringList{"WindowTimeCtlAutoOption", "WindowTimeCtlManualOption"}
            << QStringList{"OpenTimeFInput", "OpenTimeRInput"};
        // Going back to AUTO leaves the pair enabled but disables the values again.
        QTest::newRow("AUTO again") << QStringList{"AgcCheck=1", "AgcCtlManualOption=1", "AgcCtlAutoOption=1"}
                                    << QStringList{"AgcCtlManualOption"}
                                    << QStringList{"AgcForwardInput", "AgcReverseInput"};
        QTest::newRow("unticked") << QStringList{"AgcCheck=1", "AgcCtlManualOption=1", "AgcCheck=0"} << QStringList{}
                                  << QStringList{"AgcForwardInput", "AgcCtlAutoOption"};
        // A plain item has no AUTO/MANUAL pair, so its tick alone enables its control, and items
        // that are not ticked stay disabled.
        QTest::newRow("plain items") << QStringList{"SaturateLevelCheck=1", "SendCountCheck=1"}
                                     << QStringList{"SaturateLevelInput", "SaturateLevelUpDown", "SendCountCombo"}
                                     << QStringList{"ReceiveBalanceInput", "ReceiveBalanceUpDown", "txtTRWaitTim"};
    }
    void enablingRules() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        OpenPage();
        Apply(steps);
        for (const QString& name : enabled) QVERIFY2(Find<QWidget>(name)->isEnabled(), qPrintable(name));
        for (const QString& name : disabled) QVERIFY2(!Find<QWidget>(name)->isEnabled(), qPrintable(name));
    }

    // Tick-all with MANUAL for the trigger and AUTO for the window.
    void tickAll() {
        OpenPage();
        Apply({"TriggerLevelCtlManualOption=1"});
        QTest::mouseClick(Find<QCheckBox>("chkCheck"), Qt::LeftButton, {}, QPoint(4, 4));
        // Tick-all ticks every group. The MANUAL trigger enables its level, while the AUTO window
        // enables its pair but not its open times.
        for (const char* name : {"SendPatternCombo", "SendCountCombo", "MeasureMethodCombo", "ReceivePeakCombo",
                                 "SaturateLevelInput", "ReceiveBalanceInput", "txtTRWaitTim", "TriggerLevelInput",
                                 "WindowTimeCtlManualOption", "AgcCtlAutoOption"})
            QVERIFY2(Find<QWidget>(name)->isEnabled(), name);
        QVERIFY(!Find<QWidget>("OpenTimeFInput")->isEnabled());
        // A second click unticks every group, and even the pair options are disabled.
        QTest::mouseClick(Find<QCheckBox>("chkCheck"), Qt::LeftButton, {}, QPoint(4, 4));
        for (const char* name :
             {"SendPatternCombo", "TriggerLevelInput", "TriggerLevelCtlManualOption", "txtTRWaitTim"})
            QVERIFY2(!Find<QWidget>(name)->isEnabled(), name);
    }

    // ---- Set --------------------------------------------------------------------------------------

    // Each encoding on both channels and in both operation modes: the bytes on the wire and the
    // instrument's register.
    void setWritesTheTickedRows_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("writes");
        // In each body, bytes 2-3 are the address and bytes 7-8 the value, as the check below
        // reads them. 01 18 is 280 = 262 + 2 * 9, the pattern row's word, and CH2's 14 A0 is 5280,
        // 5000 higher.
        QTest::newRow("pattern, CH1") << 0 << 0 << QStringList{"SendPatternCheck=1", "SendPatternCombo=3"}
                                      << QStringList{"00 10 01 18 00 01 02 00 03"};
        QTest::newRow("pattern, CH2") << 1 << 0 << QStringList{"SendPatternCheck=1", "SendPatternCombo=3"}
                                      << QStringList{"00 10 14 A0 00 01 02 00 03"};
        // The count list index becomes its code. Under NORMAL, index 0 is code 1 (8); under HIGH
        // SPEED it is code 0 (4). Index 5 under NORMAL is code 6 (256).
        QTest::newRow("count 8, normal") << 0 << 0 << QStringList{"SendCountCheck=1", "SendCountCombo=0"}
                                         << QStringList{"00 10 01 06 00 01 02 00 01"};
        QTest::newRow("count 4, high speed") << 0 << 1 << QStringList{"SendCountCheck=1", "SendCountCombo=0"}
                                             << QStringList{"00 10 01 06 00 01 02 00 00"};
        QTest::newRow("count 256, normal, CH2") << 1 << 0 << QStringList{"SendCountCheck=1", "SendCountCombo=5"}
                                                << QStringList{"00 10 14 8E 00 01 02 00 06"};
        // Text values are trimmed and cut to whole numbers, so " 12.9 " sends 000C and "-12.9"
        // sends FFF4.
        QTest::newRow("saturation cut") << 0 << 0 << QStringList{"SaturateLevelCheck=1", "SaturateLevelInput= 12.9 "}
                                        << QStringList{"00 10 01 12 00 01 02 00 0C"};
        QTest::newRow("balance negative") << 0 << 0 << QStringList{"ReceiveBalanceCheck=1", "ReceiveBalanceInput=-12.9"}
                                          << QStringList{"00 10 01 16 00 01 02 FF F4"};
        // Under AUTO only control word 0 is sent, and the typed level is not. A blank level under
        // MANUAL sends only control word 1.
        QTest::newRow("trigger AUTO with a level")
            << 0 << 0 << QStringList{"TriggerLevelCheck=1", "TriggerLevelInput=55"}
            << QStringList{"00 10 01 08 00 01 02 00 00"};
        QTest::newRow("trigger MANUAL, blank level")
            << 0 << 0 << QStringList{"TriggerLevelCheck=1", "TriggerLevelCtlManualOption=1", "TriggerLevelInput= "}
            << QStringList{"00 10 01 08 00 01 02 00 01"};
        // Window MANUAL on CH2 writes the control word, then the two open times, 120 as 0078 and
        // 125 as 007D, at 5268, 5270 and 5272.
        QTest::newRow("window MANUAL, CH2")
            << 1 << 1
            << QStringList{"WindowTimeCheck=1", "WindowTimeCtlManualOption=1", "OpenTimeFInput=120",
                           "OpenTimeRInput=125"}
            << QStringList{"00 10 14 94 00 01 02 00 01", "00 10 14 96 00 01 02 00 78", "00 10 14 98 00 01 02 00 7D"};
        // Gains go out in hundredths: 0.29 as 001D and -1.5 as FF6A, after the control word 1.
        QTest::newRow("gains in hundredths")
            << 0 << 0
            << QStringList{"AgcCheck=1", "AgcCtlManualOption=1", "AgcForwardInput=0.29", "AgcReverseInput=-1.5"}
            << QStringList{"00 10 01 1A 00 01 02 00 01", "00 10 01 1C 00 01 02 00 1D", "00 10 01 1E 00 01 02 FF 6A"};
        // The rows go out in Rows() order (method, peak, wait time), although the ticks were given
        // in the reverse order.
        QTest::newRow("write order, not address order")
            << 0 << 0 << QStringList{"chkTRWaitTim=1",     "txtTRWaitTim=7",       "ReceivePeakCheck=1",
                                     "ReceivePeakCombo=1", "MeasureMethodCheck=1", "MeasureMethodCombo=2"}
            << QStringList{"00 10 01 14 00 01 02 00 02", "00 10 01 20 00 01 02 00 01", "00 10 01 22 00 01 02 00 07"};
    }
    void setWritesTheTickedRows() {
        QFETCH(int, channel);
        QFETCH(int, mode);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, writes);
        // A two-pipe model, so that CH2 can be chosen. The operation mode is set both in the
        // instrument and in the global, which picks the send-count list.
        SetModel(kFullModel, kTwoPipes);
        Prm_SIGDET_CHANNEL_DETAIL = qint16(channel);
        instrument_.setHolding(kOperationModeRegister, quint16(mode));
        OperationMode = qint16(mode);
        OpenPage();
        Apply(settings);
        QTest::mouseClick(Find<QPushButton>("SetParameter"), Qt::LeftButton);
        // The write requests must match the expected list exactly and in order, so rows that are
        // not ticked send nothing.
        QCOMPARE(Writes(), writes);
        for (const QString& write : writes) {
            const QByteArray bytes = QByteArray::fromHex(write.toLatin1());
            // Each written value must have reached the register at its address; for example,
            // 0x0118 must hold 3.
            const int address = (quint8(bytes[2]) << 8) | quint8(bytes[3]);
            QCOMPARE(instrument_.holding(address), quint16((quint8(bytes[7]) << 8) | quint8(bytes[8])));
        }
        QVERIFY(messages_.isEmpty());
        // When every row succeeds, nothing follows the completion text.
        QCOMPARE(PageStatus(), QString("Setting of detailed setup was completed "));
        // The read-back reads the block of the channel written.
        QVERIFY(RequestBodies().contains(channel ? "00 03 14 8E 00 0F" : "00 03 01 06 00 0F"));
    }

    // A value that does not fit its word is a failed row: nothing is sent for it, the question
    // names it; Cancel ends the run without read-back.
    void setRefusesValuesBeyondTheirWord_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("caption");
        QTest::newRow("whole number") << QStringList{"SaturateLevelCheck=1", "SaturateLevelInput=70000"}
                                      << "SATURATION";
        QTest::newRow("hundredths") << QStringList{"AgcCheck=1", "AgcCtlManualOption=1", "AgcForwardInput=400"}
                                    << "U:AGC";
        QTest::newRow("not a number") << QStringList{"chkTRWaitTim=1", "txtTRWaitTim=1.2.3"} << "TRANS. WAIT TIME";
    }
    void setRefusesValuesBeyondTheirWord() {
        QFETCH(QStringList, settings);
        QFETCH(QString, caption);
        OpenPage();
        Apply(settings);
        // Cancel answers the question that the failed row raises.
        answers_ = {dialogs::vbCancel};
        QTest::mouseClick(Find<QPushButton>("SetParameter"), Qt::LeftButton);
        const QStringList bodies = RequestBodies();
        // No write reaches the saturation, forward-gain or wait-time words (0112, 011C, 0122), and
        // after Cancel there is no 15-word read-back at 0106.
        for (const QString& body : bodies)
            QVERIFY2(!body.startsWith("00 10 01 12") && !body.startsWith("00 10 01 1C") &&
                         !body.startsWith("00 10 01 22") && !body.startsWith("00 03 01 06"),
                     qPrintable(body));
        // The question names the row by its caption and asks whether to continue.
        QCOMPARE(messages_.last().prompt, caption + " A setup was not completed\r\nDoes it continue?");
        // A refused value adds no error suffix to the completion text.
        QCOMPARE(PageStatus(), QString("Setting of detailed setup was completed "));
        QVERIFY(!CommBusy);
    }

    // A failed row answered OK goes on with the next; the detail channel not offered sends
    // nothing.
    void setGoesOnAfterAFailedRow() {
        OpenPage();
        // Refuses method word 276. Rows() writes the method before the saturation, so the failure
        // comes first and the run goes on after the question.
        instrument_.refuseAddresses(276, 276);
        Apply({"MeasureMethodCheck=1", "MeasureMethodCombo=1", "SaturateLevelCheck=1", "SaturateLevelInput=300"});
        QTest::mouseClick(Find<QPushButton>("SetParameter"), Qt::LeftButton);
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].prompt.startsWith("MEAS. METHOD A setup was not completed"));
        // The saturation still reached its word 274 after the failed method row.
        QCOMPARE(instrument_.holding(274), quint16(300));
        // The refused address is named in the completion text.
        QCOMPARE(PageStatus(), QString("Setting of detailed setup was completed [ADDRESS ERROR(02H)]"));
    }

    void setOnChannelNotOffered() {
        Prm_SIGDET_CHANNEL_DETAIL = 1;
        OpenPage();  // one path: CH2 not offered, CH1 chosen
        // Enabling the option for a moment lets CH2 be checked although activation did not offer
        // it; it is then disabled again, as the page had it.
        Find<QRadioButton>("DetailChSelect(1)")->setEnabled(true);
        Find<QRadioButton>("DetailChSelect(1)")->setChecked(true);
        Find<QRadioButton>("DetailChSelect(1)")->setEnabled(false);
        Apply({"SendPatternCheck=1", "SendPatternCombo=1"});
        QTest::mouseClick(Find<QPushButton>("SetParameter"), Qt::LeftButton);
        // Nothing at all is sent; the page only asks for a correct channel.
        QVERIFY(RequestBodies().isEmpty());
        QCOMPARE(messages_.last().prompt, QString("Please choose CH correctly."));
    }

    // ---- Read ---------------------------------------------------------------------------------------

    void readShowsTheTickedItems_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("words");  // word index, value pairs
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("shown");  // "name=text", a list's "name=#index"
        // Word 0 is the count. Code 0 under HIGH SPEED shows index 0 of a list starting at 4, and
        // code 1 under NORMAL shows index 0 of a list starting at 8.
        QTest::newRow("count, high speed")
            << 1 << QList<int>{0, 0} << "SendCountCheck" << QStringList{"SendCountCombo=#0", "SendCountCombo=4"};
        QTest::newRow("count, normal") << 0 << QList<int>{0, 1} << "SendCountCheck"
                                       << QStringList{"SendCountCombo=#0", "SendCountCombo=8"};
        // With the mode register refused, the page treats the mode as NORMAL and leaves
        // OperationMode at 0.
        QTest::newRow("count, mode unanswered")
            << -1 << QList<int>{0, 1} << "SendCountCheck" << QStringList{"SendCountCombo=#0", "SendCountCombo=8"};
        QTest::newRow("trigger AUTO with a level")
            << 0 << QList<int>{1, 0, 2, 55} << "TriggerLevelCheck"
            << QStringList{"TriggerLevelCtlAutoOption=1", "TriggerLevelInput=55"};
        // 0xFFFF in an open-time word shows as -1, and the gains 1234 and 0xFF6A show as 12.34 and
        // -1.50.
        QTest::newRow("window MANUAL") << 0 << QList<int>{3, 1, 4, 120, 5, 0xFFFF} << "WindowTimeCheck"
                                       << QStringList{"WindowTimeCtlManualOption=1", "OpenTimeFInput=120",
                                                      "OpenTimeRInput=-1"};
        QTest::newRow("gains") << 0 << QList<int>{10, 1, 11, 1234, 12, 0xFF6A} << "AgcCheck"
                               << QStringList{"AgcCtlManualOption=1", "AgcForwardInput=12.34", "AgcReverseInput=-1.50"};
        QTest::newRow("small gain") << 0 << QList<int>{10, 0, 11, 5, 12, 0} << "AgcCheck"
                                    << QStringList{"AgcForwardInput=0.05", "AgcReverseInput=0.00"};
        // A list code of 0xFFFF, or one past the last entry, leaves the list with no choice (-1).
        // Method code 2 selects index 2 directly.
        QTest::newRow("list code FFFF") << 0 << QList<int>{9, 0xFFFF} << "SendPatternCheck"
                                        << QStringList{"SendPatternCombo=#-1"};
        QTest::newRow("list code beyond the list")
            << 0 << QList<int>{13, 9} << "ReceivePeakCheck" << QStringList{"ReceivePeakCombo=#-1"};
        QTest::newRow("method") << 0 << QList<int>{7, 2} << "MeasureMethodCheck"
                                << QStringList{"MeasureMethodCombo=#2"};
        QTest::newRow("wait time") << 0 << QList<int>{14, 20} << "chkTRWaitTim" << QStringList{"txtTRWaitTim=20"};
    }
    void readShowsTheTickedItems() {
        QFETCH(int, mode);
        QFETCH(QList<int>, words);
        QFETCH(QString, check);
        QFETCH(QStringList, shown);
        if (mode < 0) instrument_.refuseAddresses(kOperationModeRegister, kOperationModeRegister);
        else instrument_.setHolding(kOperationModeRegister, quint16(mode));
        // Word i of the block sits at register 262 + 2 * i; for example, word 14 is at 290
        // (0x0122).
        for (int i = 0; i < words.size(); i += 2) instrument_.setHolding(262 + 2 * words[i], quint16(words[i + 1]));
        OpenPage();
        // Ticks the row's check box so that Read fills that item.
        sim::Tick(Find<QCheckBox>(check));
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        // The read asks for 0x0F = 15 words from 0x0106 = 262, which is the whole block.
        QVERIFY(RequestBodies().contains("00 03 01 06 00 0F"));
        for (const QString& expected : shown) {
            const QString name = expected.section('=', 0, 0);
            const QString value = expected.section('=', 1);
            QWidget* control = Find<QWidget>(name);
            if (auto* list = qobject_cast<QComboBox*>(control)) {
                if (value.startsWith('#')) QCOMPARE(list->currentIndex(), value.mid(1).toInt());
                else QCOMPARE(list->itemText(0), value);
            } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
                QVERIFY2(option->isChecked(), qPrintable(name));
            } else {
                QCOMPARE(qobject_cast<QLineEdit*>(control)->text(), value);
            }
        }
        if (mode < 0) QCOMPARE(OperationMode, qint16(0));
        QVERIFY(PageStatus().startsWith("Reading of detailed setup was completed "));
    }

    // Unticked items keep what they show; a failed block fills nothing and the completion text
    // names the failure.
    void readFailureFillsNothing() {
        OpenPage();
        Apply({"txtTRWaitTim=3", "chkTRWaitTim=1"});
        // One silent request fails the block read, so the ticked wait time keeps its 3 instead of
        // being emptied.
        instrument_.injectFault({sim::Fault::Silence, 1});
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>("txtTRWaitTim")->text(), QString("3"));
        QCOMPARE(PageStatus(), QString("Reading of detailed setup was completed [NO RESPONSE ERROR]"));
    }

    void readWithNothingTickedDoesNothing() {
        OpenPage();
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        QVERIFY(RequestBodies().isEmpty());
        // With nothing ticked, no read is sent and the status line stays empty.
        QCOMPARE(PageStatus(), QString());
    }

    // ---- Store and method reads -------------------------------------------------------------------

    // The method read after the store decides the waveform kinds: method 2 offers the filters,
    // not the correlation; a failed read (no method) leaves the kinds as they were.
    void storeReadsTheMethod_data() {
        QTest::addColumn<bool>("methodAnswers");
        QTest::addColumn<bool>("filters");
        QTest::addColumn<bool>("correlation");
        QTest::addColumn<QString>("status");
        QTest::newRow("method answered") << true << true << false << "Preservation was completed ";
        QTest::newRow("method unanswered")
            << false << true << true << "Preservation was completed [ADDRESS ERROR(02H)]";
    }
    void storeReadsTheMethod() {
        QFETCH(bool, methodAnswers);
        QFETCH(bool, filters);
        QFETCH(bool, correlation);
        QFETCH(QString, status);
        // Method word 276 holds 2. In the unanswered row the address is refused, so the method
        // read after the store fails.
        instrument_.setHolding(276, 2);
        if (!methodAnswers) instrument_.refuseAddresses(276, 276);
        OpenPage();
        QTest::mouseClick(Find<QPushButton>("SaveParameter"), Qt::LeftButton);
        // The store is followed by a one-word read of the method at 0x0114 = 276.
        QVERIFY(RequestBodies().contains("00 03 01 14 00 01"));
        // Method 2 enables both filter options and disables correlation. A failed read leaves both
        // kinds enabled, as the page had them.
        QCOMPARE(Find<QRadioButton>("ForwardFilterOption")->isEnabled(), filters);
        QCOMPARE(Find<QRadioButton>("ReverseFilterOption")->isEnabled(), filters);
        QCOMPARE(Find<QRadioButton>("CorrelationCalOption")->isEnabled(), correlation);
        QCOMPARE(PageStatus(), status);
        QVERIFY(!CommBusy);
    }

    void failedStoreKeepsItsStartText() {
        OpenPage();
        // A stuck store register fails the store itself, so no method read follows and the status
        // keeps its "started" text.
        instrument_.setStoreRegisterStuck(1);
        QTest::mouseClick(Find<QPushButton>("SaveParameter"), Qt::LeftButton);
        QCOMPARE(messages_.last().prompt, QString("Preservation was not completed"));
        QCOMPARE(PageStatus(), QString("Preservation was started"));
        QVERIFY(!RequestBodies().contains("00 03 01 14 00 01"));
        QVERIFY(!CommBusy);
    }

    // Every failure answers the same non-method value, a port that cannot be opened included.
    void methodReadFailures() {
        OpenPage();
        // Argument 1 reads CH2's method at 5276, which is 276 plus the 5000 bank.
        instrument_.setHolding(5276, 1);
        QCOMPARE(Page()->Read_HoushikiCH(1), qint16(1));
        instrument_.injectFault({sim::Fault::Silence, 1});
        // A silent instrument returns 3, the same value as an unopened port below.
        QCOMPARE(Page()->Read_HoushikiCH(1), qint16(3));
        Main()->ClosePort();
        // A port number that cannot be opened: the error goes both to a box and to the main status
        // line.
        CommPortNo = "99";
        QCOMPARE(Page()->Read_HoushikiCH(0), qint16(3));
        QCOMPARE(messages_.last().prompt, QString("The error occurred at the time of communication"));
        QCOMPARE(sim::MainStatusMessage(), QString("The error occurred at the time of communication"));
    }

    // ---- Saved values -------------------------------------------------------------------------

    void savedValuesRoundTrip() {
        OpenPage();
        Apply({"SendPatternCombo=5", "SendCountCombo=2", "MeasureMethodCombo=1", "SaturateLevelInput= 300 ",
               "ReceiveBalanceInput=40", "ReceivePeakCombo=3", "TriggerLevelCtlManualOption=1", "TriggerLevelInput=60",
               "WindowTimeCtlAutoOption=1", "OpenTimeFInput=100", "OpenTimeRInput=101", "AgcCtlManualOption=1",
               "AgcForwardInput=1.25", "AgcReverseInput=2.50", "txtTRWaitTim=9"});
        // Taihi_Form11 puts the controls' values aside into the Prm_SIGDET_* strings: blanks are
        // trimmed, options are stored as "1" for MANUAL and "0" for AUTO, and lists as their
        // index.
        Page()->Taihi_Form11();
        const QStringList saved{
            Prm_SIGDET_SEND_PATTERN,    Prm_SIGDET_SEND_COUNT,  Prm_SIGDET_MEASURE_METHOD,    Prm_SIGDET_SATURATE_LEVEL,
            Prm_SIGDET_RECEIVE_BALANCE, Prm_SIGDET_SIGNAL_PEEK, Prm_SIGDET_TRIGGER_LEVEL_CTL, Prm_SIGDET_TRIGGER_LEVEL,
            Prm_SIGDET_WINDOW_CTL,      Prm_SIGDET_U_OPEN_TIME, Prm_SIGDET_D_OPEN_TIME,       Prm_SIGDET_AGC_CTL,
            Prm_SIGDET_U_AGC,           Prm_SIGDET_D_AGC,       Prm_SIGDET_SEND_WAIT_TIME};
        QCOMPARE(saved, (QStringList{"5", "2", "1", "300", "40", "3", "1", "60", "0", "100", "101", "1", "1.25", "2.50",
                                     "9"}));
        // The page is unloaded and pending events are processed; the Page() call below then builds
        // a fresh page that restores from the saved strings.
        Form11::unload();
        QCoreApplication::processEvents();
        Prm_SIGDET_SEND_COUNT.clear();  // applied by the activation, tested there
        Page();
        QCOMPARE(Find<QComboBox>("SendPatternCombo")->currentIndex(), 5);
        QCOMPARE(Find<QComboBox>("ReceivePeakCombo")->currentIndex(), 3);
        QCOMPARE(Find<QLineEdit>("SaturateLevelInput")->text(), QString("300"));
        QVERIFY(Find<QRadioButton>("TriggerLevelCtlManualOption")->isChecked());
        QVERIFY(Find<QRadioButton>("WindowTimeCtlAutoOption")->isChecked());
        QCOMPARE(Find<QLineEdit>("AgcReverseInput")->text(), QString("2.50"));
        QCOMPARE(Find<QLineEdit>("txtTRWaitTim")->text(), QString("9"));
        // The restored MANUAL does not enable the trigger level, because its group is not ticked.
        QVERIFY(!Find<QLineEdit>("TriggerLevelInput")->isEnabled());
    }

    // A saved control value other than "1" restores AUTO; a list value that is no code shows no
    // choice.
    void restoreOfOddValues() {
        // The control value "2" is not "1", so AUTO is restored. "x" is not a number and 12
        // matches no entry of the list, so both lists show no choice.
        Prm_SIGDET_TRIGGER_LEVEL_CTL = "2";
        Prm_SIGDET_SEND_PATTERN = "x";
        Prm_SIGDET_SIGNAL_PEEK = "12";
        Page();
        QVERIFY(Find<QRadioButton>("TriggerLevelCtlAutoOption")->isChecked());
        QCOMPARE(Find<QComboBox>("SendPatternCombo")->currentIndex(), -1);
        QCOMPARE(Find<QComboBox>("ReceivePeakCombo")->currentIndex(), -1);
    }

    // Leaving a box with a text that is no number selects it and says so; "-5" and "" pass.
    void numericCheckOnFocusLoss_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("letters") << "12a" << true;
        QTest::newRow("negative") << "-5" << false;
        QTest::newRow("empty") << "" << false;
    }
    void numericCheckOnFocusLoss() {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        OpenPage();
        // Ticks the row so that the box is enabled before its text is checked.
        Apply({"SaturateLevelCheck=1"});
        auto* box = Find<QLineEdit>("SaturateLevelInput");
        box->setText(text);
        // The check runs when the box loses focus. A refused text is selected whole, and "-5" and
        // the empty text pass without a box.
        sim::SendLostFocus(box);
        QCOMPARE(messages_.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(messages_[0].prompt, QString("Any data other than a number is not allowed"));
            QCOMPARE(box->selectedText(), text);
        }
    }
};

QTEST_MAIN(Form11Test)
#include "tst_transit_time_page.moc"
