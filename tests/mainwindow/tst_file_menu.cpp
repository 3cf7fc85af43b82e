/*
 * Drives the main window's parameter-file commands from end to end: the setParam action saves
 * through a file dialog, and readparam opens a file through one. The program folder is a temporary
 * folder and the main port goes to a simulated instrument. Message boxes are recorded, and each
 * file dialog request is recorded and answered with chosen_, so an empty chosen_ acts as a
 * cancelled dialog. init rebuilds the connection globals, a configuration file holding only an
 * edition entry, and one saved-values page whose first callback counts its calls. Each test
 * therefore starts from a known state and can tell what a command wrote, read, kept or reported.
 */
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/param_file.h"
#include "core/saved_values.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/main_window.h"
#include "mainwindow/page_links.h"
#include "platform/appenv.h"
#include "platform/dialogs.h"
#include "platform/translations.h"
#include "tests/support/fixtures.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

namespace {

// Gives every global a known value that differs from what saveThenOpenRoundTrip later overwrites,
// so the values that come back after opening can only have come from the saved file.
void SetConnection() {
    CommPortNo = "3";
    CommSpeed = "19200";
    CommParity = "E";
    CommStopBit = "2";
    CommTransMethod = "RS485";
    StationNo = "05";
    RetryCount = 2;
    CommSettings = "19200,E,8,2";
    UnitFlag = 1;
    SystemLangFlag = 2;
    UserLevel = "Pinnace";
    EditionCode = "V518";
    LangFlag = 1;
    LangOffset = 5000;
}

// Every global a parameter file can set, and every saved page value, as one comparable list.
QStringList GlobalsAndSavedValues() {
    // IniPath is in the list, so a refused open that still changed the configuration path would
    // show up as a difference.
    QStringList values{CommPortNo, CommSpeed,    CommParity, CommStopBit, CommTransMethod,
                       StationNo,  CommSettings, UserLevel,  EditionCode, IniPath};
    values << QString::number(RetryCount) << QString::number(UnitFlag) << QString::number(SystemLangFlag);
    // Adds each key's current text from ParamFileKeys(), so a partial read of a refused file would
    // change at least one entry of the list.
    for (const ParamKey& item : ParamFileKeys()) values << IniVariableText(item.variable);
    return values;
}

}  // namespace

class FileMenuTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Routed to the main port once for the whole run, so no command ever needs a real serial
    // device.
    sim::SimInstrument instrument_;
    sim::RecordedMessages messages_;
    // Every file dialog request in order, with its kind, filter and file-must-exist flag, so the
    // tests can check which dialog each action asked for.
    QList<dialogs::FileDialogRequest> dialogs_;
    QString chosen_;
    // Counts calls to the page's first callback; a count of 1 shows that saving brought the pages
    // up to date before it wrote anything.
    int putAsideCalls_ = 0;

    MDIForm1* Main() { return MDIForm1::instance(); }

