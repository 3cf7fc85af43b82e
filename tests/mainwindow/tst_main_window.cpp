/*
 * A Qt Test suite that drives the main MDI window through its closing sequence, its page buttons,
 * its menu windows and its version dialog. The program folder is set to a temporary directory,
 * which puts the default configuration file there. The main port goes to a simulated instrument.
 * Message boxes and file dialogs are replaced by recorders that answer from this object's fields.
 * The main window and its pages are singletons that read shared globals, so init resets those
 * globals and the link tables before every test. Each test then checks the recorded requests, the
 * window state or the bytes written to disk.
 */
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/saved_values.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmcalc.h"
#include "mainwindow/main_window.h"
#include "mainwindow/page_links.h"
#include "platform/appenv.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/profile.h"
#include "platform/translations.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

namespace {

// Stand-ins for a settings page and a monitoring page.
template <int N>
class TestPage : public forms::DefaultForm<TestPage<N>> {};
using SettingsPage = TestPage<1>;
using OtherSettingsPage = TestPage<2>;
using MonitoringPage = TestPage<3>;

// Builds a PageLink from the toggling flag and three functions. The first adds one to
// *captionCalls, so that counter must outlive the link. The second returns Page's instance as a
// QWidget. The third reports whether Page is loaded.
template <class Page>
PageLink LinkTo(bool toggling, int* captionCalls) {
    return {toggling, [captionCalls] { ++*captionCalls; }, [] { return static_cast<QWidget*>(Page::instance()); },
            [] { return Page::isLoaded(); }};
}

// True only when the page's parent is a QMdiSubWindow frame that is both visible and maximised.
// qobject_cast gives null for any other parent, so a page outside the MDI area yields false.
bool ShownMaximised(QWidget* page) {
    auto* frame = qobject_cast<QMdiSubWindow*>(page->parentWidget());
    return frame && frame->isVisible() && frame->isMaximized();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    sim::SimInstrument instrument_;
    sim::RecordedMessages messages_;
    QList<dialogs::FileDialogRequest> fileDialogs_;
    // The answer given to every Yes/No box; vbNo makes the closing prompt decline saving a
    // parameter file.
    int closingAnswer_ = dialogs::vbNo;
    // Returned by every file dialog; left empty, the save dialog comes back with no path, which
    // closingWithSaveCancelled treats as a cancel.
    QString savePath_;
    int captionCalls_ = 0;

    MDIForm1* Main() { return MDIForm1::instance(); }

    // Shows the window, then closes it so its close handling runs: the save prompt, the
    // configuration writes and the unload.
    void CloseMainWindow() {
        Main()->show();
        Main()->close();
    }

private slots:
    // Runs once. The message responder gives closingAnswer_ to any box whose style shares a bit
    // with vbYesNo, and vbOK to all others.
    void initTestCase() {
        appenv::SetProgramFolder(folder_.path());
        sim::RouteMainPortTo(instrument_);
        messages_.install([this](const dialogs::MessageBoxRequest& r) {
            return r.style & dialogs::vbYesNo ? closingAnswer_ : int(dialogs::vbOK);
        });
        // Records each file dialog request so tests can check its kind, filter and prompt flags.
        dialogs::SetFileResponder([this](const dialogs::FileDialogRequest& r) {
            fileDialogs_ << r;
            return savePath_;
        });
    }

    // Resets everything a test may change, because the main window, its pages and these globals
    // outlive a single test.
    void init() {
        messages_.boxes.clear();
        fileDialogs_.clear();
        translations::UseJapanese(false);
        savePath_.clear();
        closingAnswer_ = dialogs::vbNo;
        captionCalls_ = 0;
        CommBusy = false;
        IniPath = DefaultIniPath();
        CommSpeed = "19200";
        UnitFlag = 1;
        UserLevel = "Kestrel";
        LangOffset = 5000;
        // Each test starts with no configuration file, so any file found afterwards was written by
        // that test's closing.
        QFile::remove(IniPath);
        profile::SetWriteCheck({});
        // With no links, every page button does nothing until a test inserts the one it needs.
        PageLinks().clear();
        SavedValuesPages().clear();
    }

    // Declining the save still writes the configuration. The negative checks pin which keys the
    // closing writes: no LANG_FLAG line and nothing containing VLN.
    void closingWithoutSavingWritesTheConfiguration() {
        CloseMainWindow();
        QVERIFY(!MDIForm1::isLoaded());
        QVERIFY(!AppActive);
        QCOMPARE(messages_.boxes.size(), 1);
        QCOMPARE(messages_.boxes[0].prompt, QString("Does it save the setting value of the loader?"));
        QCOMPARE(messages_.boxes[0].style, dialogs::vbYesNo | dialogs::vbInformation | dialogs::vbDefaultButton2);
        QCOMPARE(messages_.boxes[0].title, QString("Veltrane3"));
        QVERIFY(fileDialogs_.isEmpty());
        const QByteArray ini = sim::ReadFileBytes(IniPath);
        QVERIFY(ini.contains("[SYSTEM]\r\nUNIT_FLAG=1\r\n"));
        QVERIFY(ini.contains("SPEED=19200\r\n"));
        QVERIFY(ini.contains("[RANGE]\r\nRANGE_KIND_Data="));
        QVERIFY(!ini.contains("\nLANG_FLAG"));
        QVERIFY(!ini.contains("VLN"));
    }

    // Tests run as root, whom file modes do not stop: the writes fail on a path that cannot be a file.
    void closingReportsAFailedConfigurationWrite_data() {
        QTest::addColumn<QString>("iniName");
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<QString>("message");
        const QString english = "The file could not be written: %1";
        // Here the parent "plain-file" is an ordinary file, so no file can be created beneath it.
        QTest::newRow("folder is a file") << "plain-file/QLX.ini" << 5000 << english;
        // Here the target path is already a directory, so it cannot be opened as a file.
        QTest::newRow("file is a folder") << "folder.ini" << 5000 << english;
        // LangOffset 0 together with Japanese translations selects the Japanese wording of the
        // same report.
        QTest::newRow("Japanese") << "folder.ini" << 0 << QString::fromUtf8("ファイルに書き込めませんでした: %1");
    }
    void closingReportsAFailedConfigurationWrite() {
        QFETCH(QString, iniName);
        QFETCH(int, langOffset);
        QFETCH(QString, message);
        LangOffset = qint16(langOffset);
        translations::UseJapanese(langOffset == 0);
        // Both obstacles are created for every row, whichever one IniPath then points at.
        sim::WriteFileBytes(folder_.filePath("plain-file"), "x");
        QDir(folder_.path()).mkpath("folder.ini");
        IniPath = folder_.filePath(iniName);
        CloseMainWindow();
        // The first box is the closing prompt; the second is the single critical write-failure
        // report.
        QCOMPARE(messages_.boxes.size(), 2);
        QCOMPARE(messages_.boxes[1].prompt, message.arg(QDir::toNativeSeparators(IniPath)));
        QCOMPARE(messages_.boxes[1].style, int(dialogs::vbCritical));
        QCOMPARE(messages_.boxes[1].title, QString("Veltrane3"));
        QVERIFY(!MDIForm1::isLoaded());  // the program closes all the same
        QVERIFY(!AppActive);
        // The failed write must leave the existing file that blocked the path unchanged.
        QCOMPARE(sim::ReadFileBytes(folder_.filePath("plain-file")), QByteArray("x"));
    }

    // The configuration file refuses the writes of one section, as a file that cannot be written
    // would: the closing's other write still goes in, and the failure is reported once.
    void closingWritesWhatTheFileTakes_data() {
        QTest::addColumn<QString>("refusedSection");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("missing");
        QTest::newRow("SYSTEM and COMM refused")
            << "SYSTEM" << QByteArray("[RANGE]\r\nRANGE_KIND_Data=") << QByteArray("[SYSTEM]");
        QTest::newRow("unit history refused")
            << "RANGE" << QByteArray("[SYSTEM]\r\nUNIT_FLAG=1\r\n") << QByteArray("[RANGE]");
    }
    void closingWritesWhatTheFileTakes() {
        QFETCH(QString, refusedSection);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, missing);
        // The check refuses every write to the named section and ignores key and value, so the
        // other section's write still reaches the file.
        profile::SetWriteCheck([refusedSection](const QString& section, const QString&, const QString&) {
            return section != refusedSection;
        });
        CloseMainWindow();
        const QByteArray ini = sim::ReadFileBytes(IniPath);
        QVERIFY(ini.contains(written));
        QVERIFY(!ini.contains(missing));
        // The report appears once, even though several keys of the refused section failed.
        QCOMPARE(messages_.boxes.size(), 2);
        QCOMPARE(messages_.boxes[1].prompt,
                 QString("The file could not be written: %1").arg(QDir::toNativeSeparators(IniPath)));
        QVERIFY(!MDIForm1::isLoaded());
    }

