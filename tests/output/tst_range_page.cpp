/*
 * Tests the range page Form2 through its widgets against the simulated instrument, with the
 * fixtures supplied by sim::PageTest: Page(), Find, instrument_, messages_, Writes() and SetModel.
 * Each test sets the model and operation mode, opens the page with Command2 as a user would, picks
 * a channel, ticks items and then presses Setting or Read. The test then compares the request
 * frames sent with the texts shown. The values expected in the frames follow the page's scaling
 * rules. The last tests check that the page's values pass through unloading, a parameter file and
 * a fresh page.
 */
#include <QtTest>

#include "core/globals.h"
#include "core/param_file.h"
#include "core/saved_values.h"
#include "core/units.h"
#include "mainwindow/main_window.h"
#include "pages/output/range_page.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_instrument.h"

namespace {}  // namespace

// Each test starts with the RANGE section cleared and CH1 chosen. The page is the one created by
// Page(), so tests that need a new page unload the old one first.
class Form2Test : public sim::PageTest<Form2> {
    Q_OBJECT

    // Opens the page with its button, as the user does, and forgets the opening's requests.
    void OpenPage() { OpenPageWith(Main()->Command2); }

    // The click at (4, 4) lands near the radio indicator; the centre of a wide radio button may
    // fall outside the area that takes clicks.
    void ChooseChannel(int channel) {
        QTest::mouseClick(Find<QRadioButton>(QStringLiteral("ChannelSelect(%1)").arg(channel)), Qt::LeftButton, {},
                          QPoint(4, 4));
    }

    // Ticks the item and gives it its value: a list's index, a box's text.
    void SetItem(const QString& check, const QString& value) {
        // The check box must be ticked before its value is set, or the field may still be
        // disabled.
        sim::Tick(Find<QCheckBox>(check));
        const item_model::Bound* bound = nullptr;
        // Finds the field whose check box has this name by scanning all kItemCount items. The
        // field found decides whether the value is a list index or text.
        for (int i = 0; i < range_items::kItemCount; ++i) {
            if (QLatin1String(Page()->Field(range_items::Item(i)).item->check) == check)
                bound = &Page()->Field(range_items::Item(i));
        }
        QVERIFY(bound);
        // value.toInt() gives a list index, so "chkKind=0" chooses the first entry; any text that
        // is not a number also gives 0.
        if (bound->list) bound->list->setCurrentIndex(value.toInt());
        else bound->text->setText(value);
    }

private slots:
    void initTestCase() { StartPageTests(); }

    void init() {
        PageFixture::init();
        EditionCode = "Q426";
        // The page restores itself from the saved section and these globals, so clearing them
        // gives each test a page on CH1 with no saved kind, unit or values.
        sim::ClearSavedSection("RANGE");
        Prm_RANGE_CHANNEL = 0;
        RangeKindSel = {};
        RangeUnitSel = {};
        HeatFlowUnit = 0;
        Form2UnitFlag = 0;
    }

    // ---- Opening ----------------------------------------------------------------------------

