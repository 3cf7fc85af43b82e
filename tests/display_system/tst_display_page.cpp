/*
 * Drives the DISPLAY page through its widgets against a simulated instrument, the way a user
 * would: it opens the page with the main window's button, ticks boxes, chooses list entries and
 * clicks Set or Read. Each test then checks the requests sent, the simulated holding registers,
 * the message boxes and the main status text. init clears the saved DISPLAY section, so each test
 * opens the page with no stored choices. SetModel, called before OpenPage in most tests, picks the
 * spec and mode that the item lists are built for. The private helpers wrap the object-name
 * lookups and click sequences that the tests share.
 */
#include <QtTest>

#include "core/globals.h"
#include "core/param_file.h"
#include "core/saved_values.h"
#include "mainwindow/main_window.h"
#include "pages/display_system/display_page.h"
#include "pages/output/range_page.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_instrument.h"

namespace {

// These are suffixes added after a caption: a read value outside its list appends kOutOfRange to
// the completion text, and a failed write prompt ends with kNotSetUp.
const QString kOutOfRange = QStringLiteral(":The data is outside of the range");
const QString kNotSetUp = QStringLiteral(":Data has not been set up\r\nDoes it continue?");
// This request body is looked for in the request log to tell whether the channel words were read;
// only the full model sends it.
const QString kChannelBlock = QStringLiteral("00 03 04 B0 00 02");

}  // namespace

class Form5Test : public sim::PageTest<Form5> {
    Q_OBJECT

    // Opens the page with its button, as the user does, and forgets the opening's requests.
    void OpenPage() { OpenPageWith(Main()->Command4); }

    // Every combo box the tests touch is found by its object name through this helper.
    static QComboBox* List(const QString& name) { return Find<QComboBox>(name); }

    // Another page comes in front, then the DISPLAY button shows this one again.
    void ShowAgain() {
        // Command2 brings another page to the front, and clicking Command4 again reactivates this
        // one, which rebuilds its lists. The requests from that activation are cleared so later
        // checks see only their own.
        QTest::mouseClick(Main()->Command2, Qt::LeftButton);
        QTest::mouseClick(Main()->Command4, Qt::LeftButton);
        instrument_.clearRequests();
    }

    // Ticks a display's item box, then chooses its channel (-1: none) and its item entry.
    void ChooseItem(int display, int channel, int entry) {
        const QString digit = QString::number(display + 1);
        // Ticking comes first because the lists start disabled. The channel is set before the
        // entry because a channel change rebuilds the item list and would otherwise undo the entry
        // just chosen.
        sim::Tick(Find<QCheckBox>("Selection" + digit));
        List("CHCombo" + digit)->setCurrentIndex(channel);
        List("Selection" + digit + "Combo")->setCurrentIndex(entry);
    }

    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

private slots:
    void initTestCase() { StartPageTests(); }

    void init() {
        // Clearing the saved DISPLAY section stops one test's stored choices from being restored
        // when the next test opens the page.
        PageFixture::init();
        sim::ClearSavedSection("DISPLAY");
    }

    // ---- Opening ----------------------------------------------------------------------------

