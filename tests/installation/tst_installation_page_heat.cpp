/*
 * Drives the installation page's energy tab (Form10) by simulated clicks against a simulated
 * instrument, and checks its captions and lists, the enable and tick rules, how value boxes
 * reformat on focus loss, the requests of the Set and Read runs, the status texts and unit globals
 * they leave, the tab's availability by model, and the saved-values round trip. Before each test,
 * init resets the unit globals and the saved "HEAT SETTING" section. Each test then opens the tab
 * through OpenEnergyTab, which forgets earlier requests and messages, so counts start from the
 * step under test. Data-driven tests pack their steps and expectations into semicolon strings that
 * Split breaks up. Read tests preload registers on instrument_, failure tests inject faults, and
 * answers_ queues the replies to message boxes.
 */
#include <QTabBar>
#include <QtTest>

#include "core/globals.h"
#include "core/input_lock.h"
#include "core/param_file.h"
#include "core/saved_values.h"
#include "mainwindow/main_window.h"
#include "pages/installation/installation_page.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_demo_registers.h"
#include "tests/support/sim_instrument.h"

namespace {

using sim::Body;
using sim::Hex;

// Empty pieces are dropped, so "a;;b;" gives ["a", "b"] and an empty column gives an empty list,
// which runs no step and checks nothing.
QStringList Split(const QString& text) {
    return text.split(';', Qt::SkipEmptyParts);
}

}  // namespace

// The helpers below wrap sim functions so that tests name controls by object name and never reach
// into the page's members, apart from the tab widget, the Set, Read and tick-all controls, and the
// label arrays.
class Form10HeatTest : public sim::PageTest<Form10> {
    Q_OBJECT

    // Opens the page with its page button and shows the energy tab, as the user does; forgets
    // the requests and messages of the opening and the tab.
    void OpenEnergyTab() {
        OpenPageWith(Main()->Command1);
        QTabBar* tabs = Page()->SetParameter2->tabBar();
        // Clicks the centre of tab 1 rather than setting the index, so the click path runs as a
        // user's would; energyTabByModel relies on the same path being refused on a disabled tab.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        // Without this, the requests sent and messages raised while opening would count in each
        // test's request and message totals.
        instrument_.clearRequests();
        messages_.clear();
    }

    // Presses the page button twice: the page hides and shows again, and is activated.
    void ReopenPage() {
        // The first click hides the page and the second shows it again; readTakesOverTheUnits uses
        // this to see the labels rebuilt on activation.
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
    }

    static void Click(QCheckBox* box) { sim::ClickTickMark(box); }
    void SetTicked(const QString& name, bool ticked) { sim::SetTicked(Find<QCheckBox>(name), ticked); }
    // "RUNCombo=2": a list's choice.
    void Choose(const QString& choice) { sim::Choose(Page(), choice); }
    void SetValue(const QString& item, const QString& value) { sim::SetItemValue(Page(), item, value); }
    QString ShownValue(const QString& item) { return sim::ShownValue(Page(), item); }
    QList<int> WrittenAddresses() { return sim::WrittenAddresses(instrument_); }

    // Every Set and Read run ends with this one request; only its first byte changes, taken from
    // the station, so station 1 gives a first byte of 0x01 and the fixed body follows.
    QByteArray BlockRead(int station) { return QByteArray(1, char(station)) + Hex("0304B40032"); }

    QString StatusMessage() { return sim::MainStatusMessage(); }
    static void SendLostFocus(QWidget* box) { sim::SendLostFocus(box); }

private slots:
    // Runs once, before the first test function.
    void initTestCase() { StartPageTests(); }

    // Runs before each test, so units taken over by one test's read-back and fields saved by one
    // test never reach the next; the page then loads with no saved fields.
    void init() {
        PageFixture::init();
        HeatFlowUnit = 0;
        HeatTotalUnit = 0;
        Prm_PROCESS_SETTING_CHANNEL = 0;
        sim::ClearSavedSection("HEAT SETTING");
    }

    // ---- Captions, lists and initial states ---------------------------------------------------

    void captionsAndLists_data() {
        // The rows pair langOffset 5000 with English captions and 0 with Japanese ones; tempUnit
        // picks the bracketed label expected on all six temperature labels.
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<int>("tempUnit");
        QTest::addColumn<QString>("tempLabel");
        QTest::addColumn<QString>("heatingCaption");
        QTest::addColumn<QString>("firstTempUnit");
        QTest::newRow("English, degC") << 5000 << 0 << "[degC]"
                                       << "COEFFICIENT"
                                       << "degC";
        QTest::newRow("English, F") << 5000 << 2 << "[F]"
                                    << "COEFFICIENT"
                                    << "degC";
        QTest::newRow("Japanese, degC") << 0 << 0 << "[℃]"
                                        << "暖房用熱量換算係数"
                                        << "℃";
        // A unit code outside the known ones leaves empty brackets "[]" and does not change the
        // list or caption language.
        QTest::newRow("unknown temperature unit") << 5000 << 7 << "[]"
                                                  << "COEFFICIENT"
                                                  << "degC";
    }
    void captionsAndLists() {
        QFETCH(int, langOffset);
        QFETCH(int, tempUnit);
        QFETCH(QString, tempLabel);
        QFETCH(QString, heatingCaption);
        QFETCH(QString, firstTempUnit);
        // Both globals are set before the page opens, since the captions are built when the page
        // loads and is activated.
        LangOffset = qint16(langOffset);
        TempUnit = qint16(tempUnit);
        OpenEnergyTab();
        // The tab click in OpenEnergyTab must have moved the tab widget to the energy tab.
        QCOMPARE(Page()->SetParameter2->currentIndex(), 1);
        for (int i = 0; i < 6; ++i) QCOMPARE(Find<QLabel>(QStringLiteral("lblTemp(%1)").arg(i))->text(), tempLabel);
        QCOMPARE(Find<QLabel>("lblPer(1)")->text(), QString("[%]"));
        QCOMPARE(Find<QLabel>("lblSec(0)")->text(), QString("[sec]"));
        QCOMPARE(Find<QCheckBox>("HTEMPCONVCheck")->text(), heatingCaption);
        QCOMPARE(Find<QComboBox>("TEMPERATURECombo")->itemText(0), firstTempUnit);
        // Captions only shown in English are checked just for the English rows.
        if (langOffset == 5000) {
            QCOMPARE(Find<QCheckBox>("SUPPLY_TEMP_FILTERCheck")->text(), QString("DAMPING"));
            QCOMPARE(Find<QCheckBox>("HEAT_FLOW_RATE_SekisanCheck")->text(), QString("TOTAL(THERMAL)"));
            QCOMPARE(Find<QGroupBox>("Frame8(1)")->title(), QString("UNIT"));
            QCOMPARE(Find<QComboBox>("RUNCombo")->itemText(2), QString("AIR-CONDITIONING"));
            QCOMPARE(Find<QComboBox>("TEMPERATURE_INPUT_SIGNALCombo")->itemText(1), QString("Pt100"));
        }
        // The unit lists hold the same texts in both languages, so these two checks run for every
        // row.
        QCOMPARE(Find<QComboBox>("HEAT_FLOW_RATECombo")->itemText(6), QString("MWh"));
        QCOMPARE(Find<QComboBox>("HEAT_FLOW_RATE_SekisanCombo")->itemText(5), QString("kW"));
        // Loaded: nothing ticked, no choice, every value control and the operation items disabled.
        for (QCheckBox* box : Page()->SetParameter2->widget(1)->findChildren<QCheckBox*>())
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        // Every list on the energy tab starts with no choice and stays disabled until its check
        // box is ticked.
        for (QComboBox* list : Page()->SetParameter2->widget(1)->findChildren<QComboBox*>()) {
            QCOMPARE(list->currentIndex(), -1);
            QVERIFY(!list->isEnabled());
        }
        for (QLineEdit* box : Page()->SetParameter2->widget(1)->findChildren<QLineEdit*>())
            QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
        // These four rule-bound ticks start disabled while the set-up supply temperature tick
        // starts enabled, since no operation or source is chosen yet.
        for (const char* name : {"SWITCH_TEMPERATURECheck", "HYSTERESISCheck", "HTEMPCONVCheck", "CTEMPCONVCheck"})
            QVERIFY2(!Find<QCheckBox>(name)->isEnabled(), name);
        QVERIFY(Find<QCheckBox>("SET_UP_SUPPLY_TEMPERATURECheck")->isEnabled());
        // No value box takes over the bold of its frame.
        for (QLineEdit* box : Page()->SetParameter2->widget(1)->findChildren<QLineEdit*>())
            QVERIFY2(!box->font().bold(), qPrintable(box->objectName()));
        // The value box keeps the application's font family, not one taken from its frame.
        QCOMPARE(Find<QLineEdit>("SUPPLY_TEMP_ZEROText")->font().family(), QApplication::font().family());
    }

