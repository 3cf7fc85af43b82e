/*
 * Qt Test cases for the firmware download tool window, run against a simulated loader on a
 * pseudo-terminal that is linked as com1 inside a temporary program folder. init gives each test a
 * fresh, empty module folder, a fresh loader and a shown tool instance, and cleanup unloads the
 * tool and waits until it has gone. File dialogs are answered by one responder that returns
 * chosenFolder_ for folder requests, and message boxes are recorded in messages_ in the order they
 * appear. The tests click the window's buttons, then check the result cells, the status bar, the
 * recorded messages and the bytes each loader received.
 */
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "core/globals.h"
#include "firmware/frmmaint_comm.h"
#include "firmware/frmmaint_main.h"
#include "firmware/frmmaint_wait.h"
#include "firmware/loader_protocol.h"
#include "firmware/md_maint.h"
#include "firmware/module_files.h"
#include "mainwindow/frmmssg.h"
#include "mainwindow/main_window.h"
#include "mainwindow/start_screen.h"
#include "platform/appenv.h"
#include "platform/windowing.h"
#include "tests/support/demo_modules.h"
#include "tests/support/fixtures.h"
#include "tests/support/loader_line.h"

using Fault = sim::SimLoader::Fault;

namespace {

// Reduces the frames the loader received to their command bytes: the second byte of each frame, or
// '?' for a frame of one byte or fewer, so two full module downloads read "ABCABC".
QString Commands(const sim::SimLoader& loader) {
    QString letters;
    for (const QByteArray& frame : loader.frames()) letters += frame.size() > 1 ? QChar(frame[1]) : '?';
    return letters;
}

// Only exact pure red counts, so a cell coloured any other shade reads as not red.
bool IsRed(const QLineEdit* box) {
    return box->palette().color(QPalette::Text) == QColor(255, 0, 0);
}

// A simulated loader on its own pseudo-terminal, linked as comN in the program's folder.
struct LoaderOnPort {
    sim::PtyPair pty;
    sim::SimLoader loader;
    // Members are built in declaration order, so pty and loader exist before line is built from
    // them; declaring line above them would hand it unconstructed objects.
    sim::LoaderLine line{loader, pty};
    // The slave side is linked only after line exists, so the tool can open the link path, for
    // example com1 in the program folder, and reach this loader.
    explicit LoaderOnPort(const QString& link) { pty.linkSlaveTo(link); }
};

}  // namespace

class FrmMaintTest : public QObject {
    Q_OBJECT

    QTemporaryDir programFolder_;
    // Recreated in init so each test starts with an empty module folder; a QTemporaryDir removes
    // its folder when destroyed.
    std::unique_ptr<QTemporaryDir> modules_;
    std::unique_ptr<LoaderOnPort> com1_;
    sim::RecordedMessages messages_;
    // The responder reads this value when a dialog opens; it stays empty until chooseFolder sets
    // it, so any other folder dialog gets an empty answer.
    QString chosenFolder_;
    // Reassigned after each unload in the tests below, because instance() after unload gives the
    // window the test then works with.
    frmMaint_MAIN* tool_ = nullptr;

