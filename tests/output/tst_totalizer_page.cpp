/*
 * Drives the totalizer page, Form3, through its button and controls against a simulated
 * instrument, and checks what the page shows, sends and saves. Each test opens the page with
 * OpenPage, which drops the opening's requests. It then ticks boxes, fills values and clicks Set
 * or Read. The instrument records every request body: Reads filters these down to block reads, and
 * WrittenAddresses lists the write addresses in order. Faults and dialog answers are queued before
 * the click that meets them, and init resets the globals the page reads and writes so that rows do
 * not leak into one another.
 */
#include <QtTest>

#include "core/globals.h"
#include "core/param_file.h"
#include "core/saved_values.h"
#include "mainwindow/main_window.h"
#include "pages/output/totalizer_page.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_instrument.h"

using totalizer_items::Item;

namespace {

// MODECombo indexes of TOTAL MODE. Index 2 is TOTAL RESET, which the opening test reads from the
// list's third entry.
constexpr int kStart = 0;
constexpr int kStop = 1;

// Expected bodies of the CH1 totalizer block read and of the heat-total block read. Rows compare
// the output of Reads against these, so other requests sent by the same click do not matter.
const QString kCh1Block = QStringLiteral("00 03 00 40 00 0D");
const QString kHeatBlock = QStringLiteral("00 03 04 00 00 08");

}  // namespace

class Form3Test : public sim::PageTest<Form3> {
    Q_OBJECT

    // Opens the page with its button, as the user does, and forgets the opening's requests.
    void OpenPage() { OpenPageWith(Main()->Command3); }

    // Clicks at (4,4), inside the radio button, so the page reacts as it would to a user's click.
    // ChannelSelect is zero-based: 1 is CH2 and 2 is CH3.
    void ChooseChannel(int channel) {
        QTest::mouseClick(Find<QRadioButton>(QStringLiteral("ChannelSelect(%1)").arg(channel)), Qt::LeftButton, {},
                          QPoint(4, 4));
    }

    // Every item ticked, every list chosen and every text filled; TOTAL MODE chosen last.
    void FillEveryItem(int mode) {
        // chkCheck ticks every box the model has, as tickAllFollowsTheModel checks, so every
        // control filled below belongs to a ticked item.
        sim::Tick(Find<QCheckBox>("chkCheck"));
        for (const char* list : {"UNIT_SYSTEMCombo", "PULSE_WIDTH_1Combo", "OUTPUT_BURNOUTCombo"})
            Find<QComboBox>(list)->setCurrentIndex(1);
        for (const char* text : {"ConstantCheckText", "F_TOTAL_PRESETText", "BURNOUT_TIMERText", "H_TOTAL_ConstantText",
                                 "C_TOTAL_PRESETText"})
            Find<QLineEdit>(text)->setText("5");
        // Index 1 of each list and the text 5 are accepted by every item, since setWritesInOrder
        // expects no question.
        Find<QComboBox>("MODECombo")->setCurrentIndex(mode);
    }

    // Keeps only block reads, in the order they were sent. The CH2 and CH3 prefixes include the
    // block length, so the shorter unit read at the same start address, which a channel change
    // sends, is left out.
    QStringList Reads() {
        QStringList reads;
        for (const QString& body : sim::RequestBodies(instrument_)) {
            if (body.startsWith("00 03 00 40") || body.startsWith("00 03 13 C8 00 0D") ||
                body.startsWith("00 03 1B 98 00 0D") || body.startsWith("00 03 04 00"))
                reads << body;
        }
        return reads;
    }

    // The item whose check box has that object name.
    const item_model::Bound& FieldOf(const QString& check) {
        // Searches all kItemCount fields linearly for the object name stored on the item. An
        // unknown name is a mistake in the test, so qFatal ends the run instead of returning
        // anything.
        for (int i = 0; i < totalizer_items::kItemCount; ++i) {
            if (QLatin1String(Page()->Field(Item(i)).item->check) == check) return Page()->Field(Item(i));
        }
        qFatal("no item %s", qPrintable(check));
    }

    void ClickSet() { QTest::mouseClick(Find<QPushButton>("SetParameter"), Qt::LeftButton); }
    void ClickRead() { QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton); }

