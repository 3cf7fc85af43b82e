/*
 * Tests the parameter file that saves and loads the settings globals listed by ParamFileKeys,
 * where each entry binds a section and key to a QString or qint16 variable. The helpers fill every
 * variable with a value unique to its key, or with a sentinel, so a save and a later load show
 * which variables the file reached. Each test works on param.ini in a temporary folder, and init
 * deletes that file first. The cases cover a new file's bytes and layout, defaults for missing
 * keys, selectors out of range, foreign lines kept on save, the SYSTEM read modes and the file
 * check.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/param_file.h"
#include "core/saved_values.h"
#include "platform/appenv.h"
#include "platform/profile.h"
#include "tests/support/fixtures.h"

namespace {

// Written into every text variable before a load; a variable still holding it afterwards was not
// set by that load.
const QString kSentinel = QStringLiteral("sentinel");
// Selectors are qint16 and cannot hold the text sentinel, so they take 99 instead.
constexpr qint16 kSentinelSelector = 99;

qsizetype KeyCount() {
    return qsizetype(ParamFileKeys().size());
}

// A selector is a key bound to a qint16 variable; every other key is bound to a QString, as
// SetVariable's two branches show.
bool IsSelector(const ParamKey& item) {
    return std::holds_alternative<qint16*>(item.variable);
}

// The value the round-trip tests give the key at `index`: its section and key, or a distinct
// number for a selector. The written-only key stays empty, as no page fills it.
QString DistinctValue(qsizetype index) {
    const ParamKey& item = ParamFileKeys()[index];
    // -100 - index keeps each selector apart from the others, from the sentinel 99 and from the
    // default 0. For example, index 5 gives -105.
    if (IsSelector(item)) return QString::number(-100 - index);
    if (item.kind == ParamKind::WrittenOnly) return QString();
    // Text keys hold their own section and key, e.g. "RANGE/FULL_SCALE1_Data", so a misplaced
    // value shows which key it came from.
    return QString("%1/%2").arg(item.section, item.key);
}

// For a selector the text goes through toInt, which gives 0 for a non-number, and the result is
// then narrowed to qint16.
void SetVariable(const IniVariable& variable, const QString& text) {
    if (QString* const* target = std::get_if<QString*>(&variable)) **target = text;
    else *std::get<qint16*>(variable) = qint16(text.toInt());
}

// The state that roundTripThroughNewFile and selectorOutOfRange save before checking a load.
void FillDistinct() {
    for (qsizetype i = 0; i < KeyCount(); ++i) SetVariable(ParamFileKeys()[i].variable, DistinctValue(i));
}

QString SentinelOf(const ParamKey& item) {
    return IsSelector(item) ? QString::number(kSentinelSelector) : kSentinel;
}

void PresetSentinels() {
    for (const ParamKey& item : ParamFileKeys()) SetVariable(item.variable, SentinelOf(item));
}

// Both section and key must match because key names such as CHANNEL occur in several sections.
// Returns -1 when the pair is absent, and every caller verifies the index is not negative.
qsizetype IndexOf(const QString& section, const QString& key) {
    for (qsizetype i = 0; i < KeyCount(); ++i) {
        if (section == ParamFileKeys()[i].section && key == ParamFileKeys()[i].key) return i;
    }
    return -1;
}

// The file's sections in order, each with its key names in order.
QList<std::pair<QString, QStringList>> Layout(const QByteArray& bytes) {
    QList<std::pair<QString, QStringList>> sections;
    for (const QByteArray& line : bytes.split('\n')) {
        // Lines are split at \n, so the \r of each CRLF ending is cut before the line is tested
        // for [ or =.
        const QString text = QString::fromUtf8(line).chopped(line.endsWith('\r') ? 1 : 0);
        // A section name is the line without its first and last character. A key is the text
        // before the first =. A key line before any section would call last() on an empty list, so
        // every input must open with a section.
        if (text.startsWith('[')) sections.append({text.mid(1, text.size() - 2), {}});
        else if (text.contains('=')) sections.last().second.append(text.section('=', 0, 0));
    }
    return sections;
}

}  // namespace

class ParamFileTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Path of param.ini, set afresh by init before each test.
    QString file_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // parameterFileRead relies on this folder, because a bare INI_FILENAME is resolved against
        // it.
        appenv::SetProgramFolder(dir_.path());
    }
    void init() {
        file_ = dir_.filePath("param.ini");
        // Each test starts with no file, so SaveParamFile creates a new one unless the test writes
        // its own first.
        QFile::remove(file_);
    }

    // A new file must hold exactly the expected bytes, and loading it over sentinels must bring
    // back every value that is read.
    void roundTripThroughNewFile() {
        FillDistinct();
        QVERIFY(SaveParamFile(file_));

        QByteArray expected;
        QString section;
        for (qsizetype i = 0; i < KeyCount(); ++i) {
            const ParamKey& item = ParamFileKeys()[i];
            // A header is expected only when the section changes from the previous key's. The
            // exact comparison therefore also checks that each section's keys sit together in
            // ParamFileKeys order, with CRLF endings throughout.
            if (section != item.section) expected += "[" + QByteArray(item.section) + "]\r\n";
            section = item.section;
            expected += QByteArray(item.key) + "=" + DistinctValue(i).toUtf8() + "\r\n";
        }
        QCOMPARE(sim::ReadFileBytes(file_), expected);

        PresetSentinels();
        // Every variable now holds a sentinel, so each value found after the load came from the
        // file.
        QVERIFY(LoadParamFile(file_));
        for (qsizetype i = 0; i < KeyCount(); ++i) {
            const ParamKey& item = ParamFileKeys()[i];
            // The written-only key is saved but not loaded, so it keeps the sentinel.
            const QString want = item.kind == ParamKind::WrittenOnly ? kSentinel : DistinctValue(i);
            QCOMPARE(IniVariableText(item.variable), want);
        }
    }

    // A new parameter file: SYSTEM and COMM, then the nine sections, keys in file order.
    void newFileLayout_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("keys");
        // Each row's keys are joined by ", " here and split again in newFileLayout, in file order.
        const QList<std::pair<const char*, const char*>> sections{
            {"SYSTEM", "UNIT_FLAG, SYSTEM_LANG_FLAG, USER_INFO, INI_FILENAME"},
            {"COMM", "PORT, SETTINGS, SPEED, PARITY, STOP_BIT, TRANS_METHOD, STATION_NO, RETRY_NO"},
            {"PROCESS SETTING",
             "SENSOR_SPACING_Data, SENSOR_SPACING_Unit, SENSOR_SPACING2_Data, OUTER_DIAMETER_Data, "
             "OUTER_DIAMETER_Unit, PIPE_MATERIAL_Data, PIPE_S_V_Data, PIPE_S_V_Unit, WALL_THICKNESS_Data, "
             "WALL_THICKNESS_Unit, LINING_MATERIAL_Data, LINING_S_V_Data, LINING_S_V_Unit, LINING_THICKNESS_Data, "
             "LINING_THICKNESS_Unit, KIND_OF_FLUID_Data, FLUID_S_V_Data, FLUID_S_V_Unit, VISCOSITY_Data, "
             "VISCOSITY_Unit, SENSOR_MOUNT_Data, SENSOR_TYPE_Data, CHANNEL"},
            {"HEAT SETTING",
             "TEMP_Data, HEATFLOWRATE_Data, HEATFLOWRATESEKISAN_Data, MODE_Data, RUN_Data, SWITCHTEMP_Data, "
             "SWITCHTEMP_Unit, HYSTERESIS_Data, HYSTERESIS_Unit, HTEMPCONV_Data, CTEMPCONV_Data, SUPPLYTEMP_Data, "
             "CONFIGSUPPLYTEMP_Data, CONFIGSUPPLYTEMP_Unit, RETURNTEMP_Data, CONFIGRETURNTEMP_Data, "
             "CONFIGRETURNTEMP_Unit, TEMPINPUTSIG_Data, SUPPLYTEMPZERO_Data, SUPPLYTEMPZERO_Unit, "
             "SUPPLYTEMPSPAN_Data, SUPPLYTEMPSPAN_Unit, SUPPLYTEMPFILTER_Data, SUPPLYTEMPFILTER_Unit, "
             "RETURNTEMPZERO_Data, RETURNTEMPZERO_Unit, RETURNTEMPSPAN_Data, RETURNTEMPSPAN_Unit, "
             "RETURNTEMPFILTER_Data, RETURNTEMPFILTER_Unit"},
            {"RANGE",
             "CHANNEL, RANGE_KIND_Data, RANGE_UNIT_Data, RANGE_TYPE_Data, FULL_SCALE1_Data, FULL_SCALE1_Unit, "
             "FULL_SCALE2_Data, FULL_SCALE2_Unit, H_FULL_SCALE1_Data, H_FULL_SCALE1_Unit, H_FULL_SCALE2_Data, "
             "H_FULL_SCALE2_Unit, RANGE_HYSTERISIS_Data, OUTPUT_BURNOUT_Data, RANGE_BURNOUT_TIMER_Data, "
             "OUTPUT_LIMIT_High_Data, OUTPUT_LIMIT_Low_Data, RATE_LIMIT_Data, RATE_LIMIT_Unit, "
             "RATE_LIMIT_TIMER_Data, DUMPING_Data, LOW_FLOW_OUTPUT_CUT_Data, LOW_FLOW_OUTPUT_CUT_Unit, ZERO_Data, "
             "ZERO_Unit, SPAN_Data"},
            {"TOTAL",
             "CHANNEL, TOTAL_MODE_Data, TOTAL_UNIT_Data, TOTAL_RATE_Data, TOTAL_RATE_Unit, F_TOTAL_PRESET_Data, "
             "F_TOTAL_PRESET_Unit, H_TOTAL_RATE_Data, H_TOTAL_RATE_Unit, H_TOTAL_PRESET_Data, H_TOTAL_PRESET_Unit, "
             "TOTAL_PULSE_WIDTH1_Data, TOTAL_PULSE_WIDTH1_Unit, TOTAL_BURNOUT_Data, TOTAL_BURNOUT_TIMER_Data"},
            {"STATUS",
             "DO, CH_SELECT, DO_OUTPUT_Data, DO_ALARM_Data, DO_FLOW_SW_Data, DO_FLOW_SW_HIGH_Data, "
             "DO_FLOW_SW_HIGH_Unit, DO_FLOW_SW_LOW_Data, DO_FLOW_SW_LOW_Unit, DO_TOTAL_SW_Data, DO_TOTAL_SW_Unit, "
             "H_FLOW_SW_Data, H_FLOW_SW_HIGH_Data, H_FLOW_SW_HIGH_Unit, H_FLOW_SW_LOW_Data, H_FLOW_SW_LOW_Unit, "
             "H_TOTAL_SW_Data, H_TOTAL_SW_Unit, DO_CONTACT_ACTION_Data"},
            {"DISPLAY",
             "DISPLAY1_SELECT_CH, DISPLAY1_SELECT_Data, DISPLAY1_DECIMAL_POINT_Data, DISPLAY2_SELECT_CH, "
             "DISPLAY2_SELECT_Data, DISPLAY2_DECIMAL_POINT_Data, LCD_BACKLIGHT_MODE, LCD_BACKLIGHT_TIME"},
            {"SYSTEMDISP",
             "LANG_FLAG, UNIT_FLAG, TYPE, VERSION, ID_NO, SPEC_NO, OPE_MODE, SOKUTEI_MODE, CH3ENZAN, AO1, AO2"},
            {"MEASURE", "Y-SCALE MAX, Y-SCALE MIN, X-SCALE CYCLE, X-SCALE POINT"},
            {"SIGDET",
             "CHANNEL_DETAIL, SEND_PATTERN, SEND_COUNT, MEASURE_METHOD, SATURATE_LEVEL, RECEIVE_BALANCE, "
             "SIGNAL_PEEK, TRIGGER_LEVEL_CTL, TRIGGER_LEVEL, WINDOW_CTL, U:OPEN_TIME, D:OPEN_TIME, AGC_CTL, "
             "U:AGC, D:AGC, SEND_WAIT_TIME"}};
        for (int i = 0; i < sections.size(); ++i) {
            // The row's index is also the section's expected position in the file.
            QTest::newRow(sections[i].first) << i << sections[i].first << sections[i].second;
        }
    }
    void newFileLayout() {
        QFETCH(int, position);
        QFETCH(QString, section);
        QFETCH(QString, keys);
        // WriteSystemIni provides SYSTEM and COMM. SaveParamFile then adds the nine parameter
        // sections after them, making the 11 counted below.
        QVERIFY(WriteSystemIni(file_));
        QVERIFY(SaveParamFile(file_));
        const auto layout = Layout(sim::ReadFileBytes(file_));
        QCOMPARE(layout.size(), 11);
        QCOMPARE(layout[position].first, section);
        QCOMPARE(layout[position].second, keys.split(", "));
    }

    // Each row: a file holding only the section and, unless null, the key with the value.
    void readDefaults_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // A missing _Unit key reads as "0", while a present but empty one stays empty, so missing
        // and empty give different results.
        QTest::newRow("_Unit missing") << "RANGE"
                                       << "FULL_SCALE1_Unit" << QString() << "0";
        QTest::newRow("_Unit empty") << "RANGE"
                                     << "FULL_SCALE1_Unit"
                                     << ""
                                     << "";
        QTest::newRow("_Unit caption") << "HEAT SETTING"
                                       << "SWITCHTEMP_Unit"
                                       << "[degC]"
                                       << "[degC]";
        // _Data keys default to the empty text.
        QTest::newRow("_Data missing") << "RANGE"
                                       << "FULL_SCALE1_Data" << QString() << "";
        // These three SIGDET switches default to "0" like the unit captions; TRIGGER_LEVEL
        // defaults to empty.
        QTest::newRow("TRIGGER_LEVEL_CTL missing") << "SIGDET"
                                                   << "TRIGGER_LEVEL_CTL" << QString() << "0";
        QTest::newRow("WINDOW_CTL missing") << "SIGDET"
                                            << "WINDOW_CTL" << QString() << "0";
        QTest::newRow("AGC_CTL missing") << "SIGDET"
                                         << "AGC_CTL" << QString() << "0";
        QTest::newRow("AGC_CTL empty") << "SIGDET"
                                       << "AGC_CTL"
                                       << ""
                                       << "";
        QTest::newRow("TRIGGER_LEVEL missing") << "SIGDET"
                                               << "TRIGGER_LEVEL" << QString() << "";
        // Key names with a colon or a blank are matched as written.
        QTest::newRow("colon key") << "SIGDET"
                                   << "U:OPEN_TIME"
                                   << "12.5"
                                   << "12.5";
        QTest::newRow("blank key") << "MEASURE"
                                   << "X-SCALE CYCLE"
                                   << "60"
                                   << "60";
        // For a selector, a missing key or an empty value both give 0.
        QTest::newRow("CHANNEL missing") << "RANGE"
                                         << "CHANNEL" << QString() << "0";
        QTest::newRow("CHANNEL empty") << "TOTAL"
                                       << "CHANNEL"
                                       << ""
                                       << "0";
        // CHANNEL comes last in PROCESS SETTING and is still read.
        QTest::newRow("CHANNEL last of section") << "PROCESS SETTING"
                                                 << "CHANNEL"
                                                 << "1"
                                                 << "1";
        // A selector takes the leading number of its text, so "3x" gives 3.
        QTest::newRow("DO leading number") << "STATUS"
                                           << "DO"
                                           << "3x"
                                           << "3";
        QTest::newRow("CHANNEL_DETAIL negative") << "SIGDET"
                                                 << "CHANNEL_DETAIL"
                                                 << "-1"
                                                 << "-1";
        // This key is never read: present or missing, the sentinel stays.
        QTest::newRow("PULSE_WIDTH1_Unit skipped") << "TOTAL"
                                                   << "TOTAL_PULSE_WIDTH1_Unit"
                                                   << "ms" << kSentinel;
        QTest::newRow("PULSE_WIDTH1_Unit missing") << "TOTAL"
                                                   << "TOTAL_PULSE_WIDTH1_Unit" << QString() << kSentinel;
        // A value of 300 characters comes back cut to its first 254.
        QTest::newRow("long value cut") << "DISPLAY"
                                        << "LCD_BACKLIGHT_TIME" << QString(300, 'a') << QString(254, 'a');
    }
    void readDefaults() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const qsizetype index = IndexOf(section, key);
        QVERIFY(index >= 0);
        // A null value means the file has no key line at all; an empty, non-null value writes
        // "key=" with nothing after it.
        const QString keyLine = value.isNull() ? QString() : key + "=" + value + "\r\n";
        sim::WriteFileBytes(file_, ("[" + section + "]\r\n" + keyLine).toUtf8());
        // The sentinels make the compared variable show only what this load set.
        PresetSentinels();

        QVERIFY(LoadParamFile(file_));
        QCOMPARE(IniVariableText(ParamFileKeys()[index].variable), expected);
    }

    // No file at all: "0" for every unit caption and control switch, 0 for every selector,
    // the empty text otherwise; the written-only key is not read.
    void missingFileGivesDefaults() {
        PresetSentinels();
        // A missing file is not an error: the load answers true and sets every read key to its
        // default.
        QVERIFY(LoadParamFile(file_));
        const QStringList zeroKeys{"TRIGGER_LEVEL_CTL", "WINDOW_CTL", "AGC_CTL"};
        for (const ParamKey& item : ParamFileKeys()) {
            const QString key = item.key;
            QString want;
            // Only unit captions, selectors and the three SIGDET switches expect "0"; every other
            // read key expects the empty text.
            if (key == "TOTAL_PULSE_WIDTH1_Unit") want = kSentinel;
            else if (IsSelector(item) || key.endsWith("_Unit") ||
                     (item.section == QString("SIGDET") && zeroKeys.contains(key)))
                want = "0";
            QVERIFY2(IniVariableText(item.variable) == want, item.key);
        }
    }

    void selectorOutOfRange_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ends");
        // A selector beyond the qint16 range ends the load, in whichever section it sits. 32767
        // still fits and is read.
        QTest::newRow("PROCESS SETTING CHANNEL 70000") << "PROCESS SETTING"
                                                       << "CHANNEL"
                                                       << "70000" << true;
        QTest::newRow("RANGE CHANNEL 70000") << "RANGE"
                                             << "CHANNEL"
                                             << "70000" << true;
        QTest::newRow("TOTAL CHANNEL -32769") << "TOTAL"
                                              << "CHANNEL"
                                              << "-32769" << true;
        QTest::newRow("STATUS DO 99999") << "STATUS"
                                         << "DO"
                                         << "99999" << true;
        QTest::newRow("SIGDET CHANNEL_DETAIL 70000") << "SIGDET"
                                                     << "CHANNEL_DETAIL"
                                                     << "70000" << true;
        QTest::newRow("RANGE CHANNEL 32767 fits") << "RANGE"
                                                  << "CHANNEL"
                                                  << "32767" << false;
    }
    void selectorOutOfRange() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, ends);
        // The bad key's position in ParamFileKeys order decides which keys the load reaches before
        // it stops.
        const qsizetype bad = IndexOf(section, key);
        QVERIFY(bad >= 0);
        FillDistinct();
        QVERIFY(SaveParamFile(file_));
        // Only that one key is overwritten in the saved file; all others keep their distinct
        // values.
        QVERIFY(profile::WritePrivateProfileString(section, key, value, file_));
        PresetSentinels();

        // The load answers false exactly when it ends on the bad value.
        QCOMPARE(LoadParamFile(file_), !ends);
        for (qsizetype i = 0; i < KeyCount(); ++i) {
            const ParamKey& item = ParamFileKeys()[i];
            QString want = DistinctValue(i);
            // When the load ends, the bad key and every key after it keep their sentinels, so keys
            // are loaded one by one in list order. For example, if the bad key is at index 40,
            // keys 0 to 39 hold their distinct values and keys 40 onward hold 99 or "sentinel".
            if ((ends && i >= bad) || item.kind == ParamKind::WrittenOnly) want = SentinelOf(item);
            // A fitting value is read exactly as written, e.g. 32767.
            if (!ends && i == bad) want = value;
            QVERIFY2(IniVariableText(item.variable) == want, item.key);
        }
    }

    void saveKeepsOtherLines() {
        // The comment line, the foreign OTHER section, SYSTEM's VLN and RANGE's EXTRA key must all
        // survive a save.
        const QByteArray original =
            "; copy of a configuration file\r\n[SYSTEM]\r\nVLN=Q426\r\nLANG_FLAG=1\r\n\r\n"
            "[OTHER]\r\nA=1\r\n[RANGE]\r\nEXTRA=keep\r\nFULL_SCALE1_Data=old\r\n";
        sim::WriteFileBytes(file_, original);
        FillDistinct();
        QVERIFY(SaveParamFile(file_));

        const QByteArray saved = sim::ReadFileBytes(file_);
        // Everything before the first key being updated stays byte for byte.
        QVERIFY(saved.startsWith(original.left(original.indexOf("FULL_SCALE1_Data"))));
        // The existing key line is updated in place after EXTRA instead of being appended again,
        // which the count below confirms.
        QVERIFY(saved.contains("EXTRA=keep\r\nFULL_SCALE1_Data=RANGE/FULL_SCALE1_Data\r\n"));
        QCOMPARE(saved.count("\nFULL_SCALE1_Data="), 1);
        const auto layout = Layout(saved);
        QCOMPARE(layout.size(), 11);  // SYSTEM, OTHER, RANGE, then the eight new sections
        QCOMPARE(layout[2].first, "RANGE");
        QCOMPARE(layout[2].second.size(), 27);  // EXTRA and the 26 keys

        LangFlag = 0;
        EditionCode = "H735";
        // Read as a parameter file, the saved copy gives the edition from VLN but leaves LangFlag
        // at 0, even though the file says LANG_FLAG=1.
        QVERIFY(ReadSystemIni(file_, kIniReadParamFile));
        QCOMPARE(EditionCode, "Q426");
        QCOMPARE(LangFlag, qint16(0));
    }

    // A parameter file never changes the user level, and without a VLN value keeps the edition.
    void parameterFileRead_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("systemLines");
        QTest::addColumn<QString>("userLevel");
        QTest::addColumn<QString>("editionCode");
        QTest::addColumn<int>("langFlag");
        // In parameter-file mode, USER_INFO and LANG_FLAG are ignored, so the globals keep Kestrel
        // and 1.
        QTest::newRow("mode 1, VLN missing")
            << kIniReadParamFile << QByteArray("USER_INFO=Pinnace\r\nLANG_FLAG=0\r\n") << "Kestrel"
            << "H735" << 1;
        // An empty VLN is treated like a missing one, so H735 stays.
        QTest::newRow("mode 1, VLN empty")
            << kIniReadParamFile << QByteArray("USER_INFO=Standard\r\nVLN=\r\n") << "Kestrel"
            << "H735" << 1;
        QTest::newRow("mode 1, VLN present") << kIniReadParamFile << QByteArray("VLN=Q426\r\n") << "Kestrel"
                                             << "Q426" << 1;
        // In startup mode, USER_INFO and LANG_FLAG are taken, and a missing VLN leaves the edition
        // empty.
        QTest::newRow("mode 0, VLN missing")
            << kIniReadStartup << QByteArray("USER_INFO=Pinnace\r\nLANG_FLAG=0\r\n") << "Pinnace"
            << "" << 0;
    }
    void parameterFileRead() {
        QFETCH(int, mode);
        QFETCH(QByteArray, systemLines);
        QFETCH(QString, userLevel);
        QFETCH(QString, editionCode);
        QFETCH(int, langFlag);
        // UNIT_FLAG and INI_FILENAME sit around each row's lines, and both modes must read them.
        sim::WriteFileBytes(file_, "[SYSTEM]\r\nUNIT_FLAG=1\r\n" + systemLines + "INI_FILENAME=site.ini\r\n");
        UserLevel = "Kestrel";
        EditionCode = "H735";
        LangFlag = 1;
        UnitFlag = 0;
        IniPath.clear();

        QVERIFY(ReadSystemIni(file_, mode));
        QCOMPARE(UserLevel, userLevel);
        QCOMPARE(EditionCode, editionCode);
        QCOMPARE(LangFlag, qint16(langFlag));
        QCOMPARE(UnitFlag, qint16(1));
        // The bare name site.ini is resolved against the program folder set in initTestCase.
        QCOMPARE(IniPath, dir_.path() + "/site.ini");
    }

    void checkParamFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("size");  // 0: as written
        QTest::addColumn<int>("problem");
        const QByteArray system = "[SYSTEM]\r\nUNIT_FLAG=1\r\n";
        const auto none = int(ParamFileProblem::None);
        const auto tooLarge = int(ParamFileProblem::TooLarge);
        const auto noSections = int(ParamFileProblem::NoParamSections);
        QTest::newRow("SYSTEM only") << system << qint64(0) << none;
        // Section names match regardless of case, so [comm] and [Process Setting] both count as
        // parameter sections.
        QTest::newRow("COMM only") << QByteArray("[comm]\r\nPORT=1\r\n") << qint64(0) << none;
        QTest::newRow("a page section") << QByteArray("[OTHER]\r\n[Process Setting]\r\n") << qint64(0) << none;
        QTest::newRow("empty") << QByteArray() << qint64(0) << noSections;
        // Keys outside any section, an unrelated section and a NUL byte after valid text all give
        // NoParamSections.
        QTest::newRow("keys without a section") << QByteArray("UNIT_FLAG=1\r\n") << qint64(0) << noSections;
        QTest::newRow("unrelated section") << QByteArray("[fonts]\r\nfor16=8514fix.fon\r\n") << qint64(0) << noSections;
        QTest::newRow("binary") << QByteArray(system + '\0') << qint64(0) << noSections;
        // The SYSTEM text is 23 bytes; one ';' and the spaces after it bring the file to exactly
        // kMaxParamFileBytes, which must still pass.
        QTest::newRow("at the size bound")
            << system + ';' + QByteArray(kMaxParamFileBytes - system.size() - 1, ' ') << qint64(0) << none;
        // The file is grown past its text to one byte over the bound, so TooLarge must come from
        // the size alone.
        QTest::newRow("one byte over the bound") << system << kMaxParamFileBytes + 1 << tooLarge;
        // 4 << 30 bytes is 4 GiB.
        QTest::newRow("4 GiB, never read") << system << (qint64(4) << 30) << tooLarge;
    }
    void checkParamFile() {
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        QFETCH(int, problem);
        sim::WriteFileBytes(file_, content);
        // A size of 0 keeps the file as written; any other size resizes it first.
        if (size > 0) QVERIFY(QFile::resize(file_, size));
        QCOMPARE(int(CheckParamFile(file_)), problem);
    }

    void saveAnswersFalseOnFailedWrite() {
        const QString unwritable = dir_.filePath("missing-folder/param.ini");
        // Saving into a folder that does not exist answers false and leaves no file behind.
        QVERIFY(!SaveParamFile(unwritable));
        QVERIFY(!QFile::exists(unwritable));
    }
};

QTEST_GUILESS_MAIN(ParamFileTest)
#include "tst_param_file.moc"
