/*
 * Exercises FrmCSet, the serial settings dialog, opened through the main window's ComPort action
 * against a simulated instrument on the main port. init gives every test a fresh instrument at
 * station 1, RS232C globals, a port opened with them and no QLX.ini in the temporary program
 * folder. Each message box is recorded together with CommBusy and the cursor state at the moment
 * it showed, then answered with OK. The Setting button applies the choice: it reopens the port,
 * reads the unit and language values from the instrument, updates the globals, captions and status
 * panels, writes QLX.ini and unloads the dialog. Cancel, the close box and Escape unload it
 * without applying anything. cleanup unloads the dialog and enables the main window again, so a
 * failed test does not leave the next one locked.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/globals.h"
#include "core/saved_values.h"
#include "mainwindow/frmcset.h"
#include "mainwindow/main_window.h"
#include "platform/appenv.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

namespace {

// The prompt expected from both Setting failures, whether the instrument stays silent or the port
// cannot open.
const QString kCommErrorText = QStringLiteral("The error occurred at the time of communication");

// One saved caption of each kind the dialog empties: process, flow, total, heat flow,
// heat total and temperature.
const std::array<QString*, 6> kSavedUnitCaptions{
    &Prm_PROCESS_SETTING_OUTER_DIAMETER_Unit,
    &Prm_RANGE_FULL_SCALE1_Unit,
    &Prm_TOTAL_TOTAL_RATE_Unit,
    &Prm_RANGE_H_FULL_SCALE1_Unit,
    &Prm_TOTAL_H_TOTAL_RATE_Unit,
    &Prm_HEAT_SETTING_SUPPLYTEMPZERO_Unit,
};

// A one-word read request of `station` as it goes on the wire.
QByteArray OneWordRead(int station, int address) {
    // Six bytes: station, a fixed byte, address high then low, and a word count of 1 whose high
    // byte stays zero from the fill. For example OneWordRead(12, 0x04B6) gives 0C 03 04 B6 00 01
    // before sim::WithCrc adds its check bytes.
    QByteArray body(6, '\0');
    body[0] = char(station);
    body[1] = 0x03;
    body[2] = char(address >> 8);
    body[3] = char(address & 0xFF);
    body[5] = 1;
    return sim::WithCrc(body);
}

// The connection globals as one comparable text.
QString ConnectionGlobals() {
    // Joined with '|' so that one QCOMPARE checks all eight values, e.g.
    // "3|RS485|12|19200|E|2|5|19200,E,8,2" after a successful Setting.
    return QStringList{
        CommPortNo,  CommTransMethod, StationNo, CommSpeed, CommParity, CommStopBit, QString::number(RetryCount),
        CommSettings}
        .join('|');
}

// What the user chooses in the dialog.
struct Choice {
    // Item texts as the lists show them; an empty station leaves the station box as the method
    // switch set it.
    QString port, method, station, speed, parity, stopBit, retry;
};

}  // namespace

class FrmCSetTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    sim::SimInstrument instrument_;
    // Set by RouteMainPortTo, so tests can count opens, read the last port and settings, and make
    // the next open fail.
    sim::SimPort* port_ = nullptr;

    // A message box and the state of the program while it showed.
    struct Message {
        dialogs::MessageBoxRequest request;
        // inputLocked copies CommBusy and waitCursor copies the cursor state at the moment the box
        // was requested.
        bool inputLocked = false;
        bool waitCursor = false;
    };
    QList<Message> messages_;

    MDIForm1* Main() { return MDIForm1::instance(); }
    QString IniFile() const { return folder_.filePath("QLX.ini"); }

    // Opens the dialog through the main window's Communication menu.
    FrmCSet* OpenDialog() {
        // The dialog is reached only through the menu action, as a user reaches it; instance()
        // then returns the dialog that the action loaded.
        Main()->findChild<QAction*>("ComPort")->trigger();
        return FrmCSet::instance();
    }

    template <class T>
    static T* Control(FrmCSet* dialog, const char* name) {
        return dialog->findChild<T*>(QLatin1String(name));
    }

    static QToolButton* UpDownButton(FrmCSet* dialog, const char* part) {
        // The station up-down widget holds tool buttons named by part, "Up" or "Down", as the data
        // rows give them.
        return Control<QWidget>(dialog, "StaitionNoUpDown")->findChild<QToolButton*>(QLatin1String(part));
    }

    // Picks the item from the keyboard, as a user does in a drop-down list.
    static void Choose(FrmCSet* dialog, const char* listName, const QString& item) {
        auto* list = Control<QComboBox>(dialog, listName);
        // Home and then at most count() Down presses, stopping at the wanted text; an item the
        // list lacks fails the QCOMPARE below.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < list->count() && list->currentText() != item; ++i) QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), item);
    }

    // Types into the station box and leaves it with Tab.
    static void TypeStation(FrmCSet* dialog, const QString& text) {
        auto* box = Control<QLineEdit>(dialog, "StaitionNo");
        // Key clicks go to the focused widget, so the test waits until the box really holds focus
        // before typing.
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // Select-all and Delete empty the box first, so the typed text replaces the current
        // station instead of being appended to it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        // Leaving with Tab applies the box's range and padding rules that stationBoxRules checks.
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
    }

    static void MakeChoice(FrmCSet* dialog, const Choice& choice) {
        // The method is chosen before the station because switching the method rewrites the
        // station text, which would overwrite a station typed earlier.
        Choose(dialog, "PortNo", choice.port);
        Choose(dialog, "TransMethod", choice.method);
        if (!choice.station.isEmpty()) TypeStation(dialog, choice.station);
        Choose(dialog, "Speed", choice.speed);
        Choose(dialog, "Parity", choice.parity);
        Choose(dialog, "StopBit", choice.stopBit);
        Choose(dialog, "RetryNo", choice.retry);
    }

    static void SetConnectionGlobals(const QStringList& values) {
        CommPortNo = values[0];
        CommTransMethod = values[1];
        StationNo = values[2];
        CommSpeed = values[3];
        CommParity = values[4];
        CommStopBit = values[5];
        RetryCount = values[6].toShort();
        // Built the way the program stores it: speed 9600, parity O and stop bit 1 give
        // "9600,O,8,1".
        CommSettings = CommSpeed + ',' + CommParity + ",8," + CommStopBit;
    }

    static void SetSavedCaptions(const QString& text) {
        // All six captions get the same text, so one comparison shows whether Setting emptied
        // them.
        for (QString* caption : kSavedUnitCaptions) *caption = text;
    }

    static QStringList SavedCaptions() {
        QStringList captions;
        for (QString* caption : kSavedUnitCaptions) captions << *caption;
        return captions;
    }

    QByteArray IniContents() const {
        QFile file(IniFile());
        // An empty array also stands for a missing file, which the checks for "nothing written"
        // rely on.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase() {
        // Without a valid folder the program folder, and so QLX.ini, would have nowhere to go.
        QVERIFY(folder_.isValid());
        appenv::SetProgramFolder(folder_.path());
        sim::RouteMainPortTo(instrument_, &port_);
        // Every box is answered with OK; the responder records CommBusy and the wait cursor to
        // show what the user faced while the box was up.
        dialogs::SetMessageResponder([this](const dialogs::MessageBoxRequest& request) {
            messages_ << Message{request, CommBusy, windowing::IsWaitCursor()};
            return int(dialogs::vbOK);
        });
        // captionsAndFonts expects every control of the dialog in this family.
        UiFontName = QStringLiteral("DejaVu Sans");
        // Creates the main window once, before any init opens the port through it.
        Main();
    }

    void init() {
        // A fresh instrument each test, so holdings, injected faults and recorded requests do not
        // carry over; it answers as station 1.
        instrument_ = sim::SimInstrument();
        instrument_.setStation(1);
        LangOffset = 5000;
        AcqRunning = false;
        SetConnectionGlobals({"1", "RS232C", "00", "9600", "O", "1", "0"});
        // IniPath points away from QLX.ini, so settingAppliesTheChoice can show that Setting
        // writes QLX.ini and not IniPath.
        IniPath = folder_.filePath("other.ini");
        // With QLX.ini removed, its existence after a test proves that Setting wrote it.
        QFile::remove(IniFile());
        SetSavedCaptions(QStringLiteral("saved"));
        // The port is open with the current settings before each test, giving a baseline for
        // openCount and portOpen.
        QVERIFY(Main()->OpenPort(1, CommSettings));
        // Drops any box shown while init opened the port, so tests count only their own.
        messages_.clear();
    }

    void cleanup() {
        // rmdir removes only an empty directory, so a regular QLX.ini file stays here and init
        // removes it instead.
        QDir(folder_.path()).rmdir("QLX.ini");  // left by the failed-write test
        // Resets the busy flag, dialog, cursor and main window that a test failing in the middle
        // of Setting could leave behind.
        CommBusy = false;
        FrmCSet::unload();
        windowing::SetWaitCursor(false);
        Main()->setEnabled(true);
    }

    void captionsAndFonts_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::newRow("port") << "Label1"
                              << "Port No.";
        QTest::newRow("method") << "Label10"
                                << "Serial Method";
        QTest::newRow("station") << "Label11"
                                 << "Station No.";
        QTest::newRow("speed") << "Label12"
                               << "Speed";
        QTest::newRow("parity") << "Label13"
                                << "Parity";
        QTest::newRow("stop bits") << "Label14"
                                   << "Stop bit";
        QTest::newRow("retries") << "Label8"
                                 << "Retry";
        QTest::newRow("setting") << "Command1"
                                 << "Setting";
        QTest::newRow("cancel") << "Command2"
                                << "Cancel";
    }
    void captionsAndFonts() {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        FrmCSet* dialog = OpenDialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString("Set up for Serial Communication"));
        // The dialog itself uses 8 points while the labels, buttons, lists and station box use 12
        // points in UiFontName.
        QCOMPARE(dialog->font().pointSize(), 8);
        QWidget* widget = dialog->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(widget->property("text").toString(), caption);
        // Besides the row's control, the parity list and station box are checked as samples of the
        // lists and the text box.
        for (QWidget* w : {widget, static_cast<QWidget*>(Control<QComboBox>(dialog, "Parity")),
                           static_cast<QWidget*>(Control<QLineEdit>(dialog, "StaitionNo"))}) {
            QCOMPARE(w->font().pointSize(), 12);
            QCOMPARE(w->font().family(), UiFontName);
            QCOMPARE(w->font().weight(), QFont::Normal);
        }
    }

    void listItems_data() {
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("ports") << 5000 << "PortNo" << QStringList{"COM1", "COM2", "COM3", "COM4", "COM5",
                                                                  "COM6", "COM7", "COM8", "COM9", "COM10"};
        QTest::newRow("methods") << 5000 << "TransMethod" << QStringList{"RS232C", "RS485"};
        QTest::newRow("speeds") << 5000 << "Speed" << QStringList{"9600BPS", "19200BPS", "38400BPS"};
        QTest::newRow("parities") << 5000 << "Parity" << QStringList{"NONE", "EVEN", "ODD"};
        QTest::newRow("parities, Japanese")
            << 0 << "Parity" << QStringList{QStringLiteral("なし"), QStringLiteral("偶数"), QStringLiteral("奇数")};
        QTest::newRow("stop bits") << 5000 << "StopBit" << QStringList{"1", "2"};
        QTest::newRow("retries") << 5000 << "RetryNo" << QStringList{"0", "1", "2", "3", "4", "5"};
    }
    void listItems() {
        QFETCH(int, langOffset);
        QFETCH(QString, list);
        QFETCH(QStringList, items);
        // LangOffset 0 gives the Japanese parity items; 5000 gives the English items of every
        // other row.
        LangOffset = qint16(langOffset);
        auto* combo = Control<QComboBox>(OpenDialog(), list.toLatin1().constData());
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
        QCOMPARE(shown, items);
        // A list that is not editable accepts only its own items, so Choose can reach every valid
        // value by keyboard.
        QVERIFY(!combo->isEditable());
    }

    void openingShowsTheSettingsInForce_data() {
        // Each row lists port, method, station, speed, parity, stop bit and retries as globals,
        // and the texts the dialog should show for them.
        QTest::addColumn<QStringList>("globals");  // port, method, station, speed, parity, stop bit, retries
        QTest::addColumn<QStringList>("shown");    // the lists' texts with the station box between
        QTest::addColumn<bool>("stationEnabled");
        QTest::newRow("RS485 station 07") << QStringList{"3", "RS485", "07", "19200", "E", "2", "5"}
                                          << QStringList{"COM3", "RS485", "07", "19200BPS", "EVEN", "2", "5"} << true;
        // RS232C shows station 00 whatever StationNo holds and disables the box and up-down.
        QTest::newRow("RS232C shows station 00")
            << QStringList{"10", "RS232C", "12", "38400", "O", "1", "3"}
            << QStringList{"COM10", "RS232C", "00", "38400BPS", "ODD", "1", "3"} << false;
        // Each value the lists lack falls back to the list's first item, and the method fallback
        // RS232C brings station 00 and a disabled box.
        QTest::newRow("settings the lists do not offer")
            << QStringList{"11", "RS422", "05", "4800", "X", "3", "9"}
            << QStringList{"COM1", "RS232C", "00", "9600BPS", "NONE", "1", "0"} << false;
    }
    void openingShowsTheSettingsInForce() {
        QFETCH(QStringList, globals);
        QFETCH(QStringList, shown);
        QFETCH(bool, stationEnabled);
        SetConnectionGlobals(globals);
        FrmCSet* dialog = OpenDialog();
        const QStringList texts{Control<QComboBox>(dialog, "PortNo")->currentText(),
                                Control<QComboBox>(dialog, "TransMethod")->currentText(),
                                Control<QLineEdit>(dialog, "StaitionNo")->text(),
                                Control<QComboBox>(dialog, "Speed")->currentText(),
                                Control<QComboBox>(dialog, "Parity")->currentText(),
                                Control<QComboBox>(dialog, "StopBit")->currentText(),
                                Control<QComboBox>(dialog, "RetryNo")->currentText()};
        QCOMPARE(texts, shown);
        QCOMPARE(Control<QLineEdit>(dialog, "StaitionNo")->isEnabled(), stationEnabled);
        QCOMPARE(Control<QWidget>(dialog, "StaitionNoUpDown")->isEnabled(), stationEnabled);
        // Fallbacks while opening raise no message box.
        QVERIFY(messages_.isEmpty());
    }

    void methodSwitchSetsTheStation() {
        SetConnectionGlobals({"1", "RS485", "07", "9600", "O", "1", "0"});
        FrmCSet* dialog = OpenDialog();
        auto* box = Control<QLineEdit>(dialog, "StaitionNo");
        auto* upDown = Control<QWidget>(dialog, "StaitionNoUpDown");
        // RS232C forces 00 and disables the station controls; back on RS485 the station becomes
        // 01, not the 07 held before.
        Choose(dialog, "TransMethod", "RS232C");
        QCOMPARE(box->text(), QString("00"));
        QVERIFY(!box->isEnabled());
        QVERIFY(!upDown->isEnabled());
        Choose(dialog, "TransMethod", "RS485");
        QCOMPARE(box->text(), QString("01"));
        QVERIFY(box->isEnabled());
        QVERIFY(upDown->isEnabled());
    }

    void stationBoxRules_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Below 1, negative or empty gives 01; above 31, even past 16 bits, gives 31; one digit is
        // padded to two; longer texts such as 007 stay as typed; letters are not accepted, so 1a2
        // arrives as 12.
        QTest::newRow("0") << "0"
                           << "01";
        QTest::newRow("-5") << "-5"
                            << "01";
        QTest::newRow("empty") << ""
                               << "01";
        QTest::newRow("32") << "32"
                            << "31";
        QTest::newRow("40") << "40"
                            << "31";
        QTest::newRow("beyond 16 bits") << "99999999999"
                                        << "31";
        QTest::newRow("9") << "9"
                           << "09";
        QTest::newRow("10") << "10"
                            << "10";
        QTest::newRow("007") << "007"
                             << "007";
        QTest::newRow("letters are not taken") << "1a2"
                                               << "12";
    }
    void stationBoxRules() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        SetConnectionGlobals({"1", "RS485", "07", "9600", "O", "1", "0"});
        FrmCSet* dialog = OpenDialog();
        // The window must be active before TypeStation can give the station box keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        TypeStation(dialog, typed);
        QCOMPARE(Control<QLineEdit>(dialog, "StaitionNo")->text(), shown);
    }

    void stationUpDown_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("shownAfterEachClick");
        // Stepping wraps between 31 and 01 in both directions; 007 steps down to 06, read as the
        // number 7.
        QTest::newRow("up from 29") << "29"
                                    << "Up" << QStringList{"30", "31", "01", "02"};
        QTest::newRow("down from 03") << "03"
                                      << "Down" << QStringList{"02", "01", "31", "30"};
        QTest::newRow("up from 09") << "09"
                                    << "Up" << QStringList{"10"};
        QTest::newRow("down from 10") << "10"
                                      << "Down" << QStringList{"09"};
        QTest::newRow("down from 007") << "007"
                                       << "Down" << QStringList{"06"};
    }
    void stationUpDown() {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QStringList, shownAfterEachClick);
        SetConnectionGlobals({"1", "RS485", "07", "9600", "O", "1", "0"});
        FrmCSet* dialog = OpenDialog();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        TypeStation(dialog, typed);
        for (const QString& expected : shownAfterEachClick) {
            QTest::mouseClick(UpDownButton(dialog, button.toLatin1().constData()), Qt::LeftButton);
            QCOMPARE(Control<QLineEdit>(dialog, "StaitionNo")->text(), expected);
        }
    }

    // A station text out of range (from the configuration file) steps from the nearest station.
    void upDownStepsIntoTheStationRange_data() {
        QTest::addColumn<QString>("stationNo");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        // Above 31 steps as from 31, so up wraps to 01 and down gives 30; -5 steps as from 01, so
        // up gives 02; letters step down to 31, as from 01.
        QTest::newRow("up from 40") << "40"
                                    << "Up"
                                    << "01";
        QTest::newRow("down from 40") << "40"
                                      << "Down"
                                      << "30";
        QTest::newRow("up from -5") << "-5"
                                    << "Up"
                                    << "02";
        QTest::newRow("down from letters") << "ab"
                                           << "Down"
                                           << "31";
    }
    void upDownStepsIntoTheStationRange() {
        QFETCH(QString, stationNo);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        SetConnectionGlobals({"1", "RS485", stationNo, "9600", "O", "1", "0"});
        FrmCSet* dialog = OpenDialog();
        // Opening shows the stored text unchanged; the correction happens only on the click.
        QCOMPARE(Control<QLineEdit>(dialog, "StaitionNo")->text(), stationNo);
        QTest::mouseClick(UpDownButton(dialog, button.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(Control<QLineEdit>(dialog, "StaitionNo")->text(), shown);
    }

    void listTextNotAmongItems_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("message");
        QTest::newRow("port") << "PortNo"
                              << "error commport";
        QTest::newRow("method") << "TransMethod"
                                << "error TransMethod";
        QTest::newRow("speed") << "Speed"
                               << "error com_Bour";
        QTest::newRow("parity") << "Parity"
                                << "error com_Parity";
    }
    void listTextNotAmongItems() {
        QFETCH(QString, list);
        QFETCH(QString, message);
        SetConnectionGlobals({"2", "RS485", "07", "19200", "E", "1", "0"});
        auto* combo = Control<QComboBox>(OpenDialog(), list.toLatin1().constData());
        // Index -1 leaves the list with no item. The dialog reports it in an untitled OK-only box
        // with the list's own message and goes back to index 0.
        combo->setCurrentIndex(-1);
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].request.prompt, message);
        QCOMPARE(messages_[0].request.style, int(dialogs::vbOKOnly));
        QCOMPARE(messages_[0].request.title, QString());
        QCOMPARE(combo->currentIndex(), 0);
    }

    void mainWindowDisabledWhileOpen_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Close box") << true;
    }
    void mainWindowDisabledWhileOpen() {
        QFETCH(bool, closeBox);
        // Baselines taken before opening, so the checks below show that closing applied nothing.
        const QString before = ConnectionGlobals();
        const int opens = port_->openCount();
        instrument_.clearRequests();
        FrmCSet* dialog = OpenDialog();
        QVERIFY(!Main()->isEnabled());
        MakeChoice(dialog, {"COM5", "RS485", "", "38400BPS", "EVEN", "2", "4"});
        // Both ways out, the close box and a click on Cancel, must behave the same.
        if (closeBox) dialog->close();
        else QTest::mouseClick(Control<QPushButton>(dialog, "Command2"), Qt::LeftButton);
        QVERIFY(!FrmCSet::isLoaded());
        QVERIFY(!dialog->isVisible());
        QVERIFY(Main()->isEnabled());
        // Unchanged globals, no reopen, no instrument request, no QLX.ini and untouched captions
        // together show that the choice was dropped.
        QCOMPARE(ConnectionGlobals(), before);
        QCOMPARE(port_->openCount(), opens);
        QVERIFY(port_->portOpen());
        QVERIFY(instrument_.requests().isEmpty());
        QVERIFY(!QFile::exists(IniFile()));
        QCOMPARE(SavedCaptions(), QStringList(kSavedUnitCaptions.size(), "saved"));
        QVERIFY(messages_.isEmpty());
    }

    // Without a window manager the click on Cancel activates the dialog, and the activation
    // arrives after the click has unloaded it; its handler lets events run, which used to
    // delete the dialog under it.
    void activationAfterCancelLeavesTheDialogAlone() {
        FrmCSet* dialog = OpenDialog();
        // QPointer becomes null once the dialog is deleted, so the test can watch for the deletion
        // without touching freed memory.
        const QPointer<FrmCSet> guard(dialog);
        QTest::mouseClick(Control<QPushButton>(dialog, "Command2"), Qt::LeftButton);
        QVERIFY(!FrmCSet::isLoaded());
        // Activation after the unload, as happens without a window manager; the dialog must
        // survive the handler and be deleted only later, once events run.
        QApplication::setActiveWindow(dialog);
        QVERIFY(guard);
        QVERIFY(Main()->isEnabled());
        QVERIFY(messages_.isEmpty());
        QTRY_VERIFY(guard.isNull());
        QVERIFY(!FrmCSet::isLoaded());
    }

    // Escape unloads the dialog by its own rule, so the main window is enabled again; while a
    // sequence runs it is refused like any other way of closing.
    void escapeUnloadsTheDialog() {
        FrmCSet* dialog = OpenDialog();
        QVERIFY(!Main()->isEnabled());
        // With CommBusy set, Escape is refused like any other way of closing, and the dialog stays
        // loaded and visible.
        CommBusy = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(FrmCSet::isLoaded());
        QVERIFY(dialog->isVisible());
        CommBusy = false;
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!FrmCSet::isLoaded());
        QVERIFY(Main()->isEnabled());
    }

    void settingAppliesTheChoice() {
        instrument_.setStation(12);
        instrument_.setHolding(0x0100, 1);    // English units
        instrument_.setHolding(0x0102, 1);    // Japanese display
        instrument_.setHolding(0x0004, 3);    // CH1 flow unit
        instrument_.setHolding(0x0040, 2);    // CH1 totalizer unit
        instrument_.setHolding(0x04B6, 4);    // heat-flow unit
        instrument_.setHolding(0x04B8, 5);    // heat-total unit
        instrument_.setHolding(0x04B4, 2);    // temperature unit
        instrument_.setHolding(0x003E, 1);    // operation mode
        instrument_.setHolding(0x0148, 182);  // the smaller model: the heat units are read anyway
        // Zeroed beforehand, so the nonzero values afterwards can only come from the instrument's
        // answers.
        UnitFlag = 0;
        SystemLangFlag = 0;
        RangeUnitSel[0] = TotalUnitSel[0] = HeatFlowUnit = HeatTotalUnit = TempUnit = OperationMode = 0;
        const int opens = port_->openCount();
        FrmCSet* dialog = OpenDialog();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // Station 12 matches the instrument's station, so it answers the requests Setting sends.
        MakeChoice(dialog, {"COM3", "RS485", "12", "19200BPS", "EVEN", "2", "5"});
        // Drops requests made while opening, so only Setting's requests are compared.
        instrument_.clearRequests();

        QTest::mouseClick(Control<QPushButton>(dialog, "Command1"), Qt::LeftButton);

        QCOMPARE(ConnectionGlobals(), QString("3|RS485|12|19200|E|2|5|19200,E,8,2"));
        // Setting reopens the port exactly once, with the chosen port number and the rebuilt
        // settings.
        QCOMPARE(port_->openCount(), opens + 1);
        QCOMPARE(port_->lastOpenSettings(), QString("19200,E,8,2"));
        QCOMPARE(port_->lastOpenPort(), 3);
        QVERIFY(port_->portOpen());
        // One fixed first request, then one single-word read per unit register in the order
        // listed, all to station 12.
        QList<QByteArray> expected{sim::WithCrc(QByteArray::fromHex("0C0301000002"))};
        for (int address : {0x0004, 0x0040, 0x04B6, 0x04B8, 0x04B4, 0x003E}) expected << OneWordRead(12, address);
        QCOMPARE(instrument_.requests(), expected);
        QCOMPARE(UnitFlag, qint16(1));
        QCOMPARE(SystemLangFlag, qint16(1));
        // Each global takes the value held at its register: 3, 2, 4, 5, 2 and 1.
        QCOMPARE((QList<int>{RangeUnitSel[0], TotalUnitSel[0], HeatFlowUnit, HeatTotalUnit, TempUnit, OperationMode}),
                 (QList<int>{3, 2, 4, 5, 2, 1}));
        // Setting empties every saved unit caption.
        QCOMPARE(SavedCaptions(), QStringList(kSavedUnitCaptions.size(), QString()));
        // Language 1 shows JAPANESE on panel 1 and unit value 1 shows ENGLISH on panel 2.
        QCOMPARE(Main()->StatusPanels[1]->text(), QString("JAPANESE"));
        QCOMPARE(Main()->StatusPanels[2]->text(), QString("ENGLISH"));
        // QLX.ini holds exactly one COMM section with CRLF line ends, and nothing else.
        QCOMPARE(IniContents(), QByteArray("[COMM]\r\nPORT=3\r\nSETTINGS=19200,E,8,2\r\nSPEED=19200\r\nPARITY=E\r\n"
                                           "STOP_BIT=2\r\nTRANS_METHOD=RS485\r\nSTATION_NO=12\r\nRETRY_NO=5\r\n"));
        // IniPath (other.ini) stays unwritten: the settings go only to QLX.ini.
        QVERIFY(!QFile::exists(IniPath));
        QVERIFY(!FrmCSet::isLoaded());
        QVERIFY(!dialog->isVisible());
        QVERIFY(Main()->isEnabled());
        QVERIFY(!CommBusy);
        QVERIFY(!windowing::IsWaitCursor());
        QVERIFY(messages_.isEmpty());
    }

    void settingStoresTheFirstItemsForSettingsNotOffered() {
        instrument_.setStation(1);
        // No value is offered by the lists, so Setting stores the first items: port 1, RS232C with
        // station 00, 9600, N, 1 stop bit and 0 retries.
        SetConnectionGlobals({"11", "RS422", "05", "4800", "X", "3", "9"});
        FrmCSet* dialog = OpenDialog();
        instrument_.clearRequests();
        QTest::mouseClick(Control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        QCOMPARE(ConnectionGlobals(), QString("1|RS232C|00|9600|N|1|0|9600,N,8,1"));
        // The first request goes to the stored station 00, not to the instrument's station 1.
        QCOMPARE(instrument_.requests().value(0), sim::WithCrc(QByteArray::fromHex("000301000002")));
        QVERIFY(IniContents().contains("\r\nRETRY_NO=0\r\n"));
        QVERIFY(!FrmCSet::isLoaded());
    }

    void statusPanels_data() {
        QTest::addColumn<int>("unitSystem");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("languagePanel");
        QTest::addColumn<QString>("unitPanel");
        QTest::newRow("metric, English") << 0 << 0 << "ENGLISH"
                                         << "METRIC";
        QTest::newRow("English units, German") << 1 << 2 << "GERMAN"
                                               << "ENGLISH";
        QTest::newRow("French") << 0 << 3 << "FRENCH"
                                << "METRIC";
        QTest::newRow("Spanish") << 0 << 4 << "SPANISH"
                                 << "METRIC";
        // Unit value 2 shows ENGLISH like 1; language 7 leaves panel 1 at its earlier text.
        QTest::newRow("unit value 2, language 7") << 2 << 7 << "as before"
                                                  << "ENGLISH";
    }
    void statusPanels() {
        QFETCH(int, unitSystem);
        QFETCH(int, language);
        QFETCH(QString, languagePanel);
        QFETCH(QString, unitPanel);
        instrument_.setHolding(0x0100, quint16(unitSystem));
        instrument_.setHolding(0x0102, quint16(language));
        Main()->StatusPanels[1]->setText("as before");
        Main()->StatusPanels[2]->setText("as before");
        QTest::mouseClick(Control<QPushButton>(OpenDialog(), "Command1"), Qt::LeftButton);
        QVERIFY(!FrmCSet::isLoaded());
        QCOMPARE(Main()->StatusPanels[1]->text(), languagePanel);
        QCOMPARE(Main()->StatusPanels[2]->text(), unitPanel);
    }

    void settingFailure_data() {
        QTest::addColumn<bool>("portFails");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("portOpenAfter");
        // A silent instrument gives the product name as title and leaves the port open; a port
        // that fails to open gives an empty title and a closed port.
        QTest::newRow("instrument silent") << false << kProductName << true;
        QTest::newRow("port does not open") << true << QString() << false;
    }
    void settingFailure() {
        QFETCH(bool, portFails);
        QFETCH(QString, title);
        QFETCH(bool, portOpenAfter);
        if (portFails) port_->failOpen(port::kCannotOpenDevice);
        else instrument_.injectFault({sim::Fault::Silence, -1, 0});
        UnitFlag = 0;
        SystemLangFlag = 0;
        FrmCSet* dialog = OpenDialog();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        const Choice choice{"COM2", "RS485", "05", "38400BPS", "ODD", "1", "0"};
        MakeChoice(dialog, choice);

        QTest::mouseClick(Control<QPushButton>(dialog, "Command1"), Qt::LeftButton);

        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].request.prompt, kCommErrorText);
        QCOMPARE(messages_[0].request.style, int(dialogs::vbCritical));
        QCOMPARE(messages_[0].request.title, title);
        // The box comes up while input is still locked, but with the normal cursor over it.
        QVERIFY(messages_[0].inputLocked);
        QVERIFY(!messages_[0].waitCursor);  // the normal cursor over the box
        // The choice is already in force in the globals even though Setting failed. The dialog
        // stays open with the choice and with both buttons usable, while nothing is written and
        // captions and UnitFlag stay unchanged.
        QCOMPARE(ConnectionGlobals(), QString("2|RS485|05|38400|O|1|0|38400,O,8,1"));
        QCOMPARE(port_->portOpen(), portOpenAfter);
        QVERIFY(FrmCSet::isLoaded());
        QVERIFY(dialog->isVisible());
        QCOMPARE(Control<QComboBox>(dialog, "PortNo")->currentText(), choice.port);
        QCOMPARE(Control<QLineEdit>(dialog, "StaitionNo")->text(), choice.station);
        QVERIFY(Control<QPushButton>(dialog, "Command1")->isEnabled());
        QVERIFY(Control<QPushButton>(dialog, "Command2")->isEnabled());
        QVERIFY(!Main()->isEnabled());
        QVERIFY(!CommBusy);
        QVERIFY(!windowing::IsWaitCursor());
        QVERIFY(!QFile::exists(IniFile()));
        QCOMPARE(SavedCaptions(), QStringList(kSavedUnitCaptions.size(), "saved"));
        QCOMPARE(UnitFlag, qint16(0));
        instrument_.clearFaults();
    }

    // The choice is in force but could not be stored: the user is told and the dialog stays.
    // Tests run as root, whom file modes do not stop: a folder in place of QLX.ini fails the write.
    void settingReportsAFailedWrite() {
        // A folder in place of QLX.ini makes the write fail whatever the file modes.
        QVERIFY(QDir(folder_.path()).mkdir("QLX.ini"));
        instrument_.setStation(5);
        FrmCSet* dialog = OpenDialog();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        const Choice choice{"COM2", "RS485", "05", "38400BPS", "ODD", "1", "0"};
        MakeChoice(dialog, choice);

        QTest::mouseClick(Control<QPushButton>(dialog, "Command1"), Qt::LeftButton);

        QCOMPARE(messages_.size(), 1);
        // The prompt names QLX.ini with native separators, under the title Veltrane3, unlike the
        // communication error boxes.
        QCOMPARE(messages_[0].request.prompt, "The file could not be written: " + QDir::toNativeSeparators(IniFile()));
        QCOMPARE(messages_[0].request.style, int(dialogs::vbCritical));
        QCOMPARE(messages_[0].request.title, QString("Veltrane3"));
        QCOMPARE(ConnectionGlobals(), QString("2|RS485|05|38400|O|1|0|38400,O,8,1"));
        QVERIFY(port_->portOpen());
        // The port was reopened on COM2, so the choice stays in force even though it could not be
        // stored.
        QCOMPARE(port_->lastOpenPort(), 2);
        QVERIFY(FrmCSet::isLoaded());
        QVERIFY(dialog->isVisible());
        QVERIFY(Control<QPushButton>(dialog, "Command1")->isEnabled());
        QVERIFY(!Main()->isEnabled());
        QVERIFY(!CommBusy);
        QVERIFY(!windowing::IsWaitCursor());
    }

    // While Setting talks to the instrument: hourglass, buttons and menus off, no Close item,
    // and the dialog refuses to close.
    void inputLockedDuringTheExchange() {
        FrmCSet* dialog = OpenDialog();
        struct Snapshot {
            bool taken = false;
            bool waitCursor = false;
            bool settingEnabled = true;
            bool cancelEnabled = true;
            bool menuEnabled = true;
            bool dialogCloseRemoved = false;
            bool mainCloseRemoved = false;
            bool unloadRefused = false;
            bool closeRefused = false;
        } during;
        QTimer probe;
        // Interval 0 fires whenever the event loop runs, which happens during the click only while
        // Setting lets events run.
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, this, [&] {
            // Takes a single snapshot, the first time CommBusy is set while the dialog is still
            // loaded.
            if (!CommBusy || during.taken || !FrmCSet::isLoaded()) return;
            // Besides reading the state, the snapshot tries an unload and a close; both must be
            // refused, with the dialog still loaded.
            during = {true,
                      windowing::IsWaitCursor(),
                      Control<QPushButton>(dialog, "Command1")->isEnabled(),
                      Control<QPushButton>(dialog, "Command2")->isEnabled(),
                      Main()->ComPort->isEnabled(),
                      windowing::IsSysMenuCloseRemoved(dialog),
                      windowing::IsSysMenuCloseRemoved(Main()),
                      !FrmCSet::unload(),
                      !dialog->close() && FrmCSet::isLoaded()};
        });
        probe.start();
        QTest::mouseClick(Control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        probe.stop();

        QVERIFY(during.taken);
        QVERIFY(during.waitCursor);
        QVERIFY(!during.settingEnabled);
        QVERIFY(!during.cancelEnabled);
        QVERIFY(!during.menuEnabled);
        QVERIFY(during.dialogCloseRemoved);
        QVERIFY(during.mainCloseRemoved);
        QVERIFY(during.unloadRefused);
        QVERIFY(during.closeRefused);
        // The refused closing did not cut the sequence short: it went on and closed the dialog.
        QVERIFY(QFile::exists(IniFile()));
        QVERIFY(!FrmCSet::isLoaded());
        // After the sequence the menu item is back on and the main window's Close item restored.
        QVERIFY(Main()->ComPort->isEnabled());
        QVERIFY(!windowing::IsSysMenuCloseRemoved(Main()));
    }

    void runningMeasurementDisablesSetting_data() {
        QTest::addColumn<bool>("acquisitionRuns");
        QTest::newRow("nothing runs") << false;
        QTest::newRow("acquisition runs") << true;
    }
    void runningMeasurementDisablesSetting() {
        QFETCH(bool, acquisitionRuns);
        // While acquisition runs, Setting is disabled but Cancel stays usable.
        AcqRunning = acquisitionRuns;
        FrmCSet* dialog = OpenDialog();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(Control<QPushButton>(dialog, "Command1")->isEnabled(), !acquisitionRuns);
        QVERIFY(Control<QPushButton>(dialog, "Command2")->isEnabled());
    }
};

QTEST_MAIN(FrmCSetTest)
#include "tst_frmcset.moc"
