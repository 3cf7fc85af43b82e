// The CONDITION tab against the simulated instrument: the read of one or two channels into the
// grid, a failed channel, the saved file and its refusals.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/globals.h"
#include "mainwindow/mdiform1.h"
#include "pages/transit_time/form11.h"
#include "platform/appenv.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_instrument.h"

namespace {

constexpr int kMeasurementModeRegister = 0x03E8;
constexpr int kUnitSystemRegister = 0x0100;
constexpr int kOnePath = 0;
constexpr int kTwoPipes = 2;
// Block-read bodies: address 0x0030 (48) for CH1 and 0x13B8 (5048, that is 48 plus 5000) for CH2,
// each for 0x24 = 36 words.
const QString kCh1Read = QStringLiteral("00 04 00 30 00 24");
const QString kCh2Read = QStringLiteral("00 04 13 B8 00 24");

// Splits the saved file on CRLF and drops the empty piece after the final CRLF. A file that cannot
// be opened gives an empty list, so the size checks fail instead of indexing into nothing.
QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

class Form11ConditionTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    sim::SimInstrument instrument_;
    sim::AnsweredMessages recorded_;
    // Bound to recorded_'s list of boxes; recorded_ is declared above, so it exists when this
    // reference is bound.
    QList<dialogs::MessageBoxRequest>& messages_ = recorded_.boxes;
    QString chosenFile_;

    MDIForm1* Main() { return MDIForm1::instance(); }
    Form11* Page() { return Form11::instance(); }
    grid::Grid* Grid() { return sim::FindControl<grid::Grid>(Page(), "InfData1Grid"); }
    QString Cell(int row, int col) { return Grid()->TextMatrix(row, col); }

    // Sets the measurement-mode register before the page opens, so the page sees one or two
    // channels. It then goes to the CONDITION tab (index 2) and forgets the requests made so far,
    // so tests see only their own.
    void OpenPage(int measurementMode) {
        instrument_.setHolding(kMeasurementModeRegister, quint16(measurementMode));
        Main()->show();
        QTest::mouseClick(Main()->Command9, Qt::LeftButton);
        Page()->SSTab1->setCurrentIndex(2);
        instrument_.clearRequests();
    }

    void Click(const char* button) { QTest::mouseClick(sim::FindControl<QPushButton>(Page(), button), Qt::LeftButton); }

    QString PageStatus() { return sim::StatusMessage(sim::FindControl<QLabel>(Page(), "StatusBar2(1)")->text()); }

private slots:
    void initTestCase() {
        appenv::SetProgramFolder(folder_.path());
        sim::RouteMainPortTo(instrument_);
        recorded_.install();
        // Every file dialog answers with chosenFile_, which init and saveRefusals set.
        dialogs::SetFileResponder([this](const dialogs::FileDialogRequest&) { return chosenFile_; });
    }

    void init() {
        sim::ResetForPageTest(instrument_);
        LangFlag = 1;
        WaveChannel = 0;
        messages_.clear();
        chosenFile_ = folder_.filePath("condition.csv");
        QVERIFY(Main()->OpenPort(1, CommSettings));
    }

    // Clears the busy flag and the wait cursor, unloads the page and unhighlights its button, so
    // the next test opens the page afresh.
    void cleanup() {
        CommBusy = false;
        windowing::SetWaitCursor(false);
        Form11::unload();
        MDIForm1::SetHighlighted(Main()->Command9, false);
    }

