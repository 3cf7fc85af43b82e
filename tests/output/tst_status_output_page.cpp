/*
 * Drives the STATUS page through the main window against a simulated instrument, checking both
 * what the user sees and which requests go out. Each test sets the model and measurement mode with
 * SetModel, opens the page through Command5, changes controls, then clicks SET or READ. It then
 * compares the request bodies, the controls, the recorded message boxes and the main status text.
 * init clears the saved STATUS section, the chosen output and the unit selections before every
 * test, so each starts from the page defaults. Addresses in the request bodies are the hexadecimal
 * forms of the register addresses that the items test pins down.
 */
#include <QtTest>

#include "core/globals.h"
#include "core/param_file.h"
#include "core/saved_values.h"
#include "core/units.h"
#include "mainwindow/main_window.h"
#include "pages/output/status_output_page.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_instrument.h"

namespace {

// Each output's first register, DO1 to DO4, the same values OutputBase gives in the items test.
constexpr int kOutputBases[] = {90, 122, 154, 1040};
constexpr int kEnergyBases[] = {1072, 1098, 1124, 1150};
constexpr int kNoAnswer = -1;  // a model whose query at the page's opening goes unanswered

}  // namespace

// Page tests for Form4; the base class provides the main window, the simulated instrument, the
// recorded message boxes and answers, the request log and a scratch folder used below.
class Form4Test : public sim::PageTest<Form4> {
    Q_OBJECT

    // Opens the page with its button, as the user does, and forgets the opening's requests.
    void OpenPage() { OpenPageWith(Main()->Command5); }

    // Hides the page with its button and opens it again: a fresh activation with its model query.
    void ReopenPage() {
        // The first click on Command5 hides the page, and OpenPage's click shows it again, so the
        // page makes its model query anew.
        QTest::mouseClick(Main()->Command5, Qt::LeftButton);
        OpenPage();
    }

    void ChooseOutput(int output) {
        // Clicks inside the option as a user would, then checks it took, so a disabled option
        // fails here rather than in a later comparison.
        QTest::mouseClick(Page()->DigitalOutputSelect[output], Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(Page()->DigitalOutputSelect[output]->isChecked());
    }

    void ClickOption(QRadioButton* option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(4, 4)); }

    // Every register of the output and its energy switches, as a read shows them.
    void LoadOutput(int output, quint16 function, quint16 channel) {
        // Offsets follow the layout the items test pins down: function +0, alarm +2, side +4, high
        // +6, low +14, total +22, contact +30; energy side +0, high +2, low +10, total +18.
        const int base = kOutputBases[output];
        // The function code is the caller's, so tests can load ALARM (4) or FLOW SWITCH (5) with
        // the same values behind it.
        instrument_.setHolding(base, function);
        instrument_.setHolding(base + 2, 1);                    // HARDWARE FAULT
        instrument_.setHolding(base + 4, 7);                    // any side but 0 is LOW
        instrument_.setHoldingDouble(base + 6, 123.456789123);  // three integer digits: five decimals
        instrument_.setHoldingDouble(base + 14, -1.23456789);   // the sign counts: six decimals
        instrument_.setHoldingDouble(base + 22, 123456789.5);   // nine integer digits: the last one cut
        instrument_.setHolding(base + 30, 1);                   // ACTIVE OFF
        const int energy = kEnergyBases[output];
        instrument_.setHolding(energy, 0);                      // HIGH(T)
        instrument_.setHoldingDouble(energy + 2, 0.123456789);  // below 1: seven decimals
        instrument_.setHoldingDouble(energy + 10, 42.0);
        instrument_.setHoldingDouble(energy + 18, 1000.25);
        // Channel word: 1192 plus two per output, as ChannelAddress gives.
        instrument_.setHolding(1192 + 2 * output, channel);
    }

private slots:
    void initTestCase() { StartPageTests(); }

    // A blank saved STATUS section, DO1 chosen and zeroed unit selections keep a value left by one
    // test from showing through in the next.
    void init() {
        PageFixture::init();
        EditionCode = "Q426";
        sim::ClearSavedSection("STATUS");
        Prm_STATUS_DO = 0;
        RangeKindSel = {};
        RangeUnitSel = {};
        TotalUnitSel = {};
        HeatFlowUnit = 0;
        HeatTotalUnit = 0;
    }

    // ---- Opening ----------------------------------------------------------------------------

