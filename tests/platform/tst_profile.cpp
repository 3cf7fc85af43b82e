/*
 * Tests the profile functions that read and write INI-style files by section and key. Each case
 * writes raw bytes to a fresh file in a temporary folder with WriteFile and calls one of the
 * profile functions. It then compares the returned text and count, or the file's exact bytes read
 * back through ReadFile. Reads cover lookup rules, trimming, quotes, encodings and size limits.
 * Writes cover creating files, replacing in place, keeping other lines and line endings, and
 * leaving the existing encoding readable.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/profile.h"

using namespace profile;

class ProfileTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString WriteFile(const QByteArray& bytes) {
        // The static counter gives each call its own name, f1.ini, f2.ini and so on, across all
        // cases, so one test's file never feeds another.
        static int n = 0;
        const QString path = dir_.filePath(QStringLiteral("f%1.ini").arg(++n));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    static QByteArray ReadFile(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void stringRead_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("answer");
        // One file serves all the lookup rows: CRLF ends, an empty value, blanks around a value,
        // and names with blanks, a dash and a colon.
        const QByteArray base =
            "[COMM]\r\nPORT=3\r\nEMPTY=\r\n[SYSTEM]\r\nUSER_INFO = Kestrel \r\n"
            "[PROCESS SETTING]\r\nOUTER_DIAMETER_Data=114.3\r\n"
            "[MEASURE]\r\nY-SCALE MAX=100\r\n[SIGDET]\r\nU:OPEN_TIME=12\r\n";
        // answer is the count GetPrivateProfileString returns, the length of the text it gives: 1
        // for "3", and 4 for the default "dflt".
        QTest::newRow("present") << base << "COMM"
                                 << "PORT"
                                 << "3" << 1;
        QTest::newRow("missing key gives default") << base << "COMM"
                                                   << "SPEED"
                                                   << "dflt" << 4;
        QTest::newRow("missing section gives default") << base << "NOPE"
                                                       << "PORT"
                                                       << "dflt" << 4;
        // An empty value that is found is not replaced by the default: got is empty and the answer
        // is 0.
        QTest::newRow("empty value answers 0") << base << "COMM"
                                               << "EMPTY"
                                               << "" << 0;
        QTest::newRow("case-insensitive") << base << "comm"
                                          << "port"
                                          << "3" << 1;
        // The blanks on both sides of Kestrel are dropped, giving 7.
        QTest::newRow("blanks around value trimmed") << base << "SYSTEM"
                                                     << "USER_INFO"
                                                     << "Kestrel" << 7;
        QTest::newRow("section with blank") << base << "process setting"
                                            << "OUTER_DIAMETER_Data"
                                            << "114.3" << 5;
        QTest::newRow("key with dash and blank") << base << "MEASURE"
                                                 << "Y-SCALE MAX"
                                                 << "100" << 3;
        QTest::newRow("key with colon") << base << "SIGDET"
                                        << "U:OPEN_TIME"
                                        << "12" << 2;
        // The quotes are stripped but the blank inside them is kept, so the answer is 5.
        QTest::newRow("quotes keep blanks") << QByteArray("[A]\r\nK=\"Q426 \"\r\n") << "A"
                                            << "K"
                                            << "Q426 " << 5;
        // A line starting with ; is a comment, so a lookup of the key ;K finds nothing.
        QTest::newRow("comment line is no key") << QByteArray("[A]\r\n;K=1\r\n") << "A"
                                                << ";K"
                                                << "dflt" << 4;
        QTest::newRow("LF line ends") << QByteArray("[A]\nK=v\n") << "A"
                                      << "K"
                                      << "v" << 1;
        // The NUL and control bytes make the whole file read as binary, so even the K=v before
        // them gives the default.
        QTest::newRow("binary file reads as defaults") << QByteArray("[A]\r\nK=v\0\1\2", 11) << "A"
                                                       << "K"
                                                       << "dflt" << 4;
        // The answer counts characters, 3, not the 6 bytes in the file.
        QTest::newRow("CP932 file") << QByteArray("[A]\r\nK=\x83\x65\x83\x58\x83\x67\r\n") << "A"
                                    << "K" << QString::fromUtf8("テスト") << 3;
        // Three UTF-8 bytes give one character and an answer of 1.
        QTest::newRow("UTF-8 file") << QByteArray("[A]\r\nK=\xE3\x83\x86\r\n") << "A"
                                    << "K" << QString::fromUtf8("テ") << 1;
    }
    void stringRead() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, answer);
        QString got;
        // 255 is the buffer size; longValueCutTo254Bytes shows how values are cut to fit it.
        QCOMPARE(GetPrivateProfileString(section, key, "dflt", got, 255, WriteFile(content)), answer);
        QCOMPARE(got, value);
    }

    void missingFileGivesDefault() {
        QString got;
        // A missing file gives the default for both reads; the string answer is the default's
        // length, 2.
        QCOMPARE(GetPrivateProfileString("A", "K", "00", got, 255, dir_.filePath("none.ini")), 2);
        QCOMPARE(got, QString("00"));
        QCOMPARE(GetPrivateProfileInt("A", "K", 3, dir_.filePath("none.ini")), 3);
    }

    void longValueCutTo254Bytes() {
        const QString path =
            WriteFile("[A]\r\nK=" + QByteArray(300, 'x') + "\r\nJ=" + QString(200, QChar(0x30C6)).toUtf8() + "\r\n");
        QString got;
        // With a 255 buffer at most 254 bytes fit, so 300 x's are cut to 254.
        QCOMPARE(GetPrivateProfileString("A", "K", "", got, 255, path), 254);
        QCOMPARE(got, QString(254, 'x'));
        // Multi-byte characters are never split: 84 of 3 bytes fit in 254.
        QCOMPARE(GetPrivateProfileString("A", "J", "", got, 255, path), 84);
        QCOMPARE(got, QString(84, QChar(0x30C6)));
    }

    void integerRead_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("plain") << QByteArray("5") << qint64(5);
        QTest::newRow("negative") << QByteArray("-1") << qint64(-1);
        // Leading digits with an optional sign are taken up to the first other character: 12abc
        // gives 12, 3.7 gives 3, and abc gives 0.
        QTest::newRow("leading number") << QByteArray("12abc") << qint64(12);
        QTest::newRow("decimal cut") << QByteArray("3.7") << qint64(3);
        QTest::newRow("not a number") << QByteArray("abc") << qint64(0);
        // Only an empty value falls back to the default 99; a present non-number gives 0 instead.
        QTest::newRow("empty gives default") << QByteArray("") << qint64(99);
        // 70000 is above 65535 and must come back whole.
        QTest::newRow("large") << QByteArray("70000") << qint64(70000);
    }
    void integerRead() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, expected);
        QCOMPARE(GetPrivateProfileInt("S", "K", 99, WriteFile("[S]\r\nK=" + value + "\r\n")), expected);
    }

    void writeCreatesFileSectionAndKey() {
        const QString path = dir_.filePath("new.ini");
        QVERIFY(WritePrivateProfileString("COMM", "PORT", "1", path));
        QVERIFY(WritePrivateProfileString("COMM", "SPEED", "9600", path));
        QVERIFY(WritePrivateProfileString("SYSTEM", "UNIT_FLAG", "0", path));
        // New sections go at the end in order of first write, and new keys go at their section's
        // end, all with CRLF line ends.
        QCOMPARE(ReadFile(path), QByteArray("[COMM]\r\nPORT=1\r\nSPEED=9600\r\n[SYSTEM]\r\nUNIT_FLAG=0\r\n"));
    }

    void writeReplacesInPlaceKeepingOtherLines() {
        // The file mixes CRLF in COMM with LF in SYSTEM, and holds a comment before any section,
        // an indented comment and a blank line.
        const QByteArray before =
            "; site settings\r\n[COMM]\r\nPORT=1\r\n  ; keep me\r\nSpeed = 9600\r\n\r\n"
            "[SYSTEM]\nLANG_FLAG=1\nVLN=Q426\n";
        const QString path = WriteFile(before);
        QVERIFY(WritePrivateProfileString("comm", "SPEED", "19200", path));
        QVERIFY(WritePrivateProfileString("COMM", "PARITY", "E", path));
        QVERIFY(WritePrivateProfileString("SYSTEM", "USER_INFO", "Standard", path));
        // Speed keeps its spelling but loses the blanks around =. PARITY goes after the section's
        // last key and before the blank line. USER_INFO, appended at the file's end, gets CRLF
        // while the existing LF lines stay as they were.
        QCOMPARE(ReadFile(path), QByteArray("; site settings\r\n[COMM]\r\nPORT=1\r\n  ; keep me\r\nSpeed=19200\r\n"
                                            "PARITY=E\r\n\r\n[SYSTEM]\nLANG_FLAG=1\nVLN=Q426\nUSER_INFO=Standard\r\n"));
    }

    void writeThenReadRoundTrip() {
        const QString path = dir_.filePath("rt.ini");
        // The value holds brackets, = and a comma, and all of them must come back as written.
        const QString value = QString::fromUtf8("外径 [mm]=1,5");
        QVERIFY(WritePrivateProfileString("PROCESS SETTING", "OUTER_DIAMETER_Unit", value, path));
        QString got;
        GetPrivateProfileString("PROCESS SETTING", "OUTER_DIAMETER_Unit", "", got, 255, path);
        QCOMPARE(got, value);
    }

    void writtenValuesReadBackUnchanged_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readBack");
        // Blanks at the ends survive a write even though reads trim unquoted values.
        QTest::newRow("blanks at the ends") << "  ab  "
                                            << "  ab  ";
        // A value that is already in quotes reads back with its quotes.
        QTest::newRow("looks quoted") << "\"x\""
                                      << "\"x\"";
        QTest::newRow("plain") << "19200,E,8,2"
                               << "19200,E,8,2";
        // Each line break, whether CRLF or a lone LF, becomes one blank, so the value cannot start
        // a new [COMM] section or PORT key.
        QTest::newRow("line breaks become blanks") << "x\r\n[COMM]\nPORT=9"
                                                   << "x [COMM] PORT=9";
    }
    void writtenValuesReadBackUnchanged() {
        QFETCH(QString, value);
        QFETCH(QString, readBack);
        const QString path = dir_.filePath("values.ini");
        QVERIFY(WritePrivateProfileString("A", "K", value, path));
        QVERIFY(WritePrivateProfileString("A", "K", value, path));  // replaced in place too
        QString got;
        GetPrivateProfileString("A", "K", "", got, 255, path);
        QCOMPARE(got, readBack);
        // No line begins with PORT and no COMM section is found, so the value stayed on its own
        // line.
        QVERIFY(!ReadFile(path).contains("\nPORT"));
        QString port;
        QCOMPARE(GetPrivateProfileString("COMM", "PORT", "none", port, 255, path), 4);
    }

    // A NUL in a value is left out: written, it would make the whole file read as binary.
    void nulInValueKeepsTheFileReadable() {
        const QString path = WriteFile("[COMM]\r\nPORT=3\r\n[SYSTEM]\r\nVLN=Q426\r\n");
        // The six characters hold NULs after B and after D, and ABCD is what must read back.
        QVERIFY(WritePrivateProfileString("SYSTEM", "ID_NO", QString::fromUtf8("AB\0CD\0", 6), path));
        QVERIFY(!ReadFile(path).contains('\0'));
        // Reading every key back shows that the file as a whole stays readable, not only the key
        // just written.
        const QList<std::array<QString, 3>> keys{
            {"COMM", "PORT", "3"}, {"SYSTEM", "VLN", "Q426"}, {"SYSTEM", "ID_NO", "ABCD"}};
        for (const auto& [section, key, value] : keys) {
            QString got;
            GetPrivateProfileString(section, key, "missing", got, 255, path);
            QCOMPARE(got, value);
        }
    }

    void sectionNames_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("names");
        // Names come back in file order, with their case kept and trimmed of blanks inside and
        // outside the brackets.
        QTest::newRow("in file order") << QByteArray("; c\r\n[COMM]\r\nPORT=1\r\n [ PROCESS SETTING ] \r\n[x]\n")
                                       << QStringList{"COMM", "PROCESS SETTING", "x"};
        // Keys before any section header give no name.
        QTest::newRow("keys without a section") << QByteArray("PORT=1\r\n") << QStringList{};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        // The NUL makes the file binary, so even [COMM] yields no names.
        QTest::newRow("binary file") << QByteArray("[COMM]\r\n\0", 9) << QStringList{};
    }
    void sectionNames() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, names);
        QCOMPARE(GetPrivateProfileSectionNames(WriteFile(content)), names);
    }

    void sectionNamesOfAMissingFile() {
        QCOMPARE(GetPrivateProfileSectionNames(dir_.filePath("none.ini")), QStringList{});
    }

    void writeToCp932FileKeepsItsText() {
        // Writing L must leave K's existing bytes readable, so K still reads as the same three
        // characters.
        const QString path = WriteFile("[A]\r\nK=\x83\x65\x83\x58\x83\x67\r\n");
        QVERIFY(WritePrivateProfileString("A", "L", "1", path));
        QString got;
        GetPrivateProfileString("A", "K", "", got, 255, path);
        QCOMPARE(got, QString::fromUtf8("テスト"));
    }

    void writeToMissingFolderFails() {
        // Folders are not created for the file, so a path under missing folders makes the write
        // return false.
        QVERIFY(!WritePrivateProfileString("A", "K", "1", dir_.filePath("no/such/dir/x.ini")));
    }
};

QTEST_GUILESS_MAIN(ProfileTest)
#include "tst_profile.moc"