    // While a sequence runs, closing is refused outright: no prompt, no file, and the window stays
    // loaded into later tests.
    void closingRefusedWhileASequenceRuns() {
        CommBusy = true;
        CloseMainWindow();
        QVERIFY(MDIForm1::isLoaded());
        QVERIFY(messages_.boxes.isEmpty());
        QVERIFY(!QFile::exists(IniPath));
        CommBusy = false;
    }

    // Answering Yes opens a save dialog with a filter in "description|pattern" form, asking before
    // creating a file but not before overwriting one. With no path returned, the configuration is
    // still written and the window still unloads.
    void closingWithSaveCancelled() {
        closingAnswer_ = dialogs::vbYes;
        CloseMainWindow();
        QCOMPARE(fileDialogs_.size(), 1);
        QCOMPARE(fileDialogs_[0].kind, dialogs::FileDialogRequest::Save);
        QCOMPARE(fileDialogs_[0].filter, QString("Initial value(*.ini)|*.ini"));
        QVERIFY(fileDialogs_[0].createPrompt);
        QVERIFY(!fileDialogs_[0].overwritePrompt);
        QVERIFY(QFile::exists(IniPath));
        QVERIFY(!MDIForm1::isLoaded());
    }

    void closingSavesAParameterFile() {
        closingAnswer_ = dialogs::vbYes;
        savePath_ = folder_.filePath("site-a.ini");
        // The first function of this entry sets FULL_SCALE1; the saved file shows 123.5, so the
        // save runs it before writing the RANGE section.
        SavedValuesPages() << SavedValuesPage{"Form2", [] { Prm_RANGE_FULL_SCALE1_Data = "123.5"; }, [] {}, {}};
        Main();
        CloseMainWindow();
        const QByteArray saved = sim::ReadFileBytes(savePath_);
        // The parameter file starts with the SYSTEM section. Its RANGE section begins with CHANNEL
        // and it also holds SIGDET.
        QVERIFY(saved.startsWith("[SYSTEM]\r\nUNIT_FLAG=1\r\n"));
        QVERIFY(saved.contains("[RANGE]\r\nCHANNEL=0\r\nRANGE_KIND_Data="));
        QVERIFY(saved.contains("FULL_SCALE1_Data=123.5\r\n"));
        QVERIFY(saved.contains("[SIGDET]"));
        QVERIFY(QFile::exists(IniPath));
    }

