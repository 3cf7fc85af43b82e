// The all-settings export against the simulated instrument: the whole file of each layout
// compared with its expected file, the requests in their order, failed reads and writes, the
// configuration file refused, and the save dialog's choice.

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "core/globals.h"
#include "core/units.h"
#include "mainwindow/main_window.h"
#include "pages/display_system/settings_export.h"
#include "platform/appenv.h"
#include "platform/dialogs.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_demo_export.h"
#include "tests/support/sim_instrument.h"

namespace {

constexpr int kMeasurementModeRegister = 0x03E8;
constexpr int kFullModel = 101;
constexpr int kSmallerModel = 182;
constexpr int kOnePath = 0;
constexpr int kTwoPipes = 2;

QString ExpectedFile(const QString& name) {
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("export_files/") + name);
}

// The requests of an export on the full model, station 0: function, address, word count.
const QStringList kFullModelPlan{// system: version and type, unit system to ID number, model code, operation mode,
                                 // measurement mode, CH3 calculation, AO1 and AO2 sources
                                 "00 04 00 86 00 0B", "00 03 01 00 00 03", "00 03 01 48 00 01", "00 03 00 3E 00 01",
                                 "00 03 03 E8 00 01", "00 03 03 EA 00 01", "00 03 03 EC 00 01", "00 03 03 EE 00 01",
                                 // process CH1 and CH2: the settings block and the spacing input registers
                                 "00 03 00 D0 00 12", "00 04 00 80 00 03", "00 03 14 58 00 12", "00 04 14 08 00 03",
                                 // energy block, then the temperature, heat-flow and heat-total units
                                 "00 03 04 B4 00 32", "00 03 04 B4 00 01", "00 03 04 B6 00 01", "00 03 04 B8 00 01",
                                 // range CH1 with the thermal full scales, CH2, CH3
                                 "00 03 00 00 00 20", "00 03 03 F0 00 08", "00 03 13 88 00 20", "00 03 1B 5A 00 15",
                                 // totalizer CH1 with the heat totalizer, CH2, CH3
                                 "00 03 00 40 00 0D", "00 03 04 00 00 08", "00 03 13 C8 00 0D", "00 03 1B 98 00 0D",
                                 // DO1 to DO4: channel words, output block, heat switches
                                 "00 03 04 A8 00 04", "00 03 00 5A 00 30", "00 03 04 30 00 34", "00 03 04 A8 00 04",
                                 "00 03 00 5A 00 30", "00 03 04 30 00 34", "00 03 04 A8 00 04", "00 03 00 5A 00 30",
                                 "00 03 04 30 00 34", "00 03 04 A8 00 04", "00 03 04 10 00 10", "00 03 04 30 00 34",
                                 // display items and channels, transit time CH1 and CH2
                                 "00 03 00 C0 00 06", "00 03 04 B0 00 02", "00 03 01 06 00 0F", "00 03 14 8E 00 0F"};

const QStringList kSmallerModelPlan{"00 04 00 86 00 0B", "00 03 01 00 00 03", "00 03 01 48 00 01", "00 03 00 3E 00 01",
                                    "00 03 00 D0 00 12", "00 04 00 80 00 03", "00 03 00 00 00 20", "00 03 00 40 00 0D",
                                    "00 03 00 5A 00 20", "00 03 00 5A 00 20", "00 03 00 C0 00 06", "00 03 04 B0 00 02",
                                    "00 03 01 06 00 0F"};

// The title line's date and time are the moment of writing: checked for their form, then
// replaced by the expected file's.
QByteArray WithDateOf(QByteArray written, const QByteArray& expected) {
    static const QRegularExpression stamp(QStringLiteral("^.*,DATE:\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d,\r\n"));
    const qsizetype titleEnd = written.indexOf("\r\n") + 2;
    if (!stamp.match(QString::fromUtf8(written.left(titleEnd))).hasMatch()) return written;
    return expected.left(expected.indexOf("\r\n") + 2) + written.mid(titleEnd);
}

}  // namespace

class SettingsExportTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    sim::SimInstrument instrument_;
    sim::RecordedMessages recorded_;
    QList<dialogs::MessageBoxRequest>& messages_ = recorded_.boxes;

    MDIForm1* Main() { return MDIForm1::instance(); }
    QString Path(const QString& name) { return folder_.filePath(name); }

    // The model query at the start of the Read, then a clean request log.
    void AskModel(int specificationCode, int measurementMode) {
        instrument_.setHolding(sim::kModelCodeRegister, quint16(specificationCode));
        instrument_.setHolding(kMeasurementModeRegister, quint16(measurementMode));
        GetModelType();
        instrument_.clearRequests();
    }

    // An export to `path`, which no Save As changes meanwhile.
    static SettingsExportOutcome Export(const QString& path) {
        return ExportAllSettings([path] { return path; });
    }

    QStringList FileLines(const QString& path) {
        return QString::fromUtf8(sim::ReadFileBytes(path)).split(QStringLiteral("\r\n"));
    }

