/*
 * Tests the INI reading and writing of core/config_file against files in a temporary folder that
 * is also set as the program folder, so default and bare INI names resolve inside it. Readers fill
 * globals, so the tests preset every global with a sentinel and, from binding tables pairing each
 * key with its global, check which values were read, which took defaults and which kept their
 * sentinel because reading stopped. Writers are checked byte for byte, CRLF line ends included,
 * and by reading their output back.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/saved_values.h"
#include "platform/appenv.h"
#include "platform/profile.h"
#include "tests/support/fixtures.h"

namespace {

// Pairs a global's name, as the checks write it, with a pointer to that global.
struct Binding {
    const char* name;
    IniVariable variable;
};

// The globals ReadSystemIni fills, in the order it reads them.
const Binding kSystemGlobals[] = {
    {"CommPortNo", &CommPortNo},
    {"CommSpeed", &CommSpeed},
    {"CommParity", &CommParity},
    {"CommStopBit", &CommStopBit},
    {"CommTransMethod", &CommTransMethod},
    {"StationNo", &StationNo},
    {"RetryCount", &RetryCount},
    {"UnitFlag", &UnitFlag},
    {"SystemLangFlag", &SystemLangFlag},
    {"LangFlag", &LangFlag},
    {"UserLevel", &UserLevel},
    {"EditionCode", &EditionCode},
    {"IniPath", &IniPath},
};

struct HistoryBinding {
    const char* section;
    const char* key;
    IniVariable variable;
};

// The unit history in file order.
const HistoryBinding kHistory[] = {
    {"RANGE", "RANGE_KIND_Data", &RangeKindSel[0]},           {"RANGE", "RANGE_KIND_Data2", &RangeKindSel[1]},
    {"RANGE", "RANGE_KIND_Data3", &RangeKindSel[2]},          {"RANGE", "RANGE_UNIT_Data", &RangeUnitSel[0]},
    {"RANGE", "RANGE_UNIT_Data2", &RangeUnitSel[1]},          {"RANGE", "RANGE_UNIT_Data3", &RangeUnitSel[2]},
    {"RANGE", "OPERATION_MODE_Data", &OperationMode},         {"TOTAL", "TOTAL_UNIT_Data", &TotalUnitSel[0]},
    {"TOTAL", "TOTAL_UNIT_Data2", &TotalUnitSel[1]},          {"TOTAL", "TOTAL_UNIT_Data3", &TotalUnitSel[2]},
    {"TEMPERATURE", "TEMPERATURE_UNIT_Data", &TempUnit},      {"TEMPERATURE", "RANGE_UNIT_Data", &HeatFlowUnit},
    {"TEMPERATURE", "TOTAL_UNIT_Data", &HeatTotalUnit},       {"MEASURE", "Y-SCALE MAX", &Prm_MEASURE_Y_SCALE_MAX},
    {"MEASURE", "Y-SCALE MIN", &Prm_MEASURE_Y_SCALE_MIN},     {"MEASURE", "X-SCALE CYCLE", &Prm_MEASURE_X_SCALE_CYCLE},
    {"MEASURE", "X-SCALE POINT", &Prm_MEASURE_X_SCALE_POINT},
};

// IniVariable is treated as holding a QString* or a qint16*: text goes to a string global and the
// number to a 16-bit one, so callers pass both forms of each value.
void SetVariable(const IniVariable& variable, const QString& text, qint16 number) {
    if (QString* const* target = std::get_if<QString*>(&variable)) **target = text;
    else *std::get<qint16*>(variable) = number;
}

QString SentinelText(const char* name) {
    return QStringLiteral("sentinel-") + name;
}
// No row's file holds -77, so a number global equal to it after a read was left untouched by that
// read.
constexpr qint16 kSentinelNumber = -77;

void PresetSystemSentinels() {
    for (const Binding& b : kSystemGlobals) SetVariable(b.variable, SentinelText(b.name), kSentinelNumber);
    CommPortNo = "7";  // a port number, so that a port above 10 visibly keeps it
}

// Mirrors PresetSystemSentinels, including the CommPortNo override, so a global left unread
// compares equal.
QString SentinelOf(const Binding& b) {
    return std::holds_alternative<qint16*>(b.variable) ? QString::number(kSentinelNumber)
           : QString(b.name) == "CommPortNo"           ? QStringLiteral("7")
                                                       : SentinelText(b.name);
}

// The value the unit-history tests give the key at `index`: a distinct number or text.
QString HistoryValue(qsizetype index) {
    // Numbers step by three from -20 (index 0 gives -20, 4 gives -8, 12 gives 16), distinct and
    // well inside qint16; text keys, from index 13, get "scale 13" and on.
    return std::holds_alternative<qint16*>(kHistory[index].variable) ? QString::number(index * 3 - 20)
                                                                     : QStringLiteral("scale %1").arg(index);
}

void FillHistory() {
    for (qsizetype i = 0; i < qsizetype(std::size(kHistory)); ++i) {
        // For text entries toInt gives 0, which goes unused because SetVariable writes the text to
        // string globals.
        SetVariable(kHistory[i].variable, HistoryValue(i), qint16(HistoryValue(i).toInt()));
    }
}

void PresetHistorySentinels() {
    for (const HistoryBinding& h : kHistory) SetVariable(h.variable, QStringLiteral("sentinel"), kSentinelNumber);
}

QString HistorySentinel(const HistoryBinding& h) {
    return std::holds_alternative<qint16*>(h.variable) ? QString::number(kSentinelNumber) : QStringLiteral("sentinel");
}

// A complete COMM and SYSTEM file; `port` is the whole PORT line, or empty for none.
QByteArray FullSystemFile(const QByteArray& port) {
    // Every value differs from the reader's defaults, so a check shows it came from the file; the
    // PORT line, when given, is the first COMM key.
    return "[COMM]\r\n" + port +
           "SPEED=19200\r\nPARITY=E\r\nSTOP_BIT=2\r\nTRANS_METHOD=RS485\r\nSTATION_NO=05\r\nRETRY_NO=4\r\n"
           "[SYSTEM]\r\nUNIT_FLAG=1\r\nSYSTEM_LANG_FLAG=2\r\nLANG_FLAG=1\r\nUSER_INFO=Pinnace\r\nVLN=Q426\r\n"
           "INI_FILENAME=site.ini\r\n";
}

}  // namespace

class ConfigFileTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString file_;

    QString Folder() const { return dir_.path(); }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // With the program folder set to the temporary one, IniPath results land under Folder(),
        // as the <folder> checks expect.
        appenv::SetProgramFolder(Folder());
    }
    void init() {
        file_ = dir_.filePath("test.ini");
        // Each test starts with no file, which the no-file row and the new-file writer test rely
        // on.
        QFile::remove(file_);
    }

    void cutAtNul_data() {
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        // IniValueOrDefault takes a buffer and the count of characters copied into it: the text is
        // cut at the first NUL, and a count of zero or below gives the default. In the double-byte
        // row, 日本, a NUL and x are 8 UTF-8 bytes but 4 characters, so length 4 keeps 日本.
        QTest::newRow("plain") << "abc" << 3 << "abc";
        QTest::newRow("cut at nul") << QString::fromUtf8("ab\0cd", 5) << 5 << "ab";
        QTest::newRow("nul first") << QString::fromUtf8("\0ab", 3) << 3 << "";
        QTest::newRow("double-byte kept") << QString::fromUtf8("日本\0x", 8) << 4 << QString::fromUtf8("日本");
        QTest::newRow("nothing copied") << "abc" << 0 << "default";
        QTest::newRow("negative length") << "abc" << -1 << "default";
    }
    void cutAtNul() {
        QFETCH(QString, buffer);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QCOMPARE(IniValueOrDefault(buffer, "default", length), expected);
    }

    // Each row: the file (null for none), the mode, the expected answer, "Global=value" checks
    // ("<folder>" stands for the program's folder) and the first global left unread, if any.
    void readSystemIni_data() {
        QTest::addColumn<QByteArray>("fileText");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("checks");
        QTest::addColumn<QString>("firstUnread");
        const QStringList allFromFile{
            "CommSpeed=19200", "CommParity=E",      "CommStopBit=2",    "CommTransMethod=RS485",
            "StationNo=05",    "RetryCount=4",      "UnitFlag=1",       "SystemLangFlag=2",
            "LangFlag=1",      "UserLevel=Pinnace", "EditionCode=Q426", "IniPath=<folder>/site.ini"};
        // With no file every global takes its default, overwriting all the sentinels.
        QTest::newRow("no file: defaults") << QByteArray() << 0 << true
                                           << QStringList{"CommPortNo=0",
                                                          "CommSpeed=9600",
                                                          "CommParity=O",
                                                          "CommStopBit=1",
                                                          "CommTransMethod=RS232C",
                                                          "StationNo=00",
                                                          "RetryCount=3",
                                                          "UnitFlag=0",
                                                          "SystemLangFlag=0",
                                                          "LangFlag=0",
                                                          "UserLevel=Standard",
                                                          "EditionCode=",
                                                          "IniPath=<folder>/QLX.ini"}
                                           << "";
        // Empty values leave the listed globals at the same defaults a missing file gives, except
        // CommPortNo, which reads 00 here.
        QTest::newRow("empty values: defaults unchanged")
            << QByteArray("[COMM]\r\nPORT=\r\nSPEED=\r\nSTATION_NO=\r\nRETRY_NO=\r\n[SYSTEM]\r\nUNIT_FLAG=\r\n") << 0
            << true << QStringList{"CommPortNo=00", "CommSpeed=9600", "StationNo=00", "RetryCount=3", "UnitFlag=0"}
            << "";
        QTest::newRow("PORT missing") << FullSystemFile("") << 0 << true << (QStringList{"CommPortNo=0"} + allFromFile)
                                      << "";
        // PORT 3 and 10 are taken, 2.5 rounds to the even 2, and 12, above 10, is no error but
        // leaves CommPortNo at its previous 7 while the rest is read.
        QTest::newRow("PORT 03") << FullSystemFile("PORT=03\r\n") << 0 << true
                                 << (QStringList{"CommPortNo=3"} + allFromFile) << "";
        QTest::newRow("PORT 10") << FullSystemFile("PORT=10\r\n") << 0 << true << QStringList{"CommPortNo=10"} << "";
        QTest::newRow("PORT 2.5 to even")
            << FullSystemFile("PORT=2.5\r\n") << 0 << true << QStringList{"CommPortNo=2"} << "";
        QTest::newRow("PORT 12 keeps") << FullSystemFile("PORT=12\r\n") << 0 << true
                                       << (QStringList{"CommPortNo=7"} + allFromFile) << "";
        // A PORT that is not a number, or 40000 beyond the 16-bit range, makes the read answer
        // false before any global is set, so all keep their sentinels.
        QTest::newRow("PORT COM3 ends") << FullSystemFile("PORT=COM3\r\n") << 0 << false << QStringList{}
                                        << "CommPortNo";
        QTest::newRow("PORT 40000 ends") << FullSystemFile("PORT=40000\r\n") << 0 << false << QStringList{}
                                         << "CommPortNo";
        // Reading stops at the first bad number: RETRY_NO 70000 ends at RetryCount with StationNo
        // already at its default 00, and UNIT_FLAG -32769, one below qint16's minimum, ends at
        // UnitFlag after RetryCount took its default 3; -1 is accepted.
        QTest::newRow("RETRY_NO -1") << QByteArray("[COMM]\r\nRETRY_NO=-1\r\n") << 0 << true
                                     << QStringList{"RetryCount=-1"} << "";
        QTest::newRow("RETRY_NO 70000 ends") << QByteArray("[COMM]\r\nRETRY_NO=70000\r\n[SYSTEM]\r\nUNIT_FLAG=1\r\n")
                                             << 0 << false << QStringList{"StationNo=00"} << "RetryCount";
        QTest::newRow("UNIT_FLAG -32769 ends") << QByteArray("[SYSTEM]\r\nUNIT_FLAG=-32769\r\n") << 0 << false
                                               << QStringList{"RetryCount=3"} << "UnitFlag";
        // In mode 0 LANG_FLAG is read, negatives included; in mode 1 it is skipped, keeping the
        // sentinel -77 even for a value that would fail, while UnitFlag before it is still read.
        QTest::newRow("LANG_FLAG mode 0")
            << QByteArray("[SYSTEM]\r\nLANG_FLAG=2\r\n") << 0 << true << QStringList{"LangFlag=2"} << "";
        QTest::newRow("LANG_FLAG -1") << QByteArray("[SYSTEM]\r\nLANG_FLAG=-1\r\n") << 0 << true
                                      << QStringList{"LangFlag=-1"} << "";
        QTest::newRow("LANG_FLAG mode 1 unread") << QByteArray("[SYSTEM]\r\nLANG_FLAG=2\r\n") << 1 << true
                                                 << QStringList{"LangFlag=-77", "UnitFlag=0"} << "";
        QTest::newRow("LANG_FLAG 99999 ignored in mode 1")
            << QByteArray("[SYSTEM]\r\nLANG_FLAG=99999\r\n") << 1 << true << QStringList{"LangFlag=-77"} << "";
        // USER_INFO becomes one of the accepted levels: lower-case standard becomes Standard,
        // Kestrel and Pinnace are kept, and an empty or any other value falls back to Standard.
        const QList<std::pair<const char*, const char*>> userInfo{{"standard", "Standard"},
                                                                  {"Kestrel", "Kestrel"},
                                                                  {"Pinnace", "Pinnace"},
                                                                  {"", "Standard"},
                                                                  {"Admin", "Standard"}};
        for (const auto& [value, level] : userInfo) {
            QTest::addRow("USER_INFO '%s'", value) << ("[SYSTEM]\r\nUSER_INFO=" + QByteArray(value) + "\r\n") << 0
                                                   << true << QStringList{QStringLiteral("UserLevel=") + level} << "";
        }
        // INI_FILENAME is kept only as a bare file name, case as written, under the program
        // folder; empty, parent references, absolute or backslash paths and a drive prefix all
        // fall back to QLX.ini.
        const QList<std::pair<const char*, const char*>> iniNames{
            {"", "QLX.ini"},           {"site.ini", "site.ini"},  {"QLX.INI", "QLX.INI"}, {"../x.ini", "QLX.ini"},
            {"/etc/x.ini", "QLX.ini"}, {"sub\\x.ini", "QLX.ini"}, {"C:x.ini", "QLX.ini"}, {"..", "QLX.ini"}};
        for (const auto& [value, name] : iniNames) {
            QTest::addRow("INI_FILENAME '%s'", value)
                << ("[SYSTEM]\r\nINI_FILENAME=" + QByteArray(value) + "\r\n") << 0 << true
                << QStringList{QStringLiteral("IniPath=<folder>/") + name} << "";
        }
        QTest::newRow("INI_FILENAME missing")
            << QByteArray("[SYSTEM]\r\nUNIT_FLAG=1\r\n") << 0 << true << QStringList{"IniPath=<folder>/QLX.ini"} << "";
    }
    void readSystemIni() {
        QFETCH(QByteArray, fileText);
        QFETCH(int, mode);
        QFETCH(bool, answer);
        QFETCH(QStringList, checks);
        QFETCH(QString, firstUnread);
        // A null QByteArray, unlike an empty one, means no file is written.
        if (!fileText.isNull()) sim::WriteFileBytes(file_, fileText);
        PresetSystemSentinels();

        QCOMPARE(ReadSystemIni(file_, mode), answer);

        QHash<QString, QString> actual;
        bool unread = false;
        // Walks the globals in reading order: once firstUnread is met, it and every later global
        // must still hold its sentinel, so the table's order has to match the reader's.
        for (const Binding& b : kSystemGlobals) {
            actual.insert(b.name, IniVariableText(b.variable));
            unread = unread || b.name == firstUnread;
            if (unread) QCOMPARE(actual[b.name], SentinelOf(b));
        }
        // Fails when firstUnread names no global in the table, so a misspelt name cannot pass
        // unnoticed.
        QCOMPARE(unread, !firstUnread.isEmpty());
        for (QString check : checks) {
            check.replace("<folder>", Folder());
            // A check splits at its first '=' only, so a value may itself contain '='.
            const QString name = check.section('=', 0, 0);
            QVERIFY2(actual.contains(name), qPrintable(name));
            QCOMPARE(actual[name], check.section('=', 1));
        }
    }

    // WriteUnitHistory writes RANGE, TOTAL, TEMPERATURE and MEASURE in table order; TEMPERATURE
    // reuses the key names RANGE_UNIT_Data and TOTAL_UNIT_Data, so keys are told apart by section.
    // Reading back after presetting sentinels must restore every value.
    void unitHistoryRoundTrip() {
        FillHistory();
        QVERIFY(WriteUnitHistory(file_));
        QCOMPARE(sim::ReadFileBytes(file_),
                 QByteArray("[RANGE]\r\n"
                            "RANGE_KIND_Data=-20\r\nRANGE_KIND_Data2=-17\r\nRANGE_KIND_Data3=-14\r\n"
                            "RANGE_UNIT_Data=-11\r\nRANGE_UNIT_Data2=-8\r\nRANGE_UNIT_Data3=-5\r\n"
                            "OPERATION_MODE_Data=-2\r\n"
                            "[TOTAL]\r\n"
                            "TOTAL_UNIT_Data=1\r\nTOTAL_UNIT_Data2=4\r\nTOTAL_UNIT_Data3=7\r\n"
                            "[TEMPERATURE]\r\n"
                            "TEMPERATURE_UNIT_Data=10\r\nRANGE_UNIT_Data=13\r\nTOTAL_UNIT_Data=16\r\n"
                            "[MEASURE]\r\n"
                            "Y-SCALE MAX=scale 13\r\nY-SCALE MIN=scale 14\r\n"
                            "X-SCALE CYCLE=scale 15\r\nX-SCALE POINT=scale 16\r\n"));
        PresetHistorySentinels();
        QVERIFY(ReadUnitHistory(file_));
        QCOMPARE(RangeKindSel, (std::array<qint16, 3>{-20, -17, -14}));
        QCOMPARE(RangeUnitSel, (std::array<qint16, 3>{-11, -8, -5}));
        QCOMPARE(OperationMode, qint16(-2));
        QCOMPARE(TotalUnitSel, (std::array<qint16, 3>{1, 4, 7}));
        QCOMPARE(TempUnit, qint16(10));
        QCOMPARE(HeatFlowUnit, qint16(13));
        QCOMPARE(HeatTotalUnit, qint16(16));
        QCOMPARE(Prm_MEASURE_Y_SCALE_MAX, "scale 13");
        QCOMPARE(Prm_MEASURE_X_SCALE_POINT, "scale 16");
    }

    void unitHistoryMissingAndEmpty() {
        // A missing or empty key sets a number global to 0 and a text global to empty, overwriting
        // the sentinel, and 2.5 is read as 2.
        sim::WriteFileBytes(file_,
                            "[RANGE]\r\nRANGE_KIND_Data2=2.5\r\nRANGE_UNIT_Data=\r\n[MEASURE]\r\nY-SCALE MIN=\r\n");
        PresetHistorySentinels();
        QVERIFY(ReadUnitHistory(file_));
        for (const HistoryBinding& h : kHistory) {
            const bool number = std::holds_alternative<qint16*>(h.variable);
            const QString expected = QString(h.key) == "RANGE_KIND_Data2" ? "2" : number ? "0" : "";
            QCOMPARE(IniVariableText(h.variable), expected);
        }
    }

    void unitHistoryBadValue_data() {
        QTest::addColumn<int>("badIndex");
        QTest::addColumn<QString>("value");
        // Indices into kHistory: 4 is RANGE_UNIT_Data2, 9 TOTAL_UNIT_Data3 and 11 the TEMPERATURE
        // section's RANGE_UNIT_Data; the values are not an integer, beyond qint16 and in exponent
        // form.
        QTest::newRow("RANGE_UNIT_Data2 abc") << 4 << "abc";
        QTest::newRow("TOTAL_UNIT_Data3 40000") << 9 << "40000";
        QTest::newRow("TEMPERATURE RANGE_UNIT_Data 1e3") << 11 << "1e3";
    }
    void unitHistoryBadValue() {
        QFETCH(int, badIndex);
        QFETCH(QString, value);
        FillHistory();
        QVERIFY(WriteUnitHistory(file_));
        // Only one key of the otherwise good file is overwritten, so the failure can come only
        // from it.
        QVERIFY(profile::WritePrivateProfileString(kHistory[badIndex].section, kHistory[badIndex].key, value, file_));
        PresetHistorySentinels();

        QVERIFY(!ReadUnitHistory(file_));
        for (int i = 0; i < int(std::size(kHistory)); ++i) {
            // Reading stops at the bad key: with badIndex 9, entries 0 to 8 hold their written
            // values and 9 to 16 keep the sentinel.
            const QString expected = i < badIndex ? HistoryValue(i) : HistorySentinel(kHistory[i]);
            QCOMPARE(IniVariableText(kHistory[i].variable), expected);
        }
    }

    void writeSystemIniNewFile_data() {
        QTest::addColumn<QString>("iniPath");
        QTest::addColumn<QByteArray>("iniFileName");
        // INI_FILENAME is written as the file-name part of IniPath, whether the path uses slashes
        // or backslashes or is already bare.
        QTest::newRow("program folder") << "<folder>/site.ini" << QByteArray("site.ini");
        QTest::newRow("backslash path") << "C:\\prog\\other.ini" << QByteArray("other.ini");
        QTest::newRow("bare name") << "plain.ini" << QByteArray("plain.ini");
    }
    void writeSystemIniNewFile() {
        QFETCH(QString, iniPath);
        QFETCH(QByteArray, iniFileName);
        UnitFlag = 1;
        SystemLangFlag = -2;
        UserLevel = "Kestrel";
        IniPath = QString(iniPath).replace("<folder>", Folder());
        CommPortNo = "3";
        CommSettings = "19200,E,8,2";
        CommSpeed = "19200";
        CommParity = "E";
        CommStopBit = "2";
        CommTransMethod = "RS485";
        StationNo = "05";
        RetryCount = -1;
        LangFlag = 1;
        EditionCode = "Q426";

        // A new file gets SYSTEM then COMM; LangFlag and EditionCode are set but not written,
        // while CommSettings goes out as SETTINGS.
        QVERIFY(WriteSystemIni(file_));
        QCOMPARE(sim::ReadFileBytes(file_),
                 "[SYSTEM]\r\nUNIT_FLAG=1\r\nSYSTEM_LANG_FLAG=-2\r\nUSER_INFO=Kestrel\r\nINI_FILENAME=" + iniFileName +
                     "\r\n[COMM]\r\nPORT=3\r\nSETTINGS=19200,E,8,2\r\nSPEED=19200\r\nPARITY=E\r\n"
                     "STOP_BIT=2\r\nTRANS_METHOD=RS485\r\nSTATION_NO=05\r\nRETRY_NO=-1\r\n");
    }

    void writeSystemIniKeepsForeignLines() {
        // The file holds a comment, a key with spaces round '=', keys the writer does not set and
        // a blank line before [COMM].
        sim::WriteFileBytes(file_,
                            "; set by the installer\r\n[SYSTEM]\r\nLANG_FLAG = 1\r\nVLN=Q426\r\nUNIT_FLAG=0\r\n\r\n"
                            "[COMM]\r\nPORT=9\r\n");
        UnitFlag = 1;
        SystemLangFlag = 0;
        UserLevel = "Standard";
        IniPath = DefaultIniPath();
        LangFlag = 0;
        EditionCode = "H735";
        CommPortNo = "2";
        CommSettings = "9600,O,8,1";
        CommSpeed = "9600";
        CommParity = "O";
        CommStopBit = "1";
        CommTransMethod = "RS232C";
        StationNo = "00";
        RetryCount = 3;

        // Foreign lines and LANG_FLAG = 1 stay as they were although LangFlag is 0; UNIT_FLAG is
        // replaced in place and the new keys follow the section's last key, ahead of the blank
        // line.
        QVERIFY(WriteSystemIni(file_));
        QCOMPARE(sim::ReadFileBytes(file_),
                 QByteArray("; set by the installer\r\n[SYSTEM]\r\nLANG_FLAG = 1\r\nVLN=Q426\r\n"
                            "UNIT_FLAG=1\r\nSYSTEM_LANG_FLAG=0\r\nUSER_INFO=Standard\r\n"
                            "INI_FILENAME=QLX.ini\r\n\r\n"
                            "[COMM]\r\nPORT=2\r\nSETTINGS=9600,O,8,1\r\nSPEED=9600\r\nPARITY=O\r\n"
                            "STOP_BIT=1\r\nTRANS_METHOD=RS232C\r\nSTATION_NO=00\r\nRETRY_NO=3\r\n"));
    }

    void writersAnswerFalseOnFailedWrite() {
        // The folder does not exist, so each writer must answer false and none may create the
        // file.
        const QString unwritable = dir_.filePath("missing-folder/x.ini");
        QVERIFY(!WriteCommIni(unwritable));
        QVERIFY(!WriteSystemIni(unwritable));
        QVERIFY(!WriteUnitHistory(unwritable));
        QVERIFY(!QFile::exists(unwritable));
    }
};

QTEST_GUILESS_MAIN(ConfigFileTest)
#include "tst_config_file.moc"
