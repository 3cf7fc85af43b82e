#include <QtTest>

#include "core/globals.h"
#include "core/saved_values.h"
#include "mainwindow/main_window.h"
#include "pages/installation/installation_page.h"
#include "pages/output/range_page.h"
#include "pages/output/status_output_page.h"
#include "pages/output/totalizer_page.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_instrument.h"

Q_DECLARE_METATYPE(QString*)

namespace {

constexpr quint8 kReadHolding = 0x03;
constexpr quint8 kWriteMany = 0x10;
// The first register of CH2's bank: a run on CH1 touches no register from here on.
constexpr int kCh2Bank = 5000;

}  // namespace

// What the settings pages take once when a sequence starts: a channel or an output chosen, or a
// list changed, while the sequence waits for a reply changes the next sequence, never the rest
// of this one. And what a Read shows is what the next Set writes, also after the page was
// hidden and shown again.
class RunChoicesTest : public sim::PageFixture {
    Q_OBJECT

    static QPushButton* Button(const QString& page) {
        if (page == "process setting") return Main()->Command1;
        if (page == "range") return Main()->Command2;
        if (page == "totalizer") return Main()->Command3;
        return Main()->Command5;
    }
    static QWidget* Page(const QString& page) {
        if (page == "process setting") return Form10::instance();
        if (page == "range") return Form2::instance();
        if (page == "totalizer") return Form3::instance();
        return Form4::instance();
    }

    // "Name" ticks or chooses the control of that name as the user does; "Name=value" gives a
    // list its index or a box its text.
    static void Apply(const QWidget* page, const QStringList& actions) {
        for (const QString& action : actions) {
            const QString name = action.section('=', 0, 0);
            auto* control = sim::FindControl<QWidget>(page, name);
            if (!action.contains('=')) Click(control);
            else if (auto* list = qobject_cast<QComboBox*>(control))
                list->setCurrentIndex(action.section('=', 1).toInt());
            else qobject_cast<QLineEdit*>(control)->setText(action.section('=', 1));
        }
    }

    // A click on an option or a check box; on a list, the key that chooses its next entry.
    static void Click(QWidget* control) {
        if (auto* list = qobject_cast<QComboBox*>(control)) QTest::keyClick(list, Qt::Key_Down);
        else if (auto* box = qobject_cast<QCheckBox*>(control)) sim::Tick(box);
        else QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
    }

    // The named controls of `expected` as "Name=value": a list's index or a box's text.
    static QStringList Shown(const QWidget* page, const QStringList& expected) {
        QStringList shown;
        for (const QString& entry : expected) {
            const QString name = entry.section('=', 0, 0);
            auto* control = sim::FindControl<QWidget>(page, name);
            auto* list = qobject_cast<QComboBox*>(control);
            shown << name + '=' +
                         (list ? QString::number(list->currentIndex()) : qobject_cast<QLineEdit*>(control)->text());
        }
        return shown;
    }

    // The register address of every request the instrument received.
    QList<int> RequestAddresses() const {
        QList<int> addresses;
        for (const QByteArray& frame : instrument_.requests()) addresses << (quint8(frame[2]) << 8 | quint8(frame[3]));
        return addresses;
    }

    // The page hidden by another page's button and shown again by its own: a deactivation
    // and an activation, as the user brings them about.
    void ShowAnotherPageAndBack(const QString& page) {
        QTest::mouseClick(Button(page == "range" ? "totalizer" : "range"), Qt::LeftButton);
        QVERIFY(!Page(page)->isVisible());
        QTest::mouseClick(Button(page), Qt::LeftButton);
        QVERIFY(Page(page)->isVisible());
    }

private slots:
    void initTestCase() { StartPageTests(); }

    void init() {
        sim::ResetForPageTest(instrument_);
        EditionCode = "Q426";
        for (const char* section : {"PROCESS SETTING", "RANGE", "TOTAL", "STATUS"}) sim::ClearSavedSection(section);
        Prm_PROCESS_SETTING_CHANNEL = 0;
        Prm_RANGE_CHANNEL = 0;
        Prm_TOTAL_CHANNEL = 0;
        Prm_STATUS_DO = 0;
        RangeKindSel = {};
        RangeUnitSel = {};
        TotalUnitSel = {};
        Form2UnitFlag = 0;
        Form3UnitFlag = 0;
        recorded_.clear();
        QVERIFY(Main()->OpenPort(1, CommSettings));
    }

    void cleanup() {
        CommBusy = false;
        windowing::SetWaitCursor(false);
        instrument_.clearFaults();
        Form10::unload();
        Form2::unload();
        Form3::unload();
        Form4::unload();
        for (const char* page : {"process setting", "range", "totalizer", "status output"})
            MDIForm1::SetHighlighted(Button(page), false);
    }