private slots:
    void initTestCase() { StartPageTests(); }

    void init() {
        // Every row starts from the same state: the edition code, an empty saved TOTAL section,
        // CH1, fixed totalizer unit selections, and zeroed model and unit flags. Tests below show
        // the page writing these back, such as the channel and TotalUnitSel, so leftovers would
        // change later rows.
        PageFixture::init();
        EditionCode = "Q426";
        sim::ClearSavedSection("TOTAL");
        Prm_TOTAL_CHANNEL = 0;
        TotalUnitSel = {2, 1, 1};
        HeatTotalUnit = 1;
        ModelFlag = 0;
        VariantReg = 0;
        Form3UnitFlag = 0;
    }

    // ---- Opening ----------------------------------------------------------------------------

    void command3OpensThePageWithItsCaptions_data() {
        // unitFlag picks the metric or the English system. The unit list then holds 8 or 9
        // entries, and the volume labels show [m3] or [ft3].
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("unit");
        QTest::newRow("metric") << 0 << 8 << "[m3]";
        QTest::newRow("English") << 1 << 9 << "[ft3]";
    }
    void command3OpensThePageWithItsCaptions() {
        QFETCH(int, unitFlag);
        QFETCH(int, units);
        QFETCH(QString, unit);
        // Form3UnitFlag is set equal to UnitFlag, so opening the page meets no change of unit
        // system. The change case is covered by activationRebuildsTheUnitList.
        UnitFlag = qint16(unitFlag);
        Form3UnitFlag = UnitFlag;
        SetModel(kFullModel, kOnePath);
        OpenPage();
        // The page button stays highlighted while its page is open.
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command3));
        QCOMPARE(Page()->windowTitle(), QString("TOTAL"));
        QCOMPARE(Find<QGroupBox>("Frame8(0)")->title(), QString("TOTAL"));
        QCOMPARE(Find<QLabel>("Label4")->text(), QString("CHANNEL"));
        QCOMPARE(Find<QPushButton>("ReadParameter")->text(), QString("READ"));
        QCOMPARE(Find<QCheckBox>("OUTPUT_BURNOUT")->text(), QString("BURNOUT (TOTAL)"));
        QCOMPARE(Find<QCheckBox>("C_TOTAL_PRESETCheck")->text(), QString("TOTAL PRESET(T)"));
        const QFont item = Find<QCheckBox>("OUTPUT_BURNOUT")->font();
        QCOMPARE(item.family(), UiFontName);
        QCOMPARE(item.pointSize(), 12);
        QVERIFY(!item.bold());
        QCOMPARE(Find<QCheckBox>("chkCheck")->text(), QString("Check ON/OFF"));
        QCOMPARE(Find<QLabel>("Label2(10)")->text(), unit);
        QCOMPARE(Find<QLabel>("Label2(1)")->text(), unit);
        QCOMPARE(Find<QLabel>("Label2(3)")->text(), QString("[msec]"));
        QCOMPARE(Find<QLabel>("Label3(0)")->text(), QString("[sec]"));
        QCOMPARE(Find<QLabel>("HSekisanlbl(1)")->text(), QString("[GJ]"));
        auto* mode = Find<QComboBox>("MODECombo");
        QCOMPARE(mode->count(), 3);
        QCOMPARE(mode->itemText(2), QString("TOTAL RESET"));
        // No TOTAL MODE is chosen on a fresh page, which is why the loop below finds every box
        // enabled.
        QCOMPARE(mode->currentIndex(), -1);
        QCOMPARE(Find<QComboBox>("UNIT_SYSTEMCombo")->count(), units);
        QCOMPARE(Find<QComboBox>("PULSE_WIDTH_1Combo")->itemText(6), QString("1000.0"));
        QCOMPARE(Find<QComboBox>("OUTPUT_BURNOUTCombo")->itemText(1), QString("NOT USED"));
        // No TOTAL MODE chosen: every box enabled and unticked, every value control disabled.
        for (const item_model::Bound& bound : std::vector<item_model::Bound>(
                 &Page()->Field(Item(0)), &Page()->Field(Item(0)) + totalizer_items::kItemCount)) {
            QVERIFY(bound.check->isEnabled());
            QVERIFY(!bound.check->isChecked());
            QVERIFY(!bound.value()->isEnabled());
        }
        // TypedText sends keystrokes, so the box's length limit applies: five digits are typed and
        // only three are kept.
        QCOMPARE(sim::TypedText(Find<QLineEdit>("BURNOUT_TIMERText"), "12345"), QString("123"));
        QVERIFY(Find<QRadioButton>("ChannelSelect(0)")->isChecked());
    }

    void pageFitsMaximisedAt1024x768() {
        OpenPage();
        // A zero scroll range means the maximised page needs no scroll bars at 1024x768.
        QCOMPARE(PageScrollRangeMaximisedAt1024x768(Page()), QSize(0, 0));
    }

    // ---- Set ----------------------------------------------------------------------------------

    // Every item ticked and filled: the order of the writes, the TOTAL MODE rule's skips, the
    // heat totals only on CH1 of the full model, then the read-back.
    void setWritesInOrder_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("measurement");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("writes");
        QTest::addColumn<QStringList>("reads");
        // In START only TOTAL MODE (66) and the two BURNOUT items (86, 88) are written, even
        // though every box is ticked. The heat block is still read back afterwards.
        QTest::newRow("CH1 START") << kFullModel << kOnePath << 0 << kStart << QList<int>{66, 86, 88}
                                   << QStringList{kCh1Block, kHeatBlock};
        // In STOP the mode word still goes first, then the flow items in address order. The heat
        // totals at 0x0400 and 0x0408 come last on the full model.
        QTest::newRow("CH1 STOP") << kFullModel << kTwoPaths << 0 << kStop
                                  << QList<int>{66, 64, 68, 76, 84, 86, 88, 0x0400, 0x0408}
                                  << QStringList{kCh1Block, kHeatBlock};
        // The smaller model has no heat totals, so there are no writes at 0x0400 or 0x0408 and no
        // heat-block read.
        QTest::newRow("CH1 STOP, smaller model") << kSmallerModel << kOnePath << 0 << kStop
                                                 << QList<int>{66, 64, 68, 76, 84, 86, 88} << QStringList{kCh1Block};
        // CH3 can only be selected with two pipes. Its write addresses are the CH1 ones plus 7000,
        // and it gets no heat totals even on the full model.
        QTest::newRow("CH3 STOP") << kFullModel << kTwoPipes << 2 << kStop
                                  << QList<int>{7066, 7064, 7068, 7076, 7084, 7086, 7088}
                                  << QStringList{"00 03 1B 98 00 0D"};
    }
    void setWritesInOrder() {
        QFETCH(int, spec);
        QFETCH(int, measurement);
        QFETCH(int, channel);
        QFETCH(int, mode);
        QFETCH(QList<int>, writes);
        QFETCH(QStringList, reads);
        SetModel(spec, measurement);
        OpenPage();
        if (channel) ChooseChannel(channel);
        FillEveryItem(mode);
        // Only the Set click's requests are compared, not those caused while the items were being
        // filled.
        instrument_.clearRequests();
        ClickSet();
        QCOMPARE(sim::WrittenAddresses(instrument_), writes);
        QCOMPARE(Reads(), reads);
        // A clean Set asks no question, reports completion in the main status bar and leaves
        // CommBusy clear.
        QCOMPARE(messages_.size(), 0);
        QCOMPARE(sim::MainStatusMessage(), QString("Setting of total was completed "));
        QVERIFY(!CommBusy);
    }

    // One item's request, or its refusal before anything is sent.
    void setEncodesTheValue_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<int>("questions");
        QTest::newRow("rate on CH2") << 1 << "ConstantCheck"
                                     << "12.5" << QStringList{"00 10 13 CC 00 04 08 40 29 00 00 00 00 00 00"} << 0;
        // Text that is only blanks is skipped silently, with no write and no question. The
        // refusals below each ask one question before anything is sent.
        QTest::newRow("rate all blank") << 0 << "ConstantCheck"
                                        << "   " << QStringList{} << 0;
        // The timer is a single word. 12.9 is cut rather than rounded, -5 is sent as a signed
        // word, and 70000 does not fit and is refused.
        QTest::newRow("timer cut") << 0 << "BURNOUT_TIMER"
                                   << "12.9" << QStringList{"00 10 00 58 00 01 02 00 0C"} << 0;
        QTest::newRow("timer negative") << 0 << "BURNOUT_TIMER"
                                        << "-5" << QStringList{"00 10 00 58 00 01 02 FF FB"} << 0;
        QTest::newRow("timer too large") << 0 << "BURNOUT_TIMER"
                                         << "70000" << QStringList{} << 1;
        QTest::newRow("preset not a number") << 0 << "F_TOTAL_PRESET"
                                             << "1.2.3" << QStringList{} << 1;
        // The heat rate is only written on CH1 of the full model, which this row's channel 0 and
        // one-path model give.
        QTest::newRow("heat rate") << 0 << "H_TOTAL_ConstantCheck"
                                   << "-0.5" << QStringList{"00 10 04 00 00 04 08 BF E0 00 00 00 00 00 00"} << 0;
    }
    void setEncodesTheValue() {
        QFETCH(int, channel);
        QFETCH(QString, item);
        QFETCH(QString, value);
        QFETCH(QStringList, writes);
        QFETCH(int, questions);
        // Only the two-pipe model makes channels other than CH1 selectable, as
        // totalModeRuleOnThePage checks.
        SetModel(kFullModel, channel ? kTwoPipes : kOnePath);
        OpenPage();
        if (channel) ChooseChannel(channel);
        // STOP is chosen because in START the flow items' boxes are disabled, and their values
        // would not be sent.
        Find<QComboBox>("MODECombo")->setCurrentIndex(kStop);
        // Every row names an item that has a text box, so text is used directly.
        FieldOf(item).check->setChecked(true);
        FieldOf(item).text->setText(value);
        // Drops anything asked while opening, so the count below belongs to Set alone.
        messages_.clear();
        instrument_.clearRequests();
        ClickSet();
        QCOMPARE(Writes(), writes);
        QCOMPARE(messages_.size(), questions);
        // The question begins with the item's caption, so only its fixed ending is compared.
        if (questions) QVERIFY(messages_[0].prompt.endsWith(":Data has not been set up\r\nDoes it continue?"));
    }

    // A wrong echo of TOTAL PRESET asks; Cancel writes nothing more and skips the read-back,
    // OK goes on with the next item.
    void wrongEchoAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("writes");
        QTest::addColumn<bool>("readBack");
        // The fault below hits the fourth write, TOTAL PRESET at 76. Cancel stops the writes
        // there, while OK goes on and sends the rest.
        QTest::newRow("Cancel") << int(dialogs::vbCancel) << QList<int>{66, 64, 68, 76} << false;
        QTest::newRow("OK") << int(dialogs::vbOK) << QList<int>{66, 64, 68, 76, 84, 86, 88, 0x0400, 0x0408} << true;
    }
    void wrongEchoAsks() {
        QFETCH(int, answer);
        QFETCH(QList<int>, writes);
        QFETCH(bool, readBack);
        SetModel(kFullModel, kOnePath);
        OpenPage();
        FillEveryItem(kStop);
        instrument_.clearRequests();
        // Three exchanges pass untouched before the wrong echo, so the echo that comes back wrong
        // belongs to the fourth write.
        instrument_.injectFault({sim::Fault::None, 3});
        instrument_.injectFault({sim::Fault::WrongEcho});
        // The answer is queued before the click because the question comes up inside ClickSet.
        recorded_.answers << answer;
        ClickSet();
        QCOMPARE(sim::WrittenAddresses(instrument_), writes);
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].prompt.startsWith("TOTAL PRESET :Data has not been set up"));
        QCOMPARE(Reads().contains(kCh1Block), readBack);
        // Even after Cancel, the status still reports completion.
        QVERIFY(sim::MainStatusMessage().startsWith("Setting of total was completed "));
        QVERIFY(!CommBusy);
    }

    void nothingTickedOrChannelGone() {
        SetModel(kFullModel, kOnePath);
        // Channel index 1, CH2, with the one-path model: the page shows it checked but disabled,
        // since the model has no such channel.
        Prm_TOTAL_CHANNEL = 1;
        OpenPage();
        QVERIFY(Find<QRadioButton>("ChannelSelect(1)")->isChecked());
        QVERIFY(!Find<QRadioButton>("ChannelSelect(1)")->isEnabled());
        // With nothing ticked, Set returns at once without asking about the channel.
        ClickSet();
        QCOMPARE(messages_.size(), 0);
        sim::Tick(Find<QCheckBox>("OUTPUT_BURNOUT"));
        // With one box ticked, Read checks the channel before sending anything and stops with a
        // question.
        ClickRead();
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, QString("Please choose CH correctly."));
        // Neither click sent a request after the page opened.
        QVERIFY(sim::RequestBodies(instrument_).isEmpty());
    }

    // ---- Read ---------------------------------------------------------------------------------

    void readShowsTheBlock_data() {
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("address");
        QTest::addColumn<double>("value");  // a double register, or a word when `word` is set
        QTest::addColumn<bool>("word");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("label");  // the label beside the item
        // Values keep eight digits, cut rather than rounded, and a minus sign or a leading 0 takes
        // one of the eight. So 123.456789 shows 123.45678, -12.3456789 shows -12.34567, and
        // 123456789 shows 123456780.
        QTest::newRow("three integer digits") << 0 << 0 << "ConstantCheck" << 68 << 123.456789 << false << "123.45678"
                                              << "[m3]";
        QTest::newRow("negative two digits") << 0 << 0 << "ConstantCheck" << 68 << -12.3456789 << false << "-12.34567"
                                             << "[m3]";
        QTest::newRow("below one") << 0 << 0 << "F_TOTAL_PRESET" << 76 << 0.123456789 << false << "0.1234567"
                                   << "[m3]";
        QTest::newRow("nine digits") << 0 << 0 << "F_TOTAL_PRESET" << 76 << 123456789.0 << false << "123456780"
                                     << "[m3]";
        // CH2 reads the preset at 5076, which is CH1's 76 plus 5000.
        QTest::newRow("CH2 preset") << 0 << 1 << "F_TOTAL_PRESET" << 5076 << 2.5 << false << "2.5"
                                    << "[L]";
        QTest::newRow("timer") << 0 << 0 << "BURNOUT_TIMER" << 88 << -1.0 << true << "-1"
                               << "[sec]";
        // Unit code 8 is ACRf only in the English list. In metric, 8 lies outside the list's 8
        // entries, so the first unit, mL, is shown.
        QTest::newRow("ACRf metric") << 0 << 0 << "UNIT_SYSTEM" << 64 << 8.0 << true << "mL"
                                     << "[mL]";
        QTest::newRow("ACRf English") << 1 << 0 << "UNIT_SYSTEM" << 64 << 8.0 << true << "ACRf"
                                      << "[ACRf]";
        // A mode word of 5 lies past the list's three entries, so the list shows no choice.
        QTest::newRow("mode outside the list") << 0 << 0 << "Mode" << 66 << 5.0 << true << ""
                                               << "";
        // Pulse-width code 6 is the list's seventh entry, 1000.0, the same text the opening test
        // reads.
        QTest::newRow("pulse width") << 0 << 0 << "PULSE_WIDTH_1" << 84 << 6.0 << true << "1000.0"
                                     << "[msec]";
        QTest::newRow("heat rate") << 0 << 0 << "H_TOTAL_ConstantCheck" << 0x0400 << 1234.56789 << false << "1234.5678"
                                   << "[GJ]";
    }
    void readShowsTheBlock() {
        QFETCH(int, unitFlag);
        QFETCH(int, channel);
        QFETCH(QString, item);
        QFETCH(int, address);
        QFETCH(double, value);
        QFETCH(bool, word);
        QFETCH(QString, shown);
        QFETCH(QString, label);
        SetModel(kFullModel, channel ? kTwoPipes : kOnePath);
        // The unit-system register sets the unit system. The two ACRf rows differ only in this
        // value, and they show different texts for the same code 8.
        instrument_.setHolding(sim::kUnitSystemRegister, quint16(unitFlag));
        // Word items store the value as a signed 16-bit word, so -1.0 becomes 0xFFFF. Other items
        // take the eight bytes of a double.
        if (word) instrument_.setHolding(address, quint16(qint16(value)));
        else instrument_.setHoldingDouble(address, value);
        // A non-empty rate-unit caption is set here, so that reading the unit system can be seen
        // to clear it.
        Prm_TOTAL_TOTAL_RATE_Unit = "[kL]";
        OpenPage();
        if (channel) ChooseChannel(channel);
        // STOP again, so the flow boxes are enabled and can be ticked for the read.
        Find<QComboBox>("MODECombo")->setCurrentIndex(kStop);
        Find<QCheckBox>(item)->setChecked(true);
        ClickRead();
        const item_model::Bound* bound = &FieldOf(item);
        // A list is compared by its shown text, and a text item by the text in its box.
        QCOMPARE(bound->list ? bound->list->currentText() : bound->text->text(), shown);
        if (bound->unitLabel) QCOMPARE(bound->unitLabel->text(), label);
        if (item == "UNIT_SYSTEM") {
            // The read unit system is stored in TotalUnitSel[0]: 8 in English, and 0 in metric,
            // where 8 falls back to the first entry.
            QCOMPARE(TotalUnitSel[0], qint16(unitFlag ? 8 : 0));
            QCOMPARE(Find<QLabel>("Label2(10)")->text(), label);
            QCOMPARE(Prm_TOTAL_TOTAL_RATE_Unit, QString());
            QVERIFY(Find<QComboBox>("UNIT_SYSTEMCombo")->isEnabled());
        }
        QCOMPARE(sim::MainStatusMessage(), QString("Reading of total was completed "));
    }

    // The heat totals are read on CH1 of the full model only; ticked heat items keep their texts.
    void heatTotalsOnlyOnCh1OfTheFullModel_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("measurement");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("reads");
        // Only CH1 of the full model adds the heat-block read. The other rows read just their
        // channel's block.
        QTest::newRow("CH1 full model") << kFullModel << kOnePath << 0 << QStringList{kCh1Block, kHeatBlock};
        QTest::newRow("CH1 smaller model") << kSmallerModel << kOnePath << 0 << QStringList{kCh1Block};
        QTest::newRow("CH2") << kFullModel << kTwoPipes << 1 << QStringList{"00 03 13 C8 00 0D"};
    }
    void heatTotalsOnlyOnCh1OfTheFullModel() {
        QFETCH(int, spec);
        QFETCH(int, measurement);
        QFETCH(int, channel);
        QFETCH(QStringList, reads);
        SetModel(spec, measurement);
        OpenPage();
        if (channel) ChooseChannel(channel);
        auto* heat = Find<QCheckBox>("C_TOTAL_PRESETCheck");
        heat->setChecked(true);
        Find<QLineEdit>("C_TOTAL_PRESETText")->setText("77");
        sim::Tick(Find<QCheckBox>("OUTPUT_BURNOUT"));
        instrument_.clearRequests();
        ClickRead();
        QCOMPARE(Reads(), reads);
        // Only the rows that read the heat block replace 77 with the value read. Otherwise the
        // ticked heat text is left alone.
        QCOMPARE(Find<QLineEdit>("C_TOTAL_PRESETText")->text(), reads.size() == 2 ? QString("0") : QString("77"));
        QCOMPARE(Find<QComboBox>("OUTPUT_BURNOUTCombo")->currentIndex(), 0);
    }

    // The block fails, the later exchanges succeed: the items stay and the completion text
    // keeps the block's failure.
    void failedBlockKeepsItsFailure() {
        SetModel(kFullModel, kOnePath);
        OpenPage();
        sim::Tick(Find<QCheckBox>("BURNOUT_TIMER"));
        Find<QLineEdit>("BURNOUT_TIMERText")->setText("77");
        // One exchange answers with exception code 2. The status shows it as ADDRESS ERROR(02H)
        // even though later exchanges succeed.
        instrument_.injectFault({sim::Fault::Exception, 1, 2});
        ClickRead();
        // The failed block leaves the typed 77 in place instead of emptying or changing it.
        QCOMPARE(Find<QLineEdit>("BURNOUT_TIMERText")->text(), QString("77"));
        QCOMPARE(sim::MainStatusMessage(), QString("Reading of total was completed [ADDRESS ERROR(02H)]"));
        // The heat block is still read after the failed block.
        QVERIFY(Reads().contains(kHeatBlock));
    }

    // ---- Rules, channel and activation ----------------------------------------------------------

    // TOTAL MODE and the model decide which boxes, value controls and labels are usable.
    void totalModeRuleOnThePage_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("measurement");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("flow");
        QTest::addColumn<bool>("heat");
        QTest::addColumn<bool>("moreChannels");
        // Heat totals are usable only in STOP on the full model with one or two paths. Two pipes
        // add channels but lose the heat totals, and START and TOTAL RESET disable the flow items.
        QTest::newRow("STOP, one path") << kFullModel << kOnePath << kStop << true << true << false;
        QTest::newRow("STOP, two paths") << kFullModel << kTwoPaths << kStop << true << true << false;
        QTest::newRow("STOP, two pipes") << kFullModel << kTwoPipes << kStop << true << false << true;
        QTest::newRow("STOP, smaller model") << kSmallerModel << kOnePath << kStop << true << false << false;
        QTest::newRow("START") << kFullModel << kOnePath << kStart << false << false << false;
        QTest::newRow("TOTAL RESET") << kFullModel << kOnePath << 2 << false << false << false;
    }
    void totalModeRuleOnThePage() {
        QFETCH(int, spec);
        QFETCH(int, measurement);
        QFETCH(int, mode);
        QFETCH(bool, flow);
        QFETCH(bool, heat);
        QFETCH(bool, moreChannels);
        SetModel(spec, measurement);
        OpenPage();
        QCOMPARE(Find<QRadioButton>("ChannelSelect(2)")->isEnabled(), moreChannels);
        // The boxes are ticked before the mode is chosen, so the rule is seen acting on items that
        // are already ticked.
        sim::Tick(Find<QCheckBox>("ConstantCheck"));
        sim::Tick(Find<QCheckBox>("H_TOTAL_ConstantCheck"));
        Find<QComboBox>("MODECombo")->setCurrentIndex(mode);
        for (const char* box : {"UNIT_SYSTEM", "ConstantCheck", "F_TOTAL_PRESET", "PULSE_WIDTH_1"})
            QCOMPARE(Find<QCheckBox>(box)->isEnabled(), flow);
        QCOMPARE(Find<QLineEdit>("ConstantCheckText")->isEnabled(), flow);
        QVERIFY(!Find<QComboBox>("UNIT_SYSTEMCombo")->isEnabled());  // not ticked
        QCOMPARE(Find<QLabel>("Label2(3)")->isEnabled(), flow);
        QCOMPARE(Find<QCheckBox>("C_TOTAL_PRESETCheck")->isEnabled(), heat);
        // In START and TOTAL RESET the heat unit label is disabled too.
        if (!flow) QVERIFY(!Find<QLabel>("HSekisanlbl(0)")->isEnabled());
        // Ticks stay; BURNOUT (TOTAL) and BURNOUT TIMER stay usable.
        QVERIFY(Find<QCheckBox>("ConstantCheck")->isChecked());
        QVERIFY(Find<QCheckBox>("OUTPUT_BURNOUT")->isEnabled());
        QVERIFY(Find<QCheckBox>("BURNOUT_TIMER")->isEnabled());
        // The next activation: STOP on a model with heat totals makes both heat boxes usable.
        Form3::instance()->Form_Activate();
        QCOMPARE(Find<QLineEdit>("C_TOTAL_PRESETText")->isEnabled(), heat);
    }

    void tickAllFollowsTheModel_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<bool>("heatTicked");
        QTest::newRow("full model") << kFullModel << true;
        QTest::newRow("smaller model") << kSmallerModel << false;
    }
    void tickAllFollowsTheModel() {
        QFETCH(int, spec);
        QFETCH(bool, heatTicked);
        SetModel(spec, kOnePath);
        OpenPage();
        Find<QComboBox>("MODECombo")->setCurrentIndex(kStart);
        // chkCheck ticks only the boxes the model has, so heat items are ticked only on the full
        // model.
        sim::Tick(Find<QCheckBox>("chkCheck"));
        QVERIFY(Find<QCheckBox>("ConstantCheck")->isChecked());
        QCOMPARE(Find<QCheckBox>("H_TOTAL_ConstantCheck")->isChecked(), heatTicked);
        QVERIFY(!Find<QLineEdit>("ConstantCheckText")->isEnabled());  // its box is disabled in START
        QVERIFY(Find<QLineEdit>("BURNOUT_TIMERText")->isEnabled());
        // Unticking chkCheck unticks every item and disables even the BURNOUT TIMER text, which
        // START leaves usable.
        sim::SetTicked(Find<QCheckBox>("chkCheck"), false);
        // Takes the kItemCount fields as contiguous Bound values starting at Field(Item(0)), and
        // copies them into a vector to check each one.
        for (const item_model::Bound& bound : std::vector<item_model::Bound>(
                 &Page()->Field(Item(0)), &Page()->Field(Item(0)) + totalizer_items::kItemCount))
            QVERIFY(!bound.check->isChecked());
        QVERIFY(!Find<QLineEdit>("BURNOUT_TIMERText")->isEnabled());
    }

    // A channel change reads the channel's totalizer unit, the model and the heat-total unit
    // with input locked; while a sequence holds the link it reads nothing.
    void channelChangeReadsItsUnits() {
        SetModel(kFullModel, kTwoPipes);
        instrument_.setHolding(1208, 3);  // heat-total unit: kBTU
        OpenPage();
        bool lockedDuringRead = false;
        // Records CommBusy at the moment the read at 5064 arrives. This proves input is locked
        // during the channel's unit reads and released once they end.
        instrument_.onNextRequest(0x03, 5064, [&] { lockedDuringRead = CommBusy; });
        ChooseChannel(1);
        QCOMPARE(Prm_TOTAL_CHANNEL, qint16(1));
        QVERIFY(lockedDuringRead);
        QVERIFY(!CommBusy);
        const QStringList bodies = sim::RequestBodies(instrument_);
        // The channel's totalizer-unit read goes first, ahead of the model and heat-unit reads.
        QCOMPARE(bodies.value(0), QString("00 03 13 C8 00 01"));
        QVERIFY(bodies.contains("00 03 04 B8 00 01"));
        QCOMPARE(Find<QLabel>("Label2(10)")->text(), QString("[L]"));
        QCOMPARE(Find<QLabel>("HSekisanlbl(0)")->text(), QString("[kBTU]"));

        instrument_.clearRequests();
        // CommBusy stands for another sequence holding the link. The channel still changes, but
        // nothing is read and the labels keep their captions.
        CommBusy = true;
        ChooseChannel(2);
        QCOMPARE(Prm_TOTAL_CHANNEL, qint16(2));
        QVERIFY(sim::RequestBodies(instrument_).isEmpty());
        QCOMPARE(Find<QLabel>("Label2(1)")->text(), QString("[L]"));
        CommBusy = false;  // the other sequence ends
    }

    // The unit system changed while the page was hidden: the list is rebuilt with the saved
    // choice, enabled only while its box is ticked and enabled.
    void activationRebuildsTheUnitList() {
        SetModel(kFullModel, kOnePath);
        OpenPage();
        Find<QComboBox>("MODECombo")->setCurrentIndex(kStop);
        // Ticked in STOP, so the rebuilt list is allowed to be enabled.
        sim::Tick(Find<QCheckBox>("UNIT_SYSTEM"));
        // A saved code of 8 and a switch to English while the page was hidden; activation must
        // notice both.
        Prm_TOTAL_TOTAL_UNIT_Data = "8";
        UnitFlag = 1;
        Form3::instance()->Form_Activate();
        auto* list = Find<QComboBox>("UNIT_SYSTEMCombo");
        QCOMPARE(list->count(), 9);
        QCOMPARE(list->currentText(), QString("ACRf"));
        QVERIFY(list->isEnabled());
        // Activation records the unit system it built the list for.
        QCOMPARE(Form3UnitFlag, qint16(1));
        UnitFlag = 0;
        // Back to metric, where 8 is out of range. The first entry is chosen, and both the saved
        // code and TotalUnitSel[0] become 0.
        Form3::instance()->Form_Activate();
        QCOMPARE(list->count(), 8);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(Prm_TOTAL_TOTAL_UNIT_Data, QString("0"));
        QCOMPARE(TotalUnitSel[0], qint16(0));
    }

    // ---- Saved values -------------------------------------------------------------------------

    void valuesSurviveClosingAndAParameterFile() {
        SetModel(kFullModel, kTwoPipes);
        OpenPage();
        // CH3, so the channel saved and reloaded is 2.
        ChooseChannel(2);
        Find<QComboBox>("MODECombo")->setCurrentIndex(kStop);
        Find<QComboBox>("PULSE_WIDTH_1Combo")->setCurrentIndex(4);
        // The blanks around the text check that saving trims it.
        Find<QLineEdit>("ConstantCheckText")->setText(" 0.25 ");
        Find<QLineEdit>("C_TOTAL_PRESETText")->setText("42");
        // Label2(1) is the TOTAL PRESET unit label, and it is saved as F_TOTAL_PRESET_Unit.
        Find<QLabel>("Label2(1)")->setText("[kL]");
        // Unloading puts the page's values into the Prm_TOTAL globals; -1 below means no unit was
        // chosen.
        QVERIFY(Form3::unload());
        QCOMPARE(Prm_TOTAL_TOTAL_MODE_Data, QString("1"));
        QCOMPARE(Prm_TOTAL_TOTAL_UNIT_Data, QString("-1"));
        QCOMPARE(Prm_TOTAL_TOTAL_RATE_Data, QString("0.25"));
        QCOMPARE(Prm_TOTAL_F_TOTAL_PRESET_Unit, QString("[kL]"));
        QCOMPARE(Prm_TOTAL_TOTAL_PULSE_WIDTH1_Data, QString("4"));

        const QString file = folder_.filePath("site.ini");
        QVERIFY(SaveParamFile(file));
        const QByteArray text = sim::ReadFileBytes(file);
        const qsizetype section = text.indexOf("[TOTAL]");
        QVERIFY(section >= 0);
        // Key order within [TOTAL]: CHANNEL comes before the mode, and the heat preset comes
        // before the pulse width.
        QVERIFY(text.indexOf("CHANNEL=2", section) < text.indexOf("TOTAL_MODE_Data=1", section));
        QVERIFY(text.indexOf("H_TOTAL_PRESET_Data=42", section) < text.indexOf("TOTAL_PULSE_WIDTH1_Data=4", section));
        // Empties the saved values and the channel, so the checks after loading can only pass
        // through the file.
        sim::ClearSavedSection("TOTAL");
        Prm_TOTAL_CHANNEL = 0;
        QVERIFY(LoadParamFile(file));
        QCOMPARE(Prm_TOTAL_CHANNEL, qint16(2));
        // Reopening shows the loaded values, with CH3 selected.
        OpenPage();
        QCOMPARE(Find<QComboBox>("MODECombo")->currentIndex(), kStop);
        QCOMPARE(Find<QComboBox>("PULSE_WIDTH_1Combo")->currentIndex(), 4);
        QCOMPARE(Find<QLineEdit>("ConstantCheckText")->text(), QString("0.25"));
        QCOMPARE(Find<QLineEdit>("C_TOTAL_PRESETText")->text(), QString("42"));
        QCOMPARE(Find<QLabel>("Label2(1)")->text(), QString("[kL]"));
        QVERIFY(Find<QRadioButton>("ChannelSelect(2)")->isChecked());
    }

    // A saved "8" in the metric system shows the first unit and is saved as "0".
    void savedEnglishOnlyUnitInMetric() {
        // Page() is used without clicking the page button. The saved 8 has no metric entry, so the
        // first unit shows and the saved text is rewritten as 0.
        UnitFlag = 0;
        Prm_TOTAL_TOTAL_UNIT_Data = "8";
        Form3* page = Page();
        QCOMPARE(page->Field(totalizer_items::TOTAL_UNIT).list->currentText(), QString("mL"));
        QCOMPARE(Prm_TOTAL_TOTAL_UNIT_Data, QString("0"));
    }
};

QTEST_MAIN(Form3Test)
#include "tst_totalizer_page.moc"