    void command2OpensThePageWithItsCaptions_data() {
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<QString>("velocity");
        QTest::newRow("metric") << 0 << "[m/s]";
        QTest::newRow("English") << 1 << "[ft/s]";
    }
    void command2OpensThePageWithItsCaptions() {
        QFETCH(int, unitFlag);
        // The velocity unit follows UnitFlag: m/s for metric (0) and ft/s for English (1).
        QFETCH(QString, velocity);
        UnitFlag = qint16(unitFlag);
        OpenPage();
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command2));
        QCOMPARE(Page()->windowTitle(), QString("RANGE"));
        QCOMPARE(Find<QGroupBox>("Frame8(0)")->title(), QString("RANGE"));
        QCOMPARE(Find<QGroupBox>("Frame8(1)")->title(), QString("OUTPUT CONTROL"));
        QCOMPARE(Find<QLabel>("Label4")->text(), QString("CHANNEL"));
        QCOMPARE(Find<QPushButton>("SetParameter")->text(), QString("Setting"));
        QCOMPARE(Find<QCheckBox>("HYSTERISIS")->text(), QString("RANGE  HYS."));
        QCOMPARE(Find<QCheckBox>("CALORIE_FULL_SCALE2")->text(), QString("FS 2(THERMAL)"));
        const QFont item = Find<QCheckBox>("HYSTERISIS")->font();
        QCOMPARE(item.family(), UiFontName);
        QCOMPARE(item.pointSize(), 12);
        QVERIFY(!item.bold());
        QCOMPARE(Find<QLabel>("Label2(0)")->text(), QString("[%]"));
        QCOMPARE(Find<QLabel>("Label3(2)")->text(), QString("[sec]"));
        // CH1 has range kind VELOCITY until a read says otherwise.
        for (const char* flow : {"Label2(6)", "Label2(7)", "Label2(8)", "Label2(9)", "Label2(12)"})
            QCOMPARE(Find<QLabel>(flow)->text(), velocity);
        QCOMPARE(Find<QComboBox>("TypeCheckCombo")->itemText(3), QString("BI-DIR AUTO 2"));
        QCOMPARE(Find<QComboBox>("cmbKind")->count(), 2);
        // SPANText accepts at most seven characters, so typing ten keeps only the first seven.
        QCOMPARE(sim::TypedText(Find<QLineEdit>("SPANText"), "1234567890"), QString("1234567"));
        QVERIFY(Find<QRadioButton>("ChannelSelect(0)")->isChecked());
    }

    void pageFitsMaximisedAt1024x768() {
        OpenPage();
        // A scroll range of zero in both directions means the page needs no scroll bars in a
        // maximised 1024x768 window.
        QCOMPARE(PageScrollRangeMaximisedAt1024x768(Page()), QSize(0, 0));
    }

    // ---- Set ----------------------------------------------------------------------------------

    // Items ticked in the order given, as "check box=value"; the writes come in the page's order.
    void setSendsTheItemsOfTheChannel_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<int>("prompts");
        // Double values go out as eight big-endian IEEE bytes over four registers: 1500 is 40 97
        // 70 00 00 00 00 00. The address for CH2 is CH1's plus 5000, 0x1390 = 5008 against 8 for
        // CH1.
        QTest::newRow("CH2 full scale 1") << kTwoPipes << 0 << 1 << QStringList{"FULL_SCALE1=1500"}
                                          << QStringList{"00 10 13 90 00 04 08 40 97 70 00 00 00 00 00"} << 0;
        QTest::newRow("CH1 full scale 1, English") << kOnePath << 1 << 0 << QStringList{"FULL_SCALE1=1500"}
                                                   << QStringList{"00 10 00 08 00 04 08 40 97 70 00 00 00 00 00"} << 0;
        // Word items are scaled and cut, not rounded: 2.37 s in tenths is sent as 0x0017 (23),
        // 0.29 % in hundredths as 0x001D (29), and 1.15 as 0x0073 (115).
        QTest::newRow("CH1 damping tenths")
            << kOnePath << 0 << 0 << QStringList{"DAMPING=2.37"} << QStringList{"00 10 00 00 00 01 02 00 17"} << 0;
        QTest::newRow("CH1 hysteresis hundredths")
            << kOnePath << 0 << 0 << QStringList{"HYSTERISIS=0.29"} << QStringList{"00 10 00 18 00 01 02 00 1D"} << 0;
        QTest::newRow("CH2 span hundredths")
            << kTwoPipes << 0 << 1 << QStringList{"SPAN=1.15"} << QStringList{"00 10 13 C4 00 01 02 00 73"} << 0;
        // A negative word is sent as its 16-bit two's complement: -5 is FF FB. The timer cuts 12.7
        // to 12 (0x000C).
        QTest::newRow("CH1 negative limit") << kOnePath << 0 << 0 << QStringList{"OUTPUT_LIMIT_Low=-5"}
                                            << QStringList{"00 10 00 1E 00 01 02 FF FB"} << 0;
        QTest::newRow("CH1 timer cut") << kOnePath << 1 << 0 << QStringList{"BURNOUT_TIMER=12.7"}
                                       << QStringList{"00 10 00 1C 00 01 02 00 0C"} << 0;
        // On CH3 the kind list holds only FLOW RATE, so index 0 still sends the word 1. CH3
        // addresses are CH1's plus 7000: 0x1B7C = 7036, against 36 for CH1's rate limit.
        QTest::newRow("CH3 kind always flow rate")
            << kTwoPipes << 0 << 2 << QStringList{"chkKind=0"} << QStringList{"00 10 1B 5A 00 01 02 00 01"} << 0;
        QTest::newRow("CH3 rate limit") << kTwoPipes << 0 << 2 << QStringList{"RATE_LIMIT=2"}
                                        << QStringList{"00 10 1B 7C 00 04 08 40 00 00 00 00 00 00 00"} << 0;
        // The timer is ticked first, yet the rate limit (5036) is written before its timer (5034):
        // writes follow the page's order, not the order of ticking.
        QTest::newRow("CH2 rate limit before its timer")
            << kTwoPipes << 0 << 1 << QStringList{"RATE_LIMIT_TIMER=5", "RATE_LIMIT=2"}
            << QStringList{"00 10 13 AC 00 04 08 40 00 00 00 00 00 00 00", "00 10 13 AA 00 01 02 00 05"} << 0;
        // CH3 has no damping register, so a ticked damping sends nothing and raises no prompt.
        QTest::newRow("CH3 no damping") << kTwoPipes << 0 << 2 << QStringList{"DAMPING=2"} << QStringList{} << 0;
        QTest::newRow("CH1 thermal") << kOnePath << 0 << 0 << QStringList{"CALORIE_FULL_SCALE1=2500"}
                                     << QStringList{"00 10 03 F0 00 04 08 40 A3 88 00 00 00 00 00"} << 0;
        // In tenths, 4000 s would be 40000, which like the limit of 40000 is more than a signed
        // word (at most 32767) holds. Nothing is sent, and one prompt asks whether to continue.
        QTest::newRow("CH1 damping too large")
            << kOnePath << 0 << 0 << QStringList{"DAMPING=4000"} << QStringList{} << 1;
        QTest::newRow("CH1 limit too large")
            << kOnePath << 0 << 0 << QStringList{"OUTPUT_LIMIT_High=40000"} << QStringList{} << 1;
    }
    void setSendsTheItemsOfTheChannel() {
        QFETCH(int, mode);
        QFETCH(int, unitFlag);
        QFETCH(int, channel);
        QFETCH(QStringList, items);
        QFETCH(QStringList, writes);
        QFETCH(int, prompts);
        SetModel(kFullModel, mode);
        instrument_.setHolding(sim::kUnitSystemRegister, quint16(unitFlag));
        UnitFlag = qint16(unitFlag);
        OpenPage();
        ChooseChannel(channel);
        QCOMPARE(Prm_RANGE_CHANNEL, qint16(channel));
        // Each entry splits at '=' into the check box name and the value SetItem gives it.
        for (const QString& item : items) SetItem(item.section('=', 0, 0), item.section('=', 1));
        QTest::mouseClick(Find<QPushButton>("SetParameter"), Qt::LeftButton);
        QCOMPARE(Writes(), writes);
        QCOMPARE(messages_.size(), prompts);
        if (prompts) QVERIFY(messages_[0].prompt.endsWith(":Data has not been set up\r\nDoes it continue?"));
        // The completion text, with its trailing space, is expected whenever something was written
        // or prompted, and CommBusy must be released afterwards.
        if (!writes.isEmpty() || prompts)
            QCOMPARE(sim::MainStatusMessage(), QString("Setting of range was completed "));
        QVERIFY(!CommBusy);
    }

    // The thermal full scales belong to CH1: on CH2 they are not sent, even ticked and enabled.
    void thermalItemsAreNotSentOnCh2() {
        SetModel(kFullModel, kOnePath);
        OpenPage();
        SetItem("CALORIE_FULL_SCALE1", "2500");
        SetItem("FULL_SCALE1", "10");
        // The one-path model leaves CH2 disabled; enabling it here does what a saved channel can
        // do.
        Page()->ChannelSelect[1]->setEnabled(true);
        ChooseChannel(1);
        QVERIFY(Find<QCheckBox>("CALORIE_FULL_SCALE1")->isEnabled());
        QTest::mouseClick(Find<QPushButton>("SetParameter"), Qt::LeftButton);
        // Only FULL_SCALE1 goes out, at CH2's 5008 with 10 as a double; the thermal item is ticked
        // and enabled but belongs to CH1.
        QCOMPARE(Writes(), QStringList{"00 10 13 90 00 04 08 40 24 00 00 00 00 00 00"});
    }

    // ---- Read ---------------------------------------------------------------------------------

    void readShowsRegisters_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("address");
        // A word row stores qint16(value) as a raw word, so -1 becomes 0xFFFF and must read back
        // as -1.
        QTest::addColumn<double>("value");  // a double register, or a word when `word` is set
        QTest::addColumn<bool>("word");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("firstRequest");
        // The first request reads the channel's block: 32 registers from 0 for CH1, 32 from 5000
        // for CH2, and 21 from 7002 for CH3.
        const QString ch1 = "00 03 00 00 00 20";
        const QString ch2 = "00 03 13 88 00 20";
        const QString ch3 = "00 03 1B 5A 00 15";
        // Damping is shown in tenths (25 shows as 2.5, -1 as -0.1); hysteresis is shown in
        // hundredths (29 shows as 0.29).
        QTest::newRow("damping") << 0 << 0 << "DAMPING" << 0 << 25.0 << true << "2.5"
                                 << "[sec]" << ch1;
        QTest::newRow("damping negative") << 0 << 0 << "DAMPING" << 0 << -1.0 << true << "-0.1"
                                          << "[sec]" << ch1;
        QTest::newRow("hysteresis") << 0 << 0 << "HYSTERISIS" << 24 << 29.0 << true << "0.29"
                                    << "[%]" << ch1;
        QTest::newRow("burnout timer") << 0 << 0 << "BURNOUT_TIMER" << 28 << -1.0 << true << "-1"
                                       << "[sec]" << ch1;
        QTest::newRow("CH1 velocity, metric") << 0 << 0 << "FULL_SCALE1" << 8 << 5.5 << false << "5.5"
                                              << "[m/s]" << ch1;
        QTest::newRow("CH1 velocity, English") << 0 << 1 << "FULL_SCALE1" << 8 << 5.5 << false << "5.5"
                                               << "[ft/s]" << ch1;
        QTest::newRow("CH2 flow rate") << 1 << 0 << "FULL_SCALE1" << 5008 << 1500.0 << false << "1500"
                                       << "[m3/h]" << ch2;
        // The ZERO value keeps all twelve digits, while the rate-limit and thermal rows show
        // 12.3456789 as 12.345678 and 1234.56789 as 1234.5678, cut rather than rounded.
        QTest::newRow("CH2 flow rate, English")
            << 1 << 1 << "ZERO" << 5052 << 0.123456789012 << false << "0.123456789012"
            << "[ft3/h]" << ch2;
        QTest::newRow("CH1 rate limit cut") << 0 << 0 << "RATE_LIMIT" << 36 << 12.3456789 << false << "12.345678"
                                            << "[m/s]" << ch1;
        QTest::newRow("CH2 cut-off negative") << 1 << 0 << "LOW_FLOW_OUTPUT_CUT" << 5044 << -1.5 << false << "-1.5"
                                              << "[m3/h]" << ch2;
        QTest::newRow("CH3 word shift") << 2 << 0 << "FULL_SCALE2" << 7016 << 850.25 << false << "850.25"
                                        << "[m3/h]" << ch3;
        QTest::newRow("CH3 timer") << 2 << 0 << "RATE_LIMIT_TIMER" << 7034 << 7.0 << true << "7"
                                   << "[sec]" << ch3;
        QTest::newRow("thermal") << 0 << 0 << "CALORIE_FULL_SCALE1" << 0x03F0 << 1234.56789 << false << "1234.5678"
                                 << "[GJ/h]" << ch1;
    }
    void readShowsRegisters() {
        QFETCH(int, channel);
        QFETCH(int, unitFlag);
        QFETCH(QString, item);
        QFETCH(int, address);
        QFETCH(double, value);
        QFETCH(bool, word);
        QFETCH(QString, shown);
        QFETCH(QString, label);
        QFETCH(QString, firstRequest);
        // CH1 rows use the one-path model; CH2 and CH3 need two pipes, where their channel buttons
        // are enabled.
        SetModel(kFullModel, channel == 0 ? kOnePath : kTwoPipes);
        instrument_.setHolding(sim::kUnitSystemRegister, quint16(unitFlag));
        // Words and doubles are stored differently, so the same value column gives either a raw
        // word or an eight-byte double.
        if (word) instrument_.setHolding(address, quint16(qint16(value)));
        else instrument_.setHoldingDouble(address, value);
        OpenPage();
        ChooseChannel(channel);
        sim::Tick(Find<QCheckBox>(item));
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        const item_model::Bound* bound = nullptr;
        for (int i = 0; i < range_items::kItemCount; ++i) {
            if (QLatin1String(Page()->Field(range_items::Item(i)).item->check) == item)
                bound = &Page()->Field(range_items::Item(i));
        }
        QCOMPARE(bound->text->text(), shown);
        QCOMPARE(bound->unitLabel->text(), label);
        // value(0) gives an empty string when no request went out, so the comparison fails instead
        // of reading out of range.
        QCOMPARE(sim::RequestBodies(instrument_).value(0), firstRequest);
        QCOMPARE(sim::MainStatusMessage(), QString("Reading of range was completed "));
    }

    // A kind read rebuilds the five flow labels: bare velocity units, or the flow-rate unit in
    // brackets; their saved captions are emptied.
    void readKindRebuildsTheFlowLabels_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<QString>("label");
        // For VELOCITY the unit is shown bare, with no brackets; for FLOW RATE it is shown in
        // brackets.
        QTest::newRow("velocity, English") << 0 << 1 << "ft/s";
        QTest::newRow("flow rate, metric") << 1 << 0 << "[m3/h]";
    }
    void readKindRebuildsTheFlowLabels() {
        QFETCH(int, kind);
        QFETCH(int, unitFlag);
        QFETCH(QString, label);
        SetModel(kFullModel, kOnePath);
        // Register 2 holds CH1's kind word: 0 is VELOCITY and 1 is FLOW RATE, the same as the
        // combo's index.
        instrument_.setHolding(2, quint16(kind));
        instrument_.setHolding(sim::kUnitSystemRegister, quint16(unitFlag));
        // A saved caption is set first to show that a kind read empties it.
        Prm_RANGE_ZERO_Unit = "[L/s]";
        OpenPage();
        sim::Tick(Find<QCheckBox>("chkKind"));
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        QCOMPARE(Find<QComboBox>("cmbKind")->currentIndex(), kind);
        for (const char* flow : {"Label2(6)", "Label2(7)", "Label2(8)", "Label2(9)", "Label2(12)"})
            QCOMPARE(Find<QLabel>(flow)->text(), label);
        QCOMPARE(Prm_RANGE_ZERO_Unit, QString());
    }

    // The range block fails, the model query in the middle of the run succeeds: no item
    // changes and the completion text keeps the block's failure.
    void failedBlockKeepsItsFailure() {
        SetModel(kFullModel, kTwoPipes);
        OpenPage();
        ChooseChannel(1);
        // The typed 77 must still be there after the failed read, which shows that the failure
        // changed no item.
        SetItem("FULL_SCALE1", "77");
        instrument_.injectFault({sim::Fault::Exception, 1, 2});
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>("FULL_SCALE1Text")->text(), QString("77"));
        QCOMPARE(sim::MainStatusMessage(), QString("Reading of range was completed [ADDRESS ERROR(02H)]"));
        const QStringList bodies = sim::RequestBodies(instrument_);
        QCOMPARE(bodies.value(0), QString("00 03 13 88 00 20"));
        // The query after the failure still goes out, yet the completion text keeps the block's
        // address error instead of replacing it.
        QVERIFY(bodies.size() > 1);  // the model query ran after the failure
    }

    // A double register that holds no finite number empties its box, so that the value of an
    // earlier read does not pass for this one, and the completion text names the item.
    void readOfNoNumberEmptiesTheBox_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("caption");
        const std::pair<const char*, QByteArray> patterns[] = {{"NaN", sim::Hex("7ff8000000000000")},
                                                               {"+Inf", sim::Hex("7ff0000000000000")},
                                                               {"-Inf", sim::Hex("fff0000000000000")}};
        for (const auto& [name, bytes] : patterns) {
            QTest::addRow("full scale 1 (double), %s", name) << "FULL_SCALE1" << 8 << bytes << "FULL SCALE 1";
            QTest::addRow("rate limit (wide real), %s", name) << "RATE_LIMIT" << 36 << bytes << "RATE LIMIT";
        }
        QTest::newRow("thermal full scale, negative NaN")
            << "CALORIE_FULL_SCALE1" << 0x03F0 << sim::Hex("fff0000000000001") << "FS 1(THERMAL)";
    }
    void readOfNoNumberEmptiesTheBox() {
        QFETCH(QString, item);
        QFETCH(int, address);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, caption);
        SetModel(kFullModel, kOnePath);
        // A first read of 12.5 fills the box, so an empty box after the second read shows that the
        // earlier value was cleared.
        instrument_.setHoldingDouble(address, 12.5);
        OpenPage();
        sim::Tick(Find<QCheckBox>(item));
        // DAMPING is ticked too, and it comes after the failing item, so the test can see that the
        // read goes on past a value that is not a number.
        sim::Tick(Find<QCheckBox>("DAMPING"));
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        QCOMPARE(sim::ShownValue(Page(), item), QString("12.5"));

        // Overwrites the eight bytes with one of the NaN or infinity patterns.
        instrument_.setHoldingBytes(address, bytes);
        instrument_.setHolding(0, 25);  // damping 2.5 s: the items after it are still read
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        QCOMPARE(sim::ShownValue(Page(), item), QString());
        QCOMPARE(sim::ShownValue(Page(), "DAMPING"), QString("2.5"));
        QCOMPARE(sim::MainStatusMessage(),
                 "Reading of range was completed " + caption + ": The data is outside of the range");
        QVERIFY(!CommBusy);
    }

    // The thermal block is read on CH1 of the full model only.
    void thermalBlockOnlyOnTheFullModel_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<bool>("read");
        QTest::newRow("full model") << kFullModel << true;
        QTest::newRow("smaller model") << kSmallerModel << false;
    }
    void thermalBlockOnlyOnTheFullModel() {
        QFETCH(int, spec);
        QFETCH(bool, read);
        SetModel(spec, kOnePath);
        OpenPage();
        // Only OUTPUT_BURNOUT is ticked, yet on the full model the read still requests the eight
        // thermal registers at 0x03F0.
        sim::Tick(Find<QCheckBox>("OUTPUT_BURNOUT"));
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        QCOMPARE(sim::RequestBodies(instrument_).contains("00 03 03 F0 00 08"), read);
        QCOMPARE(Find<QComboBox>("OUTPUT_BURNOUTCombo")->currentIndex(), 1);
    }

    // ---- Rules and activation -----------------------------------------------------------------

    void ch3NarrowsTheKindAndDisablesOutputControl() {
        SetModel(kFullModel, kTwoPipes);
        OpenPage();
        QVERIFY(Find<QRadioButton>("ChannelSelect(2)")->isEnabled());
        sim::Tick(Find<QCheckBox>("DAMPING"));
        // DAMPING is ticked before the switch to CH3, to show that disabling an item keeps its
        // tick.
        ChooseChannel(2);
        auto* kind = Find<QComboBox>("cmbKind");
        QCOMPARE(kind->count(), 1);
        QCOMPARE(kind->itemText(0), QString("FLOW RATE"));
        QCOMPARE(kind->currentIndex(), 0);
        for (const char* item : {"DAMPING", "LOW_FLOW_OUTPUT_CUT", "ZERO", "SPAN"}) {
            QVERIFY(!Find<QCheckBox>(item)->isEnabled());
            QVERIFY(!Find<QLineEdit>(QString(item) + "Text")->isEnabled());
        }
        QVERIFY(Find<QCheckBox>("DAMPING")->isChecked());
        ChooseChannel(0);
        QCOMPARE(kind->count(), 2);
        // Back on CH1, FLOW RATE is index 1 of the two-entry list, so the CH3 choice carries over
        // as the same kind.
        QCOMPARE(kind->currentIndex(), 1);
        for (const char* item : {"DAMPING", "LOW_FLOW_OUTPUT_CUT", "ZERO", "SPAN"})
            QVERIFY(Find<QLineEdit>(QString(item) + "Text")->isEnabled());
    }

    void channelsAndThermalItemsFollowTheModel_data() {
        QTest::addColumn<int>("spec");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("moreChannels");
        QTest::addColumn<bool>("thermal");
        QTest::newRow("full model, one path") << kFullModel << kOnePath << false << true;
        // Two pipes enable CH2 and CH3 but take the thermal items away; the smaller model offers
        // neither.
        QTest::newRow("full model, two pipes") << kFullModel << kTwoPipes << true << false;
        QTest::newRow("smaller model") << kSmallerModel << kOnePath << false << false;
    }
    void channelsAndThermalItemsFollowTheModel() {
        QFETCH(int, spec);
        QFETCH(int, mode);
        QFETCH(bool, moreChannels);
        QFETCH(bool, thermal);
        SetModel(spec, mode);
        OpenPage();
        QCOMPARE(Find<QRadioButton>("ChannelSelect(1)")->isEnabled(), moreChannels);
        QCOMPARE(Find<QRadioButton>("ChannelSelect(2)")->isEnabled(), moreChannels);
        QCOMPARE(Find<QCheckBox>("CALORIE_FULL_SCALE1")->isEnabled(), thermal);
    }

    // A single range disables the second scales; a range type with two gives them back, the
    // thermal one only on CH1 (CH2 made choosable here, as a saved channel can make it).
    void singleRangeDisablesTheSecondScale_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("thermal");
        QTest::newRow("CH1") << 0 << true;
        QTest::newRow("CH2") << 1 << false;
    }
    void singleRangeDisablesTheSecondScale() {
        QFETCH(int, channel);
        QFETCH(bool, thermal);
        SetModel(kFullModel, kOnePath);
        OpenPage();
        // CH2 is made choosable here so that the CH2 row can be tested on the one-path model.
        Page()->ChannelSelect[1]->setEnabled(true);
        ChooseChannel(channel);
        sim::Tick(Find<QCheckBox>("FULL_SCALE2"));
        sim::Tick(Find<QCheckBox>("TypeCheck"));
        // Index 0 is the single range; it disables the second scales and hysteresis, but keeps
        // their ticks.
        Find<QComboBox>("TypeCheckCombo")->setCurrentIndex(0);
        for (const char* item : {"FULL_SCALE2", "HYSTERISIS", "CALORIE_FULL_SCALE2"})
            QVERIFY(!Find<QCheckBox>(item)->isEnabled());
        QVERIFY(Find<QCheckBox>("FULL_SCALE2")->isChecked());
        // Index 2 has two ranges and gives the second scales back, but CALORIE_FULL_SCALE2 only on
        // CH1.
        Find<QComboBox>("TypeCheckCombo")->setCurrentIndex(2);
        QVERIFY(Find<QCheckBox>("FULL_SCALE2")->isEnabled());
        QVERIFY(Find<QLineEdit>("FULL_SCALE2Text")->isEnabled());
        QCOMPARE(Find<QCheckBox>("CALORIE_FULL_SCALE2")->isEnabled(), thermal);
    }

    void tickAllTicksEveryItem() {
        SetModel(kFullModel, kTwoPipes);
        OpenPage();
        ChooseChannel(2);
        sim::Tick(Find<QCheckBox>("chkCheck"));
        // The fields from Field(Item(0)) onwards are read as one contiguous run of kItemCount
        // entries, so every item's check box is included.
        for (const QCheckBox* box : item_model::Checks(std::vector<item_model::Bound>(
                 &Page()->Field(range_items::Item(0)), &Page()->Field(range_items::Item(0)) + range_items::kItemCount)))
            QVERIFY(box->isChecked());
        // Tick-all ticks every item, but on CH3 SPAN's box stays disabled while FULL_SCALE1's
        // becomes enabled.
        QVERIFY(!Find<QLineEdit>("SPANText")->isEnabled());
        QVERIFY(Find<QLineEdit>("FULL_SCALE1Text")->isEnabled());
        // Unticking tick-all disables the value boxes and the kind list again.
        sim::SetTicked(Find<QCheckBox>("chkCheck"), false);
        QVERIFY(!Find<QLineEdit>("FULL_SCALE1Text")->isEnabled());
        QVERIFY(!Find<QComboBox>("cmbKind")->isEnabled());
    }

    // ---- Saved values -------------------------------------------------------------------------

    void valuesSurviveClosingAndAParameterFile() {
        SetModel(kFullModel, kTwoPipes);
        OpenPage();
        ChooseChannel(1);
        // The spaces around 900 are trimmed when the value is saved.
        Find<QLineEdit>("CALORIE_FULL_SCALE2Text")->setText(" 900 ");
        Find<QLineEdit>("SPANText")->setText("99.5");
        Find<QComboBox>("TypeCheckCombo")->setCurrentIndex(2);
        Find<QLabel>("Label2(7)")->setText("[L/s]");
        // Unloading the page copies its values into the Prm_ globals. The kind is "-1" because no
        // read or choice set one.
        QVERIFY(Form2::unload());
        QCOMPARE(Prm_RANGE_H_FULL_SCALE2_Data, QString("900"));
        QCOMPARE(Prm_RANGE_RANGE_TYPE_Data, QString("2"));
        QCOMPARE(Prm_RANGE_RANGE_KIND_Data, QString("-1"));
        QCOMPARE(Prm_RANGE_FULL_SCALE1_Unit, QString("[L/s]"));

        const QString file = folder_.filePath("site.ini");
        QVERIFY(SaveParamFile(file));
        const QByteArray text = sim::ReadFileBytes(file);
        const qsizetype section = text.indexOf("[RANGE]");
        QVERIFY(section >= 0);
        // Inside [RANGE], CHANNEL must come before RANGE_KIND_Data and ZERO_Unit before SPAN_Data,
        // in the order the page's values are written.
        QVERIFY(text.indexOf("CHANNEL=1", section) < text.indexOf("RANGE_KIND_Data=-1", section));
        QVERIFY(text.indexOf("ZERO_Unit", section) < text.indexOf("SPAN_Data=99.5", section));
        // Clearing the section and the channel before loading makes sure the new page gets its
        // values from the file alone.
        sim::ClearSavedSection("RANGE");
        Prm_RANGE_CHANNEL = 0;
        QVERIFY(LoadParamFile(file));
        // Page() builds a new page after the load, so its fields show the file's values and CH2 is
        // chosen from CHANNEL=1.
        Form2* page = Page();
        QCOMPARE(page->Field(range_items::CALORIE_FULL_SCALE2).text->text(), QString("900"));
        QCOMPARE(page->Field(range_items::SPAN).text->text(), QString("99.5"));
        QCOMPARE(page->Field(range_items::RANGE_TYPE).list->currentIndex(), 2);
        QCOMPARE(page->Label2[7]->text(), QString("[L/s]"));
        QVERIFY(page->ChannelSelect[1]->isChecked());
    }

    // A saved channel outside CH1 to CH3 is CH1; a saved kind VELOCITY shows the bare unit.
    void restoreOfOddSavedValues() {
        // Set before Page() creates the page, so restoring from saved values is tested without
        // OpenPage.
        Prm_RANGE_CHANNEL = 7;
        Prm_RANGE_RANGE_KIND_Data = "0";
        Prm_RANGE_RANGE_UNIT_Data = "44";
        Prm_RANGE_FULL_SCALE1_Unit = "[L/s]";
        UnitFlag = 1;
        Form2* page = Page();
        QVERIFY(page->ChannelSelect[0]->isChecked());
        // Saved kind 0 (VELOCITY) with UnitFlag 1 shows the bare ft/s, replacing the saved
        // "[L/s]".
        QCOMPARE(page->Label2[7]->text(), QString("ft/s"));
        // 44 is past the end of the unit list, so no entry is chosen (-1).
        QCOMPARE(page->Field(range_items::RANGE_UNIT).list->currentIndex(), -1);
        QCOMPARE(page->Field(range_items::RANGE_KIND).list->currentIndex(), 0);
    }
};

QTEST_MAIN(Form2Test)
#include "tst_range_page.moc"