    // The click comes while the reply to the hooked request is held back. Every write goes to
    // the registers of the channel and output the sequence started with, and every request
    // stays below CH2's bank; a Set's read-back shows what was written there.
    void aSequenceKeepsTheChoicesItStartedWith_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("registers");  // "address=word" before the sequence
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("hookedFunction");
        QTest::addColumn<int>("hookedAddress");
        QTest::addColumn<QString>("click");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QStringList>("shown");  // after the sequence

        QTest::newRow("process setting Set, CH2 clicked")
            << "process setting" << QStringList{}
            << QStringList{"OUTER_DIAMETER", "OUTER_DIAMETERText=114.3", "PIPE_MATERIAL", "PIPE_MATERIALCombo=2"}
            << "SetParameter" << int(kWriteMany) << 210 << "ChannelSelect(1)"
            << QStringList{"00 10 00 D2 00 02 04 00 00 2C A6", "00 10 00 D6 00 01 02 00 02"}
            << QStringList{"OUTER_DIAMETERText=114.30", "PIPE_MATERIALCombo=2"};
        QTest::newRow("process setting Read, CH2 clicked")
            << "process setting" << QStringList{"210=0", "212=11430"} << QStringList{"OUTER_DIAMETER"}
            << "ReadParameter" << int(kReadHolding) << 208 << "ChannelSelect(1)" << QStringList{}
            << QStringList{"OUTER_DIAMETERText=114.30"};

        const QStringList rangeItems{"UNIT_SYSTEM", "UNIT_SYSTEMCombo=3", "FULL_SCALE1", "FULL_SCALE1Text=1500",
                                     "RATE_LIMIT",  "RATE_LIMITText=2",   "SPAN",        "SPANText=1.15"};
        const QStringList rangeWrites{"00 10 00 04 00 01 02 00 03", "00 10 00 08 00 04 08 40 97 70 00 00 00 00 00",
                                      "00 10 00 24 00 04 08 40 00 00 00 00 00 00 00", "00 10 00 3C 00 01 02 00 73"};
        QTest::newRow("range Set, CH2 clicked")
            << "range" << QStringList{} << rangeItems << "SetParameter" << int(kWriteMany) << 4 << "ChannelSelect(1)"
            << rangeWrites << QStringList{"UNIT_SYSTEMCombo=3", "FULL_SCALE1Text=1500"};
        // CH3 also disables the OUTPUT CONTROL items, SPAN among them.
        QTest::newRow("range Set, CH3 clicked")
            << "range" << QStringList{} << rangeItems << "SetParameter" << int(kWriteMany) << 4 << "ChannelSelect(2)"
            << rangeWrites << QStringList{"SPANText=1.15"};
        QTest::newRow("range Read, CH2 clicked")
            << "range" << QStringList{"2=1", "4=5", "5002=1", "5004=7"} << QStringList{"UNIT_SYSTEM", "FULL_SCALE1"}
            << "ReadParameter" << int(kReadHolding) << 0 << "ChannelSelect(1)" << QStringList{}
            << QStringList{"UNIT_SYSTEMCombo=5"};

        const QStringList totalItems{"Mode",          "MODECombo=1",         "UNIT_SYSTEM",   "UNIT_SYSTEMCombo=1",
                                     "ConstantCheck", "ConstantCheckText=5", "BURNOUT_TIMER", "BURNOUT_TIMERText=7"};
        QTest::newRow("totalizer Set, CH2 clicked")
            << "totalizer" << QStringList{} << totalItems << "SetParameter" << int(kWriteMany) << 66
            << "ChannelSelect(1)"
            << QStringList{"00 10 00 42 00 01 02 00 01", "00 10 00 40 00 01 02 00 01",
                           "00 10 00 44 00 04 08 40 14 00 00 00 00 00 00", "00 10 00 58 00 01 02 00 07"}
            << QStringList{"UNIT_SYSTEMCombo=1", "BURNOUT_TIMERText=7"};
        QTest::newRow("totalizer Read, CH2 clicked")
            << "totalizer" << QStringList{"64=3", "66=1", "5064=4"}
            << QStringList{"Mode", "MODECombo=1", "ConstantCheck"} << "ReadParameter" << int(kReadHolding) << 64
            << "ChannelSelect(1)" << QStringList{} << QStringList{"MODECombo=1"};