private slots:
    void initTestCase() {
        appenv::SetProgramFolder(folder_.path());
        sim::RouteMainPortTo(instrument_);
        messages_.install();
        // The responder returns chosen_ as the picked path; init clears chosen_, so a test that
        // never sets it sees both actions cancelled.
        dialogs::SetFileResponder([this](const dialogs::FileDialogRequest& r) {
            dialogs_ << r;
            return chosen_;
        });
    }

    // Runs before each test, so boxes, dialogs, language, counters, globals and the configuration
    // file from an earlier test do not carry over.
    void init() {
        messages_.boxes.clear();
        dialogs_.clear();
        translations::UseJapanese(false);
        chosen_.clear();
        putAsideCalls_ = 0;
        SetConnection();
        IniPath = DefaultIniPath();
        // The configuration file holds only an edition entry.
        // configurationFileRefusedUnderAnotherSpelling compares it byte for byte, and saving must
        // not copy the VLN entry into the chosen file.
        sim::WriteFileBytes(IniPath, "[SYSTEM]\r\nVLN=V518\r\n");
        SavedValuesPages().clear();
        // One page named Form2. Its first callback sets Prm_RANGE_FULL_SCALE1_Data to 42.5, so a
        // saved file containing FULL_SCALE1_Data=42.5 proves the callback ran before the write.
        SavedValuesPages() << SavedValuesPage{"Form2",
                                              [this] {
            ++putAsideCalls_;
            Prm_RANGE_FULL_SCALE1_Data = "42.5";
                                              },
                                              [] {},
                                              {}};
        // A panel text that opening replaces (with ENGLISH when UNIT_FLAG=1) or keeps, so each
        // test can see whether the unit system was taken from the file.
        Main()->StatusPanels[2]->setText("METRIC");
    }

    void saveThenOpenRoundTrip() {
        chosen_ = folder_.filePath("site.ini");
        Prm_TOTAL_CHANNEL = 2;
        Prm_SIGDET_U_OPEN_TIME = "17";
        // Save with chosen_ set: exactly one Save dialog with the ini filter, no message box, and
        // a file whose SYSTEM and COMM sections begin exactly as the next check expects.
        Main()->setParam->trigger();
        QCOMPARE(putAsideCalls_, 1);
        QCOMPARE(dialogs_.size(), 1);
        QCOMPARE(dialogs_[0].kind, dialogs::FileDialogRequest::Save);
        QCOMPARE(dialogs_[0].filter, QString("Initial value(*.ini)|*.ini"));
        QVERIFY(messages_.boxes.isEmpty());
        const QByteArray saved = sim::ReadFileBytes(chosen_);
        QVERIFY(
            saved.startsWith("[SYSTEM]\r\nUNIT_FLAG=1\r\nSYSTEM_LANG_FLAG=2\r\nUSER_INFO=Pinnace\r\n"
                             "INI_FILENAME=QLX.ini\r\n[COMM]\r\nPORT=3\r\nSETTINGS=19200,E,8,2\r\n"));
        QVERIFY(saved.contains("FULL_SCALE1_Data=42.5\r\n"));
        QVERIFY(!saved.contains("VLN"));

        // Everything changes; opening the file brings it back.
        CommPortNo = "1";
        CommSpeed = "9600";
        CommParity = "O";
        CommStopBit = "1";
        CommTransMethod = "RS232C";
        StationNo = "00";
        RetryCount = 0;
        UnitFlag = 0;
        SystemLangFlag = 0;
        UserLevel = "Standard";
        CommSettings = "9600,O,8,1";
        Prm_RANGE_FULL_SCALE1_Data.clear();
        Prm_TOTAL_CHANNEL = 0;
        Prm_SIGDET_U_OPEN_TIME.clear();
        IniPath = folder_.filePath("other.ini");
        // Opening must restore every value the save wrote, while leaving alone the values the
        // checks below mark as never taken from a file.
        Main()->readparam->trigger();
        QCOMPARE(dialogs_.last().kind, dialogs::FileDialogRequest::Open);
        QVERIFY(dialogs_.last().fileMustExist);
        QCOMPARE(CommPortNo, QString("3"));
        QCOMPARE(CommSpeed, QString("19200"));
        QCOMPARE(CommParity, QString("E"));
        QCOMPARE(CommStopBit, QString("2"));
        QCOMPARE(CommTransMethod, QString("RS485"));
        QCOMPARE(StationNo, QString("05"));
        QCOMPARE(RetryCount, qint16(2));
        QCOMPARE(UnitFlag, qint16(1));
        QCOMPARE(SystemLangFlag, qint16(2));
        // IniPath was set to other.ini before opening; it comes back as DefaultIniPath() because
        // the save wrote INI_FILENAME=QLX.ini.
        QCOMPARE(IniPath, DefaultIniPath());
        QCOMPARE(CommSettings, QString("9600,O,8,1"));  // not rebuilt
        QCOMPARE(UserLevel, QString("Standard"));       // an access right a file never grants
        QCOMPARE(EditionCode, QString("V518"));         // the file holds no edition
        QCOMPARE(LangFlag, qint16(1));
        QCOMPARE(Prm_RANGE_FULL_SCALE1_Data, QString("42.5"));
        QCOMPARE(Prm_TOTAL_CHANNEL, qint16(2));
        QCOMPARE(Prm_SIGDET_U_OPEN_TIME, QString("17"));
        QCOMPARE(Main()->StatusPanels[2]->text(), QString("ENGLISH"));
    }

    void configurationFileRefusedUnderAnotherSpelling() {
        // Names the configuration file in the program folder through a detour of sub/.. ; the sub
        // folder must exist for the path to resolve. The save is still refused with an OK-only
        // box, and the configuration file keeps its bytes.
        chosen_ = folder_.path() + "/sub/../QLX.ini";
        QDir(folder_.path()).mkdir("sub");
        Main()->setParam->trigger();
        QCOMPARE(putAsideCalls_, 1);  // the pages are brought up to date and closed all the same
        QCOMPARE(messages_.boxes.size(), 1);
        QCOMPARE(messages_.boxes[0].prompt, QString("The loader early stage file can not be updated"));
        QCOMPARE(messages_.boxes[0].style, int(dialogs::vbOKOnly));
        QCOMPARE(messages_.boxes[0].title, QString("Veltrane3"));
        QCOMPARE(sim::ReadFileBytes(IniPath), QByteArray("[SYSTEM]\r\nVLN=V518\r\n"));
    }

    void cancelledDialogsChangeNothing() {
        // The About window is open before Save so the test can check that other windows are closed
        // before the dialog. chosen_ stays empty, so both dialogs are cancelled and nothing else
        // changes.
        frmAbout::instance()->show();
        Main()->setParam->trigger();
        QVERIFY(!frmAbout::isLoaded());  // other windows are closed first
        Main()->readparam->trigger();
        QCOMPARE(dialogs_.size(), 2);
        QCOMPARE(putAsideCalls_, 0);
        QCOMPARE(UnitFlag, qint16(1));
        QCOMPARE(Main()->StatusPanels[2]->text(), QString("METRIC"));
        QVERIFY(messages_.boxes.isEmpty());
    }

    void openTakesTheEditionWhenTheFileHasOne() {
        chosen_ = folder_.filePath("copy.ini");
        // The file names edition H735, user level Pinnace and language flag 0. Only the edition is
        // taken; UserLevel and LangFlag keep their values, and UNIT_FLAG=0 leaves the panel at
        // METRIC.
        sim::WriteFileBytes(chosen_, "[SYSTEM]\r\nUNIT_FLAG=0\r\nVLN=H735\r\nUSER_INFO=Pinnace\r\nLANG_FLAG=0\r\n");
        UserLevel = "Standard";
        Main()->readparam->trigger();
        QCOMPARE(EditionCode, QString("H735"));
        QCOMPARE(UserLevel, QString("Standard"));
        QCOMPARE(LangFlag, qint16(1));
        QCOMPARE(Main()->StatusPanels[2]->text(), QString("METRIC"));
    }

    void openOfABadFileIsReported() {
        chosen_ = folder_.filePath("bad.ini");
        // CHANNEL=70000 lies above 32767, the largest value of the qint16 Prm_TOTAL_CHANNEL, so
        // the read fails with a critical box and the unit panel stays unchanged.
        sim::WriteFileBytes(chosen_, "[SYSTEM]\r\nUNIT_FLAG=0\r\n[RANGE]\r\nCHANNEL=70000\r\n");
        Main()->readparam->trigger();
        QCOMPARE(messages_.boxes.size(), 1);
        QCOMPARE(messages_.boxes[0].style, int(dialogs::vbCritical));
        QCOMPARE(messages_.boxes[0].title, QString("Veltrane3"));
        QCOMPARE(Main()->StatusPanels[2]->text(), QString("METRIC"));
    }

    // A file that is no parameter file is refused before anything is read from it.
    void openRefusesFilesThatAreNoParameterFiles_data() {
        QTest::addColumn<QByteArray>("content");
        // A size of 0 keeps the written length; any other size is passed to QFile::resize, which
        // extends the file past its content.
        QTest::addColumn<qint64>("size");  // 0: as written
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<QString>("message");
        const QString notParam = "The file is not a parameter file: %1";
        const QString tooLarge = "The file is too large for a parameter file: %1";
        // A fixed seed makes the noise the same on every run, so a failure can be repeated.
        QRandomGenerator random(20261212);
        QByteArray noise(64 * 1024, Qt::Uninitialized);
        // 65536 bytes hold 16384 quint32 words, so fillRange fills the whole buffer.
        random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        const QByteArray header = "[SYSTEM]\r\nUNIT_FLAG=0\r\n[COMM]\r\nTRANS_METHOD=RS232C\r\n";
        QTest::newRow("random bytes") << noise << qint64(0) << 5000 << notParam;
        QTest::newRow("empty") << QByteArray() << qint64(0) << 5000 << notParam;
        QTest::newRow("unrelated section") << QByteArray("[Mail]\r\nMAPI=1\r\n") << qint64(0) << 5000 << notParam;
        // Both oversize rows start with a plausible header, so only the size can cause the
        // refusal; the Japanese row shows that 2 MiB is already too large.
        QTest::newRow("oversize") << header << qint64(16) * 1024 * 1024 << 5000 << tooLarge;
        QTest::newRow("Japanese, unrelated section") << QByteArray("[Mail]\r\nMAPI=1\r\n") << qint64(0) << 0
                                                     << QString::fromUtf8("パラメータファイルではありません: %1");
        QTest::newRow("Japanese, oversize")
            << header << qint64(2) * 1024 * 1024 << 0
            << QString::fromUtf8("パラメータファイルとしては大きすぎるファイルです: %1");
    }
    void openRefusesFilesThatAreNoParameterFiles() {
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        QFETCH(int, langOffset);
        QFETCH(QString, message);
        LangOffset = qint16(langOffset);
        // LangOffset 0 together with the Japanese translations selects the Japanese prompts of the
        // last two rows.
        translations::UseJapanese(langOffset == 0);
        chosen_ = folder_.filePath("chosen.ini");
        sim::WriteFileBytes(chosen_, content);
        QVERIFY(QFile::resize(chosen_, size > 0 ? size : content.size()));
        Prm_RANGE_FULL_SCALE1_Data = "42.5";
        Prm_TOTAL_CHANNEL = 2;
        Main()->StatusPanels[2]->setText("as before");
        // Snapshot of every global and saved value; the unchanged list after the failed open
        // proves nothing was read from the file.
        const QStringList before = GlobalsAndSavedValues();

        Main()->readparam->trigger();

        QCOMPARE(messages_.boxes.size(), 1);
        // The prompt carries the chosen path with native separators in place of %1.
        QCOMPARE(messages_.boxes[0].prompt, message.arg(QDir::toNativeSeparators(chosen_)));
        QCOMPARE(messages_.boxes[0].style, int(dialogs::vbCritical));
        QCOMPARE(messages_.boxes[0].title, QString("Veltrane3"));
        QCOMPARE(GlobalsAndSavedValues(), before);
        QCOMPARE(Main()->StatusPanels[2]->text(), QString("as before"));
        // Removing the file keeps the next row from starting with this row's content or size.
        QVERIFY(QFile::remove(chosen_));
    }

    void failedWriteIsReported() {
        // The folders do not exist, so the write fails and a critical box names site.ini.
        chosen_ = folder_.filePath("no/such/folder/site.ini");
        Main()->setParam->trigger();
        QCOMPARE(messages_.boxes.size(), 1);
        QCOMPARE(messages_.boxes[0].style, int(dialogs::vbCritical));
        QVERIFY(messages_.boxes[0].prompt.contains("site.ini"));
    }
};

QTEST_MAIN(FileMenuTest)
#include "tst_file_menu.moc"