    void command5OpensThePageWithItsCaptions_data() {
        // UnitFlag 0 gives metric labels and 1 English ones; range kind 0 is velocity and 1 flow
        // rate, as the rows' labels show.
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<int>("rangeKind");
        QTest::addColumn<QString>("flowLabel");
        QTest::addColumn<QString>("totalLabel");
        QTest::newRow("velocity, metric") << 0 << 0 << "[m/s]"
                                          << "[mL]";
        QTest::newRow("velocity, English") << 1 << 0 << "[ft/s]"
                                           << "[ACRf]";
        QTest::newRow("flow rate") << 0 << 1 << "[m3/h]"
                                   << "[mL]";
    }
    void command5OpensThePageWithItsCaptions() {
        QFETCH(int, unitFlag);
        QFETCH(int, rangeKind);
        QFETCH(QString, flowLabel);
        QFETCH(QString, totalLabel);
        UnitFlag = qint16(unitFlag);
        RangeKindSel[0] = qint16(rangeKind);
        // Unit index 8 for both flow range and totalizer in every row; with heat units at 1 the
        // energy labels read [GJ/h] and [GJ].
        RangeUnitSel[0] = 8;
        TotalUnitSel[0] = 8;  // no metric totalizer unit: the first one
        HeatFlowUnit = 1;
        HeatTotalUnit = 1;
        OpenPage();
        // Opening through Command5 also highlights that button in the main window.
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command5));
        QCOMPARE(Page()->windowTitle(), QString("STATUS"));
        QCOMPARE(Find<QGroupBox>("Frame8(0)")->title(), QString("OUTPUT STATUS"));
        QCOMPARE(Find<QLabel>("Label4")->text(), QString("DO"));
        QCOMPARE(Find<QCheckBox>("SELECT_Check")->text(), QString("SELECT"));
        QCOMPARE(Find<QCheckBox>("MODE_DO_1")->text(), QString("CONTACT ACTION"));
        QCOMPARE(Find<QLabel>("LabelSekisanSW")->text(), QString("TOTAL SWITCH "));
        QCOMPARE(Find<QRadioButton>("optFLOW_SWITCH_T_LOW")->text(), QString("LOW(T)"));
        QCOMPARE(Find<QRadioButton>("DigitalOutputSelect(3)")->text(), QString("DO4"));
        QCOMPARE(Find<QCheckBox>("chkCheck")->text(), QString("Check ON/OFF"));
        QCOMPARE(Find<QPushButton>("ReadParameter")->text(), QString("READ"));
        QVERIFY(Page()->DigitalOutputSelect[0]->isChecked());
        QCOMPARE(Find<QLabel>("LabelRyuryoUnit(0)")->text(), flowLabel);
        QCOMPARE(Find<QLabel>("LabelRyuryoUnit(1)")->text(), flowLabel);
        QCOMPARE(Find<QLabel>("LabelSekisanUnit")->text(), totalLabel);
        QCOMPARE(Find<QLabel>("LabelHRyuryoUnit(1)")->text(), QString("[GJ/h]"));
        QCOMPARE(Find<QLabel>("LabelHSekisanUnit")->text(), QString("[GJ]"));
        QCOMPARE(Find<QComboBox>("OUTPUT_DO_1Combo")->itemText(13), QString("FLOW SWITCH (T)"));
        QCOMPARE(Find<QComboBox>("DO1_AlarmCombo")->itemText(2), QString("PROCESS ERROR"));
        QCOMPARE(Find<QComboBox>("MODE_DO_1Combo")->itemText(1), QString("ACTIVE OFF"));
        QCOMPARE(Find<QComboBox>("CH_Combo")->currentIndex(), -1);
        // Every value box takes at most 20 characters: 24 typed leave 20.
        for (QLineEdit* box : Page()->ValueBoxes())
            QCOMPARE(sim::TypedText(box, "123456789012345678901234").size(), 20);
    }

    void pageFitsMaximisedAt1024x768() {
        OpenPage();
        // A zero scroll range means every control is visible without scrolling in a maximised
        // window at 1024x768.
        QCOMPARE(PageScrollRangeMaximisedAt1024x768(Page()), QSize(0, 0));
    }

    // ---- Set ----------------------------------------------------------------------------------

    void setWritesTheOutput_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("output");
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("alarm");
        QTest::addColumn<int>("flowSide");       // -1 neither, 0 HIGH, 1 LOW
        QTest::addColumn<int>("energySide");     // the same for the energy flow switch
        QTest::addColumn<QStringList>("boxes");  // high, low, total; energy high, low, total
        QTest::addColumn<int>("contact");        // -1: not ticked
        QTest::addColumn<QStringList>("writes");
        // Six empty boxes for rows that type no value.
        const QStringList none{"", "", "", "", "", ""};
        // The channel word at 1192 (04 A8) is skipped when the model query went unanswered; ALARM
        // (4) writes its code at 90 (5A) and alarm kind 2 at 92 (5C).
        QTest::newRow("model query unanswered: no channel word")
            << kNoAnswer << kOnePath << 0 << true << 1 << 4 << 2 << -1 << -1 << none << -1
            << QStringList{"00 10 00 5A 00 01 02 00 04", "00 10 00 5C 00 01 02 00 02"};
        // Writes go channel, function, side, limit: DO2's channel at 1194 (04 AA), function 5 at
        // 122 (7A), HIGH at 126 (7E), then the high box's 100 as a four-word double at 128 (80).
        // The low box's 7 is not sent, because only the chosen side's limit is.
        QTest::newRow("DO2 flow switch HIGH")
            << kFullModel << kOnePath << 1 << true << 0 << 5 << -1 << 0 << -1 << QStringList{"100", "7", "", "", "", ""}
            << -1
            << QStringList{"00 10 04 AA 00 01 02 00 00", "00 10 00 7A 00 01 02 00 05", "00 10 00 7E 00 01 02 00 00",
                           "00 10 00 80 00 04 08 40 59 00 00 00 00 00 00"};
        // ALARM writes only its alarm kind, so the sides and boxes this row sets send nothing;
        // channel index 1, CH2, is written as 1.
        QTest::newRow("DO1 alarm on CH2 of two paths")
            << kFullModel << kTwoPaths << 0 << true << 1 << 4 << 2 << 0 << 0 << QStringList{"5", "", "9", "1", "", ""}
            << -1
            << QStringList{"00 10 04 A8 00 01 02 00 01", "00 10 00 5A 00 01 02 00 04", "00 10 00 5C 00 01 02 00 02"};
        // TOTAL SWITCH sends only the total box: 5000 goes to 176 (B0), DO3's base 154 plus 22,
        // and the high box is ignored.
        QTest::newRow("DO3 total switch") << kFullModel << kOnePath << 2 << true << 0 << 6 << -1 << 0 << -1
                                          << QStringList{"1", "", "5000", "", "", ""} << -1
                                          << QStringList{"00 10 04 AC 00 01 02 00 00", "00 10 00 9A 00 01 02 00 06",
                                                         "00 10 00 B0 00 04 08 40 B3 88 00 00 00 00 00"};
        // An energy function writes to the energy block: code 13 (0D) at DO4's 1040 (04 10), side
        // LOW at 1150 (04 7E) and the low box's 12.5 at 1160 (04 88), the energy base plus 10; the
        // energy high box is ignored.
        QTest::newRow("DO4 energy flow switch LOW")
            << kFullModel << kOnePath << 3 << true << 0 << 13 << -1 << 0 << 1
            << QStringList{"", "", "", "99", "12.5", ""} << -1
            << QStringList{"00 10 04 AE 00 01 02 00 00", "00 10 04 10 00 01 02 00 0D", "00 10 04 7E 00 01 02 00 01",
                           "00 10 04 88 00 04 08 40 29 00 00 00 00 00 00"};
        // The energy total box goes to 1090 (04 42), that is 1072 plus 18.
        QTest::newRow("DO1 energy total switch")
            << kFullModel << kOnePath << 0 << true << 0 << 14 << -1 << -1 << -1
            << QStringList{"", "", "", "", "", "2000"} << -1
            << QStringList{"00 10 04 A8 00 01 02 00 00", "00 10 00 5A 00 01 02 00 0E",
                           "00 10 04 42 00 04 08 40 9F 40 00 00 00 00 00"};
        // The smaller model gets no channel word; the low box's -3 goes to 136 (88), DO2's base
        // plus 14.
        QTest::newRow("smaller model DO2 flow switch LOW: no channel word")
            << kSmallerModel << kOnePath << 1 << true << 0 << 5 << -1 << 1 << -1
            << QStringList{"8", "-3", "", "", "", ""} << -1
            << QStringList{"00 10 00 7A 00 01 02 00 05", "00 10 00 7E 00 01 02 00 01",
                           "00 10 00 88 00 04 08 C0 08 00 00 00 00 00 00"};
        // With FLOW SWITCH chosen but no side ticked, neither the side nor any limit is written,
        // although both boxes hold numbers.
        QTest::newRow("no side chosen: neither side nor limit")
            << kFullModel << kOnePath << 0 << true << 0 << 5 << -1 << -1 << -1 << QStringList{"1", "2", "", "", "", ""}
            << -1 << QStringList{"00 10 04 A8 00 01 02 00 00", "00 10 00 5A 00 01 02 00 05"};
        // A box of spaces counts as blank: the HIGH side at 94 (5E) is written but no limit, and
        // the low box's 4 is ignored.
        QTest::newRow("HIGH with a blank high box: the side alone")
            << kFullModel << kOnePath << 0 << true << 0 << 5 << -1 << 0 << -1 << QStringList{"  ", "4", "", "", "", ""}
            << -1
            << QStringList{"00 10 04 A8 00 01 02 00 00", "00 10 00 5A 00 01 02 00 05", "00 10 00 5E 00 01 02 00 00"};
        // RESERVE sends its code 19 (13) and nothing more.
        QTest::newRow("DO2 RESERVE") << kFullModel << kOnePath << 1 << true << 0 << 19 << -1 << -1 << -1 << none << -1
                                     << QStringList{"00 10 04 AA 00 01 02 00 00", "00 10 00 7A 00 01 02 00 13"};
        // With SELECT unticked only the contact action is written, at DO4's 1070 (04 2E).
        QTest::newRow("DO4 contact action alone") << kFullModel << kOnePath << 3 << false << 0 << -1 << -1 << -1 << -1
                                                  << none << 1 << QStringList{"00 10 04 2E 00 01 02 00 01"};
        // NOT USED (0) is still written; the contact action always comes last, here at 184 (B8).
        QTest::newRow("DO3 function and contact action")
            << kFullModel << kOnePath << 2 << true << 0 << 0 << -1 << -1 << -1 << none << 0
            << QStringList{"00 10 04 AC 00 01 02 00 00", "00 10 00 9A 00 01 02 00 00", "00 10 00 B8 00 01 02 00 00"};
        // With SELECT ticked but no function chosen nothing of the output goes out, not even the
        // channel; only the contact action at 120 (78) is written.
        QTest::newRow("output ticked without a function: contact action alone")
            << kFullModel << kOnePath << 0 << true << 0 << -1 << -1 << -1 << -1 << none << 0
            << QStringList{"00 10 00 78 00 01 02 00 00"};
    }
    void setWritesTheOutput() {
        QFETCH(int, spec);
        QFETCH(int, mode);
        QFETCH(int, output);
        QFETCH(bool, select);
        QFETCH(int, channel);
        QFETCH(int, function);
        QFETCH(int, alarm);
        QFETCH(int, flowSide);
        QFETCH(int, energySide);
        QFETCH(QStringList, boxes);
        QFETCH(int, contact);
        QFETCH(QStringList, writes);
        // An unanswered query is set up as the full model with its opening query silenced; the
        // injected silence is cleared after opening so the Set's writes get through.
        SetModel(spec == kNoAnswer ? kFullModel : spec, mode);
        if (spec == kNoAnswer) instrument_.injectFault({sim::Fault::Silence, -1});
        OpenPage();
        instrument_.clearFaults();
        ChooseOutput(output);
        Form4* page = Page();
        if (select) {
            // Ticking SELECT is what lets Set send the channel and function; the contact-alone row
            // leaves it unticked and sends neither.
            sim::Tick(page->SELECT_Check);
            page->CH_Combo->setCurrentIndex(channel);
            page->OUTPUT_DO_1Combo->setCurrentIndex(function);
        }
        if (alarm >= 0) page->DO1_AlarmCombo->setCurrentIndex(alarm);
        // Flow side 0 checks HIGH and 1 LOW; -1 leaves both options unchecked.
        if (flowSide >= 0) (flowSide == 0 ? page->optDO1FlowSWHigh : page->optDO1FlowSWLow)->setChecked(true);
        if (energySide >= 0)
            (energySide == 0 ? page->optFLOW_SWITCH_T_HIGH : page->optFLOW_SWITCH_T_LOW)->setChecked(true);
        const QList<QLineEdit*> valueBoxes = page->ValueBoxes();
        // The boxes go in ValueBoxes order, high, low, total, then energy high, low, total, which
        // is the order the boxes column uses.
        for (int i = 0; i < valueBoxes.size(); ++i) valueBoxes[i]->setText(boxes[i]);
        if (contact >= 0) {
            sim::Tick(page->MODE_DO_1);
            page->MODE_DO_1Combo->setCurrentIndex(contact);
        }
        QTest::mouseClick(page->SetParameter, Qt::LeftButton);
        // Writes holds only the write bodies, in send order, so the Set's read-back requests do
        // not enter the comparison.
        QCOMPARE(Writes(), writes);
        QVERIFY(messages_.isEmpty());
        // The completion text ends in a space when it names no error.
        QCOMPARE(sim::MainStatusMessage(), QString("Setting of status was completed "));
        // The busy flag must be down again once the run ends.
        QVERIFY(!CommBusy);
    }

    // A value box whose text is no number is refused before anything is sent: the set-failure
    // question names it; Cancel ends the run without a read-back.
    void setRefusesANonNumberAndCancelEndsTheRun() {
        SetModel(kFullModel, kOnePath);
        OpenPage();
        sim::Tick(Page()->SELECT_Check);
        // Function 6 is TOTAL SWITCH, so the total box is checked just before its write would go
        // out.
        Page()->OUTPUT_DO_1Combo->setCurrentIndex(6);
        Page()->DO1_SekisanText->setText("12a");
        sim::Tick(Page()->MODE_DO_1);
        Page()->MODE_DO_1Combo->setCurrentIndex(1);
        // Cancel is the answer given to the set-failure question.
        recorded_.answers = {dialogs::vbCancel};
        QTest::mouseClick(Page()->SetParameter, Qt::LeftButton);
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, QString("TOTAL SWITCH  :Data has not been set up\r\nDoes it continue?"));
        // Channel and function were written before the total box was refused. Cancel stops before
        // the contact action and any read-back, yet the status still reports completion.
        QCOMPARE(sim::RequestBodies(instrument_),
                 (QStringList{"00 10 04 A8 00 01 02 00 00", "00 10 00 5A 00 01 02 00 06"}));
        QCOMPARE(sim::MainStatusMessage(), QString("Setting of status was completed "));
        QVERIFY(!CommBusy);
    }

    // A failed write asks; OK goes on with the next setting and reads the page back.
    void failedWriteAsksAndOkGoesOn() {
        SetModel(kFullModel, kOnePath);
        OpenPage();
        sim::Tick(Page()->SELECT_Check);
        Page()->OUTPUT_DO_1Combo->setCurrentIndex(4);
        Page()->DO1_AlarmCombo->setCurrentIndex(1);
        // The injected failure answers a write with code 2, which the status text names ADDRESS
        // ERROR(02H); ROW in the question is the channel's caption.
        instrument_.injectFault({sim::Fault::Exception, 1, 2});
        QTest::mouseClick(Page()->SetParameter, Qt::LeftButton);
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, QString("ROW :Data has not been set up\r\nDoes it continue?"));
        // All three writes are still sent: the question is answered OK, so function and alarm
        // follow the failed channel write.
        QCOMPARE(Writes(), (QStringList{"00 10 04 A8 00 01 02 00 00", "00 10 00 5A 00 01 02 00 04",
                                        "00 10 00 5C 00 01 02 00 01"}));
        // The read-back fetches DO1's 48-word run (30) from 90 (5A).
        QVERIFY(sim::RequestBodies(instrument_).contains("00 03 00 5A 00 30"));
        // The alarm write that came after the failed write did reach the instrument.
        QCOMPARE(instrument_.holding(92), quint16(1));
        QCOMPARE(sim::MainStatusMessage(), QString("Setting of status was completed [ADDRESS ERROR(02H)]"));
    }

    // The read-back of a Set checks its codes too: the Set's completion text names them.
    void readBackNamesACodeOutsideItsList() {
        SetModel(kFullModel, kOnePath);
        instrument_.setHolding(92, 9);  // DO1's alarm kind: no such kind
        OpenPage();
        sim::Tick(Page()->SELECT_Check);
        Page()->OUTPUT_DO_1Combo->setCurrentIndex(1);
        Page()->DO1_AlarmCombo->setCurrentIndex(0);
        QTest::mouseClick(Page()->SetParameter, Qt::LeftButton);
        // Function 1 takes no alarm, so only channel and function are written and the odd alarm
        // kind stays in the instrument.
        QCOMPARE(Writes(), (QStringList{"00 10 04 A8 00 01 02 00 00", "00 10 00 5A 00 01 02 00 01"}));
        QCOMPARE(Page()->OUTPUT_DO_1Combo->currentIndex(), 1);
        // The read-back leaves the alarm list with no choice, and the completion text names ALARM.
        QCOMPARE(Page()->DO1_AlarmCombo->currentIndex(), -1);
        QCOMPARE(sim::MainStatusMessage(),
                 QString("Setting of status was completed ALARM: The data is outside of the range"));
        QVERIFY(!CommBusy);
    }

    // ---- Read ---------------------------------------------------------------------------------

    void readShowsTheOutput_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("channelWord");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("labels");  // flow, total, energy flow, energy total
        // One-word reads of 1206 (04 B6) and 1208 (04 B8), made only when energy is offered.
        const QString heat1 = "00 03 04 B6 00 01", heat2 = "00 03 04 B8 00 01";
        // CH1's unit words at 2, 4 and 64.
        const QStringList ch1Units{"00 03 00 02 00 01", "00 03 00 04 00 01", "00 03 00 40 00 01"};
        // A full read asks for the 4-word channel run at 1192, the 48-word output run at 90, the
        // channel's unit words, the two words above, then the 52-word energy run at 1072.
        QTest::newRow("DO1 full model") << kFullModel << kOnePath << 0 << 0
                                        << QStringList{"00 03 04 A8 00 04", "00 03 00 5A 00 30"} + ch1Units +
                                               QStringList{heat1, heat2, "00 03 04 30 00 34"}
                                        << 0 << QStringList{"[m/s]", "[m3]", "[GJ/h]", "[GJ]"};
        // Channel word 1 picks CH2, whose unit words sit at 5002, 5004 and 5064; 5064 holds 3,
        // hence [km3].
        QTest::newRow("DO2 on CH2 of two paths")
            << kFullModel << kTwoPaths << 1 << 1 << QStringList{"00 03 04 A8 00 04",
                                                                "00 03 00 5A 00 30",
                                                                "00 03 13 8A 00 01",
                                                                "00 03 13 8C 00 01",
                                                                "00 03 13 C8 00 01",
                                                                heat1,
                                                                heat2,
                                                                "00 03 04 30 00 34"}
            << 1 << QStringList{"[m3/h]", "[km3]", "[GJ/h]", "[GJ]"};
        QTest::newRow("DO3 full model") << kFullModel << kOnePath << 2 << 0
                                        << QStringList{"00 03 04 A8 00 04", "00 03 00 5A 00 30"} + ch1Units +
                                               QStringList{heat1, heat2, "00 03 04 30 00 34"}
                                        << 0 << QStringList{"[m/s]", "[m3]", "[GJ/h]", "[GJ]"};
        // DO4 gets its own 16-word run (10) at 1040 (04 10).
        QTest::newRow("DO4 full model") << kFullModel << kOnePath << 3 << 0
                                        << QStringList{"00 03 04 A8 00 04", "00 03 04 10 00 10"} + ch1Units +
                                               QStringList{heat1, heat2, "00 03 04 30 00 34"}
                                        << 0 << QStringList{"[m/s]", "[m3]", "[GJ/h]", "[GJ]"};
        // The smaller model reads a 32-word run (20) and no channel, heat or energy words, and it
        // stays on CH1 despite channel word 2; the energy labels end up as [].
        QTest::newRow("DO2 smaller model: CH1 without a request, no energy")
            << kSmallerModel << kOnePath << 1 << 2 << QStringList{"00 03 00 5A 00 20"} + ch1Units << 0
            << QStringList{"[m/s]", "[m3]", "[]", "[]"};
    }
    void readShowsTheOutput() {
        QFETCH(int, spec);
        QFETCH(int, mode);
        QFETCH(int, output);
        QFETCH(int, channelWord);
        QFETCH(QStringList, requests);
        QFETCH(int, channel);
        QFETCH(QStringList, labels);
        SetModel(spec, mode);
        instrument_.setHolding(5064, 3);  // CH2 totalizer unit: km3
        LoadOutput(output, 5, quint16(channelWord));
        // Saved unit texts put in beforehand, to see which ones a read empties.
        Prm_STATUS_DO_FLOW_SW_HIGH_Unit = "[L/s]";
        Prm_STATUS_H_TOTAL_SW_Unit = "[MJ]";
        OpenPage();
        ChooseOutput(output);
        // Ticks SELECT and the contact action together, as tickAllTicksBothItems checks.
        sim::Tick(Page()->chkCheck);
        // Only the READ's requests are compared, not the opening's.
        instrument_.clearRequests();
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        QCOMPARE(sim::RequestBodies(instrument_), requests);
        Form4* page = Page();
        QCOMPARE(page->CH_Combo->currentIndex(), channel);
        QCOMPARE(page->OUTPUT_DO_1Combo->currentText(), QString("FLOW SWITCH"));
        QCOMPARE(page->DO1_AlarmCombo->currentIndex(), 1);
        // Side word 7 reads as LOW, which enables the low box alone.
        QVERIFY(page->optDO1FlowSWLow->isChecked());
        QVERIFY(page->DO1_RyuryoText[1]->isEnabled());
        QVERIFY(!page->DO1_RyuryoText[0]->isEnabled());
        // Numbers show at most eight characters, counting sign and digits but not the point, and
        // extra digits are cut rather than rounded. 123.456789123 shows 123.45678, -1.23456789
        // shows -1.234567, and 123456789.5 keeps eight digits and a zero, 123456780.
        QCOMPARE(page->DO1_RyuryoText[0]->text(), QString("123.45678"));
        QCOMPARE(page->DO1_RyuryoText[1]->text(), QString("-1.234567"));
        QCOMPARE(page->DO1_SekisanText->text(), QString("123456780"));
        QCOMPARE(page->MODE_DO_1Combo->currentIndex(), 1);
        QCOMPARE(page->LabelRyuryoUnit[0]->text(), labels[0]);
        QCOMPARE(page->LabelSekisanUnit->text(), labels[1]);
        // A read empties the saved high-limit unit text set above.
        QCOMPARE(Prm_STATUS_DO_FLOW_SW_HIGH_Unit, QString());
        // Only the full model reads the energy block, so on the smaller model the energy boxes
        // stay empty and the saved energy total unit stays "[MJ]".
        const bool energy = spec == kFullModel;
        QCOMPARE(page->optFLOW_SWITCH_T_HIGH->isChecked(), energy);
        // 0.123456789 shows 0.1234567, its leading zero being one of the eight characters.
        QCOMPARE(page->H_RyuryoText[0]->text(), energy ? QString("0.1234567") : QString());
        QCOMPARE(page->H_RyuryoText[1]->text(), energy ? QString("42") : QString());
        QCOMPARE(page->H_TOTALText->text(), energy ? QString("1000.25") : QString());
        if (energy) {
            QCOMPARE(page->LabelHRyuryoUnit[0]->text(), labels[2]);
            QCOMPARE(page->LabelHSekisanUnit->text(), labels[3]);
            QCOMPARE(Prm_STATUS_H_TOTAL_SW_Unit, QString());
        } else {
            QCOMPARE(Prm_STATUS_H_TOTAL_SW_Unit, QString("[MJ]"));
        }
        QCOMPARE(sim::MainStatusMessage(), QString("Reading of status was completed "));
        QVERIFY(!CommBusy);
    }

    // Codes the lists have no entry for show no choice; the read goes on and its completion
    // text names each setting.
    void outOfRangeCodesShowNoChoice_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("status");
        const QString beyond = "The data is outside of the range";
        // Each row loads ALARM and then puts one code the named list has no entry for. 12 is an
        // energy function the smaller model lacks and 19 is DO2's RESERVE on DO1. 0xFFFF is a
        // negative function word, 5 a channel past CH3, 3 an alarm kind and 2 a contact action.
        QTest::newRow("energy function on the smaller model") << kSmallerModel << 0 << 90 << 12 << "OUTPUT_DO_1Combo"
                                                              << "Reading of status was completed OUT: " + beyond;
        QTest::newRow("RESERVE on DO1") << kFullModel << 0 << 90 << 19 << "OUTPUT_DO_1Combo"
                                        << "Reading of status was completed OUT: " + beyond;
        QTest::newRow("negative function") << kFullModel << 3 << 1040 << 0xFFFF << "OUTPUT_DO_1Combo"
                                           << "Reading of status was completed OUT: " + beyond;
        QTest::newRow("channel past CH3") << kFullModel << 1 << 1194 << 5 << "CH_Combo"
                                          << "Reading of status was completed ROW: " + beyond;
        QTest::newRow("alarm kind") << kFullModel << 0 << 92 << 3 << "DO1_AlarmCombo"
                                    << "Reading of status was completed ALARM: " + beyond;
        QTest::newRow("contact action") << kFullModel << 2 << 184 << 2 << "MODE_DO_1Combo"
                                        << "Reading of status was completed CONTACT ACTION: " + beyond;
    }
    void outOfRangeCodesShowNoChoice() {
        QFETCH(int, spec);
        QFETCH(int, output);
        QFETCH(int, address);
        QFETCH(int, code);
        QFETCH(QString, list);
        QFETCH(QString, status);
        SetModel(spec, kTwoPaths);
        LoadOutput(output, 4, 0);
        instrument_.setHolding(address, quint16(code));
        OpenPage();
        ChooseOutput(output);
        sim::Tick(Page()->chkCheck);
        // Choosing entry 0 first shows that the read itself clears the choice.
        Find<QComboBox>(list)->setCurrentIndex(0);
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        QCOMPARE(Find<QComboBox>(list)->currentIndex(), -1);
        QCOMPARE(Page()->DO1_RyuryoText[0]->text(), QString("123.45678"));  // the run went on
        QCOMPARE(sim::MainStatusMessage(), status);
        QVERIFY(!CommBusy);
    }

    // A double register that holds no finite number empties its box, so that the value of an
    // earlier read does not pass for this one; the read goes on and its completion text names
    // the setting.
    void readOfNoNumberEmptiesTheBox_data() {
        QTest::addColumn<int>("offset");  // from the output's block
        QTest::addColumn<bool>("energy");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        // NaN and both infinities, each put into one double register below.
        const std::pair<const char*, QByteArray> patterns[] = {{"NaN", sim::Hex("7ff8000000000000")},
                                                               {"+Inf", sim::Hex("7ff0000000000000")},
                                                               {"-Inf", sim::Hex("fff0000000000000")}};
        for (const auto& [name, bytes] : patterns) {
            // Offset 14 is the low limit, and in the energy block 18 is the total; the caption is
            // the setting the completion text names for that box.
            QTest::addRow("flow switch low, %s", name) << 14 << false << bytes << "DO1_RyuryoText(1)"
                                                       << "FLOW SWITCH";
            QTest::addRow("energy total switch, %s", name) << 18 << true << bytes << "H_TOTALText"
                                                           << "TOTAL SWITCH (T)";
        }
        // A NaN with the sign bit set, in the total register, is refused the same way.
        QTest::newRow("total switch, negative NaN") << 22 << false << sim::Hex("fff0000000000001") << "DO1_SekisanText"
                                                    << "TOTAL SWITCH";
    }
    void readOfNoNumberEmptiesTheBox() {
        QFETCH(int, offset);
        QFETCH(bool, energy);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, box);
        QFETCH(QString, caption);
        SetModel(kFullModel, kOnePath);
        LoadOutput(1, 5, 0);
        OpenPage();
        ChooseOutput(1);
        sim::Tick(Page()->chkCheck);
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        // The first read fills the box, so an empty box afterwards can only come from the second
        // read.
        QVERIFY(!Find<QLineEdit>(box)->text().isEmpty());

        instrument_.setHoldingBytes((energy ? kEnergyBases[1] : kOutputBases[1]) + offset, bytes);
        instrument_.setHolding(kOutputBases[1] + 30, 0);  // ACTIVE ON, read after the values
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>(box)->text(), QString());
        // ACTIVE ON arrives, so the read went on past the bad value.
        QCOMPARE(Page()->MODE_DO_1Combo->currentIndex(), 0);
        QCOMPARE(sim::MainStatusMessage(),
                 "Reading of status was completed " + caption + ": The data is outside of the range");
        QVERIFY(!CommBusy);
    }

    // The smaller model disables DO3 but keeps it chosen: its reply holds no DO3.
    void do3OnTheSmallerModelShowsNoChoice() {
        // DO3 is chosen, and its function and contact action are set, while the full model
        // answers.
        SetModel(kFullModel, kOnePath);
        OpenPage();
        ChooseOutput(2);
        sim::Tick(Page()->chkCheck);
        Page()->OUTPUT_DO_1Combo->setCurrentIndex(3);
        Page()->MODE_DO_1Combo->setCurrentIndex(0);
        // Switching to the smaller model and reopening makes the page query the model again.
        SetModel(kSmallerModel, kOnePath);
        ReopenPage();
        QVERIFY(!Page()->DigitalOutputSelect[2]->isEnabled());
        QVERIFY(Page()->DigitalOutputSelect[2]->isChecked());
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        // The smaller model's 32-word run from 90 ends where DO3's block would start, at word 32.
        QCOMPARE(sim::RequestBodies(instrument_).value(0), QString("00 03 00 5A 00 20"));
        QCOMPARE(Page()->OUTPUT_DO_1Combo->currentIndex(), -1);
        QCOMPARE(Page()->MODE_DO_1Combo->currentIndex(), -1);
        QCOMPARE(sim::MainStatusMessage(), QString("Reading of status was completed OUT: The data is outside of the "
                                                   "range CONTACT ACTION: The data is outside of the range"));
    }

    // A failed output block leaves the output and skips the units; the energy switches are read.
    void failedOutputBlockKeepsItsFailure() {
        SetModel(kFullModel, kOnePath);
        OpenPage();
        sim::Tick(Page()->chkCheck);
        Page()->DO1_RyuryoText[0]->setText("77");
        // With these injected failures the channel run is answered and the output run fails with
        // code 2, as the kept box and the status text show.
        instrument_.injectFault({sim::Fault::None, 1});
        instrument_.injectFault({sim::Fault::Exception, 1, 2});
        QTest::mouseClick(Page()->ReadParameter, Qt::LeftButton);
        // No unit or heat words follow the failed output run, but the energy run is still
        // requested.
        QCOMPARE(sim::RequestBodies(instrument_),
                 (QStringList{"00 03 04 A8 00 04", "00 03 00 5A 00 30", "00 03 04 30 00 34"}));
        QCOMPARE(Page()->DO1_RyuryoText[0]->text(), QString("77"));
        // The energy total box is filled from the energy run's reply despite the earlier failure.
        QCOMPARE(Page()->H_TOTALText->text(), QString("2000"));
        QCOMPARE(sim::MainStatusMessage(), QString("Reading of status was completed [ADDRESS ERROR(02H)]"));
    }

    // ---- Rules and activation -----------------------------------------------------------------

    void activationFollowsTheModel_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("entries");  // DO1
        QTest::addColumn<int>("entriesDo2");
        QTest::addColumn<bool>("do3And4");
        QTest::addColumn<bool>("channelFree");
        // Smaller model: 10 functions on DO1 and DO2, DO3 and DO4 disabled, channel fixed. One
        // path: 19 and 20, channel fixed at CH1. Two paths and an unanswered query free the
        // channel; two pipes drops the energy functions but keeps DO3 and DO4.
        QTest::newRow("smaller model") << kSmallerModel << kOnePath << false << 10 << 10 << false << false;
        QTest::newRow("one path") << kFullModel << kOnePath << false << 19 << 20 << true << false;
        QTest::newRow("two paths") << kFullModel << kTwoPaths << false << 19 << 20 << true << true;
        QTest::newRow("two pipes") << kFullModel << kTwoPipes << false << 10 << 10 << true << true;
        QTest::newRow("no answer") << kFullModel << kOnePath << true << 19 << 20 << true << true;
    }
    void activationFollowsTheModel() {
        QFETCH(int, spec);
        QFETCH(int, mode);
        QFETCH(bool, silent);
        QFETCH(int, entries);
        QFETCH(int, entriesDo2);
        QFETCH(bool, do3And4);
        QFETCH(bool, channelFree);
        SetModel(spec, mode);
        if (silent) instrument_.injectFault({sim::Fault::Silence, -1});
        OpenPage();
        // SELECT is ticked so that a disabled channel list reflects the model, not the unticked
        // item.
        sim::Tick(Page()->SELECT_Check);
        QCOMPARE(Page()->OUTPUT_DO_1Combo->count(), entries);
        QCOMPARE(Page()->DigitalOutputSelect[2]->isEnabled(), do3And4);
        QCOMPARE(Page()->DigitalOutputSelect[3]->isEnabled(), do3And4);
        QCOMPARE(Page()->CH_Combo->isEnabled(), channelFree);
        if (!channelFree) QCOMPARE(Page()->CH_Combo->currentIndex(), 0);
        ChooseOutput(1);
        QCOMPARE(Page()->OUTPUT_DO_1Combo->count(), entriesDo2);
        // An unanswered query leaves ChannelCount at -1.
        if (silent) QCOMPARE(Page()->ChannelCount, -1);
    }

    // "RESERVE" is DO2's alone: it comes with DO2 and goes with it, and its choice with it.
    void reserveComesAndGoesWithDo2() {
        SetModel(kFullModel, kOnePath);
        OpenPage();
        ChooseOutput(1);
        QCOMPARE(Page()->OUTPUT_DO_1Combo->count(), 20);
        QCOMPARE(Page()->OUTPUT_DO_1Combo->itemText(19), QString("RESERVE"));
        // RESERVE is chosen on DO2 so that leaving DO2 must drop it.
        Page()->OUTPUT_DO_1Combo->setCurrentIndex(19);
        ChooseOutput(3);
        QCOMPARE(Page()->OUTPUT_DO_1Combo->count(), 19);
        QCOMPARE(Page()->OUTPUT_DO_1Combo->currentIndex(), -1);
        // Choosing an output saves it at once, before the page closes.
        QCOMPARE(Prm_STATUS_DO, qint16(3));
    }

    // A saved energy function becomes NOT USED on the smaller model; an energy model offers
    // the energy functions again, in code order.
    void energyFunctionsFollowTheModel() {
        // Saved function 13 is an energy function.
        Prm_STATUS_DO_OUTPUT_Data = "13";
        SetModel(kSmallerModel, kOnePath);
        OpenPage();
        // The smaller model has no entry 13, so the page shows NOT USED. SELECT is unticked, so
        // every parameter control stays disabled.
        QCOMPARE(Page()->OUTPUT_DO_1Combo->currentIndex(), 0);
        QCOMPARE(Page()->OUTPUT_DO_1Combo->count(), 10);
        for (QWidget* control : Page()->ParameterControls()) QVERIFY(!control->isEnabled());
        SetModel(kFullModel, kTwoPaths);
        ReopenPage();
        QCOMPARE(Page()->OUTPUT_DO_1Combo->count(), 19);
        // Entry index equals function code, energy functions from 10 onward.
        QCOMPARE(Page()->OUTPUT_DO_1Combo->itemText(10), QString("H:TOTAL PULSE(T)"));
        QCOMPARE(Page()->OUTPUT_DO_1Combo->itemText(18), QString("TEMP. ALARM"));
        // After reopening with energy offered the choice is still NOT USED, not the saved 13.
        QCOMPARE(Page()->OUTPUT_DO_1Combo->currentIndex(), 0);
    }

    void functionEnablesItsParameters_data() {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("side");  // an option clicked after the function, or none
        QTest::addColumn<QStringList>("enabled");
        // Controls a flow switch enables before a side is picked; each limit box comes only with
        // its side.
        const QStringList flow{"LabelRyuryoSW", "optDO1FlowSWHigh", "optDO1FlowSWLow", "LabelRyuryoUnit(0)",
                               "LabelRyuryoUnit(1)"};
        const QStringList energy{"LabelHRyuryoSW", "optFLOW_SWITCH_T_HIGH", "optFLOW_SWITCH_T_LOW",
                                 "LabelHRyuryoUnit(0)", "LabelHRyuryoUnit(1)"};
        QTest::newRow("NOT USED") << 0 << "" << QStringList{};
        QTest::newRow("ALARM") << 4 << "" << QStringList{"LabelAlarm(0)", "DO1_AlarmCombo"};
        QTest::newRow("FLOW SWITCH, no side") << 5 << "" << flow;
        QTest::newRow("FLOW SWITCH, HIGH") << 5 << "optDO1FlowSWHigh" << flow + QStringList{"DO1_RyuryoText(0)"};
        QTest::newRow("FLOW SWITCH, LOW") << 5 << "optDO1FlowSWLow" << flow + QStringList{"DO1_RyuryoText(1)"};
        QTest::newRow("TOTAL SWITCH") << 6 << ""
                                      << QStringList{"LabelSekisanSW", "DO1_SekisanText", "LabelSekisanUnit"};
        QTest::newRow("FLOW SWITCH (T), LOW(T)")
            << 13 << "optFLOW_SWITCH_T_LOW" << energy + QStringList{"H_RyuryoText(1)"};
        QTest::newRow("TOTAL SWITCH (T)")
            << 14 << "" << QStringList{"LabelHSekisanSW", "H_TOTALText", "LabelHSekisanUnit"};
        // AIR-CONDITIONING, code 17, takes no parameters.
        QTest::newRow("AIR-CONDITIONING") << 17 << "" << QStringList{};
    }
    void functionEnablesItsParameters() {
        QFETCH(int, function);
        QFETCH(QString, side);
        QFETCH(QStringList, enabled);
        SetModel(kFullModel, kOnePath);
        OpenPage();
        sim::Tick(Page()->SELECT_Check);
        Page()->OUTPUT_DO_1Combo->setCurrentIndex(function);
        if (!side.isEmpty()) ClickOption(Find<QRadioButton>(side));
        QStringList shown;
        for (QWidget* control : Page()->ParameterControls()) {
            if (control->isEnabled()) shown << control->objectName();
        }
        shown.sort();
        enabled.sort();
        QCOMPARE(shown, enabled);
        // Unticking SELECT disables every parameter control and the function list itself.
        sim::SetTicked(Page()->SELECT_Check, false);
        for (QWidget* control : Page()->ParameterControls()) QVERIFY(!control->isEnabled());
        QVERIFY(!Page()->OUTPUT_DO_1Combo->isEnabled());
    }

    // Switching sides disables the other box, which keeps its text.
    void switchingSidesKeepsTheOtherText() {
        SetModel(kFullModel, kOnePath);
        OpenPage();
        sim::Tick(Page()->SELECT_Check);
        Page()->OUTPUT_DO_1Combo->setCurrentIndex(5);
        ClickOption(Page()->optDO1FlowSWHigh);
        // Text typed on the HIGH side must survive the switch to LOW.
        Page()->DO1_RyuryoText[0]->setText("30");
        ClickOption(Page()->optDO1FlowSWLow);
        QVERIFY(!Page()->DO1_RyuryoText[0]->isEnabled());
        QVERIFY(Page()->DO1_RyuryoText[1]->isEnabled());
        QCOMPARE(Page()->DO1_RyuryoText[0]->text(), QString("30"));
    }

    void tickAllTicksBothItems() {
        SetModel(kFullModel, kTwoPaths);
        OpenPage();
        sim::Tick(Page()->chkCheck);
        QVERIFY(Page()->SELECT_Check->isChecked());
        QVERIFY(Page()->MODE_DO_1->isChecked());
        QVERIFY(Page()->CH_Combo->isEnabled());
        QVERIFY(Page()->OUTPUT_DO_1Combo->isEnabled());
        QVERIFY(Page()->MODE_DO_1Combo->isEnabled());
        sim::SetTicked(Page()->chkCheck, false);
        QVERIFY(!Page()->SELECT_Check->isChecked());
        QVERIFY(!Page()->MODE_DO_1->isChecked());
        // Unticking clears both items and disables their combos again.
        QVERIFY(!Page()->CH_Combo->isEnabled());
        QVERIFY(!Page()->MODE_DO_1Combo->isEnabled());
    }

    void valueBoxesCheckTheirNumber_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        // "12a" and "1-" are refused; an empty box and "-1,5" pass the check.
        QTest::newRow("letters") << "DO1_SekisanText"
                                 << "12a" << true;
        QTest::newRow("energy limit") << "H_RyuryoText(1)"
                                      << "1-" << true;
        QTest::newRow("empty") << "DO1_RyuryoText(0)"
                               << "" << false;
        QTest::newRow("number") << "H_TOTALText"
                                << "-1,5" << false;
    }
    void valueBoxesCheckTheirNumber() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        OpenPage();
        auto* edit = Find<QLineEdit>(box);
        // Enabled by hand so the box can take text and lose focus whatever the page's rules say;
        // the number check runs on losing focus.
        edit->setEnabled(true);
        edit->setText(text);
        sim::SendLostFocus(edit);
        QCOMPARE(messages_.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(messages_[0].prompt, QString("Any data other than a number is not allowed"));
            // A refused text is kept and left selected.
            QCOMPARE(edit->selectedText(), text);
        }
    }

    // ---- Saved values -------------------------------------------------------------------------

    // What every saved value's control shows, trimmed, in the order the page puts them aside.
    static QStringList Shown(const Form4* page) {
        // HIGH, LOW, or empty when neither option is checked.
        const auto side = [](const QRadioButton* high, const QRadioButton* low) {
            return high->isChecked() ? QStringLiteral("HIGH") : low->isChecked() ? QStringLiteral("LOW") : QString();
        };
        QStringList shown{page->CH_Combo->currentText(),
                          page->OUTPUT_DO_1Combo->currentText(),
                          page->DO1_AlarmCombo->currentText(),
                          side(page->optDO1FlowSWHigh, page->optDO1FlowSWLow),
                          page->DO1_RyuryoText[0]->text(),
                          page->LabelRyuryoUnit[0]->text(),
                          page->DO1_RyuryoText[1]->text(),
                          page->LabelRyuryoUnit[1]->text(),
                          page->DO1_SekisanText->text(),
                          page->LabelSekisanUnit->text(),
                          side(page->optFLOW_SWITCH_T_HIGH, page->optFLOW_SWITCH_T_LOW),
                          page->H_RyuryoText[0]->text(),
                          page->LabelHRyuryoUnit[0]->text(),
                          page->H_RyuryoText[1]->text(),
                          page->LabelHRyuryoUnit[1]->text(),
                          page->H_TOTALText->text(),
                          page->LabelHSekisanUnit->text(),
                          page->MODE_DO_1Combo->currentText()};
        // Trimmed because saving trims: " 15.5 " comes back as "15.5".
        for (QString& text : shown) text = text.trimmed();
        return shown;
    }

    // The output is saved when chosen, everything else when the page closes, each value under
    // its own key; a parameter file brings every one back, and a side that is not chosen stays
    // unchosen.
    void valuesSurviveClosingAndAParameterFile() {
        SetModel(kFullModel, kTwoPaths);
        OpenPage();
        Form4* page = Page();
        ChooseOutput(1);
        QCOMPARE(Prm_STATUS_DO, qint16(1));
        page->CH_Combo->setCurrentIndex(2);
        // RESERVE on DO2; the flow side stays unchosen and is saved as -1.
        page->OUTPUT_DO_1Combo->setCurrentIndex(19);
        page->DO1_AlarmCombo->setCurrentIndex(1);
        page->DO1_RyuryoText[0]->setText("110");
        page->LabelRyuryoUnit[0]->setText("[L/s]");
        page->DO1_RyuryoText[1]->setText(" 15.5 ");
        page->LabelRyuryoUnit[1]->setText("[L/min]");
        page->DO1_SekisanText->setText("800");
        page->LabelSekisanUnit->setText("[kBBL]");
        page->optFLOW_SWITCH_T_HIGH->setChecked(true);
        page->H_RyuryoText[0]->setText("31");
        page->LabelHRyuryoUnit[0]->setText("[MJ/h]");
        page->H_RyuryoText[1]->setText("32");
        page->LabelHRyuryoUnit[1]->setText("[kW]");
        page->H_TOTALText->setText("42");
        page->LabelHSekisanUnit->setText("[MJ]");
        page->MODE_DO_1Combo->setCurrentIndex(1);
        const QStringList shown = Shown(page);
        // Closing the page saves every other value, and unload must report success.
        QVERIFY(Form4::unload());
        const QStringList saved{
            Prm_STATUS_CH_SELECT,           Prm_STATUS_DO_OUTPUT_Data,       Prm_STATUS_DO_ALARM_Data,
            Prm_STATUS_DO_FLOW_SW_Data,     Prm_STATUS_DO_FLOW_SW_HIGH_Data, Prm_STATUS_DO_FLOW_SW_HIGH_Unit,
            Prm_STATUS_DO_FLOW_SW_LOW_Data, Prm_STATUS_DO_FLOW_SW_LOW_Unit,  Prm_STATUS_DO_TOTAL_SW_Data,
            Prm_STATUS_DO_TOTAL_SW_Unit,    Prm_STATUS_H_FLOW_SW_Data,       Prm_STATUS_H_FLOW_SW_HIGH_Data,
            Prm_STATUS_H_FLOW_SW_HIGH_Unit, Prm_STATUS_H_FLOW_SW_LOW_Data,   Prm_STATUS_H_FLOW_SW_LOW_Unit,
            Prm_STATUS_H_TOTAL_SW_Data,     Prm_STATUS_H_TOTAL_SW_Unit,      Prm_STATUS_DO_CONTACT_ACTION_Data};
        // Sides save as 0 for HIGH, 1 for LOW and -1 for neither; texts are saved trimmed.
        QCOMPARE(saved, (QStringList{"2", "19", "1", "-1", "110", "[L/s]", "15.5", "[L/min]", "800", "[kBBL]", "0",
                                     "31", "[MJ/h]", "32", "[kW]", "42", "[MJ]", "1"}));

        const QString file = folder_.filePath("site.ini");
        QVERIFY(SaveParamFile(file));
        const QByteArray text = sim::ReadFileBytes(file);
        // Within the section the chosen output comes first, then the values in Shown's order,
        // contact action last.
        const qsizetype section = text.indexOf("[STATUS]");
        QVERIFY(section >= 0);
        QVERIFY(text.indexOf("DO=1", section) < text.indexOf("CH_SELECT=2", section));
        QVERIFY(text.indexOf("DO_FLOW_SW_Data=-1", section) < text.indexOf("DO_TOTAL_SW_Unit=[kBBL]", section));
        QVERIFY(text.indexOf("H_TOTAL_SW_Data=42", section) < text.indexOf("DO_CONTACT_ACTION_Data=1", section));
        // Clearing the section and the chosen output shows that the file alone brings them back.
        sim::ClearSavedSection("STATUS");
        Prm_STATUS_DO = 0;
        QVERIFY(LoadParamFile(file));
        // The page is asked for again after the unload and the load.
        page = Page();
        QVERIFY(page->DigitalOutputSelect[1]->isChecked());
        QCOMPARE(Shown(page), shown);
        QCOMPARE(page->OUTPUT_DO_1Combo->currentText(), QString("RESERVE"));
        QVERIFY(!page->optDO1FlowSWHigh->isChecked());
        QVERIFY(!page->optDO1FlowSWLow->isChecked());
        QVERIFY(page->optFLOW_SWITCH_T_HIGH->isChecked());
    }

    // Saved values no list or option holds, from a file edited by hand.
    void oddSavedValuesShowNoChoice() {
        // DO 9 is no output, channel 7 no entry, "x" no function code and 3 no side.
        Prm_STATUS_DO = 9;
        Prm_STATUS_CH_SELECT = "7";
        Prm_STATUS_DO_OUTPUT_Data = "x";
        Prm_STATUS_DO_FLOW_SW_Data = "3";
        Prm_STATUS_DO_FLOW_SW_HIGH_Unit = "0";
        RangeUnitSel[0] = 6;
        SetFlowUnitNames(0);
        Form4* page = Page();
        QVERIFY(page->DigitalOutputSelect[0]->isChecked());
        // An output out of range falls back to DO1, and the saved choice is reset to 0.
        QCOMPARE(Prm_STATUS_DO, qint16(0));
        QCOMPARE(page->CH_Combo->currentIndex(), -1);
        QCOMPARE(page->OUTPUT_DO_1Combo->currentIndex(), -1);
        QVERIFY(!page->optDO1FlowSWHigh->isChecked() && !page->optDO1FlowSWLow->isChecked());
        // The saved unit text "0" is not shown; the label carries the name for unit index 6.
        QCOMPARE(page->LabelRyuryoUnit[0]->text(), QString("[m3/s]"));
    }
};

// QTEST_MAIN runs initTestCase once, then init before each test.
QTEST_MAIN(Form4Test)
#include "tst_status_output_page.moc"