        const QStringList outputItems{"SELECT_Check",           "CH_Combo=0", "OUTPUT_DO_1Combo=5", "optDO1FlowSWHigh",
                                      "DO1_RyuryoText(0)=12.5", "MODE_DO_1",  "MODE_DO_1Combo=1"};
        const QStringList outputWrites{"00 10 04 A8 00 01 02 00 00", "00 10 00 5A 00 01 02 00 05",
                                       "00 10 00 5E 00 01 02 00 00", "00 10 00 60 00 04 08 40 29 00 00 00 00 00 00",
                                       "00 10 00 78 00 01 02 00 01"};
        // DO2 holds an alarm: a read-back of DO2 would show it.
        QTest::newRow("status output Set, DO2 clicked")
            << "status output" << QStringList{"122=4"} << outputItems << "SetParameter" << int(kWriteMany) << 1192
            << "DigitalOutputSelect(1)" << outputWrites << QStringList{"OUTPUT_DO_1Combo=5", "DO1_RyuryoText(0)=12.5"};
        QTest::newRow("status output Set, function changed")
            << "status output" << QStringList{} << outputItems << "SetParameter" << int(kWriteMany) << 1192
            << "OUTPUT_DO_1Combo" << outputWrites << QStringList{"OUTPUT_DO_1Combo=5"};
        QTest::newRow("status output Read, channel changed")
            << "status output" << QStringList{"1192=0", "90=5", "5002=1", "5004=2"} << QStringList{"SELECT_Check"}
            << "ReadParameter" << int(kReadHolding) << 90 << "CH_Combo" << QStringList{}
            << QStringList{"OUTPUT_DO_1Combo=5"};
    }
    void aSequenceKeepsTheChoicesItStartedWith() {
        QFETCH(QString, page);
        QFETCH(QStringList, registers);
        QFETCH(QStringList, setup);
        QFETCH(QString, command);
        QFETCH(int, hookedFunction);
        QFETCH(int, hookedAddress);
        QFETCH(QString, click);
        QFETCH(QStringList, writes);
        QFETCH(QStringList, shown);
        SetModel(kFullModel, kTwoPipes);
        for (const QString& entry : registers)
            instrument_.setHolding(entry.section('=', 0, 0).toInt(), quint16(entry.section('=', 1).toInt()));
        OpenPageWith(Button(page));
        QWidget* shownPage = Page(page);
        Apply(shownPage, setup);
        bool clickedDuringTheRun = false;
        instrument_.onNextRequest(quint8(hookedFunction), hookedAddress, [&] {
            instrument_.injectFault({sim::Fault::Delay, 1, 60});
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                clickedDuringTheRun = CommBusy;
                Click(sim::FindControl<QWidget>(shownPage, click));
                },
                Qt::QueuedConnection);
        });
        instrument_.clearRequests();
        QTest::mouseClick(sim::FindControl<QPushButton>(shownPage, command), Qt::LeftButton);
        QVERIFY(clickedDuringTheRun);
        QCOMPARE(Writes(), writes);
        for (const int address : RequestAddresses()) QVERIFY2(address < kCh2Bank, qPrintable(QString::number(address)));
        QCOMPARE(Shown(shownPage, shown), shown);
        QVERIFY(messages_.isEmpty());
        QVERIFY(sim::MainStatusMessage().endsWith(" was completed "));
    }

    // A Read in the other unit system rebuilds the unit list; hiding and showing the page keeps
    // the unit read, and the next Setting writes it, not the choice saved before.
    void theUnitReadIsTheUnitWritten_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("registers");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString*>("savedChoice");
        QTest::addColumn<QStringList>("writes");
        // The instrument's English unit system and its unit code 5; the choice saved before, 2.
        QTest::newRow("range") << "range" << QStringList{"256=1", "4=5"} << QStringList{"UNIT_SYSTEM"}
                               << &Prm_RANGE_RANGE_UNIT_Data << QStringList{"00 10 00 04 00 01 02 00 05"};
        // The English unit system and unit code 3, the totalizer standing; the choice saved before, 2.
        QTest::newRow("totalizer") << "totalizer" << QStringList{"256=1", "64=3", "66=1"}
                                   << QStringList{"Mode", "MODECombo=1", "UNIT_SYSTEM"} << &Prm_TOTAL_TOTAL_UNIT_Data
                                   << QStringList{"00 10 00 42 00 01 02 00 01", "00 10 00 40 00 01 02 00 03"};
    }
    void theUnitReadIsTheUnitWritten() {
        QFETCH(QString, page);
        QFETCH(QStringList, registers);
        QFETCH(QStringList, setup);
        QFETCH(QString*, savedChoice);
        QFETCH(QStringList, writes);
        SetModel(kFullModel, kOnePath);
        for (const QString& entry : registers)
            instrument_.setHolding(entry.section('=', 0, 0).toInt(), quint16(entry.section('=', 1).toInt()));
        *savedChoice = "2";
        OpenPageWith(Button(page));
        QWidget* shownPage = Page(page);
        Apply(shownPage, setup);
        QTest::mouseClick(sim::FindControl<QPushButton>(shownPage, "ReadParameter"), Qt::LeftButton);
        QCOMPARE(UnitFlag, qint16(1));
        ShowAnotherPageAndBack(page);
        instrument_.clearRequests();
        QTest::mouseClick(sim::FindControl<QPushButton>(shownPage, "SetParameter"), Qt::LeftButton);
        QCOMPARE(Writes(), writes);
    }
};

QTEST_MAIN(RunChoicesTest)
#include "tst_run_choices.moc"