    // Three spellings of the configuration file: direct, through a dot segment, and through a
    // symbolic link.
    void configurationFileRefusedAsTarget_data() {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("same path") << "QLX.ini";
        QTest::newRow("dot segment") << "./QLX.ini";
        QTest::newRow("through a link") << "link-to-qlx.ini";
    }
    void configurationFileRefusedAsTarget() {
        QFETCH(QString, spelling);
        // The file must exist before it is linked and before the save is attempted.
        WriteSystemIni(IniPath);
        QFile::link(IniPath, folder_.filePath("link-to-qlx.ini"));
        closingAnswer_ = dialogs::vbYes;
        savePath_ = folder_.path() + "/" + spelling;
        CloseMainWindow();
        // Any spelling gets the OK-only refusal. None of the parameter file's sections reach the
        // configuration, but the closing's own RANGE write still does.
        QCOMPARE(messages_.boxes.size(), 2);
        QCOMPARE(messages_.boxes[1].prompt, QString("The loader early stage file can not be updated"));
        QCOMPARE(messages_.boxes[1].style, int(dialogs::vbOKOnly));
        QVERIFY(!sim::ReadFileBytes(IniPath).contains("[PROCESS SETTING]"));
        QVERIFY(sim::ReadFileBytes(IniPath).contains("[RANGE]\r\nRANGE_KIND_Data="));
    }

    // A toggling button highlights on the first click, turning orange (255, 192, 128), calls the
    // caption function once and shows the page maximised. The second click clears the highlight
    // and hides the frame. The page stays loaded and the caption count stays at one.
    void togglingPageButton() {
        PageLinks().insert("Command2", LinkTo<SettingsPage>(true, &captionCalls_));
        QPushButton* range = Main()->Command2;
        Main()->show();
        QTest::mouseClick(range, Qt::LeftButton);
        QVERIFY(MDIForm1::IsHighlighted(range));
        QCOMPARE(range->palette().color(QPalette::Button), QColor(0xFF, 0xC0, 0x80));
        QCOMPARE(captionCalls_, 1);
        QVERIFY(ShownMaximised(SettingsPage::instance()));
        QTest::mouseClick(range, Qt::LeftButton);
        QVERIFY(!MDIForm1::IsHighlighted(range));
        QVERIFY(!SettingsPage::instance()->parentWidget()->isVisible());
        QVERIFY(SettingsPage::isLoaded());
        QCOMPARE(captionCalls_, 1);
    }