    // The user types no more than a box's greatest length, the same in both unit systems.
    void typingLimits_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<QString>("shown");
        // Each row types "-123.456789" and expects the text cut at the box's greatest length:
        // seven characters for temperatures, six for the coefficient, three for span and damping.
        QTest::newRow("temperature") << "SWITCH_TEMPERATURE" << 2 << 0 << "-123.45";
        QTest::newRow("temperature, English units") << "SET_UP_SUPPLY_TEMPERATURE" << 2 << 1 << "-123.45";
        QTest::newRow("coefficient") << "CTEMPCONV" << 0 << 0 << "-123.4";
        QTest::newRow("span") << "RETURNER_TEMP_SPAN" << 0 << 1 << "-12";
        QTest::newRow("damping") << "SUPPLY_TEMP_FILTER" << 0 << 0 << "-12";
    }
    void typingLimits() {
        QFETCH(QString, item);
        QFETCH(int, operation);
        QFETCH(int, unitFlag);
        QFETCH(QString, shown);
        // Rows 141 and 143 use UnitFlag 1 to show that the length does not depend on the unit
        // system.
        UnitFlag = qint16(unitFlag);
        OpenEnergyTab();
        // The operation choice makes the item's rule allow it: 2 enables the switch temperature, 0
        // the cooling coefficient.
        Choose(QStringLiteral("RUNCombo=%1").arg(operation));
        // Tick-all ticks every item, which enables the value boxes the rules leave available.
        Click(Page()->chkCheckHeat);
        auto* box = Find<QLineEdit>(item + "Text");
        QVERIFY(box->isEnabled());
        // keyClicks types one character at a time, so the box's greatest length drops the rest.
        QTest::keyClicks(box, "-123.456789");
        QCOMPARE(box->text(), shown);
    }

    // ---- Item rules ---------------------------------------------------------------------------

    // Steps: "all" clicks the tick-all box, "tick:X" and "untick:X" an item's check box,
    // "choose:List=i" a list's choice. Expectations: "X=e" enabled, "X=d" disabled,
    // "X=t" ticked, "X=u" unticked.
    void itemRules_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");
        // While air-conditioning is chosen, both coefficient ticks stay ticked by tick-all yet
        // disabled, along with their boxes, and the switch-temperature items are enabled.
        QTest::newRow("air-conditioning") << "all;choose:RUNCombo=2"
                                          << "SWITCH_TEMPERATURECheck=e;HYSTERESISCheck=e;SWITCH_TEMPERATUREText=e;"
                                             "HYSTERESISText=e;HTEMPCONVCheck=d;CTEMPCONVCheck=d;HTEMPCONVCheck=t;"
                                             "CTEMPCONVCheck=t;HTEMPCONVText=d;CTEMPCONVText=d";
        QTest::newRow("back to cooling") << "all;choose:RUNCombo=2;choose:RUNCombo=0"
                                         << "CTEMPCONVCheck=e;CTEMPCONVText=e;HTEMPCONVCheck=d;HTEMPCONVText=d;"
                                            "SWITCH_TEMPERATURECheck=d;HYSTERESISText=d";
        // Tick-all ticks the heating coefficient even though the cooling rule keeps it disabled.
        QTest::newRow("heating coefficient ticked by tick-all while cooling")
            << "choose:RUNCombo=0;all"
            << "HTEMPCONVCheck=t;HTEMPCONVCheck=d;HTEMPCONVText=d;CTEMPCONVText=e";
        // Unticking the operation disables only its list; the heating rule set by choice 1 still
        // holds.
        QTest::newRow("operation's own tick only switches its list")
            << "choose:RUNCombo=1;all;untick:RUNCheck"
            << "RUNCombo=d;HTEMPCONVCheck=e;HTEMPCONVText=e;CTEMPCONVCheck=d";
        // Choosing supply source 1 disables the three supply input ticks even once one is ticked,
        // and enables the set-up tick; the zero box still follows its tick.
        QTest::newRow("supply setting") << "tick:SUPPLY_TEMPERATURECheck;choose:SUPPLY_TEMPERATURECombo=1;"
                                           "tick:SUPPLY_TEMP_ZEROCheck"
                                        << "SUPPLY_TEMP_ZEROCheck=d;SUPPLY_TEMP_SPANCheck=d;SUPPLY_TEMP_FILTERCheck=d;"
                                           "SET_UP_SUPPLY_TEMPERATURECheck=e;SET_UP_SUPPLY_TEMPERATUREText=d;"
                                           "SUPPLY_TEMP_ZEROText=e";
        QTest::newRow("supply unticked enables all four")
            << "tick:SUPPLY_TEMPERATURECheck;choose:SUPPLY_TEMPERATURECombo=1;untick:SUPPLY_TEMPERATURECheck"
            << "SUPPLY_TEMPERATURECombo=d;SUPPLY_TEMP_ZEROCheck=e;SUPPLY_TEMP_SPANCheck=e;SUPPLY_TEMP_FILTERCheck=e;"
               "SET_UP_SUPPLY_TEMPERATURECheck=e;SUPPLY_TEMP_ZEROText=d;SET_UP_SUPPLY_TEMPERATUREText=d";
        QTest::newRow("return input with tick-all")
            << "choose:RETURNER_TEMPERATURECombo=0;all"
            << "SET_UP_RETURNER_TEMPERATURECheck=d;SET_UP_RETURNER_TEMPERATURECheck=t;"
               "SET_UP_RETURNER_TEMPERATUREText=e;RETURNER_TEMP_ZEROText=e;RETURNER_TEMP_FILTERText=e";
        // Tick-all on the energy tab leaves the process tab's ticks alone.
        QTest::newRow("energy tick-all leaves the process tab")
            << "all"
            << "OUTER_DIAMETER=u;SENSOR_TYPE=u;chkCheck=u;TEMPERATURECombo=e;TEMPERATURECheck=t";
        // A second click unticks everything again and disables the lists and boxes.
        QTest::newRow("tick-all off") << "all;all"
                                      << "TEMPERATURECheck=u;TEMPERATURECombo=d;SUPPLY_TEMP_SPANText=d";
    }
    void itemRules() {
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        OpenEnergyTab();
        for (const QString& step : Split(steps)) {
            // section(':', 1) keeps everything after the first colon, so "choose:RUNCombo=2" gives
            // "RUNCombo=2" and "all" gives an empty string.
            const QString what = step.section(':', 1);
            if (step == "all") Click(Page()->chkCheckHeat);
            else if (step.startsWith("tick:")) SetTicked(what, true);
            else if (step.startsWith("untick:")) SetTicked(what, false);
            else Choose(what);
        }
        for (const QString& expectation : Split(expected)) {
            // The part before the first '=' names the control; everything after it is the expected
            // state.
            auto* control = Find<QWidget>(expectation.section('=', 0, 0));
            const QString state = expectation.section('=', 1);
            if (state == "e" || state == "d") {
                // IsOwnEnabled is used rather than isEnabled for the enable states.
                QVERIFY2(IsOwnEnabled(control) == (state == "e"), qPrintable(expectation));
            } else {
                // Any state other than e or d is treated as a tick state, so the control must be a
                // check box.
                QVERIFY2(qobject_cast<QCheckBox*>(control)->isChecked() == (state == "t"), qPrintable(expectation));
            }
        }
    }

    // Leaving a value box: temperatures are cut to the decimals of TempUnit, the other values
    // keep their text; a bad number raises the message and keeps its text.
    void lostFocus_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("tempUnit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        // Temperatures are cut, not rounded, to the unit's decimals: degC keeps one (1.25 gives
        // 1.2, -0.19 gives -0.1), K and F keep two (2.559 gives 2.55, 2.5 gives 2.50).
        QTest::newRow("degC cut") << "SWITCH_TEMPERATURE" << 0 << "1.25"
                                  << "1.2" << false;
        QTest::newRow("degC whole number") << "HYSTERESIS" << 0 << "12"
                                           << "12.0" << false;
        QTest::newRow("degC negative") << "SUPPLY_TEMP_ZERO" << 0 << "-0.19"
                                       << "-0.1" << false;
        QTest::newRow("degC plus sign") << "RETURNER_TEMP_ZERO" << 0 << "+5"
                                        << "5.0" << false;
        QTest::newRow("K third decimal dropped") << "SET_UP_SUPPLY_TEMPERATURE" << 1 << "2.559"
                                                 << "2.55" << false;
        QTest::newRow("F two decimals") << "SET_UP_RETURNER_TEMPERATURE" << 2 << "2.5"
                                        << "2.50" << false;
        QTest::newRow("F 0.29 kept") << "SWITCH_TEMPERATURE" << 2 << "0.29"
                                     << "0.29" << false;
        // An unknown unit code 5 leaves the typed text as it is.
        QTest::newRow("unknown unit") << "SWITCH_TEMPERATURE" << 5 << "1.25"
                                      << "1.25" << false;
        QTest::newRow("coefficient as typed") << "HTEMPCONV" << 0 << "1.2345"
                                              << "1.2345" << false;
        QTest::newRow("span as typed") << "SUPPLY_TEMP_SPAN" << 0 << "150"
                                       << "150" << false;
        QTest::newRow("damping as typed") << "RETURNER_TEMP_FILTER" << 0 << "10"
                                          << "10" << false;
        // An empty box stays empty and raises no message.
        QTest::newRow("empty") << "SWITCH_TEMPERATURE" << 0 << ""
                               << "" << false;
        // Letters and a trailing minus are refused: the text stays, one message is raised and the
        // whole text is selected.
        QTest::newRow("letters") << "SWITCH_TEMPERATURE" << 0 << "abc"
                                 << "abc" << true;
        QTest::newRow("minus behind") << "SUPPLY_TEMP_SPAN" << 0 << "1-"
                                      << "1-" << true;
    }
    void lostFocus() {
        QFETCH(QString, item);
        QFETCH(int, tempUnit);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        TempUnit = qint16(tempUnit);
        OpenEnergyTab();
        auto* box = Find<QLineEdit>(item + "Text");
        // Sets the text directly and then sends the focus loss, so only the focus-loss handling
        // reformats it.
        box->setText(typed);
        SendLostFocus(box);
        QCOMPARE(box->text(), shown);
        // Refused rows expect exactly one message and the others none.
        QCOMPARE(messages_.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(messages_[0].prompt, QString("Any data other than a number is not allowed"));
            QCOMPARE(box->selectedText(), typed);
        }
    }

    // ---- Set ------------------------------------------------------------------------------------

    void setSendsTheTickedItem_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("value");   // a text, or the list code
        QTest::addColumn<QString>("choice");  // "List=code" chosen first
        QTest::addColumn<int>("station");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("shown");  // after the read-back
        // Each row's request is the expected body of the single write; the shown column is the box
        // or list text after the Set run's read-back.
        QTest::newRow("operation air-conditioning") << "RUN"
                                                    << "2"
                                                    << "" << 0 << 0 << Hex("001004BC0001020002") << "AIR-CONDITIONING";
        QTest::newRow("switch temperature station 1")
            << "SWITCH_TEMPERATURE"
            << "25.5"
            << "RUNCombo=2" << 1 << 0 << Hex("011004D40004084039800000000000") << "25.5";
        // The damping 12 is sent as one word, while temperatures, coefficients and spans take four
        // registers each.
        QTest::newRow("supply damping") << "SUPPLY_TEMP_FILTER"
                                        << "12"
                                        << "" << 0 << 0 << Hex("00100514000102000C") << "12";
        // A damping is cut towards zero before it is sent: -3.9 becomes -3, sent and read back as
        // -3.
        QTest::newRow("damping cut towards zero") << "RETURNER_TEMP_FILTER"
                                                  << "-3.9"
                                                  << "" << 0 << 0 << Hex("00100516000102FFFD") << "-3";
        QTest::newRow("heat-flow unit MWh") << "HEAT_FLOW_RATE"
                                            << "6"
                                            << "" << 0 << 0 << Hex("001004B60001020006") << "MWh";
        // After the read-back the coefficient shows three decimals, so 1.5 comes back as "1.500".
        QTest::newRow("heating coefficient")
            << "HTEMPCONV"
            << "1.5"
            << "RUNCombo=1" << 0 << 0 << Hex("001004CC0004083FF8000000000000") << "1.500";
        // The spaces around " 40 " are dropped; the read-back shows one decimal in degC, "40.0".
        QTest::newRow("set-up return temperature")
            << "SET_UP_RETURNER_TEMPERATURE"
            << " 40 "
            << "RETURNER_TEMPERATURECombo=1" << 0 << 0 << Hex("001004EC0004084044000000000000") << "40.0";
        // A comma is taken as the decimal point, so "9,5" is sent and shown as 9.5.
        QTest::newRow("supply span with comma") << "SUPPLY_TEMP_SPAN"
                                                << "9,5"
                                                << "" << 0 << 0 << Hex("001004FC0004084023000000000000") << "9.5";
        // Channel 1 is set through Prm_PROCESS_SETTING_CHANNEL; the MODE write and its read-back
        // of "NOT USED" run as on channel 0.
        QTest::newRow("CH2 chosen though not offered") << "MODE"
                                                       << "0"
                                                       << "" << 0 << 1 << Hex("001004BA0001020000") << "NOT USED";
    }
    void setSendsTheTickedItem() {
        QFETCH(QString, item);
        QFETCH(QString, value);
        QFETCH(QString, choice);
        QFETCH(int, station);
        QFETCH(int, channel);
        QFETCH(QByteArray, request);
        QFETCH(QString, shown);
        // StationNo decides the first byte of both the write and the block read.
        StationNo = QString::number(station);
        Prm_PROCESS_SETTING_CHANNEL = qint16(channel);
        OpenEnergyTab();
        // The choice comes first so that the item's rule enables it before it is ticked.
        if (!choice.isEmpty()) Choose(choice);
        SetTicked(item + "Check", true);
        SetValue(item, value);
        QTest::mouseClick(Page()->SetParameterHeat, Qt::LeftButton);
        const QList<QByteArray> requests = instrument_.requests();
        // One ticked item gives exactly two requests: its write, then the block read.
        QCOMPARE(requests.size(), 2);
        // Both sides go through toHex(' ') so a mismatch prints readable bytes.
        QCOMPARE(Body(requests[0]).toHex(' '), request.toHex(' '));
        QCOMPARE(Body(requests[1]).toHex(' '), BlockRead(station).toHex(' '));
        QCOMPARE(ShownValue(item), shown);
        QVERIFY(messages_.isEmpty());
        // With no failure, the completion text ends in its trailing space and nothing follows.
        QCOMPARE(StatusMessage(), QString("Setting of process setting was completed "));
        // The run must clear the busy flag and the wait cursor once it ends.
        QVERIFY(!CommBusy);
        QVERIFY(!windowing::IsWaitCursor());
    }

    // The tick-all box with every value filled: the items that the rules leave available, in
    // write order, then one read of the block.
    void setWritesTheAvailableItemsInOrder_data() {
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QList<int>>("addresses");
        // Addresses are listed in write order, which is not ascending: 1220 and 1228 go before
        // 1214, 1260 before 1218. Air-conditioning writes the switch temperature and hysteresis
        // (1236, 1244) and neither coefficient; cooling writes 1220 and heating writes 1228.
        QTest::newRow("air-conditioning, no sources chosen")
            << "RUNCombo=2" << QList<int>{1204, 1206, 1208, 1210, 1212, 1236, 1244, 1252,
                                          1260, 1218, 1268, 1276, 1284, 1292, 1300, 1302};
        QTest::newRow("cooling, supply input, return setting")
            << "RUNCombo=0;SUPPLY_TEMPERATURECombo=0;RETURNER_TEMPERATURECombo=1"
            << QList<int>{1204, 1206, 1208, 1210, 1212, 1220, 1214, 1216, 1260, 1218, 1268, 1276, 1300};
        QTest::newRow("heating, supply setting, return input")
            << "RUNCombo=1;SUPPLY_TEMPERATURECombo=1;RETURNER_TEMPERATURECombo=0"
            << QList<int>{1204, 1206, 1208, 1210, 1212, 1228, 1214, 1252, 1216, 1218, 1284, 1292, 1302};
    }
    void setWritesTheAvailableItemsInOrder() {
        QFETCH(QString, choices);
        QFETCH(QList<int>, addresses);
        OpenEnergyTab();
        // Each unit and mode list gets choice 1, since a list with no choice sends nothing.
        for (const char* list : {"TEMPERATURECombo", "HEAT_FLOW_RATECombo", "HEAT_FLOW_RATE_SekisanCombo", "MODECombo",
                                 "TEMPERATURE_INPUT_SIGNALCombo"})
            Find<QComboBox>(list)->setCurrentIndex(1);
        for (const QString& choice : Split(choices)) Choose(choice);
        // Every value box gets "12", so the last written register must read back 12.
        for (QLineEdit* box : Page()->SetParameter2->widget(1)->findChildren<QLineEdit*>()) box->setText("12");
        // Tick-all comes after the choices, so it ticks items the rules have already disabled,
        // which must then be left out.
        Click(Page()->chkCheckHeat);
        QTest::mouseClick(Page()->SetParameterHeat, Qt::LeftButton);
        QCOMPARE(WrittenAddresses(), addresses);
        QCOMPARE(Body(instrument_.requests().last()), BlockRead(0));
        // One write per listed address plus the closing block read.
        QCOMPARE(instrument_.requests().size(), addresses.size() + 1);
        // Choice 1 of the temperature unit list arrives as the word 1 at 1204, the first address
        // written.
        QCOMPARE(instrument_.holding(1204), quint16(1));
        QCOMPARE(instrument_.holding(addresses.last()), quint16(12));
        QVERIFY(messages_.isEmpty());
    }

    // A text item ticked while a rule holds its check box disabled is not written; the other
    // ticked items are.
    void setLeavesOutAnUnavailableItem_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("choice");
        QTest::newRow("heating coefficient while cooling") << "HTEMPCONV"
                                                           << "RUNCombo=0";
        QTest::newRow("switch temperature while heating") << "SWITCH_TEMPERATURE"
                                                          << "RUNCombo=1";
        QTest::newRow("supply zero while set up") << "SUPPLY_TEMP_ZERO"
                                                  << "SUPPLY_TEMPERATURECombo=1";
        QTest::newRow("return set-up temperature while input") << "SET_UP_RETURNER_TEMPERATURE"
                                                               << "RETURNER_TEMPERATURECombo=0";
    }
    void setLeavesOutAnUnavailableItem() {
        QFETCH(QString, item);
        QFETCH(QString, choice);
        OpenEnergyTab();
        // The text is filled and the item ticked before the choice, so the rule disables an item
        // that is ticked and has a value.
        Find<QLineEdit>(item + "Text")->setText("12");
        SetTicked(item + "Check", true);
        Choose(choice);
        QVERIFY(!Find<QCheckBox>(item + "Check")->isEnabled());
        QVERIFY(!Find<QLineEdit>(item + "Text")->isEnabled());
        SetTicked("RETURNER_TEMP_FILTERCheck", true);
        SetValue("RETURNER_TEMP_FILTER", "7");
        QTest::mouseClick(Page()->SetParameterHeat, Qt::LeftButton);
        // Only the return damping at 1302 goes out, with 7; the disabled item sends nothing.
        QCOMPARE(WrittenAddresses(), QList<int>{1302});
        QCOMPARE(instrument_.holding(1302), quint16(7));
        QVERIFY(messages_.isEmpty());
    }

    // Ticks that send nothing: "-" no run at all, a number the run's requests.
    void setWithoutValues_data() {
        // A requests value of -1 means the run sends nothing and leaves the status line untouched;
        // any other number is the request count, ending with the block read.
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<int>("requests");
        QTest::newRow("only a disabled item ticked") << "HTEMPCONVCheck" << -1;
        // A ticked list with no choice sends no write, yet the run still goes ahead and ends with
        // the block read, so one request.
        QTest::newRow("disabled text item and a list without choice") << "HTEMPCONVCheck;MODECheck" << 1;
        // A text of only spaces sends no write; the run still reads, giving one request.
        QTest::newRow("blank text") << "SUPPLY_TEMP_SPANCheck" << 1;
    }
    void setWithoutValues() {
        QFETCH(QString, ticks);
        QFETCH(int, requests);
        OpenEnergyTab();
        Find<QLineEdit>("HTEMPCONVText")->setText("1.5");
        Find<QLineEdit>("SUPPLY_TEMP_SPANText")->setText("   ");
        for (const QString& tick : Split(ticks)) SetTicked(tick, true);
        // Kept so the no-run case can show the status line was not touched.
        const QString status = Main()->StatusLine();
        QTest::mouseClick(Page()->SetParameterHeat, Qt::LeftButton);
        if (requests < 0) {
            QVERIFY(instrument_.requests().isEmpty());
            QCOMPARE(Main()->StatusLine(), status);
            // With only a disabled item ticked, Read sends nothing either.
            QTest::mouseClick(Page()->ReadParameterHeat, Qt::LeftButton);
            QVERIFY(instrument_.requests().isEmpty());
            QCOMPARE(Main()->StatusLine(), status);
        } else {
            QCOMPARE(instrument_.requests().size(), requests);
            QCOMPARE(Body(instrument_.requests().last()), BlockRead(0));
            QCOMPARE(StatusMessage(), QString("Setting of process setting was completed "));
        }
        QVERIFY(messages_.isEmpty());
    }

    // A failed item asks whether to go on; Cancel ends the run without read-back, and the
    // completion text shows the run's first failure. The unit items written (TEMPERATURE 1,
    // then the return damping 7) change the program's units only through a read-back.
    void failedItemAsksWhetherToContinue_data() {
        // Traced row by row: with OK after a refused unit write, the run goes on to the return
        // damping and the read (3 requests, 1302 becomes 7); with Cancel it stops at 1 request and
        // 1302 keeps 5. In row three the unit write passes (1204 becomes 1) and the second write
        // is refused. Damping 40000 or -32769 does not fit in a word, so it is never sent and adds
        // no instrument failure text.
        QTest::addColumn<QString>("damping");     // the supply damping's text, empty: not ticked
        QTest::addColumn<int>("refusedRequest");  // the instrument refuses this request (1 = first)
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("tempUnitRegister");
        QTest::addColumn<int>("returnDamping");
        QTest::addColumn<QString>("failure");
        QTest::newRow("unit refused, OK")
            << "" << 1 << int(dialogs::vbOK) << "TEMPERATURE" << 3 << 0 << 7 << "[ADDRESS ERROR(02H)]";
        QTest::newRow("unit refused, Cancel")
            << "" << 1 << int(dialogs::vbCancel) << "TEMPERATURE" << 1 << 0 << 5 << "[ADDRESS ERROR(02H)]";
        QTest::newRow("unit written, later item refused, Cancel")
            << "" << 2 << int(dialogs::vbCancel) << "DAMPING" << 2 << 1 << 5 << "[ADDRESS ERROR(02H)]";
        QTest::newRow("damping past a word, Cancel")
            << "40000" << 0 << int(dialogs::vbCancel) << "DAMPING" << 1 << 1 << 5 << "";
        QTest::newRow("damping below a word, OK")
            << "-32769" << 0 << int(dialogs::vbOK) << "DAMPING" << 3 << 1 << 7 << "";
    }
    void failedItemAsksWhetherToContinue() {
        QFETCH(QString, damping);
        QFETCH(int, refusedRequest);
        QFETCH(int, answer);
        QFETCH(QString, prompt);
        QFETCH(int, requests);
        QFETCH(int, tempUnitRegister);
        QFETCH(int, returnDamping);
        QFETCH(QString, failure);
        OpenEnergyTab();
        SetTicked("TEMPERATURECheck", true);
        SetValue("TEMPERATURE", "1");
        if (!damping.isEmpty()) {
            SetTicked("SUPPLY_TEMP_FILTERCheck", true);
            // The greatest length is raised so the long damping text fits, since the box otherwise
            // takes three characters.
            Find<QLineEdit>("SUPPLY_TEMP_FILTERText")->setMaxLength(10);
            SetValue("SUPPLY_TEMP_FILTER", damping);
        }
        SetTicked("RETURNER_TEMP_FILTERCheck", true);
        SetValue("RETURNER_TEMP_FILTER", "7");
        // For refusedRequest 2, the first request passes untouched and the exception fault then
        // hits the second.
        if (refusedRequest > 1) instrument_.injectFault({sim::Fault::None, refusedRequest - 1});
        if (refusedRequest > 0) instrument_.injectFault({sim::Fault::Exception, 1, 2});
        // The queued answer replies to the continue question; one question is expected in every
        // row.
        answers_ << answer;
        QTest::mouseClick(Page()->SetParameterHeat, Qt::LeftButton);
        QCOMPARE(messages_.size(), 1);
        // The prompt is the failed item's caption followed by the fixed question text.
        QCOMPARE(messages_[0].prompt, prompt + " :Data has not been set up\r\nDoes it continue?");
        QCOMPARE(messages_[0].style, dialogs::vbOKCancel | dialogs::vbQuestion);
        QCOMPARE(messages_[0].title, QString("Veltrane3"));
        QCOMPARE(instrument_.requests().size(), requests);
        QCOMPARE(instrument_.holding(1204), quint16(tempUnitRegister));
        QCOMPARE(instrument_.holding(1302), quint16(returnDamping));
        // The supply damping register keeps its earlier 5 in every row.
        QCOMPARE(instrument_.holding(1300), quint16(5));  // a refused damping is never sent
        QCOMPARE(StatusMessage(), "Setting of process setting was completed " + failure);
        // TempUnit follows the written unit only when OK lets the run reach its read-back; after
        // Cancel it stays 0.
        QCOMPARE(TempUnit, qint16(answer == dialogs::vbOK ? tempUnitRegister : 0));
        QVERIFY(!CommBusy);
        QVERIFY(!windowing::IsWaitCursor());
    }

    // ---- Read -----------------------------------------------------------------------------------

    // Registers written before the read: "address=word" or "address=d:value" for a double.
    void readShowsTheRegisters_data() {
        // Each row preloads registers, ticks items, clicks Read and checks the shown texts and
        // TempUnit afterwards.
        QTest::addColumn<QString>("registers");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<int>("tempUnitBefore");
        QTest::addColumn<QString>("shown");  // "Item=text"
        QTest::addColumn<int>("tempUnitAfter");
        // Reading unit 1 (K) first makes the switch temperature show two decimals cut, so 25.129
        // shows as "25.12".
        QTest::newRow("temperature unit K and switch temperature")
            << "1204=1;1236=d:25.129"
            << "TEMPERATURE;SWITCH_TEMPERATURE" << 0 << "TEMPERATURE=K;SWITCH_TEMPERATURE=25.12" << 1;
        // With the unit not ticked, TempUnit stays 0 and 25.129 is cut to one decimal, "25.1".
        QTest::newRow("switch temperature in the unit before the read")
            << "1204=1;1212=2;1236=d:25.129"
            << "RUN;SWITCH_TEMPERATURE" << 0 << "SWITCH_TEMPERATURE=25.1" << 0;
        // Coefficients are rounded to three decimals (1.2345678 gives 1.235, -12.34567 gives
        // -12.346), and the cooling one is filled though heating is chosen.
        QTest::newRow("coefficients, the cooling one while heating")
            << "1212=1;1228=d:1.2345678;1220=d:-12.34567"
            << "RUN;HTEMPCONV;CTEMPCONV" << 0 << "HTEMPCONV=1.235;CTEMPCONV=-12.346" << 0;
        QTest::newRow("spans") << "1276=d:100;1292=d:12.3456789"
                               << "SUPPLY_TEMP_SPAN;RETURNER_TEMP_SPAN" << 0
                               << "SUPPLY_TEMP_SPAN=100;RETURNER_TEMP_SPAN=12.34567" << 0;
        // Damping words are read as signed, so 65535 shows as -1.
        QTest::newRow("dampings") << "1300=65535;1302=30"
                                  << "SUPPLY_TEMP_FILTER;RETURNER_TEMP_FILTER" << 0
                                  << "SUPPLY_TEMP_FILTER=-1;RETURNER_TEMP_FILTER=30" << 0;
        // Unit 2 (F) gives two decimals: 60.555 shows as "60.55" and -0.5 as "-0.50"; the source
        // codes 1 and 0 show SETTING and TR INPUT.
        QTest::newRow("sources and set-up temperatures in F")
            << "1204=2;1214=1;1252=d:60.555;1216=0;1268=d:-0.5"
            << "TEMPERATURE;SUPPLY_TEMPERATURE;"
               "SET_UP_SUPPLY_TEMPERATURE;RETURNER_TEMPERATURE;SUPPLY_TEMP_ZERO"
            << 0
            << "TEMPERATURE=F;SUPPLY_TEMPERATURE=SETTING;SET_UP_SUPPLY_TEMPERATURE=60.55;RETURNER_TEMPERATURE=TR INPUT;"
               "SUPPLY_TEMP_ZERO=-0.50"
            << 2;
        // Unit code 5 shows no choice and leaves TempUnit at 0, so 3.25 is cut to "3.2".
        QTest::newRow("a temperature unit the list does not hold")
            << "1204=5;1236=d:3.25"
            << "TEMPERATURE;SWITCH_TEMPERATURE" << 0 << "TEMPERATURE=;SWITCH_TEMPERATURE=3.2" << 0;
        // Very large magnitudes show in exponent form, such as "1e+300".
        QTest::newRow("huge values") << "1204=1;1236=d:1e300;1228=d:-1e300;1276=d:1e20"
                                     << "TEMPERATURE;SWITCH_TEMPERATURE;HTEMPCONV;SUPPLY_TEMP_SPAN" << 0
                                     << "SWITCH_TEMPERATURE=1e+300;HTEMPCONV=-1e+300;SUPPLY_TEMP_SPAN=1e+20" << 1;
    }
    void readShowsTheRegisters() {
        QFETCH(QString, registers);
        QFETCH(QString, ticks);
        QFETCH(int, tempUnitBefore);
        QFETCH(QString, shown);
        QFETCH(int, tempUnitAfter);
        for (const QString& entry : Split(registers)) {
            const int address = entry.section('=', 0, 0).toInt();
            const QString value = entry.section('=', 1);
            // A "d:" prefix stores a double across the item's registers; any other value is stored
            // as a single 16-bit word.
            if (value.startsWith("d:")) instrument_.setHoldingDouble(address, value.mid(2).toDouble());
            else instrument_.setHolding(address, quint16(value.toInt()));
        }
        TempUnit = qint16(tempUnitBefore);
        OpenEnergyTab();
        for (const QString& item : Split(ticks)) SetTicked(item + "Check", true);
        QTest::mouseClick(Page()->ReadParameterHeat, Qt::LeftButton);
        // A Read run sends exactly one block read, whatever is ticked.
        QCOMPARE(instrument_.requests().size(), 1);
        QCOMPARE(Body(instrument_.requests()[0]), BlockRead(0));
        for (const QString& expectation : Split(shown))
            QCOMPARE(ShownValue(expectation.section('=', 0, 0)), expectation.section('=', 1));
        QCOMPARE(TempUnit, qint16(tempUnitAfter));
        QCOMPARE(StatusMessage(), QString("Reading of process setting was completed "));
        QVERIFY(messages_.isEmpty());
        QVERIFY(!CommBusy);
    }

    // A temperature or a coefficient register that holds no finite number empties its box, so
    // that the value shown before does not pass for the one read, and the completion text names
    // the item.
    void readOfNoNumberEmptiesTheBox_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("operation");  // the RUN choice that enables the item
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("caption");
        // Three named double bit patterns, each tried on a hysteresis and on a heating
        // coefficient.
        const std::pair<const char*, QByteArray> patterns[] = {
            {"NaN", Hex("7ff8000000000000")}, {"+Inf", Hex("7ff0000000000000")}, {"-Inf", Hex("fff0000000000000")}};
        for (const auto& [name, bytes] : patterns) {
            QTest::addRow("temperature hysteresis, %s", name) << "HYSTERESIS" << 2 << 1244 << bytes << "TEMP. HYS.";
            QTest::addRow("heating coefficient, %s", name) << "HTEMPCONV" << 1 << 1228 << bytes << "COEFFICIENT";
        }
    }
    void readOfNoNumberEmptiesTheBox() {
        QFETCH(QString, item);
        QFETCH(int, operation);
        QFETCH(int, address);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, caption);
        // Setting the operation register lets the RUN read-back enable the item under test.
        instrument_.setHolding(1212, quint16(operation));
        instrument_.setHoldingBytes(address, bytes);
        OpenEnergyTab();
        SetTicked("RUNCheck", true);
        SetTicked(item + "Check", true);
        // The "1.5" filled in beforehand must be emptied, not left to pass for the value read.
        Find<QLineEdit>(item + "Text")->setText("1.5");
        QTest::mouseClick(Page()->ReadParameterHeat, Qt::LeftButton);
        QCOMPARE(ShownValue("RUN"), Find<QComboBox>("RUNCombo")->itemText(operation));
        QCOMPARE(ShownValue(item), QString());
        // The completion text names the item's caption and the range failure.
        QCOMPARE(StatusMessage(),
                 "Reading of process setting was completed " + caption + ": The data is outside of the range");
        QVERIFY(!CommBusy);
    }

    // Only the ticked items are filled: the others keep what they show.
    void readFillsOnlyTheTickedItems() {
        instrument_.setHolding(1204, 1);
        instrument_.setHoldingDouble(1276, 50);
        OpenEnergyTab();
        Find<QComboBox>("HEAT_FLOW_RATECombo")->setCurrentIndex(4);
        Find<QComboBox>("RUNCombo")->setCurrentIndex(2);
        QStringList boxes;
        for (QLineEdit* box : Page()->SetParameter2->widget(1)->findChildren<QLineEdit*>()) {
            // The span box is left unmarked because it is ticked and read; the other eleven boxes
            // get the marker.
            if (box->objectName() == QLatin1String("SUPPLY_TEMP_SPANText")) continue;
            box->setText("marker");
            boxes << box->objectName();
        }
        QCOMPARE(boxes.size(), 11);
        SetTicked("TEMPERATURECheck", true);
        SetTicked("SUPPLY_TEMP_SPANCheck", true);
        QTest::mouseClick(Page()->ReadParameterHeat, Qt::LeftButton);
        QCOMPARE(ShownValue("TEMPERATURE"), QString("K"));
        QCOMPARE(ShownValue("SUPPLY_TEMP_SPAN"), QString("50"));
        for (const QString& name : boxes) QCOMPARE(Find<QLineEdit>(name)->text(), QString("marker"));
        QCOMPARE(Find<QComboBox>("HEAT_FLOW_RATECombo")->currentIndex(), 4);
        QCOMPARE(Find<QComboBox>("RUNCombo")->currentIndex(), 2);
        // HeatFlowUnit stays 0 because its item is not ticked, although its list shows choice 4.
        QCOMPARE(HeatFlowUnit, qint16(0));
        QCOMPARE(StatusMessage(), QString("Reading of process setting was completed "));
    }

    // A unit code that is none of the list's shows no choice and leaves the unit as it was.
    void readCodeOutsideTheListShowsNoChoice() {
        // Code 5 is not one of the temperature list's codes.
        instrument_.setHolding(1204, 5);
        TempUnit = 1;
        OpenEnergyTab();
        Choose("TEMPERATURECombo=1");
        SetTicked("TEMPERATURECheck", true);
        QTest::mouseClick(Page()->ReadParameterHeat, Qt::LeftButton);
        // The list loses the choice made before the read, while TempUnit and the label keep unit
        // 1.
        QCOMPARE(Find<QComboBox>("TEMPERATURECombo")->currentIndex(), -1);
        QCOMPARE(TempUnit, qint16(1));
        QCOMPARE(Find<QLabel>("lblTemp(0)")->text(), QString("[K]"));
        QCOMPARE(StatusMessage(), QString("Reading of process setting was completed "));
    }

    // A read operation runs the operation's rule.
    void readOperationRunsItsRule() {
        // Operation code 2 (air-conditioning) arrives through the read rather than a click.
        instrument_.setHolding(1212, 2);
        OpenEnergyTab();
        SetTicked("RUNCheck", true);
        QTest::mouseClick(Page()->ReadParameterHeat, Qt::LeftButton);
        QCOMPARE(Find<QComboBox>("RUNCombo")->currentIndex(), 2);
        // The rule the read ran enables the switch items and disables both coefficients, as
        // choosing 2 by hand does.
        QVERIFY(Find<QCheckBox>("SWITCH_TEMPERATURECheck")->isEnabled());
        QVERIFY(Find<QCheckBox>("HYSTERESISCheck")->isEnabled());
        QVERIFY(!Find<QCheckBox>("HTEMPCONVCheck")->isEnabled());
        QVERIFY(!Find<QCheckBox>("CTEMPCONVCheck")->isEnabled());
    }

    // The unit items take over the instrument's units and empty the saved captions shown in
    // them; the temperature labels show the unit read, also after the next activation.
    void readTakesOverTheUnits() {
        instrument_.setHolding(1204, 2);
        instrument_.setHolding(1206, 3);
        instrument_.setHolding(1208, 4);
        // Six of these captions must be emptied by the read; the supply span caption "[%]" must
        // stay as it is.
        Prm_HEAT_SETTING_SWITCHTEMP_Unit = "[K]";
        Prm_HEAT_SETTING_RETURNTEMPZERO_Unit = "0";
        Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Unit = "[%]";
        Prm_RANGE_H_FULL_SCALE1_Unit = "[MJ/h]";
        Prm_STATUS_H_FLOW_SW_LOW_Unit = "[MJ/h]";
        Prm_TOTAL_H_TOTAL_RATE_Unit = "[MJ]";
        Prm_STATUS_H_TOTAL_SW_Unit = "[MJ]";
        OpenEnergyTab();
        // Before the read, the label shows the saved caption "[K]" rather than one built from
        // TempUnit 0.
        QCOMPARE(Find<QLabel>("lblTemp(0)")->text(), QString("[K]"));
        for (const char* item : {"TEMPERATURECheck", "HEAT_FLOW_RATECheck", "HEAT_FLOW_RATE_SekisanCheck"})
            SetTicked(item, true);
        QTest::mouseClick(Page()->ReadParameterHeat, Qt::LeftButton);
        // Each ticked unit item's register value becomes the matching global: 2, 3 and 4.
        QCOMPARE(TempUnit, qint16(2));
        QCOMPARE(HeatFlowUnit, qint16(3));
        QCOMPARE(HeatTotalUnit, qint16(4));
        for (const QString* caption :
             {&Prm_HEAT_SETTING_SWITCHTEMP_Unit, &Prm_HEAT_SETTING_RETURNTEMPZERO_Unit, &Prm_RANGE_H_FULL_SCALE1_Unit,
              &Prm_STATUS_H_FLOW_SW_LOW_Unit, &Prm_TOTAL_H_TOTAL_RATE_Unit, &Prm_STATUS_H_TOTAL_SW_Unit})
            QVERIFY(caption->isEmpty());
        QCOMPARE(Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Unit, QString("[%]"));
        // After reactivation, all six temperature labels are built from the unit read, 2, shown as
        // "[F]".
        ReopenPage();
        for (int i = 0; i < 6; ++i)
            QCOMPARE(Find<QLabel>(QStringLiteral("lblTemp(%1)").arg(i))->text(), QString("[F]"));
    }

    void failedReadLeavesTheFields() {
        OpenEnergyTab();
        SetTicked("SUPPLY_TEMP_SPANCheck", true);
        Find<QLineEdit>("SUPPLY_TEMP_SPANText")->setText("88");
        SetTicked("TEMPERATURECheck", true);
        // The Silence fault leaves the read without an answer, so no field changes.
        instrument_.injectFault({sim::Fault::Silence, -1});
        QTest::mouseClick(Page()->ReadParameterHeat, Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>("SUPPLY_TEMP_SPANText")->text(), QString("88"));
        QCOMPARE(Find<QComboBox>("TEMPERATURECombo")->currentIndex(), -1);
        // The status text ends in the no-response failure, and no message box is raised.
        QCOMPARE(StatusMessage(), QString("Reading of process setting was completed [NO RESPONSE ERROR]"));
        QVERIFY(messages_.isEmpty());
        QVERIFY(!CommBusy);
    }

    // ---- Energy tab by model --------------------------------------------------------------------

    // The page was last shown on its energy tab; it is hidden, the instrument changes and the
    // page is shown again.
    void energyTabByModel_data() {
        QTest::addColumn<int>("specCode");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<int>("lastMode");  // VariantReg from an earlier answer
        QTest::addColumn<bool>("available");
        // The tab is offered for the full model in modes 0 and 1, and not in kTwoPipes or on the
        // smaller model. With no answer, the mode from the earlier answer held in VariantReg
        // decides: 0 offers it, kTwoPipes does not.
        QTest::newRow("full model, 1PATH") << kFullModel << 0 << true << 0 << true;
        QTest::newRow("full model, 2PATHS") << kFullModel << 1 << true << 0 << true;
        QTest::newRow("full model, 2PIPES") << kFullModel << kTwoPipes << true << 0 << false;
        QTest::newRow("smaller model") << kSmallerModel << 0 << true << 0 << false;
        QTest::newRow("smaller model after 2PATHS") << kSmallerModel << 0 << true << 1 << false;
        QTest::newRow("no answer") << kFullModel << 0 << false << 0 << true;
        QTest::newRow("no answer after 2PIPES") << kFullModel << 0 << false << kTwoPipes << false;
    }
    void energyTabByModel() {
        QFETCH(int, specCode);
        QFETCH(int, mode);
        QFETCH(bool, answers);
        QFETCH(int, lastMode);
        QFETCH(bool, available);
        OpenEnergyTab();
        // This click hides the page, which was last shown on the energy tab.
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        SetModel(specCode, mode);
        // VariantReg is set after SetModel, so it stands for the earlier answer.
        VariantReg = lastMode;
        if (!answers) instrument_.injectFault({sim::Fault::Silence, -1});
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        QCOMPARE(Page()->SetParameter2->isTabEnabled(1), available);
        QCOMPARE(Page()->SetParameter2->currentIndex(), available ? 1 : 0);
        // Set and tick-all stay enabled whether or not the tab is offered.
        QVERIFY(IsOwnEnabled(Page()->SetParameterHeat));
        QVERIFY(IsOwnEnabled(Page()->chkCheckHeat));
        QVERIFY(messages_.isEmpty());
        QVERIFY(!CommBusy);
        if (available) return;
        // The user cannot choose the tab.
        QTabBar* tabs = Page()->SetParameter2->tabBar();
        // Clicking the disabled tab must leave the page on tab 0.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(Page()->SetParameter2->currentIndex(), 0);
    }

    // ---- Saved values ---------------------------------------------------------------------------

    void fieldsSurviveClosingAndAParameterFile() {
        OpenEnergyTab();
        Choose("RUNCombo=2");
        Choose("SUPPLY_TEMPERATURECombo=1");
        Choose("HEAT_FLOW_RATECombo=6");
        // The spaces around " 21.5 " are dropped when it is saved, so the saved value is "21.5".
        Find<QLineEdit>("SWITCH_TEMPERATUREText")->setText(" 21.5 ");
        Find<QLineEdit>("HTEMPCONVText")->setText("1.25");
        Find<QLineEdit>("RETURNER_TEMP_FILTERText")->setText("9");
        // Sets the label by hand to show that captions are saved as shown, not rebuilt.
        Find<QLabel>("lblTemp(0)")->setText("[K]");
        // Closing the page copies its fields into the Prm globals.
        QVERIFY(Form10::unload());
        QCOMPARE(Prm_HEAT_SETTING_SWITCHTEMP_Data, QString("21.5"));
        QCOMPARE(Prm_HEAT_SETTING_SWITCHTEMP_Unit, QString("[K]"));
        QCOMPARE(Prm_HEAT_SETTING_RUN_Data, QString("2"));
        // A list with no choice is saved as "-1".
        QCOMPARE(Prm_HEAT_SETTING_TEMP_Data, QString("-1"));
        QCOMPARE(Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Unit, QString("[%]"));
        QCOMPARE(Prm_HEAT_SETTING_RETURNTEMPFILTER_Unit, QString("[sec]"));

        const QString file = folder_.filePath("heat.ini");
        QVERIFY(SaveParamFile(file));
        // Clears the section so that only the file can bring the fields back.
        sim::ClearSavedSection("HEAT SETTING");
        QVERIFY(LoadParamFile(file));
        Form10* page = Page();
        QCOMPARE(Find<QLineEdit>("SWITCH_TEMPERATUREText")->text(), QString("21.5"));
        QCOMPARE(Find<QLineEdit>("HTEMPCONVText")->text(), QString("1.25"));
        QCOMPARE(Find<QLineEdit>("RETURNER_TEMP_FILTERText")->text(), QString("9"));
        QCOMPARE(Find<QComboBox>("RUNCombo")->currentIndex(), 2);
        QCOMPARE(Find<QComboBox>("HEAT_FLOW_RATECombo")->currentIndex(), 6);
        QCOMPARE(Find<QComboBox>("TEMPERATURECombo")->currentIndex(), -1);
        QCOMPARE(page->lblTemp[0]->text(), QString("[K]"));
        QCOMPARE(page->lblSec[1]->text(), QString("[sec]"));
        // The restored choices ran their rules; nothing is ticked.
        QVERIFY(Find<QCheckBox>("SWITCH_TEMPERATURECheck")->isEnabled());
        QVERIFY(!Find<QCheckBox>("CTEMPCONVCheck")->isEnabled());
        QVERIFY(Find<QCheckBox>("SET_UP_SUPPLY_TEMPERATURECheck")->isEnabled());
        QVERIFY(!Find<QCheckBox>("SUPPLY_TEMP_ZEROCheck")->isEnabled());
        QVERIFY(!Find<QCheckBox>("SWITCH_TEMPERATURECheck")->isChecked());
        // The saved file holds exactly one "[HEAT SETTING]" section.
        QCOMPARE(sim::ReadFileBytes(file).count("[HEAT SETTING]"), 1);
    }

    // Saved unit captions: "0" is rebuilt, any other text kept; a missing key reads as "0".
    void savedCaptions_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("tempUnit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("temperature rebuilt in K") << "lblTemp(1)"
                                                  << "0" << 1 << "[K]";
        QTest::newRow("temperature kept") << "lblTemp(4)"
                                          << "[F]" << 0 << "[F]";
        QTest::newRow("span rebuilt") << "lblPer(0)"
                                      << "0" << 2 << "[%]";
        QTest::newRow("damping rebuilt") << "lblSec(1)"
                                         << "0" << 1 << "[sec]";
    }
    void savedCaptions() {
        QFETCH(QString, label);
        QFETCH(QString, saved);
        QFETCH(int, tempUnit);
        QFETCH(QString, shown);
        // All four captions get the same saved text; "0" is rebuilt from TempUnit, so unit 1 gives
        // "[K]", while span and damping rebuild to "[%]" and "[sec]" whatever the unit.
        for (QString* caption : {&Prm_HEAT_SETTING_HYSTERESIS_Unit, &Prm_HEAT_SETTING_SUPPLYTEMPZERO_Unit,
                                 &Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Unit, &Prm_HEAT_SETTING_RETURNTEMPFILTER_Unit})
            *caption = saved;
        TempUnit = qint16(tempUnit);
        // Checked before OpenEnergyTab: the load alone already shows the expected caption.
        QCOMPARE(Find<QLabel>(label)->text(), shown);  // the page as its load left it
        OpenEnergyTab();
        QCOMPARE(Find<QLabel>(label)->text(), shown);  // after the captions and the activation
    }

    void badSavedChoicesShowNone() {
        // Run code "7" is outside the list and "x" is no number, so both lists show no choice; the
        // valid "1" for MODE is restored.
        Prm_HEAT_SETTING_RUN_Data = "7";
        Prm_HEAT_SETTING_TEMP_Data = "x";
        Prm_HEAT_SETTING_MODE_Data = "1";
        OpenEnergyTab();
        QCOMPARE(Find<QComboBox>("RUNCombo")->currentIndex(), -1);
        QCOMPARE(Find<QComboBox>("TEMPERATURECombo")->currentIndex(), -1);
        QCOMPARE(Find<QComboBox>("MODECombo")->currentIndex(), 1);
    }
};

// QTEST_MAIN supplies main and runs the private slots, and the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(Form10HeatTest)
#include "tst_installation_page_heat.moc"