    void command4OpensThePageWithItsCaptions() {
        OpenPage();
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command4));
        QCOMPARE(Page()->windowTitle(), QString("DISPLAY"));
        QCOMPARE(Find<QGroupBox>("Frame8(0)")->title(), QString("DISPLAY 1"));
        QCOMPARE(Find<QGroupBox>("Frame8(1)")->title(), QString("DISPLAY 2"));
        QCOMPARE(Find<QCheckBox>("Selection2")->text(), QString("ROW"));
        QCOMPARE(Find<QCheckBox>("Flow_Unit1")->text(), QString("DECIMAL POINT"));
        QCOMPARE(Find<QCheckBox>("LCD_Check")->text(), QString("LCD BACKLIGHT"));
        QCOMPARE(Find<QRadioButton>("optLCD(1)")->text(), QString("OFF"));
        QCOMPARE(Find<QLabel>("lblLCD_Time")->text(), QString("LIGHTS-OUT TIME"));
        QCOMPARE(Find<QLabel>("lblTimeUnit")->text(), QString("[minute]"));
        QCOMPARE(Find<QPushButton>("SaveParameter")->text(), QString("Save"));
        QCOMPARE(Find<QCheckBox>("chkCheck")->text(), QString("Check ON/OFF"));
        // With no model set, the item list is the full one: 16 entries, the last being TEMP
        // DIFFERENCE.
        QCOMPARE(List("Selection1Combo")->count(), 16);
        QCOMPARE(List("Selection1Combo")->itemText(15), QString("TEMP DIFFERENCE"));
        QCOMPARE(List("Flow_Unit2Combo")->itemText(6), QString("*******."));
        QCOMPARE(List("CHCombo2")->itemText(2), QString("CH3"));
        auto* minutes = List("cmbLCD_Time");
        // The lights-out list holds minutes 0 to 99, so entry n shows the text n.
        QCOMPARE(minutes->count(), 100);
        QCOMPARE(minutes->itemText(99), QString("99"));
        QVERIFY(!minutes->isEnabled());
        // Every list stays disabled until its box is ticked.
        for (const char* list : {"Selection1Combo", "CHCombo1", "Flow_Unit1Combo", "Selection2Combo"})
            QVERIFY(!List(list)->isEnabled());
    }

    void pageFitsMaximisedAt1024x768() {
        OpenPage();
        // A zero scroll range means the maximised page fits the 1024x768 screen without scrolling.
        QCOMPARE(PageScrollRangeMaximisedAt1024x768(Page()), QSize(0, 0));
    }

    // ---- Set ----------------------------------------------------------------------------------

    // The channel word (full model only), then the item code: the entry index, plus one on the
    // CH3 list.
    void setWritesChannelAndItemCode_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("writes");
        // On the full list the written code equals the entry, here 11. The channel write always
        // comes before the item write.
        QTest::newRow("full list, CH2") << kFullModel << kTwoPaths << 0 << 1 << 11 << 11
                                        << QStringList{"00 10 04 B0 00 01 02 00 01", "00 10 00 C0 00 01 02 00 0B"};
        QTest::newRow("short list, CH1 of two pipes")
            << kFullModel << kTwoPipes << 1 << 0 << 6 << 6
            << QStringList{"00 10 04 B2 00 01 02 00 00", "00 10 00 C4 00 01 02 00 06"};
        // CH3 entry 0 is written as code 1: the register value is the entry plus one, so entry 5
        // in the next row gives 6.
        QTest::newRow("CH3 list, first entry")
            << kFullModel << kTwoPipes << 0 << 2 << 0 << 1
            << QStringList{"00 10 04 B0 00 01 02 00 02", "00 10 00 C0 00 01 02 00 01"};
        QTest::newRow("CH3 list, last entry")
            << kFullModel << kTwoPipes << 1 << 2 << 5 << 6
            << QStringList{"00 10 04 B2 00 01 02 00 02", "00 10 00 C4 00 01 02 00 06"};
        // The smaller model sends only the item write, with no channel word.
        QTest::newRow("smaller model, no channel word")
            << kSmallerModel << kOnePath << 0 << 0 << 3 << 3 << QStringList{"00 10 00 C0 00 01 02 00 03"};
    }
    void setWritesChannelAndItemCode() {
        QFETCH(int, spec);
        QFETCH(int, mode);
        QFETCH(int, display);
        QFETCH(int, channel);
        QFETCH(int, entry);
        QFETCH(int, code);
        QFETCH(QStringList, writes);
        SetModel(spec, mode);
        OpenPage();
        ChooseItem(display, channel, entry);
        // The shown text is captured before Set because the read-back after Set refills the list;
        // the last check proves the list lands on the same item.
        const QString shown = List(QString("Selection%1Combo").arg(display + 1))->currentText();
        Click("SetParameter");
        QCOMPARE(Writes(), writes);
        // Item registers are 4 words apart from 0x00C0, so display 1 writes to 0x00C4.
        QCOMPARE(instrument_.holding(0x00C0 + 4 * display), quint16(code));
        QVERIFY(messages_.isEmpty());
        // When nothing failed, the completion text ends with its trailing space and no note.
        QCOMPARE(sim::MainStatusMessage(), QString("Setting of display was completed "));
        // The read-back shows the same item again.
        QCOMPARE(List(QString("Selection%1Combo").arg(display + 1))->currentText(), shown);
    }

    // ON is one word; OFF is one request of two words with the minutes; OFF without minutes
    // sends nothing.
    void setBacklight_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("minutes");  // -1: none chosen
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("time");
        // ON writes only the mode word, so the lights-out time keeps its preset 55; OFF writes
        // mode and minutes in one request.
        QTest::newRow("ON") << 0 << 30 << QStringList{"00 10 00 C8 00 01 02 00 00"} << 0 << 55;
        QTest::newRow("OFF 30 minutes") << 1 << 30 << QStringList{"00 10 00 C8 00 02 04 00 01 00 1E"} << 1 << 30;
        // OFF with no minutes chosen sends nothing, so both registers keep their presets 7 and 55.
        QTest::newRow("OFF without a time") << 1 << -1 << QStringList{} << 7 << 55;
    }
    void setBacklight() {
        QFETCH(int, option);
        QFETCH(int, minutes);
        QFETCH(QStringList, writes);
        QFETCH(int, mode);
        QFETCH(int, time);
        // These presets differ from every row's expected values, so a register no write touched
        // still shows its preset.
        instrument_.setHolding(0x00C8, 7);
        instrument_.setHolding(0x00CA, 55);
        OpenPage();
        sim::Tick(Find<QCheckBox>("LCD_Check"));
        QTest::mouseClick(Find<QRadioButton>(QString("optLCD(%1)").arg(option)), Qt::LeftButton, {}, QPoint(4, 4));
        // Only the OFF option enables the minutes list.
        QCOMPARE(List("cmbLCD_Time")->isEnabled(), option == 1);
        List("cmbLCD_Time")->setCurrentIndex(minutes);
        Click("SetParameter");
        QCOMPARE(Writes(), writes);
        QVERIFY(messages_.isEmpty());
        QCOMPARE(instrument_.holding(0x00C8), quint16(mode));
        QCOMPARE(instrument_.holding(0x00CA), quint16(time));
        if (!writes.isEmpty()) {
            const QByteArray reply = instrument_.replies().value(0);
            // The first six bytes of the reply must match the request's, so the echo carries the
            // word count sent: one word for ON, two for OFF.
            QCOMPARE(reply.toHex(' ').toUpper().left(17), writes[0].mid(0, 17));  // the echoed word count
        }
    }

    // A failed write asks with the item's caption; Cancel ends the run without read-back. A wrong
    // echo is the instrument's answer: it is asked about at once, however many retries the link
    // may make, and leaves no communication failure in the completion text.
    void failedWriteAsksWithItsCaption_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("retries");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("failure");
        // Each row ticks one box and picks one list entry, and the prompt begins with the caption
        // the page uses for that item.
        QTest::newRow("channel") << "Selection1"
                                 << "CHCombo1=1" << int(sim::Fault::Exception) << 0 << "DISPLAY 1 CHANNEL " + kNotSetUp
                                 << "[ADDRESS ERROR(02H)]";
        QTest::newRow("item") << "Selection2"
                              << "Selection2Combo=2" << int(sim::Fault::Exception) << 0 << "DISPLAY 2 " + kNotSetUp
                              << "[ADDRESS ERROR(02H)]";
        QTest::newRow("decimal point") << "Flow_Unit1"
                                       << "Flow_Unit1Combo=3" << int(sim::Fault::Exception) << 0
                                       << "DECIMAL POINT1" + kNotSetUp << "[ADDRESS ERROR(02H)]";
        // This row allows three retries yet still expects one request, one prompt and an empty
        // failure note, because a wrong echo counts as the instrument's answer.
        QTest::newRow("back-light echo") << "LCD_Check"
                                         << "cmbLCD_Time=5" << int(sim::Fault::WrongEcho) << 3
                                         << "LCD BACKLIGHT" + kNotSetUp << "";
    }
    void failedWriteAsksWithItsCaption() {
        QFETCH(QString, box);
        QFETCH(QString, choice);
        QFETCH(int, fault);
        QFETCH(int, retries);
        QFETCH(QString, prompt);
        QFETCH(QString, failure);
        OpenPage();
        sim::Tick(Find<QCheckBox>(box));
        sim::Choose(Page(), choice);
        Find<QRadioButton>("optLCD(1)")->setChecked(true);
        // The retry count is set per row so the echo case shows that retries do not repeat a write
        // the instrument answered.
        RetryCount = qint16(retries);
        instrument_.injectFault({sim::Fault::Kind(fault), -1, 2});
        // The only recorded answer is Cancel, so the first failure prompt ends the run.
        recorded_.answers = {dialogs::vbCancel};
        Click("SetParameter");
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, prompt);
        // A single request body means the run stopped at the failing write, with no further writes
        // and no read-back.
        QCOMPARE(sim::RequestBodies(instrument_).size(), 1);  // no read-back
        QCOMPARE(sim::MainStatusMessage(), "Setting of display was completed " + failure);
        // The busy flag must be cleared even after a cancelled run.
        QVERIFY(!CommBusy);
    }

    // A disabled decimal-point box is not written; alone it starts nothing.
    void disabledDecimalPointIsNotWritten() {
        OpenPage();
        ChooseItem(0, -1, 0);  // VELOCITY: no decimal point
        // SetTicked ticks the box even though VELOCITY has disabled it, and Set must still skip
        // it.
        sim::SetTicked(Find<QCheckBox>("Flow_Unit1"), true);
        List("Flow_Unit1Combo")->setCurrentIndex(2);
        Click("SetParameter");
        // Only the item write goes out; the decimal point is not written.
        QCOMPARE(Writes(), QStringList{"00 10 00 C0 00 01 02 00 00"});
        QCOMPARE(List("Flow_Unit1Combo")->currentIndex(), 4);  // the read-back fills it all the same
        // With no box ticked, neither Set nor Read may send a request.
        sim::SetTicked(Find<QCheckBox>("Selection1"), false);
        instrument_.clearRequests();
        Click("SetParameter");
        Click("ReadParameter");
        QVERIFY(instrument_.requests().isEmpty());
    }

    // ---- Read ---------------------------------------------------------------------------------

    // The item code read goes into the list of the channel's kind; a code that list lacks shows
    // no choice and the completion text says so.
    void readShowsTheItemInItsList_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channel");  // the instrument's channel word
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("note");
        QTest::newRow("full list") << kFullModel << kOnePath << 0 << 13 << 16 << "SUPPLY TEMP."
                                   << "";
        // Code 16 lies past the full list's 16 entries, so no entry is chosen and the note names
        // DISPLAY 1.
        QTest::newRow("full list, code 16") << kFullModel << kOnePath << 0 << 16 << 16 << ""
                                            << "DISPLAY 1" + kOutOfRange;
        QTest::newRow("short list") << kFullModel << kTwoPipes << 1 << 6 << 7 << "-TOTAL PULSE"
                                    << "";
        // Heat code 8 is absent from the short list.
        QTest::newRow("short list, heat") << kFullModel << kTwoPipes << 0 << 8 << 7 << ""
                                          << "DISPLAY 1" + kOutOfRange;
        QTest::newRow("CH3 list, code 1") << kFullModel << kTwoPipes << 2 << 1 << 6 << "FLOW RATE"
                                          << "";
        // Velocity code 0 is absent from the CH3 list.
        QTest::newRow("CH3 list, velocity") << kFullModel << kTwoPipes << 2 << 0 << 6 << ""
                                            << "DISPLAY 1" + kOutOfRange;
        // The smaller model never reads channel word 2, so the item goes into the short list and
        // the channel list shows CH1.
        QTest::newRow("smaller model") << kSmallerModel << kOnePath << 2 << 5 << 7 << "-TOTAL(ACTUAL)"
                                       << "";
        // Channel word 3 names no channel, so the note reports the channel, and the item goes into
        // the short list as when no channel is chosen.
        QTest::newRow("channel word 3") << kFullModel << kTwoPipes << 3 << 2 << 7 << "FLOW RATE(%)"
                                        << "DISPLAY 1 CHANNEL" + kOutOfRange;
    }
    void readShowsTheItemInItsList() {
        QFETCH(int, spec);
        QFETCH(int, mode);
        QFETCH(int, channel);
        QFETCH(int, code);
        QFETCH(int, entries);
        QFETCH(QString, shown);
        QFETCH(QString, note);
        SetModel(spec, mode);
        // These are display 1's channel word and item register, read by the page.
        instrument_.setHolding(0x04B0, quint16(channel));
        instrument_.setHolding(0x00C0, quint16(code));
        OpenPage();
        sim::Tick(Find<QCheckBox>("Selection1"));
        Click("ReadParameter");
        QCOMPARE(List("Selection1Combo")->count(), entries);
        QCOMPARE(List("Selection1Combo")->currentText(), shown);
        QCOMPARE(sim::MainStatusMessage(), "Reading of display was completed " + note);
        const bool fullModel = spec == kFullModel;
        // Only the full model reads the channel words.
        QCOMPARE(sim::RequestBodies(instrument_).contains(kChannelBlock), fullModel);
        if (!fullModel) QCOMPARE(List("CHCombo1")->currentIndex(), 0);
    }

    // Decimal point, back-light mode and lights-out time; values outside their lists show no
    // choice.
    void readPointsAndBacklight_data() {
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("pointShown");
        QTest::addColumn<QList<bool>>("options");
        QTest::addColumn<QString>("minutesShown");
        QTest::addColumn<QString>("note");
        QTest::newRow("OFF after 45 minutes") << 2 << 1 << 45 << "***.****" << QList<bool>{false, true} << "45"
                                              << "";
        // Mode 0 checks ON and leaves the minutes list disabled.
        QTest::newRow("ON") << 0 << 0 << 0 << "*.******" << QList<bool>{true, false} << "0"
                            << "";
        // Point 7 lies past the point list, so it shows nothing while the mode and minutes still
        // load.
        QTest::newRow("point 7") << 7 << 0 << 99 << "" << QList<bool>{true, false} << "99"
                                 << "DECIMAL POINT1" + kOutOfRange;
        // Mode 2 checks neither button, and 100 is past the 0 to 99 minutes list; both notes
        // appear, each after its caption, in that order.
        QTest::newRow("mode 2, 100 minutes") << 6 << 2 << 100 << "*******." << QList<bool>{false, false} << ""
                                             << "LCD BACKLIGHT" + kOutOfRange + " LIGHTS-OUT TIME" + kOutOfRange;
    }
    void readPointsAndBacklight() {
        QFETCH(int, point);
        QFETCH(int, mode);
        QFETCH(int, minutes);
        QFETCH(QString, pointShown);
        QFETCH(QList<bool>, options);
        QFETCH(QString, minutesShown);
        QFETCH(QString, note);
        instrument_.setHolding(0x00C2, quint16(point));
        instrument_.setHolding(0x00C8, quint16(mode));
        instrument_.setHolding(0x00CA, quint16(minutes));
        OpenPage();
        // Every row's read must replace these preset choices, so a stale value cannot pass as a
        // read one.
        Find<QRadioButton>("optLCD(0)")->setChecked(true);
        List("cmbLCD_Time")->setCurrentIndex(20);
        List("Flow_Unit1Combo")->setCurrentIndex(1);
        for (const char* box : {"Flow_Unit1", "LCD_Check"}) sim::Tick(Find<QCheckBox>(box));
        Click("ReadParameter");
        QCOMPARE(List("Flow_Unit1Combo")->currentText(), pointShown);
        QCOMPARE(Find<QRadioButton>("optLCD(0)")->isChecked(), options[0]);
        QCOMPARE(Find<QRadioButton>("optLCD(1)")->isChecked(), options[1]);
        QCOMPARE(List("cmbLCD_Time")->currentText(), minutesShown);
        // After a read the minutes list follows the OFF button, just as it does on a click.
        QCOMPARE(List("cmbLCD_Time")->isEnabled(), options[1]);
        QCOMPARE(sim::MainStatusMessage(), "Reading of display was completed " + note);
    }

    // A model answer that changes the list kind while the channel stays: the item read goes
    // into the list of the new kind, not into the one shown before.
    void readAfterTheModelChangedUsesTheNewList() {
        SetModel(kFullModel, kTwoPaths);
        instrument_.setHolding(0x04B0, 2);
        instrument_.setHolding(0x00C0, 1);
        OpenPage();
        // On the two-path model, channel 2 still shows the full list.
        ChooseItem(0, 2, 5);
        QCOMPARE(List("Selection1Combo")->count(), 16);
        // The model answer changes without the page being reactivated, so the Read itself must
        // notice three channels and rebuild the list as CH3.
        SetModel(kFullModel, kTwoPipes);
        Click("ReadParameter");
        QCOMPARE(List("Selection1Combo")->count(), 6);
        QCOMPARE(List("Selection1Combo")->currentText(), QString("FLOW RATE"));
        // The read also stores the new channel count on the page.
        QCOMPARE(Page()->ChannelCount, 3);
    }

    // A failed display block changes none of its controls; the channels are still read.
    void failedBlockKeepsTheControls() {
        SetModel(kFullModel, kTwoPipes);
        instrument_.setHolding(0x04B0, 2);
        OpenPage();
        // This choice puts CH1 on the short list, so the read's channel change can be seen.
        ChooseItem(0, 0, 3);  // +TOTAL(ACTUAL), with a decimal point
        for (const char* box : {"Flow_Unit1", "LCD_Check"}) sim::Tick(Find<QCheckBox>(box));
        List("Flow_Unit1Combo")->setCurrentIndex(5);
        Find<QRadioButton>("optLCD(1)")->setChecked(true);
        List("cmbLCD_Time")->setCurrentIndex(12);
        instrument_.injectFault({sim::Fault::Exception, 1, 2});
        Click("ReadParameter");
        // The point, back-light mode and minutes come from the failed block, so they keep the
        // values set by hand.
        QCOMPARE(List("Flow_Unit1Combo")->currentIndex(), 5);
        QVERIFY(Find<QRadioButton>("optLCD(1)")->isChecked());
        QCOMPARE(List("cmbLCD_Time")->currentIndex(), 12);
        // The channel word was still read: CH1 became CH3 from register value 2, and the list was
        // rebuilt to the six-entry CH3 one, keeping +TOTAL(ACTUAL).
        QCOMPARE(List("CHCombo1")->currentIndex(), 2);
        QCOMPARE(List("Selection1Combo")->currentText(), QString("+TOTAL(ACTUAL)"));
        QCOMPARE(List("Selection1Combo")->count(), 6);
        QCOMPARE(sim::MainStatusMessage(), QString("Reading of display was completed [ADDRESS ERROR(02H)]"));
    }

    // On the smaller model both channel lists show CH1 after a read, ticked or not.
    void smallerModelReadsNoChannels() {
        SetModel(kSmallerModel, kOnePath);
        OpenPage();
        // CH2, chosen by hand, must go back to CH1 even though display 2 is not ticked.
        List("CHCombo2")->setCurrentIndex(1);
        sim::Tick(Find<QCheckBox>("LCD_Check"));
        Click("ReadParameter");
        QCOMPARE(List("CHCombo1")->currentIndex(), 0);
        QCOMPARE(List("CHCombo2")->currentIndex(), 0);
        QVERIFY(!sim::RequestBodies(instrument_).contains(kChannelBlock));
    }

    // ---- Rules and activation -----------------------------------------------------------------

    // A channel change keeps the item where the new list holds it, else the first entry.
    void channelChangeRebuildsTheList_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("onCh3");
        QTest::newRow("+TOTAL PULSE") << "+TOTAL PULSE"
                                      << "+TOTAL PULSE";
        QTest::newRow("VELOCITY") << "VELOCITY"
                                  << "FLOW RATE";
    }
    void channelChangeRebuildsTheList() {
        QFETCH(QString, item);
        QFETCH(QString, onCh3);
        SetModel(kFullModel, kTwoPipes);
        OpenPage();
        // The item is looked up on CH1's short list, which has 7 entries.
        ChooseItem(0, 0, List("Selection1Combo")->findText(item));
        QCOMPARE(List("Selection1Combo")->count(), 7);
        // Switching to CH3 rebuilds a six-entry list; VELOCITY is absent there, so the choice
        // falls to the first entry, FLOW RATE.
        List("CHCombo1")->setCurrentIndex(2);
        QCOMPARE(List("Selection1Combo")->count(), 6);
        QCOMPARE(List("Selection1Combo")->currentText(), onCh3);
        // Going back to CH1 keeps FLOW RATE rather than restoring VELOCITY, because the rebuild
        // starts from the current item.
        List("CHCombo1")->setCurrentIndex(0);
        QCOMPARE(List("Selection1Combo")->currentText(), onCh3);
        ShowAgain();
        QCOMPARE(List("Selection1Combo")->currentText(), onCh3);
    }

    // Showing the page again keeps each display's item, on CH3 of a two-pipe instrument too.
    void activationKeepsTheItems() {
        SetModel(kFullModel, kTwoPipes);
        OpenPage();
        ChooseItem(0, 2, 3);  // +TOTAL PULSE on the CH3 list
        // Display 2 gets CH3 with no item, and activation must keep that as no choice.
        ChooseItem(1, 2, -1);
        ShowAgain();
        QCOMPARE(List("Selection1Combo")->currentText(), QString("+TOTAL PULSE"));
        QCOMPARE(List("Selection2Combo")->currentIndex(), -1);
        QCOMPARE(List("Selection2Combo")->count(), 6);
    }

    // The smaller model: seven entries, a ticked display's channel list disabled on CH1, an
    // unticked display's heat item falls back to FLOW RATE.
    void smallerModelActivation() {
        // Choices are made on the full model, then the model shrinks before the page is shown
        // again.
        SetModel(kFullModel, kOnePath);
        OpenPage();
        ChooseItem(0, 1, 2);
        // Display 2 is unticked, so its list is set directly to entry 8, a heat item.
        List("Selection2Combo")->setCurrentIndex(8);
        SetModel(kSmallerModel, kOnePath);
        ShowAgain();
        QCOMPARE(List("Selection1Combo")->count(), 7);
        QVERIFY(!List("CHCombo1")->isEnabled());
        QCOMPARE(List("CHCombo1")->currentText(), QString("CH1"));
        // Entry 2 exists on the short list too, so display 1 keeps FLOW RATE(%) while its channel
        // returns to CH1.
        QCOMPARE(List("Selection1Combo")->currentText(), QString("FLOW RATE(%)"));
        // The heat item is not on the short list, so the activation fallback, entry 1, gives FLOW
        // RATE.
        QCOMPARE(List("Selection2Combo")->currentText(), QString("FLOW RATE"));
        // Ticking a display on a one-channel instrument takes another channel back to none.
        List("CHCombo2")->setCurrentIndex(1);
        sim::Tick(Find<QCheckBox>("Selection2"));
        QCOMPARE(List("CHCombo2")->currentIndex(), -1);
        QVERIFY(!List("CHCombo2")->isEnabled());
    }

    // The decimal point by the item chosen; the box keeps its tick while disabled.
    void decimalPointFollowsTheItem_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("offered");
        QTest::newRow("VELOCITY") << 0 << false;
        QTest::newRow("FLOW RATE") << 1 << true;
        QTest::newRow("+TOTAL(ACTUAL)") << 3 << true;
        QTest::newRow("-TOTAL PULSE") << 6 << false;
        QTest::newRow("C:TOTAL(THERMAL)") << 9 << true;
        QTest::newRow("THERMAL FLOW(%)") << 12 << true;
        QTest::newRow("SUPPLY TEMP.") << 13 << false;
        // With no item chosen, the decimal-point controls stay enabled.
        QTest::newRow("none") << -1 << true;
    }
    void decimalPointFollowsTheItem() {
        QFETCH(int, entry);
        QFETCH(bool, offered);
        OpenPage();
        sim::Tick(Find<QCheckBox>("Flow_Unit1"));
        // Choosing entry 0 first means the other rows' choice is a real index change that runs the
        // enable rule.
        List("Selection1Combo")->setCurrentIndex(0);
        List("Selection1Combo")->setCurrentIndex(entry);
        QCOMPARE(Find<QCheckBox>("Flow_Unit1")->isEnabled(), offered);
        QCOMPARE(List("Flow_Unit1Combo")->isEnabled(), offered);
        // Disabling the box does not clear its tick.
        QVERIFY(Find<QCheckBox>("Flow_Unit1")->isChecked());
    }

    void tickAllTicksTheFiveBoxes_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("channels");
        QTest::newRow("full model, two paths") << kFullModel << kTwoPaths << true;
        QTest::newRow("smaller model") << kSmallerModel << kOnePath << false;
    }
    void tickAllTicksTheFiveBoxes() {
        QFETCH(int, spec);
        QFETCH(int, mode);
        QFETCH(bool, channels);
        SetModel(spec, mode);
        OpenPage();
        // OFF is chosen first, so ticking the back-light box enables the minutes list.
        Find<QRadioButton>("optLCD(1)")->setChecked(true);
        // Ticking chkCheck ticks all five boxes.
        sim::Tick(Find<QCheckBox>("chkCheck"));
        for (const char* box : {"Selection1", "Selection2", "Flow_Unit1", "Flow_Unit2", "LCD_Check"})
            QVERIFY(Find<QCheckBox>(box)->isChecked());
        QVERIFY(List("Selection2Combo")->isEnabled());
        // The channel lists are enabled only on the full model.
        QCOMPARE(List("CHCombo1")->isEnabled(), channels);
        QVERIFY(List("cmbLCD_Time")->isEnabled());
        QVERIFY(List("Flow_Unit2Combo")->isEnabled());
        // Unticking chkCheck unticks the back-light box and disables both its list and its
        // options.
        sim::SetTicked(Find<QCheckBox>("chkCheck"), false);
        QVERIFY(!Find<QCheckBox>("LCD_Check")->isChecked());
        QVERIFY(!List("cmbLCD_Time")->isEnabled());
        QVERIFY(!Find<QRadioButton>("optLCD(0)")->isEnabled());
    }

    // ---- Saved values -------------------------------------------------------------------------

    // Every list kind: the item is saved as its position in the list shown and comes back as
    // the same item.
    void savedValuesRoundTrip_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("item");
        QTest::newRow("full list") << kOnePath << 0 << 13 << "SUPPLY TEMP.";
        QTest::newRow("short list") << kTwoPipes << 1 << 6 << "-TOTAL PULSE";
        // CH3 entry 3 holds code 4, so the saved value 3 proves a position is stored and not a
        // code.
        QTest::newRow("CH3 list") << kTwoPipes << 2 << 3 << "+TOTAL PULSE";
    }
    void savedValuesRoundTrip() {
        QFETCH(int, mode);
        QFETCH(int, channel);
        QFETCH(int, entry);
        QFETCH(QString, item);
        SetModel(kFullModel, mode);
        OpenPage();
        ChooseItem(1, channel, entry);
        QCOMPARE(List("Selection2Combo")->currentText(), item);
        List("Flow_Unit2Combo")->setCurrentIndex(4);
        Find<QRadioButton>("optLCD(1)")->setChecked(true);
        List("cmbLCD_Time")->setCurrentIndex(42);
        // unload copies the controls into the Prm_DISPLAY values and must succeed.
        QVERIFY(Form5::unload());
        QCOMPARE(Prm_DISPLAY_DISPLAY2_SELECT_CH, QString::number(channel));
        QCOMPARE(Prm_DISPLAY_DISPLAY2_SELECT_Data, QString::number(entry));
        QCOMPARE(Prm_DISPLAY_DISPLAY2_DECIMAL_POINT_Data, QString("4"));
        // Display 1 never chose an item, so it is saved as -1.
        QCOMPARE(Prm_DISPLAY_DISPLAY1_SELECT_Data, QString("-1"));
        QCOMPARE(Prm_DISPLAY_LCD_BACKLIGHT_MODE, QString("1"));
        QCOMPARE(Prm_DISPLAY_LCD_BACKLIGHT_TIME, QString("42"));

        const QString file = folder_.filePath("site.ini");
        // The file holds one NAME=value line per setting with CRLF endings, and the test matches
        // the channel and item lines together.
        QVERIFY(SaveParamFile(file));
        const QByteArray text = sim::ReadFileBytes(file);
        QVERIFY(text.contains(
            QString("DISPLAY2_SELECT_CH=%1\r\nDISPLAY2_SELECT_Data=%2\r\n").arg(channel).arg(entry).toLatin1()));
        // The section is cleared before loading so the choices can only come back from the file.
        sim::ClearSavedSection("DISPLAY");
        QVERIFY(LoadParamFile(file));
        OpenPage();
        QCOMPARE(List("CHCombo2")->currentIndex(), channel);
        QCOMPARE(List("Selection2Combo")->currentText(), item);
        QCOMPARE(List("Flow_Unit2Combo")->currentIndex(), 4);
        QVERIFY(Find<QRadioButton>("optLCD(1)")->isChecked());
        QCOMPARE(List("cmbLCD_Time")->currentText(), QString("42"));
    }

    // Saved texts that are no position of their list, and a mode other than "0" and "1".
    void oddSavedValuesShowNoChoice() {
        // Each value parses to no position in its list, and the mode is neither "0" nor "1".
        Prm_DISPLAY_DISPLAY1_SELECT_Data = "abc";
        Prm_DISPLAY_DISPLAY1_DECIMAL_POINT_Data = "7";
        Prm_DISPLAY_DISPLAY2_SELECT_CH = "3";
        Prm_DISPLAY_DISPLAY2_SELECT_Data = "16";
        Prm_DISPLAY_LCD_BACKLIGHT_MODE = "2";
        Prm_DISPLAY_LCD_BACKLIGHT_TIME = "100";
        OpenPage();
        for (const char* list : {"Selection1Combo", "Flow_Unit1Combo", "CHCombo2", "Selection2Combo", "cmbLCD_Time"})
            QCOMPARE(List(list)->currentIndex(), -1);
        QVERIFY(!Find<QRadioButton>("optLCD(0)")->isChecked());
        QVERIFY(!Find<QRadioButton>("optLCD(1)")->isChecked());
        QVERIFY(Form5::unload());
        // A mode with neither button checked is saved as empty text, and a channel with no choice
        // is saved as -1.
        QCOMPARE(Prm_DISPLAY_LCD_BACKLIGHT_MODE, QString());
        QCOMPARE(Prm_DISPLAY_DISPLAY2_SELECT_CH, QString("-1"));
    }
};

// The page needs widgets, so this uses the full GUI test main.
QTEST_MAIN(Form5Test)
#include "tst_display_page.moc"