    // A non-toggling monitoring button clears the open settings button's highlight and hides its
    // frame, then shows its own page at normal size. Clicking it again keeps the page shown and
    // highlighted.
    void monitoringButtonHidesTheOpenSettingsPage() {
        PageLinks().insert("Command3", LinkTo<OtherSettingsPage>(true, &captionCalls_));
        PageLinks().insert("Command7", LinkTo<MonitoringPage>(false, &captionCalls_));
        Main()->show();
        QTest::mouseClick(Main()->Command3, Qt::LeftButton);
        QTest::mouseClick(Main()->Command7, Qt::LeftButton);
        QVERIFY(!MDIForm1::IsHighlighted(Main()->Command3));
        QVERIFY(!OtherSettingsPage::instance()->parentWidget()->isVisible());
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command7));
        auto* frame = qobject_cast<QMdiSubWindow*>(MonitoringPage::instance()->parentWidget());
        QVERIFY(frame->isVisible() && !frame->isMaximized());
        QTest::mouseClick(Main()->Command7, Qt::LeftButton);  // no toggle: shown again
        QVERIFY(frame->isVisible());
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command7));
    }

    // With the wait cursor set, a click changes no highlight and calls no caption function; the
    // cursor is restored before the checks.
    void pageButtonsIgnoredUnderTheHourglassOrWithoutAPage() {
        PageLinks().insert("Command5", LinkTo<SettingsPage>(true, &captionCalls_));
        windowing::SetWaitCursor(true);
        QTest::mouseClick(Main()->Command5, Qt::LeftButton);
        windowing::SetWaitCursor(false);
        QVERIFY(!MDIForm1::IsHighlighted(Main()->Command5));
        QCOMPARE(captionCalls_, 0);
        QTest::mouseClick(Main()->Command6, Qt::LeftButton);  // no page behind it
        QVERIFY(!MDIForm1::IsHighlighted(Main()->Command6));
    }

    // A monitoring page that the user maximised, chosen again: MEASURE comes back at its normal
    // size, the others as they were left.
    void monitoringPageChosenAgain_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("MEASURE") << "Command7" << false;
        QTest::newRow("TRANSIT TIME") << "Command9" << true;
    }
    // The user maximises the frame, then the same button is clicked again. Only Command7 comes
    // back unmaximised.
    void monitoringPageChosenAgain() {
        QFETCH(QString, button);
        QFETCH(bool, maximised);
        PageLinks().insert(button, LinkTo<MonitoringPage>(false, &captionCalls_));
        auto* pageButton = Main()->findChild<QPushButton*>(button);
        Main()->show();
        QTest::mouseClick(pageButton, Qt::LeftButton);
        auto* frame = qobject_cast<QMdiSubWindow*>(MonitoringPage::instance()->parentWidget());
        frame->showMaximized();
        QTest::mouseClick(pageButton, Qt::LeftButton);
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->isMaximized(), maximised);
    }

    // With several page buttons highlighted, a monitoring button puts back the first in
    // excMDIform's order, which is not the tab order.
    void monitoringButtonPutsBackTheFirstHighlightedButton_data() {
        QTest::addColumn<QStringList>("highlighted");
        QTest::addColumn<QString>("putBack");
        // Together the rows fix the put-back order: Command1 before Command6, Command4 before
        // Command5, Command10 and Command11 before Command9, and Command9 before Command14.
        QTest::newRow("PROCESS SETTING first") << QStringList{"Command6", "Command1"} << "Command1";
        QTest::newRow("DISPLAY before STATUS") << QStringList{"Command5", "Command4"} << "Command4";
        QTest::newRow("RAS before TRANSIT TIME") << QStringList{"Command9", "Command10"} << "Command10";
        QTest::newRow("MAINTENANCE before TRANSIT TIME") << QStringList{"Command9", "Command11"} << "Command11";
        QTest::newRow("TRANSIT TIME before PV") << QStringList{"Command14", "Command9"} << "Command9";
    }
    void monitoringButtonPutsBackTheFirstHighlightedButton() {
        QFETCH(QStringList, highlighted);
        QFETCH(QString, putBack);
        PageLinks().insert("Command7", LinkTo<MonitoringPage>(false, &captionCalls_));
        Main()->show();
        // All highlights inside Picture1 are cleared first, so only the row's buttons are
        // highlighted when Command7 is clicked.
        for (QPushButton* button : Main()->Picture1->findChildren<QPushButton*>())
            MDIForm1::SetHighlighted(button, false);
        for (const QString& name : highlighted) MDIForm1::SetHighlighted(Main()->findChild<QPushButton*>(name), true);
        QTest::mouseClick(Main()->Command7, Qt::LeftButton);
        // Only the put-back button loses its highlight; any other highlighted button keeps its
        // own.
        for (const QString& name : highlighted)
            QCOMPARE(MDIForm1::IsHighlighted(Main()->findChild<QPushButton*>(name)), name != putBack);
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command7));
    }

    // Only the exact string "RS485" shows the PV button; the comparison is case-sensitive, and
    // empty hides it.
    void processValueButtonFollowsTheTransferMethod_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("visible");
        QTest::newRow("RS485") << "RS485" << true;
        QTest::newRow("RS232C") << "RS232C" << false;
        QTest::newRow("other case") << "rs485" << false;
        QTest::newRow("empty") << "" << false;
    }
    void processValueButtonFollowsTheTransferMethod() {
        QFETCH(QString, method);
        QFETCH(bool, visible);
        CommTransMethod = method;
        // Another window is made active first, so activating the main window is a real change and
        // its activation handling runs.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        Main()->show();
        QApplication::setActiveWindow(Main());
        QTRY_VERIFY(Main()->isActiveWindow());
        // isVisibleTo tests the button's own visibility relative to the main window, whatever the
        // window's own state.
        QCOMPARE(Main()->Command14->isVisibleTo(Main()), visible);
    }

    // The calculator and the version dialog, chosen again while open behind another window or
    // minimised, come forward restored and active.
    void menuWindowChosenAgainComesForward_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("minimised");
        QTest::newRow("calculator behind") << "calcSensorSpacing" << false;
        QTest::newRow("calculator minimised") << "calcSensorSpacing" << true;
        QTest::newRow("version behind") << "versionInfo" << false;
        QTest::newRow("version minimised") << "versionInfo" << true;
    }
    // The first trigger opens the window. Another window then takes focus, and for some rows the
    // chosen window is minimised. The second trigger must bring the same instance back restored
    // and active.
    void menuWindowChosenAgainComesForward() {
        QFETCH(QString, menu);
        QFETCH(bool, minimised);
        QAction* item = Main()->findChild<QAction*>(menu);
        Main()->show();
        item->trigger();
        QWidget* chosen = menu == "versionInfo" ? static_cast<QWidget*>(frmAbout::instance()) : frmCalc::instance();
        QTRY_COMPARE(QApplication::activeWindow(), chosen);
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        if (minimised) chosen->showMinimized();
        QTRY_COMPARE(QApplication::activeWindow(), &other);

        item->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), chosen);
        QVERIFY(chosen->isVisible());
        QVERIFY(!chosen->isMinimized());
        // Both are unloaded so the next row starts with neither window open.
        frmAbout::unload();
        frmCalc::unload();
    }

    void versionDialog_data() {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<int>("langFlag");
        QTest::addColumn<QString>("version");
        // Q426 ends its version with E or J according to the language; H735 ends with H in both.
        QTest::newRow("Q426 English") << "Q426" << 1 << "Version 4.0.0E";
        QTest::newRow("Q426 Japanese") << "Q426" << 0 << "Version 4.0.0J";
        QTest::newRow("H735 English") << "H735" << 1 << "Version 4.0.0H";
        QTest::newRow("H735 Japanese") << "H735" << 0 << "Version 4.0.0H";
    }
    void versionDialog() {
        QFETCH(QString, edition);
        QFETCH(int, langFlag);
        QFETCH(QString, version);
        EditionCode = edition;
        LangFlag = qint16(langFlag);
        // LangOffset follows the flag: 5000 for English, 0 for Japanese.
        LangOffset = langFlag ? 5000 : 0;
        Main()->versionInfo->trigger();
        QVERIFY(frmAbout::isLoaded());
        frmAbout* about = frmAbout::instance();
        QCOMPARE(about->lblVersion->text(), version);
        // Title texts are checked only for English.
        if (langFlag) {
            QCOMPARE(about->windowTitle(), QString("VERSION INFO."));
            QCOMPARE(about->lblTitle->text(), QString("Veltrane3"));
        }
        // OK unloads the dialog; reopened, Escape unloads it as well.
        QTest::mouseClick(about->cmdOK, Qt::LeftButton);
        QVERIFY(!frmAbout::isLoaded());
        Main()->versionInfo->trigger();
        QTest::keyClick(frmAbout::instance(), Qt::Key_Escape);
        QVERIFY(!frmAbout::isLoaded());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
