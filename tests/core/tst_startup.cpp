/*
 * Tests program startup through Main. Each row writes INI files into a temporary folder that is
 * set as the program folder, resets the shared globals, and runs Main with three editions whose
 * start callbacks record their code instead of opening a screen. The test then checks which
 * edition started, the communication settings, language offset, INI path and unit history Main
 * left in the globals, and any message box it raised. A responder installed once in initTestCase
 * collects message box requests and answers OK. Other slots match the warning that names the
 * faulty file and key, and check that the language flag switches the program's own and Qt's texts.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/startup.h"
#include "core/strings.h"
#include "platform/appenv.h"
#include "platform/dialogs.h"
#include "platform/translations.h"

namespace {

// The bytes are written unchanged, so the CRLF line ends in the rows reach the file as they stand.
struct IniFile {
    QString name;
    QByteArray content;
};

// Main fills these globals and they outlive a row, so each run starts from empty strings and
// zeros. AcqRunning and PortOpen start true so that finding them false afterwards shows Main
// cleared them.
void ResetGlobals() {
    CommPortNo = CommSpeed = CommParity = CommStopBit = CommSettings = CommTransMethod = StationNo = QString();
    RetryCount = UnitFlag = SystemLangFlag = LangFlag = LangOffset = 0;
    UserLevel = EditionCode = IniPath = QString();
    RangeUnitSel = {};
    Form2UnitFlag = Form3UnitFlag = 0;
    AcqRunning = true;
    PortOpen = true;
}

}  // namespace

// This registration lets QList<IniFile> serve as a data column.
Q_DECLARE_METATYPE(QList<IniFile>)

class StartupTest : public QObject {
    Q_OBJECT

    QString dispatched_;
    // This list is filled by the message responder and cleared before each run.
    QList<dialogs::MessageBoxRequest> messages_;
    // The program's editions, each recording its start instead of showing a start screen.
    QList<EditionStart> editions_;

private slots:
    void initTestCase() {
        // Each lambda captures its own copy of code. initTestCase runs once, so the three editions
        // are added once.
        for (const QString code : {"Q426", "H735", "V518"})
            editions_ << EditionStart{code, [this, code] { dispatched_ = code; }};
        // The responder answers OK at once, so no dialog waits for a user during the run.
        dialogs::SetMessageResponder([this](const dialogs::MessageBoxRequest& r) {
            messages_ << r;
            return int(dialogs::vbOK);
        });
    }

    void main_data() {
        QTest::addColumn<QList<IniFile>>("files");
        QTest::addColumn<QString>("dispatched");  // empty: "Can not start."
        QTest::addColumn<QString>("iniPath");     // relative to the program folder
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<int>("rangeUnit");  // CH1 flow-rate unit from the unit history

        // Base file: port 2, 9600 baud, even parity, one stop bit, LANG_FLAG 1, edition Q426, and
        // unit history 4 for CH1.
        const QByteArray base =
            "[COMM]\r\nPORT=2\r\nSPEED=9600\r\nPARITY=E\r\nSTOP_BIT=1\r\n"
            "[SYSTEM]\r\nLANG_FLAG=1\r\nVLN=Q426\r\n[RANGE]\r\nRANGE_UNIT_Data=4\r\n";
        // Without a file nothing starts, and the globals take their defaults: "9600,O,8,1", offset
        // 0 and unit 0.
        QTest::newRow("no file") << QList<IniFile>{} << ""
                                 << "QLX.ini"
                                 << "9600,O,8,1" << 0 << 0;
        // LANG_FLAG=1 gives LangOffset 5000, and PARITY=E puts "E" into the settings.
        QTest::newRow("INI_FILENAME absent") << QList<IniFile>{{"QLX.ini", base}} << "Q426"
                                             << "QLX.ini"
                                             << "9600,E,8,1" << 5000 << 4;
        QTest::newRow("INI_FILENAME naming QLX.ini")
            << QList<IniFile>{{"QLX.ini", base + "[SYSTEM]\r\nINI_FILENAME=QLX.ini\r\n"}} << "Q426"
            << "QLX.ini"
            << "9600,E,8,1" << 5000 << 4;
        // Settings and edition come from site.ini: 19200, stop bit 2, edition H735, and parity
        // falling back to O. The LANG_FLAG in QLX.ini is not applied, so the offset stays 0.
        QTest::newRow("INI_FILENAME naming another file")
            << QList<IniFile>{{"QLX.ini", "[SYSTEM]\r\nINI_FILENAME=site.ini\r\nVLN=Q426\r\nLANG_FLAG=1\r\n"},
                              {"site.ini",
                               "[COMM]\r\nSPEED=19200\r\nSTOP_BIT=2\r\n[SYSTEM]\r\nVLN=H735\r\n"
                               "INI_FILENAME=site.ini\r\n[RANGE]\r\nRANGE_UNIT_Data=7\r\n"}}
            << "H735"
            << "site.ini"
            << "19200,O,8,2" << 0 << 7;
        // The named file's own INI_FILENAME decides where the unit history comes from.
        QTest::newRow("named file without INI_FILENAME")
            << QList<IniFile>{{"QLX.ini", "[SYSTEM]\r\nINI_FILENAME=site.ini\r\n"},
                              {"site.ini",
                               "[COMM]\r\nSPEED=19200\r\n[SYSTEM]\r\nVLN=H735\r\n"
                               "[RANGE]\r\nRANGE_UNIT_Data=7\r\n"}}
            << "H735"
            << "QLX.ini"
            << "19200,O,8,1" << 0 << 0;
        // A name containing a path is not followed. QLX.ini keeps supplying both the edition and
        // IniPath.
        QTest::newRow("INI_FILENAME with a path is not followed")
            << QList<IniFile>{{"QLX.ini", "[SYSTEM]\r\nINI_FILENAME=../site.ini\r\nVLN=Q426\r\n"}} << "Q426"
            << "QLX.ini"
            << "9600,O,8,1" << 0 << 0;
        // Only one step is followed: site.ini supplies the edition V518 and the default settings,
        // and the 38400 in third.ini is not applied. third.ini becomes IniPath and supplies the
        // unit history 9.
        QTest::newRow("that file naming a third")
            << QList<IniFile>{{"QLX.ini", "[SYSTEM]\r\nINI_FILENAME=site.ini\r\n"},
                              {"site.ini", "[SYSTEM]\r\nINI_FILENAME=third.ini\r\nVLN=V518\r\n"},
                              {"third.ini",
                               "[COMM]\r\nSPEED=38400\r\n[SYSTEM]\r\nVLN=H735\r\n"
                               "[RANGE]\r\nRANGE_UNIT_Data=9\r\n"}}
            << "V518"
            << "third.ini"
            << "9600,O,8,1" << 0 << 9;
        // LANG_FLAG 2 gives offset 5000, as does -1 in the next row.
        QTest::newRow("LANG_FLAG 2") << QList<IniFile>{{"QLX.ini", "[SYSTEM]\r\nLANG_FLAG=2\r\nVLN=V518\r\n"}} << "V518"
                                     << "QLX.ini"
                                     << "9600,O,8,1" << 5000 << 0;
        QTest::newRow("LANG_FLAG -1") << QList<IniFile>{{"QLX.ini", "[SYSTEM]\r\nLANG_FLAG=-1\r\nVLN=H735\r\n"}}
                                      << "H735"
                                      << "QLX.ini"
                                      << "9600,O,8,1" << 5000 << 0;
        // Edition codes are matched case-sensitively, so "q426" starts nothing.
        QTest::newRow("edition in small letters") << QList<IniFile>{{"QLX.ini", "[SYSTEM]\r\nVLN=q426\r\n"}} << ""
                                                  << "QLX.ini"
                                                  << "9600,O,8,1" << 0 << 0;
        // The trailing blank keeps the value from matching Q426.
        QTest::newRow("edition with a trailing blank")
            << QList<IniFile>{{"QLX.ini", "[SYSTEM]\r\nVLN=\"Q426 \"\r\n"}} << ""
            << "QLX.ini"
            << "9600,O,8,1" << 0 << 0;
        // The early end leaves IniPath unread, so the missing file it names is read next: defaults.
        QTest::newRow("PORT COM3 ends the read")
            << QList<IniFile>{{"QLX.ini", "[COMM]\r\nPORT=COM3\r\nSPEED=19200\r\n[SYSTEM]\r\nVLN=Q426\r\n"}} << ""
            << "QLX.ini"
            << "9600,O,8,1" << 0 << 0;
    }
    void main() {
        QFETCH(QList<IniFile>, files);
        QFETCH(QString, dispatched);
        QFETCH(QString, iniPath);
        QFETCH(QString, settings);
        QFETCH(int, langOffset);
        QFETCH(int, rangeUnit);
        // The folder and the files written into it are removed when the QTemporaryDir goes out of
        // scope at the end of the row.
        QTemporaryDir folder;
        appenv::SetProgramFolder(folder.path());
        for (const IniFile& file : files) {
            QFile out(folder.filePath(file.name));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.content);
        }
        ResetGlobals();
        dispatched_.clear();
        messages_.clear();

        // Main reports success exactly when one edition's callback ran.
        QCOMPARE(Main(editions_), !dispatched.isEmpty());
        QCOMPARE(dispatched_, dispatched);
        // IniPath is held as a full path inside the program folder.
        QCOMPARE(IniPath, iniPath.isEmpty() ? QString() : QDir(folder.path()).filePath(iniPath));
        QCOMPARE(CommSettings, settings);
        QCOMPARE(int(LangOffset), langOffset);
        QCOMPARE(int(RangeUnitSel[0]), rangeUnit);
        // After Main, Form2UnitFlag always equals UnitFlag.
        QCOMPARE(Form2UnitFlag, UnitFlag);
        QVERIFY(!AcqRunning);
        QVERIFY(!PortOpen);
        if (dispatched.isEmpty()) {
            QCOMPARE(messages_.size(), 1);
            // The failure prompt is string table entry 4960 shifted by the row's language offset.
            QCOMPARE(messages_[0].prompt, StringTableEntry(4960 + langOffset));
            QCOMPARE(messages_[0].title, QString("Veltrane3"));
            QCOMPARE(messages_[0].style, int(dialogs::vbOKOnly));
        } else {
            QVERIFY(messages_.isEmpty());
        }
    }

    // Besides the message box, standard error names the file and the key to put right.
    void cannotStartNamesFileAndKey_data() {
        QTest::addColumn<QList<IniFile>>("files");
        QTest::addColumn<QString>("folderNamed");  // a folder where a file is looked for
        QTest::addColumn<QString>("diagnosis");    // a pattern; <dir> stands for the program folder
        QTest::newRow("no file") << QList<IniFile>{} << ""
                                 << "^Can not start: <dir>/QLX\\.ini does not exist";
        QTest::newRow("empty file") << QList<IniFile>{{"QLX.ini", ""}} << ""
                                    << "^Can not start: <dir>/QLX\\.ini: \\[SYSTEM\\] VLN is missing or empty$";
        QTest::newRow("unreadable") << QList<IniFile>{} << "QLX.ini"
                                    << "^Can not start: <dir>/QLX\\.ini cannot be read";
        QTest::newRow("unknown edition")
            << QList<IniFile>{{"QLX.ini", "[SYSTEM]\r\nVLN=q426\r\n"}} << ""
            << "^Can not start: <dir>/QLX\\.ini: \\[SYSTEM\\] VLN \"q426\" names no edition of the program "
               "\\(Q426, H735, V518\\)$";
        QTest::newRow("read ended before VLN")
            << QList<IniFile>{{"QLX.ini", "[COMM]\r\nPORT=COM3\r\n[SYSTEM]\r\nVLN=Q426\r\n"}} << ""
            << "^Can not start: <dir>/QLX\\.ini: \\[SYSTEM\\] VLN was not read";
        QTest::newRow("named file without VLN")
            << QList<IniFile>{{"QLX.ini", "[SYSTEM]\r\nINI_FILENAME=site.ini\r\nVLN=Q426\r\n"},
                              {"site.ini", "[COMM]\r\nSPEED=19200\r\n"}}
            << ""
            << "^Can not start: <dir>/site\\.ini: \\[SYSTEM\\] VLN is missing or empty$";
    }
    void cannotStartNamesFileAndKey() {
        QFETCH(QList<IniFile>, files);
        QFETCH(QString, folderNamed);
        QFETCH(QString, diagnosis);
        QTemporaryDir folder;
        appenv::SetProgramFolder(folder.path());
        for (const IniFile& file : files) {
            QFile out(folder.filePath(file.name));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.content);
        }
        // A folder bearing the file's name makes the file exist but unreadable.
        if (!folderNamed.isEmpty()) QVERIFY(QDir(folder.path()).mkdir(folderNamed));
        ResetGlobals();
        messages_.clear();
        // The folder path is written with native separators and escaped, so its characters match
        // literally inside the pattern.
        const QString dir = QRegularExpression::escape(QDir::toNativeSeparators(folder.path()));
        // ignoreMessage also fails the test if no matching warning is printed during the run.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString(diagnosis).replace("<dir>", dir)));

        QVERIFY(!Main(editions_));
        QCOMPARE(messages_.size(), 1);
        // The offset here is taken from LangOffset as Main left it, not from a column.
        QCOMPARE(messages_[0].prompt, StringTableEntry(4960 + LangOffset));
    }

    // The texts Qt and the program write themselves follow the configuration's language.
    void ownTextsFollowTheLanguage_data() {
        QTest::addColumn<int>("langFlag");
        QTest::addColumn<bool>("japanese");
        QTest::newRow("Japanese") << 0 << true;
        QTest::newRow("English") << 1 << false;
    }
    void ownTextsFollowTheLanguage() {
        QFETCH(int, langFlag);
        QFETCH(bool, japanese);
        QTemporaryDir folder;
        appenv::SetProgramFolder(folder.path());
        QFile out(folder.filePath("QLX.ini"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("[SYSTEM]\r\nVLN=Q426\r\nLANG_FLAG=" + QByteArray::number(langFlag) + "\r\n");
        out.close();
        ResetGlobals();

        QVERIFY(Main(editions_));
        const QString english = "The file could not be written: %1";
        // The translated own text differs from the English source only when Japanese was selected.
        QCOMPARE(translations::OwnText("The file could not be written: %1") != english, japanese);
        // Qt's Japanese translation counts as installed only when Japanese was chosen and qt_ja.qm
        // exists in Qt's translations folder.
        QCOMPARE(translations::QtJapaneseInstalled(),
                 japanese && QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qt_ja.qm"));
        // English is restored so that later tests see untranslated texts.
        translations::UseJapanese(false);
    }

    void cannotStartIsJapaneseByDefault() {
        // The entry at offset 5000 is the English text, while the one at offset 0 differs from it.
        QCOMPARE(StringTableEntry(4960 + 5000), QString("Can not start."));
        QVERIFY(StringTableEntry(4960) != StringTableEntry(4960 + 5000));
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
