/*
 * GUI tests of the system page, Form6, driven through its widgets as a user would, against the
 * simulated instrument. They cover the opening captions and fonts, which items each user level and
 * model may tick, and how the output sources follow the measurement mode. They also cover the
 * writes of Set with each way the instrument can fail them, what Read shows and which globals it
 * updates, memory initialisation, and the values kept when the page closes. Requests are checked
 * as hex bodies of station, function, address and data. The PageTest fixture supplies Find, Page,
 * SetModel and the recorded message boxes.
 */
#include <QElapsedTimer>
#include <QtTest>

#include "core/globals.h"
#include "core/saved_values.h"
#include "core/strings.h"
#include "mainwindow/main_window.h"
#include "pages/display_system/system_page.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_demo_system.h"
#include "tests/support/sim_instrument.h"

namespace {

// The suffix of the failure question for an item that could not be set, appended to the item's
// name, as in "ID No. Setting" plus this text.
const QString kNotSetUp = QStringLiteral(" :Data has not been set up\r\nDoes it continue?");

}  // namespace

class Form6Test : public sim::PageTest<Form6> {
    Q_OBJECT

    // Opens the page with its button, as the user does, and forgets the opening's requests.
    void OpenPage() { OpenPageWith(Main()->Command6); }

    // The fault (an exception carries code 02) on the write of one register, the requests
    // before it answered as usual.
    void FaultOnWrite(int address, int fault) {
        // Rows without a fault pass through here unchanged, so each data row can name a fault,
        // including none.
        if (fault == sim::Fault::None) return;
        // The hook fires on the next single-register write (function 06) to that address, so
        // earlier requests are answered as usual. Only an exception carries code 2, which the
        // expected texts show as ADDRESS ERROR(02H).
        instrument_.onNextRequest(0x06, address, [this, fault] {
            instrument_.injectFault({sim::Fault::Kind(fault), 1, fault == sim::Fault::Exception ? 2 : 0});
        });
    }

    // A body reads "00 10 01 02 ...": characters 3 and 4 are the function code, so Requests("10")
    // keeps the multi-register writes, "06" the single writes and "03" the holding reads.
    QStringList Requests(const char* function) {
        QStringList found;
        for (const QString& body : sim::RequestBodies(instrument_)) {
            if (body.mid(3, 2) == QLatin1String(function)) found << body;
        }
        return found;
    }

    QStringList Prompts() {
        QStringList prompts;
        // Prompts come out in the order the boxes were shown, so a test compares the sequence as
        // well as the texts.
        for (const auto& box : std::as_const(messages_)) prompts << box.prompt;
        return prompts;
    }

    // Returns the source codes stored as item data, not the shown texts, so the lists compare
    // directly with OutputSources.
    QList<int> Sources(const char* list) {
        auto* combo = Find<QComboBox>(list);
        QList<int> codes;
        for (int i = 0; i < combo->count(); ++i) codes << combo->itemData(i).toInt();
        return codes;
    }

private slots:
    void initTestCase() { StartPageTests(); }

    void init() {
        PageFixture::init();
        UserLevel = "Standard";
        // Clearing the saved section keeps page values stored by one test's unload from filling
        // the next test's page.
        sim::ClearSavedSection("SYSTEMDISP");
    }

    void cleanup() {
        // Restores English after the Japanese row, so later tests compare English texts.
        LangOffset = 5000;
        PageFixture::cleanup();
    }

    // ---- Opening ----------------------------------------------------------------------------