    // One channel: CH1 only, the CH2 column hidden, three fields a line; two pipes: both
    // channels, four fields. The instrument's unit system gives the velocity unit.
    void readAndSave_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("unitSystem");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<int>("ch2Width");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("forwardTime");
        QTest::newRow("one path") << kOnePath << 0 << QStringList{kCh1Read} << 0 << ",<CH1>"
                                  << "WEDGE SOUND VELOCITY,2650,[m/s]"
                                  << "FORWARD TIME(T1),95.123,[us]";
        QTest::newRow("two pipes, English units")
            << kTwoPipes << 1 << QStringList{kCh1Read, kCh2Read} << 1770 << ",<CH1>,<CH2>"
            << "WEDGE SOUND VELOCITY,2650,2650,[ft/s]"
            << "FORWARD TIME(T1),95.123,95.130,[us]";
    }
    void readAndSave() {
        QFETCH(int, mode);
        QFETCH(int, unitSystem);
        QFETCH(QStringList, requests);
        QFETCH(int, ch2Width);
        QFETCH(QString, head);
        QFETCH(QString, firstRow);
        QFETCH(QString, forwardTime);
        // The unit-system register decides whether the saved velocity rows carry [m/s] or [ft/s].
        instrument_.setHolding(kUnitSystemRegister, quint16(unitSystem));
        OpenPage(mode);
        Click("ReadInfButton");
        // Only the block reads are kept, and the page's other requests are filtered out. One path
        // must therefore show the CH1 read alone, and two pipes must show CH1 before CH2.
        QStringList reads = sim::RequestBodies(instrument_).filter(QRegularExpression("^00 04 (00 30|13 B8)"));
        QCOMPARE(reads, requests);
        QCOMPARE(Grid()->ColWidth(3), ch2Width);
        // The grid is 7060 twips wide with CH2 hidden and 8830 with it shown; the difference is
        // CH2's 1770-wide column.
        QCOMPARE(Grid()->WidthTwips(), ch2Width ? 8830 : 7060);
        QCOMPARE(Cell(1, 2), QString("2650"));
        QCOMPARE(Cell(26, 2), QString("48.00"));
        QCOMPARE(PageStatus(), QString("Reading of condition was completed "));
        QVERIFY(!CommBusy);

        Click("SaveInfButton");
        const QStringList lines = ReadLines(chosenFile_);
        // There are 29 lines: the section name, the time-stamped CONDITION line, the channel
        // heading and one line for each of the 26 rows. Row 1 is lines[3], row 11 is lines[13] and
        // row 18 is lines[20].
        QCOMPARE(lines.size(), 29);
        QCOMPARE(lines[0], QString("[TRANSIT TIME]"));
        QVERIFY(
            QRegularExpression("^<CONDITION>,\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(lines[1]).hasMatch());
        QCOMPARE(lines[2], head);
        QCOMPARE(lines[3], firstRow);
        QCOMPARE(lines[13], forwardTime);
        // Row 18 has no unit, so its line ends with the comma before the empty unit field.
        QVERIFY(lines[20].startsWith("REYNOLDS No.(Re),152000,") && lines[20].endsWith(","));
    }

    // A failed CH1 read after a good one empties the CH1 column, keeps CH2's new values and
    // names the failed channel in the completion text.
    void failedChannelIsEmptied() {
        OpenPage(kTwoPipes);
        Click("ReadInfButton");
        QCOMPARE(Cell(1, 2), QString("2650"));
        // Silences the instrument once, at the next 0x04 request for address 48, which is the CH1
        // block read of the second click.
        instrument_.onNextRequest(0x04, 48, [this] { instrument_.injectFault({sim::Fault::Silence, 1}); });
        Click("ReadInfButton");
        // All 26 CH1 cells are emptied rather than left at the first read's values.
        for (int row = 1; row <= 26; ++row) QCOMPARE(Cell(row, 2), QString());
        QCOMPARE(Cell(11, 3), QString("95.130"));
        QCOMPARE(PageStatus(), QString("Reading of condition was completed CH1 [NO RESPONSE ERROR]"));
        Click("SaveInfButton");
        // The empty CH1 field stays in the saved line, between the caption and CH2's value.
        QCOMPARE(ReadLines(chosenFile_).value(3), QString("WEDGE SOUND VELOCITY,,2650,[m/s]"));
    }

    // Saving before a read asks nothing and writes nothing; the configuration file is refused.
    void saveRefusals_data() {
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("message");
        QTest::newRow("not read") << false << "CONDITION data is not read";
        QTest::newRow("configuration file") << true << "The loader early stage file can not be updated";
    }
    void saveRefusals() {
        QFETCH(bool, read);
        QFETCH(QString, message);
        OpenPage(kOnePath);
        if (read) Click("ReadInfButton");
        // Both rows pick the configuration file as the target. In the unread row the "not read"
        // refusal comes first, so in neither case is the file created.
        IniPath = folder_.filePath("QLX.ini");
        chosenFile_ = IniPath;
        Click("SaveInfButton");
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, message);
        QVERIFY(!QFile::exists(IniPath));
    }
};

QTEST_MAIN(Form11ConditionTest)
#include "tst_form11_condition.moc"