    template <class T>
    T* find(const QString& name) const {
        // A missing widget calls qFatal, which stops the whole run instead of failing a single
        // test.
        T* widget = tool_->findChild<T*>(name);
        if (!widget) qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    // Prompts come in the order the boxes appeared, so tests compare the job's message first and
    // the completion message last.
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& box : messages_.boxes) texts << box.prompt;
        return texts;
    }
    QString status() const { return find<QLabel>("StatusBar1(1)")->text(); }
    // The file takes the name ModuleTable gives for that index, which is the file the tool looks
    // for when the module is ticked.
    void writeModule(int index, const QByteArray& bytes) {
        sim::WriteFileBytes(QDir(modules_->path()).filePath(ModuleTable()[size_t(index)].fileName), bytes);
    }
    void chooseFolder(const char* button) {
        // Set before the click, because the responder reads chosenFolder_ only while the folder
        // dialog is open.
        chosenFolder_ = modules_->path();
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    }
    // Clicks Execute and waits for the job's completion message.
    void execute() {
        // Cleared so that messageTexts holds only this job's boxes.
        messages_.boxes.clear();
        QTest::mouseClick(find<QPushButton>("cmdEXE"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(status() == "Processing has been completed.", 30000);
    }

private slots:
    void initTestCase() {
        // Points the program folder at the temporary one, so QLX.ini and the com links the tool
        // uses all live there.
        appenv::SetProgramFolder(programFolder_.path());
        loader::TimingInUse() = sim::ShortLoaderTiming();
        // The program's own time-out for the replies after a start: no test here lets one of them
        // run out, and a start reply waited for that long would outlast every wait of a test.
        loader::TimingInUse().longReadTotalMs = loader::Timing().longReadTotalMs;
        messages_.install();
        // Installed once for the whole run; any dialog other than the folder chooser gets an empty
        // string.
        dialogs::SetFileResponder([this](const dialogs::FileDialogRequest& request) {
            return request.kind == dialogs::FileDialogRequest::Folder && request.title == "Please choose a folder."
                       ? chosenFolder_
                       : QString();
        });
    }

    void init() {
        // Port 1 matches the com1 link that is made below.
        CommPortNo = "1";
        // 1033 is the non-Japanese locale of loadsReady_data.
        UserLcid = 1033;
        modules_ = std::make_unique<QTemporaryDir>();
        // The previous loader and its pseudo-terminal are destroyed before a new one is linked at
        // the same path.
        com1_.reset();
        com1_ = std::make_unique<LoaderOnPort>(QDir(programFolder_.path()).filePath("com1"));
        messages_.boxes.clear();
        chosenFolder_.clear();
        tool_ = frmMaint_MAIN::instance();
        tool_->show();
    }

    void cleanup() {
        frmMaint_MAIN::unload();
        // Polled, since the unload is only checked once isLoaded reports false.
        QTRY_VERIFY(!frmMaint_MAIN::isLoaded());
    }

    void loadsReady_data() {
        QTest::addColumn<int>("lcid");
        QTest::addColumn<QString>("font");
        // 1041 selects the Japanese font family for the folder boxes; any other locale, such as
        // 1033, gets Times New Roman.
        QTest::newRow("Japanese locale") << 1041 << "ＭＳ ゴシック";
        QTest::newRow("other locale") << 1033 << "Times New Roman";
    }
    void loadsReady() {
        QFETCH(int, lcid);
        QFETCH(QString, font);
        // The tool is unloaded first so that the new instance reads the locale and port set after
        // it; CommPortNo "7" becomes "COM7".
        frmMaint_MAIN::unload();
        UserLcid = lcid;
        CommPortNo = "7";
        tool_ = frmMaint_MAIN::instance();
        QCOMPARE(tool_->windowTitle(), QString("QLX Download Tool"));
        QCOMPARE(MaintPortName(), QString("COM7"));
        QCOMPARE(find<QTabWidget>("SSTab1")->currentIndex(), 0);
        QCOMPARE(find<QTabWidget>("SSTab1")->tabText(1), QString("UPLOAD ( KRD => PC )"));
        QVERIFY(find<QRadioButton>("optSEL_UP(0)")->isChecked());
        for (const char* box : {"txtDown", "txtUp"}) {
            QCOMPARE(find<QLineEdit>(box)->font().family(), font);
            QCOMPARE(find<QLineEdit>(box)->font().pointSize(), 9);
            QVERIFY(find<QLineEdit>(box)->isReadOnly());
        }
        QCOMPARE(find<QLabel>("Label1(6)")->text(), QString("( KRD_UPSYS.bin )"));
        QCOMPARE(find<QLabel>("Label1(0)")->text(),
                 QString("( KRD_CNTL.bin <=>Make File : KRD_CNTL_yyyymmddhhmmss.bin )"));
        QVERIFY(!find<QCheckBox>("chkModule(3)")->isHidden());
        QCOMPARE(find<QCheckBox>("chkModule(0)")->text(), QString("SYSTEM EXECUTION MODULE"));
        QCOMPARE(find<QCheckBox>("chkModule_up(0)")->text(), QString("SYSTEM EXECUTTON MODULE"));
        QCOMPARE(find<QCheckBox>("chkModule_up(3)")->text(), QString("HIGH-SPEED EXECUTION MODULE"));
    }

    // Refusals before anything is sent: the job's message, then the completion message; the
    // download cells are emptied at each Execute on their tab.
    void refusals_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("texts");
        const QString done = "Processing has been completed.";
        // Tab 0 is the download tab and tab 1 the upload tab.
        QTest::newRow("no download folder") << 0 << "" << QStringList{"Please enter the folder", done};
        QTest::newRow("download folder gone") << 0 << "/nonexistent/fw" << QStringList{"Folder does not exist", done};
        // "tmp" stands for the test's own module folder: it exists, so the refusal comes from no
        // verification module being ticked.
        QTest::newRow("no read-back module") << 1 << "tmp" << QStringList{"Please check the verification module", done};
    }
    void refusals() {
        QFETCH(int, tab);
        QFETCH(QString, folder);
        QFETCH(QStringList, texts);
        find<QTabWidget>("SSTab1")->setCurrentIndex(tab);
        find<QLineEdit>(tab == 0 ? "txtDown" : "txtUp")->setText(folder == "tmp" ? modules_->path() : folder);
        // Filled before Execute so the check below shows which tab empties it: tab 0 clears it,
        // while tab 1 leaves "SUCCESS".
        find<QLineEdit>("txtDL_Result(2)")->setText("SUCCESS");
        execute();
        QCOMPARE(messageTexts(), texts);
        QCOMPARE(messages_.boxes[0].title, QString("Download Tool"));
        QCOMPARE(messages_.boxes[0].style, int(dialogs::vbCritical));
        QCOMPARE(messages_.boxes[1].style, int(dialogs::vbInformation));
        QCOMPARE(find<QLineEdit>("txtDL_Result(2)")->text(), tab == 0 ? QString() : QString("SUCCESS"));
        // No frame reached the loader, so the refusal happened before anything was sent.
        QVERIFY(com1_->loader.frames().isEmpty());
        QVERIFY(find<QPushButton>("cmdEXE")->isEnabled());
    }

    // The whole download through the window: folder chosen, modules ticked, the window
    // disabled and the wait dialog up while the job runs, results in their cells.
    void downloadThroughTheWindow() {
        chooseFolder("cmdFolder");
        // The box shows the chosen folder with native separators.
        QCOMPARE(find<QLineEdit>("txtDown")->text(), QDir::toNativeSeparators(modules_->path()));
        writeModule(0, sim::DemoModuleBytes(0, 120));
        writeModule(3, sim::DemoModuleBytes(3, 16) + QByteArray(30, 'x'));
        find<QCheckBox>("chkModule(0)")->setChecked(true);
        // Module 2 is ticked but has no file, so its cell must read "No File" in red.
        find<QCheckBox>("chkModule(2)")->setChecked(true);
        find<QCheckBox>("chkModule(3)")->setChecked(true);
        messages_.boxes.clear();
        QTest::mouseClick(find<QPushButton>("cmdEXE"), Qt::LeftButton);
        // These are checked straight after the click, before the event loop runs again, so they
        // show the state during the job.
        QVERIFY(!find<QPushButton>("cmdEXE")->isEnabled());
        QVERIFY(!tool_->centralWidget()->isEnabled());
        QVERIFY(windowing::IsWaitCursor());
        QTRY_VERIFY(frmMaint_Wait::isLoaded() && frmMaint_Wait::instance()->isVisible());
        QCOMPARE(frmMaint_Wait::instance()->lblTitle->text(), QString("SYSTEM EXECUTION MODULE"));
        QVERIFY(frmMaint_Wait::instance()->cmdCan->isEnabled());
        QTRY_COMPARE(frmMaint_Wait::instance()->pbWait->maximum(), 4);
        QTRY_VERIFY_WITH_TIMEOUT(status() == "Processing has been completed.", 30000);
        QCOMPARE(find<QLineEdit>("txtDL_Result(0)")->text(), QString("SUCCESS"));
        QCOMPARE(find<QLineEdit>("txtDL_Result(2)")->text(), QString("No File"));
        QCOMPARE(find<QLineEdit>("txtDL_Result(3)")->text(), QString("SUCCESS"));
        QVERIFY(!IsRed(find<QLineEdit>("txtDL_Result(0)")));
        QVERIFY(IsRed(find<QLineEdit>("txtDL_Result(2)")));
        // Table index and loader slot differ: module 0's file lands in slot 3, and module 3's
        // file, 16 bytes plus 30 'x', lands in slot 2.
        QCOMPARE(com1_->loader.module(3), sim::DemoModuleBytes(0, 120));
        QCOMPARE(com1_->loader.module(2), sim::DemoModuleBytes(3, 16) + QByteArray(30, 'x'));
        QCOMPARE(messageTexts(), QStringList{"Processing has been completed."});
        QVERIFY(!frmMaint_Wait::isLoaded());
        QVERIFY(find<QPushButton>("cmdEXE")->isEnabled());
        QVERIFY(!windowing::IsWaitCursor());
    }

    void cancelFromTheWaitDialog() {
        chooseFolder("cmdFolder");
        for (int i = 0; i < 3; ++i) {
            // Each of the three modules is 0x520 bytes long.
            writeModule(i, sim::DemoModuleBytes(i, 0x520));
            find<QCheckBox>(QStringLiteral("chkModule(%1)").arg(i))->setChecked(true);
        }
        QTest::mouseClick(find<QPushButton>("cmdEXE"), Qt::LeftButton);
        QTRY_VERIFY(frmMaint_Wait::isLoaded() && frmMaint_Wait::instance()->isVisible());
        QTest::mouseClick(frmMaint_Wait::instance()->cmdCan, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(status() == "Processing has been completed.", 30000);
        QCOMPARE(find<QLineEdit>("txtDL_Result(0)")->text(), QString("SUCCESS"));
        QCOMPARE(find<QLineEdit>("txtDL_Result(1)")->text(), QString());
        QCOMPARE(find<QLineEdit>("txtDL_Result(2)")->text(), QString());
        // "ABC" is one module's exchange; the cancel stopped the rest, which leaves cells 1 and 2
        // empty.
        QCOMPARE(Commands(com1_->loader), QString("ABC"));
    }

    // The loader's refusal is shown as it comes, with the tool's title, before the result.
    void errorReplyShown() {
        chooseFolder("cmdFolder");
        writeModule(1, sim::DemoModuleBytes(1, 0x520));
        find<QCheckBox>("chkModule(1)")->setChecked(true);
        // The error text carries an escape byte and CR LF; the expected prompt shows those control
        // bytes dropped, with "KRD_ERROR : " put in front.
        com1_->loader.failNext('C', Fault::ErrorReply, "FLASH\x1b[2J WRITE\r\nERROR");
        execute();
        QCOMPARE(messageTexts(), (QStringList{"KRD_ERROR : FLASH[2J WRITEERROR", "Processing has been completed."}));
        QCOMPARE(messages_.boxes[0].style, int(dialogs::vbInformation));
        QCOMPARE(messages_.boxes[0].title, QString("Download Tool"));
        // The refusal marks the cell "NG", and the completion message still follows.
        QCOMPARE(find<QLineEdit>("txtDL_Result(1)")->text(), QString("NG"));
    }

    void verificationThroughTheWindow() {
        find<QTabWidget>("SSTab1")->setCurrentIndex(1);
        chooseFolder("cmdUP");
        writeModule(0, sim::DemoModuleBytes(0, 64));
        writeModule(1, sim::DemoModuleBytes(1, 0x520));
        // Slot 3 holds the same 64 bytes as module 0's file, so that module reads "SUCCESS".
        com1_->loader.setModule(3, sim::DemoModuleBytes(0, 64));
        // Slot 0 holds 0x51F bytes against the file's 0x520, one byte short, so module 1 reads
        // "NG" in red.
        com1_->loader.setModule(0, sim::DemoModuleBytes(1, 0x51F));
        find<QCheckBox>("chkModule_up(0)")->setChecked(true);
        find<QCheckBox>("chkModule_up(1)")->setChecked(true);
        // Checked afterwards to show that an upload-tab job leaves the download cells alone.
        find<QLineEdit>("txtDL_Result(0)")->setText("SUCCESS");
        execute();
        QCOMPARE(find<QLineEdit>("txtResult(0)")->text(), QString("SUCCESS"));
        QCOMPARE(find<QLineEdit>("txtResult(1)")->text(), QString("NG"));
        QVERIFY(IsRed(find<QLineEdit>("txtResult(1)")));
        QCOMPARE(find<QLineEdit>("txtDL_Result(0)")->text(), QString("SUCCESS"));
        const QDir folder(modules_->path());
        // Exactly one read-back file per module is created in the folder, and the KRD_CNTL one
        // holds the bytes read from slot 3.
        const QStringList cntl = folder.entryList({"KRD_CNTL_*.bin"});
        QCOMPARE(cntl.size(), 1);
        QCOMPARE(sim::ReadFileBytes(folder.filePath(cntl[0])), sim::DemoModuleBytes(0, 64));
        QCOMPARE(folder.entryList({"KRD_BOOT_*.bin"}).size(), 1);
    }

    void versionThroughTheWindow_data() {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("shown");
        // The trailing space is part of the text as shown in the box.
        QTest::newRow("read") << false << "KRD1 LOADER V2.31 ";
        QTest::newRow("no answer to the start") << true << "Error";
    }
    void versionThroughTheWindow() {
        QFETCH(bool, silent);
        QFETCH(QString, shown);
        find<QTabWidget>("SSTab1")->setCurrentIndex(1);
        find<QRadioButton>("optSEL_UP(1)")->setChecked(true);
        // Preset so the check proves the box was overwritten.
        find<QLineEdit>("txtVer")->setText("old");
        // With no answer to 'A', the box shows "Error" in red and only the completion message
        // appears.
        if (silent) com1_->loader.failNext('A', Fault::Silent);
        execute();
        QCOMPARE(find<QLineEdit>("txtVer")->text(), shown);
        QCOMPARE(IsRed(find<QLineEdit>("txtVer")), silent);
        QCOMPARE(messageTexts(), QStringList{"Processing has been completed."});
    }

    // OK writes the port number into the configuration file of the program's folder and
    // leaves every other byte of it as it was; the next module goes to the new port.
    void portDialogChoosesThePort() {
        const QString ini = QDir(programFolder_.path()).filePath("QLX.ini");
        // The file has a comment line, other sections, and a lowercase key with spaces, so the
        // check shows that only "port = 1" is rewritten, as "port=3".
        const QByteArray before =
            "; kept\r\n[SYSTEM]\r\nINI_FILENAME=other.ini\r\nLANG_FLAG=1\r\n\r\n"
            "[COMM]\r\nSPEED=9600\r\nport = 1\r\nSTATION_NO=01\r\n[RANGE]\r\nX=1\r\n";
        sim::WriteFileBytes(ini, before);
        // With no folder set, this job is refused before sending anything, which leaves the tool
        // idle after a job.
        QTest::mouseClick(find<QPushButton>("cmdEXE"), Qt::LeftButton);  // any job: then idle again
        QTRY_VERIFY_WITH_TIMEOUT(find<QPushButton>("cmdEXE")->isEnabled(), 30000);
        tool_->MENU_COMM->trigger();
        QVERIFY(frmMaint_COMM::isLoaded() && frmMaint_COMM::instance()->isVisible());
        frmMaint_COMM* dialog = frmMaint_COMM::instance();
        QCOMPARE(dialog->cmbComm->count(), 10);
        QCOMPARE(dialog->cmbComm->currentText(), QString("COM1"));
        // Index 2 of the ten entries is COM3.
        dialog->cmbComm->setCurrentIndex(2);
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QVERIFY(!frmMaint_COMM::isLoaded());
        QCOMPARE(MaintPortName(), QString("COM3"));
        QCOMPARE(CommPortNo, QString("3"));
        QByteArray expected = before;
        expected.replace("port = 1", "port=3");
        QCOMPARE(sim::ReadFileBytes(ini), expected);

        LoaderOnPort com3(QDir(programFolder_.path()).filePath("com3"));
        chooseFolder("cmdFolder");
        writeModule(0, sim::DemoModuleBytes(0, 40));
        find<QCheckBox>("chkModule(0)")->setChecked(true);
        execute();
        QCOMPARE(com3.loader.module(3), sim::DemoModuleBytes(0, 40));
        // com1 got no frames, neither from the refused job nor from the download.
        QVERIFY(com1_->loader.frames().isEmpty());
    }

    // The port dialog, open beside the tool, gets its OK while the first module's start waits
    // for its reply: the whole job, both modules with their data, stays on the port it started
    // on; the next job takes the new one.
    void portChosenDuringAJobServesTheNextJob() {
        LoaderOnPort com3(QDir(programFolder_.path()).filePath("com3"));
        chooseFolder("cmdFolder");
        writeModule(0, sim::DemoModuleBytes(0, 40));
        writeModule(1, sim::DemoModuleBytes(1, 0x520));
        find<QCheckBox>("chkModule(0)")->setChecked(true);
        find<QCheckBox>("chkModule(1)")->setChecked(true);
        tool_->MENU_COMM->trigger();
        frmMaint_COMM* dialog = frmMaint_COMM::instance();
        dialog->cmbComm->setCurrentIndex(2);
        bool chosenDuringTheStart = false;
        // The dialog is the context object, so the connection ends with it; the flag makes OK
        // click only once, on the first start frame 'A'.
        connect(&com1_->line, &sim::LoaderLine::frameArrived, dialog, [&](const QByteArray& frame) {
            if (chosenDuringTheStart || frame.size() < 2 || frame[1] != 'A') return;
            chosenDuringTheStart = true;
            QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        });
        execute();
        QVERIFY(chosenDuringTheStart);
        QCOMPARE(MaintPortName(), QString("COM3"));
        // Both modules, with their data, went to com1 although COM3 was chosen during the first
        // start.
        QCOMPARE(Commands(com1_->loader), QString("ABCABC"));
        QCOMPARE(com1_->loader.module(3), sim::DemoModuleBytes(0, 40));
        QCOMPARE(com1_->loader.module(0), sim::DemoModuleBytes(1, 0x520));
        QVERIFY(com3.loader.frames().isEmpty());
        // The next job opens the newly chosen port and runs its full exchange there.
        execute();
        QCOMPARE(Commands(com3.loader), QString("ABCABC"));
    }

    void portDialogCancelChangesNothing() {
        const QString ini = QDir(programFolder_.path()).filePath("QLX.ini");
        sim::WriteFileBytes(ini, "[COMM]\r\nPORT=1\r\n");
        tool_->MENU_COMM->trigger();
        // Index 4 is picked, then cancelled, so both the port and the file bytes must stay
        // unchanged.
        frmMaint_COMM::instance()->cmbComm->setCurrentIndex(4);
        QTest::mouseClick(frmMaint_COMM::instance()->cmdCan, Qt::LeftButton);
        QVERIFY(!frmMaint_COMM::isLoaded());
        QCOMPARE(MaintPortName(), QString("COM1"));
        QCOMPARE(sim::ReadFileBytes(ini), QByteArray("[COMM]\r\nPORT=1\r\n"));
    }

    // Closing while a job runs is refused; Quit afterwards ends the tool and its port dialog.
    void closing() {
        chooseFolder("cmdFolder");
        writeModule(0, sim::DemoModuleBytes(0, 40));
        find<QCheckBox>("chkModule(0)")->setChecked(true);
        // Reset so that the check after Quit sees the value Quit sets.
        MaintEnded = 0;
        QTest::mouseClick(find<QPushButton>("cmdEXE"), Qt::LeftButton);
        // Whatever close returns, the tool must still be loaded while the job runs.
        QVERIFY(!tool_->close() || frmMaint_MAIN::isLoaded());
        QVERIFY(frmMaint_MAIN::isLoaded());
        QCOMPARE(MaintEnded, qint16(0));
        QTRY_VERIFY_WITH_TIMEOUT(status() == "Processing has been completed.", 30000);
        // The port dialog is opened so that Quit is seen to end it along with the tool.
        tool_->MENU_COMM->trigger();
        QTest::mouseClick(find<QPushButton>("cmdQuit"), Qt::LeftButton);
        QVERIFY(!frmMaint_MAIN::isLoaded());
        QVERIFY(!frmMaint_COMM::isLoaded());
        QCOMPARE(MaintEnded, qint16(1));
        QCOMPARE(com1_->loader.module(3), sim::DemoModuleBytes(0, 40));
    }

    // From the start-up choice: the tool replaces the start screen, and when it closes the
    // start screen returns, "Normal End" is shown and the program ends without a main window.
    void startUpChoiceOpensTheTool() {
        frmMaint_MAIN::unload();
        UserLevel = "Kestrel";
        EditionCode = "Q426";
        LangFlag = 1;
        LangOffset = 5000;
        // The wait below lasts until the flow sets StartChoice to 1.
        StartChoice = 0;
        QWidget* screen = CurrentStartScreen();
        // The choice and the tool run in waits nested in the start screen's timer: timers of
        // their own click for the user. Each click returns only once its wait is over.
        bool screenHiddenWithTool = false;
        QTimer chooseTool, quitTool;
        // Both timers poll every 50 ms; each one stops itself once its window is up, so it clicks
        // just once.
        for (QTimer* timer : {&chooseTool, &quitTool}) timer->setInterval(50);
        connect(&chooseTool, &QTimer::timeout, this, [&] {
            if (!frmMssg::isLoaded() || !frmMssg::instance()->isVisible()) return;
            chooseTool.stop();
            QTest::mouseClick(frmMssg::instance()->cmdDown, Qt::LeftButton);
        });
        connect(&quitTool, &QTimer::timeout, this, [&] {
            if (!frmMaint_MAIN::isLoaded() || !frmMaint_MAIN::instance()->isVisible()) return;
            quitTool.stop();
            // Taken while the tool is shown: the start screen must be hidden and the message
            // dialog gone.
            screenHiddenWithTool = !screen->isVisible() && !frmMssg::isLoaded();
            messages_.boxes.clear();
            QTest::mouseClick(frmMaint_MAIN::instance()->cmdQuit, Qt::LeftButton);
        });
        chooseTool.start();
        quitTool.start();
        screen->show();
        QTRY_COMPARE_WITH_TIMEOUT(StartChoice, qint16(1), 10000);
        QVERIFY(screenHiddenWithTool);
        QCOMPARE(messageTexts(), QStringList{"Normal End"});
        QCOMPARE(messages_.boxes[0].title, QString("Veltrane3"));
        QCOMPARE(MaintEnded, qint16(1));
        QTRY_VERIFY(!frmSplash_Q426::isLoaded());
        QVERIFY(!MDIForm1::isLoaded());
        // The flow unloads the tool, so cleanup gets a fresh instance to unload.
        tool_ = frmMaint_MAIN::instance();  // for cleanup
    }
};

QTEST_MAIN(FrmMaintTest)
#include "tst_frmmaint.moc"