    void command6OpensThePageWithItsCaptions_data() {
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QString>("twoPipes");
        QTest::newRow("English") << 5000 << "SYSTEM"
                                 << "SPECIFICATION"
                                 << "2PIPES";
        QTest::newRow("Japanese") << 0 << "システム"
                                  << "仕様"
                                  << "2配管";
    }
    void command6OpensThePageWithItsCaptions() {
        QFETCH(int, langOffset);
        QFETCH(QString, title);
        QFETCH(QString, spec);
        QFETCH(QString, twoPipes);
        LangOffset = langOffset;
        OpenPage();
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command6));
        QCOMPARE(Page()->windowTitle(), title);
        QCOMPARE(Find<QCheckBox>("SPEC")->text(), spec);
        QVERIFY(Find<QCheckBox>("SPEC")->font().bold());
        // The section title SPEC is bold, while an ordinary item uses the UI font family at 12
        // points and not bold.
        const QFont item = Find<QCheckBox>("A01_OUT_SOURCE")->font();
        QCOMPARE(item.family(), UiFontName);
        QCOMPARE(item.pointSize(), 12);
        QVERIFY(!item.bold());
        QCOMPARE(Find<QComboBox>("MEASUREMENT_MODECombo")->itemText(2), twoPipes);
        // The English-only captions are checked just in the English row.
        if (langOffset == 5000) {
            QCOMPARE(Find<QGroupBox>("Frame8(6)")->title(), QString("MEASURE SETUP"));
            QCOMPARE(Find<QGroupBox>("Frame8(7)")->title(), QString("A01 OUT. SOURCE"));
            QCOMPARE(Find<QPushButton>("CommandMemoryInit")->text(), QString("INITIAL"));
            QCOMPARE(Find<QLabel>("Label3")->text(), QString("FileName:"));
            QCOMPARE(Find<QComboBox>("LANGUAGECombo")->itemText(0), QString("ENGLISH"));
        }
    }

    void pageFitsMaximisedAt1024x768() {
        OpenPage();
        // A zero scroll range means the whole page fits without scrolling when maximised at
        // 1024x768.
        QCOMPARE(PageScrollRangeMaximisedAt1024x768(Page()), QSize(0, 0));
    }

    // ---- Rules ---------------------------------------------------------------------------------

    void specificationItemOnlyForTheHighestLevel_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("offered");
        QTest::newRow("Standard") << "Standard" << false;
        QTest::newRow("Kestrel") << "Kestrel" << false;
        QTest::newRow("Pinnace") << "Pinnace" << true;
    }
    void specificationItemOnlyForTheHighestLevel() {
        QFETCH(QString, level);
        QFETCH(bool, offered);
        UserLevel = level;
        OpenPage();
        // Only Pinnace sees the specification frame, and ticking chkCheck ticks SPEC only there.
        // The version item is ticked at every level, but the export item Read_All_Set_Data is not,
        // so Save_As stays disabled while the FileName box stays enabled.
        QCOMPARE(!Find<QGroupBox>("FrameSiyou(7)")->isHidden(), offered);
        sim::Tick(Find<QCheckBox>("chkCheck"));
        QCOMPARE(Find<QCheckBox>("SPEC")->isChecked(), offered);
        QVERIFY(Find<QCheckBox>("chkVersionInfo")->isChecked());
        QVERIFY(!Find<QCheckBox>("Read_All_Set_Data")->isChecked());
        QVERIFY(Find<QLineEdit>("FileName")->isEnabled());
        QVERIFY(!Find<QPushButton>("Save_As")->isEnabled());
    }

    void smallerModelKeepsTheMeasureSetupUnticked() {
        SetModel(kSmallerModel, 0);
        OpenPage();
        sim::Tick(Find<QCheckBox>("chkCheck"));
        // On the smaller model the measure-setup items stay unticked and disabled even after
        // chkCheck, while an item such as LANGUAGE is still ticked.
        for (const char* item : {"MEASUREMENT_MODECheck", "CALCULATIONCheck", "A01_OUT_SOURCE", "A02_OUT_SOURCE"}) {
            QVERIFY2(!Find<QCheckBox>(item)->isChecked(), item);
            QVERIFY2(!Find<QCheckBox>(item)->isEnabled(), item);
        }
        QVERIFY(Find<QCheckBox>("LANGUAGE")->isChecked());
    }

    // The carry-over of the output sources as the user changes the measurement mode.
    void sourcesFollowTheMeasurementMode() {
        SetModel(kFullModel, 1);
        OpenPage();
        sim::Tick(Find<QCheckBox>("MEASUREMENT_MODECheck"));
        // The page opens with no mode chosen in its combo, so the source combo offers nothing
        // until a mode is picked.
        QCOMPARE(Sources("A01_OUT_SOURCECombo"), QList<int>{});
        sim::Choose(Page(), "MEASUREMENT_MODECombo=0");
        QCOMPARE(Sources("A01_OUT_SOURCECombo"), (QList<int>{0, 3}));
        QCOMPARE(Find<QComboBox>("A01_OUT_SOURCECombo")->itemText(1), QString("CH1:THERMAL FLOW"));
        // Index 1 of the 1PATH list {0, 3} is source 3, CH1:THERMAL FLOW.
        sim::Choose(Page(), "A01_OUT_SOURCECombo=1");
        sim::Choose(Page(), "A02_OUT_SOURCECombo=0");
        sim::Choose(Page(), "MEASUREMENT_MODECombo=1");
        // Moving to 2PATHS carries source 3 to its index 3 in {0, 1, 2, 3, 4, 5}; A02's source 0
        // keeps index 0. The calculation item is disabled in this mode.
        QCOMPARE(Find<QComboBox>("A01_OUT_SOURCECombo")->currentIndex(), 3);
        QCOMPARE(Find<QComboBox>("A02_OUT_SOURCECombo")->currentIndex(), 0);
        QVERIFY(!Find<QCheckBox>("CALCULATIONCheck")->isEnabled());
        sim::Choose(Page(), "MEASUREMENT_MODECombo=2");
        QCOMPARE(Sources("A01_OUT_SOURCECombo"), (QList<int>{0, 1, 2}));
        // 2PIPES does not offer source 3, so A01 loses its selection, while A02's source 0 is
        // still CH1:FLOW RATE.
        QCOMPARE(Find<QComboBox>("A01_OUT_SOURCECombo")->currentIndex(), -1);
        QCOMPARE(Find<QComboBox>("A02_OUT_SOURCECombo")->currentText(), QString("CH1:FLOW RATE"));
        QVERIFY(Find<QCheckBox>("CALCULATIONCheck")->isEnabled());
        // In 2PIPES the calculation item may be ticked, but its combo stays disabled until it is.
        QVERIFY(!Find<QComboBox>("CALCULATIONCombo")->isEnabled());
        sim::Tick(Find<QCheckBox>("CALCULATIONCheck"));
        QVERIFY(Find<QComboBox>("CALCULATIONCombo")->isEnabled());
    }

    void idNumberCheckOnFocusLoss_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("letter") << "12a" << true;
        // A letter or a lone point is refused when focus is lost; empty text and -5 raise no box
        // at that moment.
        QTest::newRow("lone point") << "." << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("negative") << "-5" << false;
    }
    void idNumberCheckOnFocusLoss() {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        OpenPage();
        sim::Tick(Find<QCheckBox>("IDNUM_CONFIGCheck"));
        auto* box = Find<QLineEdit>("IDNUM_CONFIGText");
        box->setText(text);
        sim::SendLostFocus(box);
        QCOMPARE(Prompts(), refused ? QStringList{"Any data other than a number is not allowed"} : QStringList{});
        // The refused text is left selected, so the user types straight over it.
        if (refused) QCOMPARE(box->selectedText(), text);
    }

    // ---- Set -----------------------------------------------------------------------------------

    void setWritesTheTickedItems_data() {
        QTest::addColumn<QStringList>("choices");  // item=value
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QStringList>("prompts");
        // Reads as station 00, function 10, address 0x0102, one word, two bytes, value 0x0002:
        // language index 2 is written as code 2.
        QTest::newRow("language") << QStringList{"LANGUAGE=2"} << QStringList{"00 10 01 02 00 01 02 00 02"}
                                  << QStringList{};
        QTest::newRow("unit and operation mode")
            << QStringList{"UNIT_SYSTEM=1", "SYSTEM_MODECheck=1"}
            << QStringList{"00 10 01 00 00 01 02 00 01", "00 10 00 3E 00 01 02 00 01"} << QStringList{};
        // " 12.7 " becomes 12, written as 0x000C.
        QTest::newRow("ID with blanks and fraction")
            << QStringList{"IDNUM_CONFIGCheck= 12.7 "} << QStringList{"00 10 01 04 00 01 02 00 0C"} << QStringList{};
        // 70000 gives the failure question and no write at all.
        QTest::newRow("ID too large, never wrapped")
            << QStringList{"IDNUM_CONFIGCheck=70000"} << QStringList{} << QStringList{"ID No. Setting" + kNotSetUp};
        // Index 1 of the 1PATH list is sent as source code 3 to 0x03EC, not as the index.
        QTest::newRow("1PATH thermal source as its code")
            << QStringList{"A01_OUT_SOURCE=1"} << QStringList{"00 10 03 EC 00 01 02 00 03"} << QStringList{};
        // The measurement mode written first, then a source the new mode offers.
        QTest::newRow("mode then source in one run")
            << QStringList{"MEASUREMENT_MODECheck=1", "A01_OUT_SOURCE=4"}
            << QStringList{"00 10 03 E8 00 01 02 00 01", "00 10 03 EC 00 01 02 00 04"} << QStringList{};
    }
    void setWritesTheTickedItems() {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, writes);
        QFETCH(QStringList, prompts);
        SetModel(kFullModel, 0);
        OpenPage();
        // Each choice ticks its item and then enters the value. The ID takes typed text, the two
        // mode items set their own combos, and any other item sets the combo named after it.
        for (const QString& choice : choices) {
            const QString item = choice.section('=', 0, 0);
            sim::Tick(Find<QCheckBox>(item));
            const QString value = choice.section('=', 1);
            if (item == "IDNUM_CONFIGCheck") Find<QLineEdit>("IDNUM_CONFIGText")->setText(value);
            else if (item == "SYSTEM_MODECheck") sim::Choose(Page(), "SYSTEM_MODECombo=" + value);
            else if (item == "MEASUREMENT_MODECheck") sim::Choose(Page(), "MEASUREMENT_MODECombo=" + value);
            else sim::Choose(Page(), item + "Combo=" + value);
        }
        // SetModel(kFullModel, 0) puts the instrument in 1PATH, so the source lists offered match
        // the rows above.
        QTest::mouseClick(Find<QPushButton>("SetParameter"), Qt::LeftButton);
        QCOMPARE(Requests("10"), writes);
        QCOMPARE(Prompts(), prompts);
        // Only the first five words are compared, so the status may carry any error text that
        // follows.
        QCOMPARE(sim::StatusMessage(Main()->StatusLine()).section(' ', 0, 4),
                 QString("Setting of system was completed"));
        // After Set the communication flag is cleared again.
        QVERIFY(!CommBusy);
    }

    void smallerModelSkipsTheMeasureSetup() {
        SetModel(kFullModel, 0);
        OpenPage();
        sim::Tick(Find<QCheckBox>("A01_OUT_SOURCE"));
        sim::Choose(Page(), "A01_OUT_SOURCECombo=1");
        sim::Tick(Find<QCheckBox>("LANGUAGE"));
        sim::Choose(Page(), "LANGUAGECombo=1");
        // The model changes after the choices are made but before Set. The A01 source is then not
        // written, only the language, and no message appears.
        SetModel(kSmallerModel, 0);
        QTest::mouseClick(Find<QPushButton>("SetParameter"), Qt::LeftButton);
        QCOMPARE(Requests("10"), QStringList{"00 10 01 02 00 01 02 00 01"});
        QVERIFY(messages_.isEmpty());
    }

    // The model code with its warning, and each way the instrument answers its write.
    void specificationWrite_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("code");  // the code typed; 101 is the instrument's own
        QTest::addColumn<int>("fault");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<bool>("readBack");  // Cancel to the set-failure question ends without it
        QTest::addColumn<QString>("status");
        // The warning's two English strings each end with a line break; a blank line stands
        // between them.
        const QString warning = StringTableEntry(9969) + '\n' + StringTableEntry(9970);
        // Answering No to the warning sends nothing and leaves the status line as it was.
        QTest::newRow("No") << int(dialogs::vbNo) << 102 << int(sim::Fault::None) << QStringList{warning} << false
                            << "";
        // Writing the instrument's own code 101 ends with the unit block read back.
        QTest::newRow("echo") << int(dialogs::vbYes) << 101 << int(sim::Fault::None) << QStringList{warning} << true
                              << "Setting of system was completed ";
        QTest::newRow("exception") << int(dialogs::vbYes) << 102 << int(sim::Fault::Exception)
                                   << QStringList{warning, "SPECIFICATION" + kNotSetUp} << false
                                   << "Setting of system was completed [ADDRESS ERROR(02H)]";
        // A wrong echo gives the failure question but no error text in the status.
        QTest::newRow("wrong echo") << int(dialogs::vbYes) << 101 << int(sim::Fault::WrongEcho)
                                    << QStringList{warning, "SPECIFICATION" + kNotSetUp} << false
                                    << "Setting of system was completed ";
        // A restart without an answer is reported as a specification change, with NO RESPONSE
        // ERROR in the status.
        QTest::newRow("restart without answer") << int(dialogs::vbYes) << 102 << int(sim::Fault::None)
                                                << QStringList{warning, "Specification has been changed.\n"} << false
                                                << "Setting of system was completed [NO RESPONSE ERROR]";
    }
    void specificationWrite() {
        QFETCH(int, answer);
        QFETCH(int, code);
        QFETCH(int, fault);
        QFETCH(QStringList, prompts);
        QFETCH(bool, readBack);
        QFETCH(QString, status);
        UserLevel = "Pinnace";
        OpenPage();
        const QString before = Main()->StatusLine();
        sim::Tick(Find<QCheckBox>("SPEC"));
        Find<QLineEdit>("SPEC_Text")->setText(QString::number(code));
        FaultOnWrite(sim::kModelCodeRegister, fault);
        // The first answer goes to the warning. A later question, such as the set-failure
        // question, gets Cancel, which ends the run without reading back.
        recorded_.answers = {answer, dialogs::vbCancel};
        QTest::mouseClick(Find<QPushButton>("SetParameter"), Qt::LeftButton);
        QCOMPARE(Prompts(), prompts);
        // The warning is a critical Yes/No box whose default button is the second one, No.
        QCOMPARE(messages_.first().style, dialogs::vbYesNo | dialogs::vbCritical | dialogs::vbDefaultButton2);
        if (answer == dialogs::vbNo) {
            QVERIFY(instrument_.requests().isEmpty());
            QCOMPARE(Main()->StatusLine(), before);
            return;
        }
        // The code is sent as two upper-case hex digits to 0x0148: 102 gives "00 06 01 48 00 66".
        QCOMPARE(Requests("06").value(0), QString("00 06 01 48 00 %1").arg(code, 2, 16, QChar('0')).toUpper());
        QCOMPARE(Requests("03").contains("00 03 01 00 00 03"), readBack);
        QCOMPARE(sim::StatusMessage(Main()->StatusLine()), status);
        const bool refused = fault == sim::Fault::Exception;
        // Only the exception leaves the instrument at 101; in every other row that writes, the
        // simulator holds the typed code.
        QCOMPARE(instrument_.holding(sim::kModelCodeRegister), quint16(refused ? 101 : code));
        QVERIFY(!CommBusy);
    }

    void specificationThatDoesNotFitIsRefused() {
        UserLevel = "Pinnace";
        OpenPage();
        sim::Tick(Find<QCheckBox>("SPEC"));
        // 40000 does not fit the specification word, so it is refused before any write and the
        // instrument keeps its model.
        Find<QLineEdit>("SPEC_Text")->setText("40000");
        QTest::mouseClick(Find<QPushButton>("SetParameter"), Qt::LeftButton);
        QCOMPARE(Prompts(), QStringList{"SPECIFICATION" + kNotSetUp});
        QVERIFY(Requests("06").isEmpty());
        QCOMPARE(instrument_.holding(sim::kModelCodeRegister), quint16(kFullModel));
    }

    // ---- Read ----------------------------------------------------------------------------------

    void readShowsTheInstrument_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("ao1");
        QTest::addColumn<QString>("ao1Shown");
        // Code 4 is not in the 1PATH list {0, 3}, so nothing is shown; likewise 2PIPES does not
        // offer code 3.
        QTest::newRow("1PATH thermal") << 0 << 3 << "CH1:THERMAL FLOW";
        QTest::newRow("1PATH unknown code") << 0 << 4 << "";
        QTest::newRow("2PATHS CH2 thermal") << 1 << 4 << "CH2:THERMAL FLOW";
        QTest::newRow("2PIPES thermal not offered") << 2 << 3 << "";
    }
    void readShowsTheInstrument() {
        QFETCH(int, mode);
        QFETCH(int, ao1);
        QFETCH(QString, ao1Shown);
        SetModel(kFullModel, mode);
        // Register 0x0100 set to 1 shows ENGLISH units, and 0x0102 set to 3 shows FRENCH, as the
        // checks below expect.
        instrument_.setHolding(0x0100, 1);
        instrument_.setHolding(0x0102, 3);
        instrument_.setHolding(0x03EC, quint16(ao1));
        // The first word of the version text becomes CR LF, which the page drops, so the box shows
        // the demo text without its first two characters.
        instrument_.setInput(134, 0x0D0A);  // control characters in the version text
        UnitFlag = 0;
        // The unit system read as English must clear this unit text, which starts as "[m3/h]".
        Prm_RANGE_FULL_SCALE1_Unit = "[m3/h]";
        UserLevel = "Pinnace";
        OpenPage();
        sim::Tick(Find<QCheckBox>("chkCheck"));
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        QCOMPARE(sim::ShownValue(Page(), "UNIT_SYSTEM"), QString("ENGLISH"));
        QCOMPARE(sim::ShownValue(Page(), "LANGUAGE"), QString("FRENCH"));
        // The demo ID word 12 is shown padded to four digits, and the model code 101 as 0101.
        QCOMPARE(Find<QLineEdit>("IDNUM_CONFIGText")->text(), QString("0012"));
        QCOMPARE(Find<QLineEdit>("SPEC_Text")->text(), QString("0101"));
        QCOMPARE(Find<QLineEdit>("CONTROL_BOARDText")->text(), QString(sim::kDemoVersionText).mid(2));
        QCOMPARE(Find<QLineEdit>("txtType")->text(), QString(sim::kDemoTypeText));
        QCOMPARE(Find<QComboBox>("MEASUREMENT_MODECombo")->currentIndex(), mode);
        QCOMPARE(Find<QComboBox>("A01_OUT_SOURCECombo")->currentText(), ao1Shown);
        // The A02 lists by mode: 1PATH, 2PATHS and 2PIPES.
        const QList<QList<int>> offered{{0, 3}, {0, 1, 2, 3, 4, 5}, {0, 1, 2}};
        QCOMPARE(Sources("A02_OUT_SOURCECombo"), offered[mode]);
        QCOMPARE(UnitFlag, qint16(1));
        QCOMPARE(SystemLangFlag, qint16(3));
        // Read also updates the global unit and language flags and the two status panels.
        QCOMPARE(Main()->StatusPanels[1]->text(), QString("FRENCH"));
        QCOMPARE(Main()->StatusPanels[2]->text(), QString("ENGLISH"));
        QVERIFY(Prm_RANGE_FULL_SCALE1_Unit.isEmpty());
        QVERIFY(Requests("03").contains("00 03 00 40 00 01"));  // CH1 totalizer unit read again
        QCOMPARE(sim::StatusMessage(Main()->StatusLine()), QString("Reading of system was completed "));
    }

    void readOfTheExportItemAloneStillReadsTheUnitBlock() {
        OpenPage();
        // Ticking only the export item enables Save_As. Read still fetches the three-word unit
        // block at 0x0100, yet the unit combo is left without a selection.
        sim::Tick(Find<QCheckBox>("Read_All_Set_Data"));
        QVERIFY(Find<QPushButton>("Save_As")->isEnabled());
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        QVERIFY(Requests("03").contains("00 03 01 00 00 03"));
        QCOMPARE(Find<QComboBox>("UNIT_SYSTEMCombo")->currentIndex(), -1);
    }

    void failedReadsLeaveTextsAndClearLists() {
        OpenPage();
        sim::Tick(Find<QCheckBox>("chkCheck"));
        Find<QLineEdit>("IDNUM_CONFIGText")->setText("0042");
        sim::Choose(Page(), "SYSTEM_MODECombo=1");
        // The unit block and the operation mode register are refused. The typed ID stays as it
        // was, the mode list loses its selection, and the status carries the address error.
        instrument_.refuseAddresses(0x0100, 0x0105);
        instrument_.refuseAddresses(0x003E, 0x003F);
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>("IDNUM_CONFIGText")->text(), QString("0042"));
        QCOMPARE(Find<QComboBox>("SYSTEM_MODECombo")->currentIndex(), -1);
        QCOMPARE(sim::StatusMessage(Main()->StatusLine()),
                 QString("Reading of system was completed [ADDRESS ERROR(02H)]"));
    }

    // ---- Memory initialisation -----------------------------------------------------------------

    void memoryInitialisation_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("idAfter");  // the instrument's ID number: 0 once it initialised its memory
        const QString question = QStringLiteral("Execute memory initialization?");
        // Cancel sends nothing, leaves the status unchanged and leaves the ID at 12.
        QTest::newRow("Cancel") << int(dialogs::vbCancel) << int(sim::Fault::None) << QStringList{question} << "" << 12;
        QTest::newRow("done") << int(dialogs::vbOK) << int(sim::Fault::None)
                              << QStringList{question, "Initialization of memory was completed"}
                              << "Initialization of memory was completed " << 0;
        // After an exception the memory is not initialised, so the ID number stays 12.
        QTest::newRow("exception") << int(dialogs::vbOK) << int(sim::Fault::Exception)
                                   << QStringList{question,
                                                  "The error occurred at the time of communication\r\n"
                                                  "[ADDRESS ERROR(02H)]"}
                                   << "The error occurred at the time of communication [ADDRESS ERROR(02H)]" << 12;
        // The failure's own text is the link's: it follows the echo handling of the link.
        QTest::newRow("wrong echo") << int(dialogs::vbOK) << int(sim::Fault::WrongEcho)
                                    << QStringList{question, "The error occurred at the time of communication\r\n"}
                                    << "The error occurred at the time of communication " << 0;
        // With no answer the simulator has still initialised, so the ID reads 0.
        QTest::newRow("no answer") << int(dialogs::vbOK) << int(sim::Fault::Silence)
                                   << QStringList{question,
                                                  "The error occurred at the time of communication\r\n"
                                                  "[NO RESPONSE ERROR]"}
                                   << "The error occurred at the time of communication [NO RESPONSE ERROR]" << 0;
    }
    void memoryInitialisation() {
        QFETCH(int, answer);
        QFETCH(int, fault);
        QFETCH(QStringList, prompts);
        QFETCH(QString, status);
        QFETCH(int, idAfter);
        OpenPage();
        const QString before = Main()->StatusLine();
        FaultOnWrite(sim::kMemoryInitRegister, fault);
        recorded_.answers = {answer};
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(Find<QPushButton>("CommandMemoryInit"), Qt::LeftButton);
        if (fault == sim::Fault::WrongEcho) {
            // For a wrong echo both texts end with the link's own CommError, which is added here
            // rather than fixed in the row.
            prompts.last() += CommError;
            status += CommError;
        }
        QCOMPARE(Prompts(), prompts);
        if (answer == dialogs::vbCancel) {
            QVERIFY(instrument_.requests().isEmpty());
            QCOMPARE(Main()->StatusLine(), before);
            return;
        }
        // The single write puts 0x64, that is 100, into 0x0152.
        QCOMPARE(Requests("06"), QStringList{"00 06 01 52 00 64"});
        QCOMPARE(sim::StatusMessage(Main()->StatusLine()), status);
        QCOMPARE(instrument_.holding(0x0104), quint16(idAfter));
        // A successful initialisation keeps the click busy for at least 3000 ms, measured around
        // the whole click.
        if (fault == sim::Fault::None) QVERIFY(clock.elapsed() >= 3000);
        QVERIFY(!CommBusy);
    }

    // ---- Saved values --------------------------------------------------------------------------

    void valuesSurviveClosing() {
        OpenPage();
        sim::Choose(Page(), "LANGUAGECombo=4");
        sim::Choose(Page(), "MEASUREMENT_MODECombo=2");
        sim::Choose(Page(), "A01_OUT_SOURCECombo=1");
        Find<QLineEdit>("IDNUM_CONFIGText")->setText(" 7 ");
        Find<QLineEdit>("CONTROL_BOARDText")->setText(" V1 ");
        // Unload stores the page as strings: nothing chosen is "-1", the ID is padded to 0007, the
        // version is trimmed, and the empty specification stays empty.
        QVERIFY(Form6::unload());
        QCOMPARE(Prm_SYSTEMDISP_LANG_FLAG, QString("4"));
        QCOMPARE(Prm_SYSTEMDISP_UNIT_FLAG, QString("-1"));
        QCOMPARE(Prm_SYSTEMDISP_ID_NO, QString("0007"));
        QCOMPARE(Prm_SYSTEMDISP_SPEC_NO, QString());
        QCOMPARE(Prm_SYSTEMDISP_VERSION, QString("V1"));
        QCOMPARE(Prm_SYSTEMDISP_SOKUTEI_MODE, QString("2"));
        QCOMPARE(Prm_SYSTEMDISP_AO1, QString("1"));
        QCOMPARE(Prm_SYSTEMDISP_AO2, QString("-1"));
        Prm_SYSTEMDISP_AO2 = "7";  // an index the list does not hold
        // On reopening, mode 2 refills A01 with {0, 1, 2}, so the stored index 1 shows CH2:FLOW
        // RATE. The out-of-range A02 index 7 leaves no selection.
        OpenPage();
        QCOMPARE(sim::ShownValue(Page(), "LANGUAGE"), QString("SPANISH"));
        QCOMPARE(Sources("A01_OUT_SOURCECombo"), (QList<int>{0, 1, 2}));
        QCOMPARE(Find<QComboBox>("A01_OUT_SOURCECombo")->currentText(), QString("CH2:FLOW RATE"));
        QCOMPARE(Find<QComboBox>("A02_OUT_SOURCECombo")->currentIndex(), -1);
        QCOMPARE(Find<QLineEdit>("IDNUM_CONFIGText")->text(), QString("0007"));
    }
};

QTEST_MAIN(Form6Test)
#include "tst_system_page.moc"