private slots:
    void initTestCase() {
        appenv::SetProgramFolder(folder_.path());
        sim::RouteMainPortTo(instrument_);
        recorded_.install();
    }

    void init() {
        sim::ResetForPageTest(instrument_);
        // The expected files hold these values, over what the pages' own demo values put there.
        sim::LoadDemoExportRegisters(instrument_);
        EditionCode = "Q426";
        OperationMode = 0;
        SystemLangFlag = 0;
        TotalUnitSel = {};
        IniPath = Path("QLX.ini");
        messages_.clear();
        QVERIFY(Main()->OpenPort(1, CommSettings));
    }

    void cleanup() { dialogs::SetFileResponder({}); }

    // ---- Whole exports ------------------------------------------------------------------------------

    void wholeExport_data() {
        QTest::addColumn<int>("specificationCode");
        QTest::addColumn<int>("measurementMode");
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("plan");
        QTest::newRow("two pipes: two-channel layout")
            << kFullModel << kTwoPipes << 5000 << "two_pipes.csv" << kFullModelPlan;
        QTest::newRow("full model, one path") << kFullModel << kOnePath << 5000 << "one_path.csv" << kFullModelPlan;
        QTest::newRow("full model, one path, Japanese")
            << kFullModel << kOnePath << 0 << "one_path_japanese.csv" << kFullModelPlan;
        QTest::newRow("smaller model") << kSmallerModel << kOnePath << 5000 << "smaller_model.csv" << kSmallerModelPlan;
    }

    void wholeExport() {
        QFETCH(int, specificationCode);
        QFETCH(int, measurementMode);
        QFETCH(int, langOffset);
        QFETCH(QString, expected);
        QFETCH(QStringList, plan);
        LangOffset = qint16(langOffset);
        AskModel(specificationCode, measurementMode);
        sim::WriteFileBytes(Path("all.csv"), "an earlier export\r\n");

        const SettingsExportOutcome outcome = Export(Path("all.csv"));

        QVERIFY(outcome.written);
        QCOMPARE(outcome.failure, QString());
        QCOMPARE(outcome.firstCommFailure, QString());
        QCOMPARE(messages_.size(), 0);
        QCOMPARE(sim::RequestBodies(instrument_), plan);
        const QByteArray expectedBytes = sim::ReadFileBytes(ExpectedFile(expected));
        QVERIFY(!expectedBytes.isEmpty());
        QCOMPARE(WithDateOf(sim::ReadFileBytes(Path("all.csv")), expectedBytes), expectedBytes);
        QCOMPARE(ExportCompletionText(outcome),
                 LangOffset == 0 ? QString("保存が完了しました") : QString("Preservation was completed"));
    }

    // The system section refreshes the unit system, the display language and their panels, and
    // a metric CH1 totalizer unit of 8 becomes 0.
    void systemSectionRefreshesGlobals() {
        AskModel(kFullModel, kOnePath);
        instrument_.setHolding(0x0100, 1);
        instrument_.setHolding(0x0102, 4);
        Export(Path("all.csv"));
        QCOMPARE(UnitFlag, qint16(1));
        QCOMPARE(SystemLangFlag, qint16(4));
        QCOMPARE(Main()->StatusPanels[1]->text(), QString("SPANISH"));
        QCOMPARE(Main()->StatusPanels[2]->text(), QString("ENGLISH"));
        QVERIFY(FileLines(Path("all.csv")).contains("OUTER DIAMETER,1.1430,inch,"));

        init();
        AskModel(kFullModel, kOnePath);
        TotalUnitSel[0] = 8;
        instrument_.refuseAddresses(64, 64);
        Export(Path("all.csv"));
        QCOMPARE(TotalUnitSel[0], qint16(0));
    }

    // Codes read from the instrument that lie outside their tables give empty texts; range kinds
    // other than 0 and 1 are written as read. One path, metric, full model.
    void codesOutsideTheirTables_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("totalizer unit 9 in metric") << 64 << 9 << QStringList{"TOTAL UNIT,,", "TOTAL RATE,1,,"};
        QTest::newRow("totalizer unit 8 in metric is mL")
            << 64 << 8 << QStringList{"TOTAL UNIT,mL,", "TOTAL RATE,1,mL,"};
        QTest::newRow("DO1 on channel 7")
            << 0x04A8 << 7 << QStringList{"CH,,,CH1,,CH2,,CH1,,", "HIGH,500,,0,m/s,700,m3/h,0,m/s,"};
        QTest::newRow("range kind 5") << 2 << 5 << QStringList{"RANGE KIND,5,", "FULL SCALE 1,5,m3/h,"};
        QTest::newRow("back-light code 2") << 0x00C8 << 2 << QStringList{"LCD BACKLIGHT,,"};
    }

    void codesOutsideTheirTables() {
        QFETCH(int, address);
        QFETCH(int, value);
        QFETCH(QStringList, lines);
        AskModel(kFullModel, kOnePath);
        instrument_.setHolding(address, quint16(value));
        QVERIFY(Export(Path("all.csv")).written);
        const QStringList written = FileLines(Path("all.csv"));
        for (const QString& line : lines) QVERIFY2(written.contains(line), qPrintable(line));
    }

    // A double register that holds no finite number leaves its field empty, in its own column,
    // rather than a number that could pass for a setting.
    void noNumberLeavesItsFieldEmpty_data() {
        QTest::addColumn<int>("measurementMode");
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("line");
        const std::pair<const char*, QByteArray> patterns[] = {
            {"NaN", sim::Hex("7ff8000000000000")},
            {"negative NaN with payload", sim::Hex("fff0000000000001")},
            {"+Inf", sim::Hex("7ff0000000000000")},
            {"-Inf", sim::Hex("fff0000000000000")}};
        for (const auto& [name, bytes] : patterns) {
            QTest::addRow("CH2 full scale 1, two pipes, %s", name)
                << kTwoPipes << 5008 << bytes << "FULL SCALE 1,5,m/s,,m3/h,400,m3/h,";
            QTest::addRow("DO3 flow switch high, one path, %s", name)
                << kOnePath << 160 << bytes << "HIGH,500,m/s,0,m/s,,m3/h,0,m/s,";
            QTest::addRow("viscosity, one path, %s", name) << kOnePath << 234 << bytes << "VISCOSITY,,E-6m2/s,";
        }
    }

    void noNumberLeavesItsFieldEmpty() {
        QFETCH(int, measurementMode);
        QFETCH(int, address);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);
        AskModel(kFullModel, measurementMode);
        instrument_.setHoldingBytes(address, bytes);
        QVERIFY(Export(Path("all.csv")).written);
        const QStringList written = FileLines(Path("all.csv"));
        QVERIFY2(written.contains(line), qPrintable(line));
    }

    // A code text that holds commas (a sensor type that names several sensors) stays one field,
    // its commas turned into blanks as the instrument's own texts are: the row keeps its number
    // of cells and CH2's value its column.
    void codeTextWithCommasKeepsItsCell_data() {
        QTest::addColumn<int>("measurementMode");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("one path") << kOnePath << QStringList{"SENSOR TYPE", "QJH_31/41 PLM_31/41 VKR11/41", ""};
        QTest::newRow("two pipes") << kTwoPipes
                                   << QStringList{"SENSOR TYPE", "QJH_31/41 PLM_31/41 VKR11/41", "", "NVXA/NVXG", ""};
    }

    void codeTextWithCommasKeepsItsCell() {
        QFETCH(int, measurementMode);
        QFETCH(QStringList, cells);
        AskModel(kFullModel, measurementMode);
        instrument_.setHolding(208, 6);
        QVERIFY(Export(Path("all.csv")).written);
        const QStringList written = FileLines(Path("all.csv"));
        const auto row = std::find_if(written.begin(), written.end(),
                                      [](const QString& line) { return line.startsWith("SENSOR TYPE,"); });
        QVERIFY(row != written.end());
        QCOMPARE(row->split(','), cells);
    }

    // ---- Failures -----------------------------------------------------------------------------------

    void failedSectionRead_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("lines");
        // The span and damping units are the reader's own and stay; the temperature units come
        // from the failed block.
        QTest::newRow("energy block") << 1204 << 1303
                                      << QStringList{"TEMPERATURE,,", "CHANGE TEMP.,,,", "CALIBRATION SPAN,,%,",
                                                     "DAMPING,,sec,"};
        QTest::newRow("version and type") << 134 << 155 << QStringList{"VERSION INFO.,,,"};
        QTest::newRow("process block of CH1") << 208 << 243 << QStringList{"OUTER DIAMETER,,mm,", "PIPE MATERIAL,,"};
    }

    void failedSectionRead() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, lines);
        AskModel(kFullModel, kOnePath);
        instrument_.refuseAddresses(from, to);

        const SettingsExportOutcome outcome = Export(Path("all.csv"));

        QVERIFY(outcome.written);
        QCOMPARE(outcome.firstCommFailure, QString("[ADDRESS ERROR(02H)]"));
        QCOMPARE(ExportCompletionText(outcome), QString("Preservation was completed [ADDRESS ERROR(02H)]"));
        QCOMPARE(sim::RequestBodies(instrument_).size(), 40);
        const QStringList written = FileLines(Path("all.csv"));
        QCOMPARE(written.size(), 111 + 1);  // the last line's CR LF leaves an empty rest
        for (const QString& line : lines) QVERIFY2(written.contains(line), qPrintable(line));
    }

    void failedWrite_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removeFolderDuringExport");
        QTest::addColumn<int>("requests");
        QTest::newRow("empty name") << "" << false << 0;
        QTest::newRow("missing folder") << "missing/all.csv" << false << 0;
        QTest::newRow("read-only file system") << "/proc/all.csv" << false << 0;
        QTest::newRow("folder removed while reading") << "gone/all.csv" << true << 40;
    }

    void failedWrite() {
        QFETCH(QString, name);
        QFETCH(bool, removeFolderDuringExport);
        QFETCH(int, requests);
        AskModel(kFullModel, kOnePath);
        const QString path = name.isEmpty() || name.startsWith('/') ? name : Path(name);
        if (removeFolderDuringExport) {
            QVERIFY(QDir(folder_.path()).mkpath("gone"));
            instrument_.onNextRequest(0x03, 0x04B0, [this] { QDir(Path("gone")).removeRecursively(); });
        }

        const SettingsExportOutcome outcome = Export(path);

        QVERIFY(!outcome.written);
        QVERIFY(!outcome.failure.isEmpty());
        QCOMPARE(sim::RequestBodies(instrument_).size(), requests);
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, outcome.failure);
        QCOMPARE(messages_[0].style, int(dialogs::vbCritical));
        QCOMPARE(messages_[0].title, QString("Veltrane3"));
        QCOMPARE(ExportCompletionText(outcome), "Preservation was not completed " + outcome.failure);
        QVERIFY(path.isEmpty() || !QFileInfo::exists(path));
    }

    // Typed into the file name or chosen in the dialog, however spelt, the configuration file
    // is refused with its message and left as it is.
    void configurationFileRefused() {
        AskModel(kFullModel, kOnePath);
        sim::WriteFileBytes(IniPath, "[COMM]\r\n");
        const QString otherSpelling = Path("./QLX.ini");

        const SettingsExportOutcome outcome = Export(otherSpelling);
        QVERIFY(!outcome.written);
        QCOMPARE(sim::RequestBodies(instrument_), QStringList());
        dialogs::SetFileResponder([&](const dialogs::FileDialogRequest&) { return otherSpelling; });
        QCOMPARE(ChooseExportFile({}), QString());

        QCOMPARE(messages_.size(), 2);
        for (const dialogs::MessageBoxRequest& box : messages_) {
            QCOMPARE(box.prompt, QString("The loader early stage file can not be updated"));
            QCOMPARE(box.style, int(dialogs::vbOKOnly));
        }
        QCOMPARE(sim::ReadFileBytes(IniPath), QByteArray("[COMM]\r\n"));
    }

    // The save dialog offers CSV files and the name chosen last; cancel answers no name.
    void saveDialogChoice_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("chosen") << "/data/site 4/all.csv";
        QTest::newRow("cancelled") << "";
    }

    void saveDialogChoice() {
        QFETCH(QString, answer);
        dialogs::FileDialogRequest shown;
        dialogs::SetFileResponder([&](const dialogs::FileDialogRequest& request) {
            shown = request;
            return answer;
        });
        QCOMPARE(ChooseExportFile("/data/last.csv"), answer);
        QCOMPARE(int(shown.kind), int(dialogs::FileDialogRequest::Save));
        QCOMPARE(shown.filter, QString("Initialvalue(*.csv)|*.csv"));
        QCOMPARE(shown.initialPath, QString("/data/last.csv"));
        QVERIFY(shown.createPrompt);
        QVERIFY(!shown.overwritePrompt);
        QCOMPARE(messages_.size(), 0);
    }
};

QTEST_MAIN(SettingsExportTest)
#include "tst_settings_export.moc"
