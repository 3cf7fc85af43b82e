// The RECEIVED SIGNAL and CONDITION tabs against the simulated instrument: the capture run's
// requests, the ring, the chart and the CSV file, a failed block, Stop while polling, a
// collection the instrument drops and the page closed mid-run; the operating information of
// one or two channels, a failed channel or model query and its file.

#include <QFile>
#include <QTimer>
#include <QtTest>

#include "core/globals.h"
#include "mainwindow/main_window.h"
#include "pages/transit_time/transit_time_page.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_demo_wave.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

namespace {

constexpr quint8 kReadHolding = 0x03;
constexpr quint8 kReadInput = 0x04;
constexpr int kMethodRegister = 276;
constexpr int kSignalTab = 1;
constexpr int kConditionTab = 2;
constexpr int kTempUnitRegister = 0x04B4;  // the last unit read after a full model's CH1 block
const QString kCh1Read = QStringLiteral("00 04 00 30 00 24");
const QString kCh2Read = QStringLiteral("00 04 13 B8 00 24");

// A request body as the instrument logs it: station 0, function, address and word.
QString Request(int function, int address, int word) {
    return QStringLiteral("00 %1 %2 %3 %4 %5")
        .arg(function, 2, 16, QLatin1Char('0'))
        .arg(address >> 8, 2, 16, QLatin1Char('0'))
        .arg(address & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(word >> 8, 2, 16, QLatin1Char('0'))
        .arg(word & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString BlockRead(int k) {
    return Request(kReadInput, 192 + 128 * k, 64);
}

const QString kStart1 = Request(6, sim::kWaveControlAddress, 1);
const QString kPoll = Request(kReadHolding, sim::kWaveControlAddress, 1);
const QString kEnd = Request(6, sim::kWaveControlAddress, 0);

QString TimeNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

class Form11SignalTest : public sim::PageTest<Form11> {
    Q_OBJECT

    QString chosenFile_;
    dialogs::FileDialogRequest asked_;

    // Opens the page on that tab and forgets the requests of the opening and the tab.
    void OpenPage(int measurementMode = kOnePath, int tab = kSignalTab) {
        instrument_.setHolding(sim::kMeasurementModeRegister, quint16(measurementMode));
        OpenPageWith(Main()->Command9);
        Page()->SSTab1->setCurrentIndex(tab);
        instrument_.clearRequests();
    }

    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    grid::Grid* Grid() { return Find<grid::Grid>("InfData1Grid"); }
    QString Cell(int row, int col) { return Grid()->TextMatrix(row, col); }

    QString PageStatus() { return sim::StatusMessage(Find<QLabel>("StatusBar2(1)")->text()); }
    QStringList Requests() { return sim::RequestBodies(instrument_); }

    // Stop pressed as the user presses it, once the instrument has this request in hand.
    void StopAt(quint8 function, int address) {
        instrument_.onNextRequest(function, address, [this] {
            QPushButton* stop = Find<QPushButton>("ProfileStopButton");
            QTimer::singleShot(0, stop, [stop] { stop->click(); });
        });
    }

    void Start() { Click("ProfileStartButton"); }

    void CompareRing(int slot, int kind) {
        for (int n = 0; n < sim::kWaveSamples; ++n)
            QCOMPARE(Page()->WaveRing.waveforms[slot][n], sim::DemoWaveSample(kind, n));
        QVERIFY(Page()->WaveRing.times[slot].isValid());
    }

private slots:
    void initTestCase() {
        StartPageTests();
        dialogs::SetFileResponder([this](const dialogs::FileDialogRequest& request) {
            asked_ = request;
            return chosenFile_;
        });
    }

    void init() {
        PageFixture::init();
        WaveChannel = 0;
        LangFlag = 1;
        chosenFile_.clear();
        DiagSavePath.clear();
    }

    // One acquisition stopped after its last block: method, start, polls until 20, 32 blocks,
    // then the end command after the loop; the samples in slot 0, on the chart and in the file.
    void captureRequestsRingChartAndFile() {
        OpenPage();
        StopAt(kReadInput, 192 + 128 * 31);
        Start();

        QStringList expected{Request(kReadHolding, kMethodRegister, 1), kStart1};
        for (int poll = 0; poll <= sim::kWaveBusyPolls; ++poll) expected << kPoll;
        for (int k = 0; k < 32; ++k) expected << BlockRead(k);
        expected << kEnd;
        QCOMPARE(Requests(), expected);
        CompareRing(0, 1);
        QVERIFY(!Page()->WaveRing.times[1].isValid());
        QCOMPARE(Page()->WaveRing.index, 1);
        for (int n : {0, 305, 1023}) QCOMPARE(Page()->DeltaChart2D1->y(1, n + 1), double(sim::DemoWaveSample(1, n)));
        QCOMPARE(PageStatus(), QString("The display of data was ended "));
        QVERIFY(!AcqRunning && !CommBusy);
        QVERIFY(Find<QPushButton>("ProfileStartButton")->isEnabled());
        QVERIFY(!Find<QPushButton>("ProfileStopButton")->isEnabled());

        chosenFile_ = folder_.filePath("wave");
        Click("ProfileSaveButton");
        const QStringList lines = ReadLines(chosenFile_ + ".csv");
        QCOMPARE(lines.size(), 1028);
        QCOMPARE(lines[0], QString("<Measurement result>,,"));
        QCOMPARE(lines[1], QString("<CH1>,,"));
        QVERIFY(QRegularExpression("^Measurement time,\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(lines[2])
                    .hasMatch());
        QCOMPARE(lines[3], QString("KIND,U:RECEIVED DATA"));
        QCOMPARE(lines[4], QString("FIFO COUNTER[1],%1").arg(sim::DemoWaveSample(1, 0)));
        QCOMPARE(lines[1027], QString("[1024],%1").arg(sim::DemoWaveSample(1, 1023)));
        QCOMPARE(DiagSavePath, chosenFile_ + ".csv");
        QCOMPARE(asked_.title, QString("Specify a saving file name"));
        QVERIFY(asked_.overwritePrompt && !asked_.createPrompt);
        QCOMPARE(asked_.filter, QString("The measurement data(*.csv)|*.csv|All(*.*)|*.*"));
    }

    // A failed block 17 in the second acquisition: the collection is ended, nothing of that
    // acquisition is kept, slot 0 keeps the first waveform whole and the end text names the
    // failure.
    void failedBlockKeepsNoHalfWaveform() {
        OpenPage();
        const int block17 = 192 + 128 * 17;
        instrument_.onNextRequest(kReadInput, block17, [this, block17] {
            instrument_.onNextRequest(kReadInput, block17, [this] {
                instrument_.injectFault({sim::Fault::Silence, 1});
                QPushButton* stop = Find<QPushButton>("ProfileStopButton");
                QTimer::singleShot(0, stop, [stop] { stop->click(); });
            });
        });
        Start();

        const QStringList requests = Requests();
        QCOMPARE(requests.count(BlockRead(17)), 2);
        QCOMPARE(requests.count(BlockRead(18)), 1);
        QCOMPARE(requests.mid(requests.lastIndexOf(BlockRead(17)) + 1), QStringList{kEnd});
        CompareRing(0, 1);
        QVERIFY(!Page()->WaveRing.times[1].isValid());
        QCOMPARE(Page()->WaveRing.waveforms[1][0], 0);
        QCOMPARE(Page()->WaveRing.index, 1);
        QCOMPARE(PageStatus(), QString("The display of data was ended [NO RESPONSE ERROR]"));
    }

    // Stop while the instrument collects: no block is read, the run ends at that poll and
    // closes the collection once.
    void stopWhilePolling() {
        OpenPage();
        StopAt(kReadHolding, sim::kWaveControlAddress);
        Start();
        const QStringList requests = Requests();
        QCOMPARE(requests, (QStringList{Request(kReadHolding, kMethodRegister, 1), kStart1, kPoll, kEnd}));
        QCOMPARE(Page()->WaveDataReady, 0);
        QCOMPARE(PageStatus(), QString("The display of data was ended "));
        QVERIFY(!AcqRunning && !CommBusy);
    }

    // The instrument drops the collection while it is polled: the run ends, and its end text
    // names the missing answer though every exchange went through.
    void collectionDroppedWhilePolling() {
        OpenPage();
        instrument_.onNextRequest(kReadHolding, sim::kWaveControlAddress, [this] {
            sim::SimInstrument::ActiveRegister dropped;
            dropped.onRead = [] { return quint16(0); };
            instrument_.setActiveRegister(sim::kWaveControlAddress, dropped);
        });
        Start();
        QCOMPARE(Requests(), (QStringList{Request(kReadHolding, kMethodRegister, 1), kStart1, kPoll}));
        QCOMPARE(PageStatus(), QString("The display of data was ended [NO RESPONSE ERROR]"));
        QVERIFY(!AcqRunning && !CommBusy);
    }

    // Closing the page mid-run ends the run: the collection is closed, input unlocked, the
    // program still has its main window.
    void closingThePageEndsTheRun() {
        OpenPage();
        instrument_.onNextRequest(kReadInput, 192 + 128 * 5, [] { QTimer::singleShot(0, [] { Form11::unload(); }); });
        Start();
        QVERIFY(!Form11::isLoaded());
        QCOMPARE(Requests().last(), kEnd);
        QCOMPARE(Requests().count(kStart1), 1);
        QVERIFY(!AcqRunning && !CommBusy);
        QVERIFY(Main()->isVisible());
    }

    // U:FILTER chosen and method 0 read at START: the run collects U:FILTER all the same, and
    // U:FILTER is chosen again, disabled, at its end.
    void runKeepsItsKind() {
        instrument_.setHolding(kMethodRegister, 0);
        OpenPage();
        Find<QRadioButton>("ForwardFilterOption")->setEnabled(true);
        Find<QRadioButton>("ForwardFilterOption")->setChecked(true);
        StopAt(6, sim::kWaveControlAddress);
        Start();
        QVERIFY(Requests().contains(Request(6, sim::kWaveControlAddress, 3)));
        QVERIFY(Requests().contains(Request(kReadInput, 112, 8)));
        QVERIFY(Find<QRadioButton>("ForwardFilterOption")->isChecked());
        QVERIFY(!Find<QRadioButton>("ForwardFilterOption")->isEnabled());
        QVERIFY(Find<QRadioButton>("CorrelationCalOption")->isEnabled());
    }

    // With method 0 a run reads the information block of its channel first; the trigger marker,
    // A x B / 100 from that block, widens the chart's reach to 1.1 times the marker.
    void markerFromTheChannelsInformation_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("infoAddress");
        QTest::addColumn<double>("marker");
        QTest::newRow("CH1 U:RECEIVED DATA") << 0 << "ForwardReceiveOption" << 112 << 40000 * 50.0 / 100;
        QTest::newRow("CH2 U:RECEIVED DATA") << 1 << "ForwardReceiveOption" << 5112 << 40700 * 50.0 / 100;
        QTest::newRow("CH2 U:FILTER") << 1 << "ForwardFilterOption" << 5112 << 61700 * 50.0 / 100;
    }
    void markerFromTheChannelsInformation() {
        QFETCH(int, channel);
        QFETCH(QString, kind);
        QFETCH(int, infoAddress);
        QFETCH(double, marker);
        for (int bank : {0, 5000}) instrument_.setHolding(bank + kMethodRegister, 0);
        OpenPage(kTwoPipes);
        QTest::mouseClick(Find<QRadioButton>(QStringLiteral("WaveChSelect(%1)").arg(channel)), Qt::LeftButton, {},
                          QPoint(4, 4));
        Find<QRadioButton>(kind)->setEnabled(true);
        Find<QRadioButton>(kind)->setChecked(true);
        StopAt(kReadInput, 192 + 128 * 31);
        Start();
        QCOMPARE(Requests().filter(QRegularExpression("^00 04 (00 70|13 F8) ")),
                 QStringList{Request(kReadInput, infoAddress, 8)});
        QCOMPARE(Page()->DeltaChart2D1->axisMaximum(Chart2D::Axis::Y), marker * 1.1);
    }

    // Save As CSV refuses without data and refuses the configuration file as its target.
    void waveSaveRefusals_data() {
        QTest::addColumn<bool>("captured");
        QTest::addColumn<QString>("message");
        QTest::newRow("no data") << false << "Since there is no measurement data, it cannot save";
        QTest::newRow("configuration file") << true << "The loader early stage file can not be updated";
    }
    void waveSaveRefusals() {
        QFETCH(bool, captured);
        QFETCH(QString, message);
        OpenPage();
        if (captured) {
            StopAt(kReadInput, 192 + 128 * 31);
            Start();
        }
        IniPath = folder_.filePath("QLX.ini");
        chosenFile_ = IniPath;
        Click("ProfileSaveButton");
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, message);
        QCOMPARE(messages_[0].title, QString("Veltrane3"));
        QVERIFY(!QFile::exists(IniPath));
        QVERIFY(DiagSavePath.isEmpty());
    }

    // ---- CONDITION ----------------------------------------------------------------------------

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
        instrument_.setHolding(sim::kUnitSystemRegister, quint16(unitSystem));
        chosenFile_ = folder_.filePath("condition.csv");
        OpenPage(mode, kConditionTab);
        Click("ReadInfButton");
        QStringList reads = sim::RequestBodies(instrument_).filter(QRegularExpression("^00 04 (00 30|13 B8)"));
        QCOMPARE(reads, requests);
        QCOMPARE(Grid()->ColWidth(3), ch2Width);
        QCOMPARE(Grid()->WidthTwips(), ch2Width ? 8830 : 7060);
        QCOMPARE(Cell(1, 2), QString("2650"));
        QCOMPARE(Cell(26, 2), QString("48.00"));
        QCOMPARE(PageStatus(), QString("Reading of condition was completed "));
        QVERIFY(!CommBusy);

        DiagSavePath = folder_.filePath("earlier/wave.csv");
        Click("SaveInfButton");
        QCOMPARE(asked_.title, QString("Please specify the file name to save"));
        QCOMPARE(asked_.initialPath, folder_.filePath("earlier"));
        QVERIFY(asked_.overwritePrompt);
        const QStringList lines = ReadLines(chosenFile_);
        QCOMPARE(lines.size(), 29);
        QCOMPARE(lines[0], QString("[TRANSIT TIME]"));
        QVERIFY(
            QRegularExpression("^<CONDITION>,\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(lines[1]).hasMatch());
        QCOMPARE(lines[2], head);
        QCOMPARE(lines[3], firstRow);
        QCOMPARE(lines[13], forwardTime);
        QVERIFY(lines[20].startsWith("REYNOLDS No.(Re),152000,") && lines[20].endsWith(","));
    }

    // A failed CH1 read after a good one empties the CH1 column, keeps CH2's new values and
    // names the failed channel in the completion text.
    void failedChannelIsEmptied() {
        chosenFile_ = folder_.filePath("condition.csv");
        OpenPage(kTwoPipes, kConditionTab);
        Click("ReadInfButton");
        QCOMPARE(Cell(1, 2), QString("2650"));
        instrument_.onNextRequest(0x04, 48, [this] { instrument_.injectFault({sim::Fault::Silence, 1}); });
        Click("ReadInfButton");
        for (int row = 1; row <= 26; ++row) QCOMPARE(Cell(row, 2), QString());
        QCOMPARE(Cell(11, 3), QString("95.130"));
        QCOMPARE(PageStatus(), QString("Reading of condition was completed CH1 [NO RESPONSE ERROR]"));
        Click("SaveInfButton");
        QCOMPARE(ReadLines(chosenFile_).value(3), QString("WEDGE SOUND VELOCITY,,2650,[m/s]"));
    }

    // The port lost after CH1's block and failing to open for CH2: the file holds CH1's new
    // values with the time of their read, and none of the earlier read's CH2 values.
    void portFailureBeforeCh2KeepsTheTimeOfCh1() {
        chosenFile_ = folder_.filePath("condition.csv");
        OpenPage(kTwoPipes, kConditionTab);
        Click("ReadInfButton");
        Click("SaveInfButton");
        const QString firstTime = ReadLines(chosenFile_).value(1).section(',', 1);
        QTRY_VERIFY(TimeNow() != firstTime);  // the next read's time tells from this one's
        instrument_.setInput(48, 2700);
        instrument_.clearRequests();
        auto* port = static_cast<sim::SimPort*>(Main()->objMSComm.get());
        instrument_.onNextRequest(kReadHolding, kTempUnitRegister, [port] {
            QTimer::singleShot(0, [port] {
                port->loseDevice(8002);
                port->failOpen(8002);
            });
        });
        const QString before = TimeNow();
        Click("ReadInfButton");
        const QString after = TimeNow();
        QCOMPARE(messages_.value(0).prompt, QString("The error occurred at the time of communication"));
        QVERIFY(!sim::RequestBodies(instrument_).contains(kCh2Read));
        Click("SaveInfButton");
        const QStringList lines = ReadLines(chosenFile_);
        const QString time = lines.value(1).section(',', 1);
        QVERIFY2(before <= time && time <= after, qPrintable(time));
        QCOMPARE(lines.value(2), QString(",<CH1>,<CH2>"));
        QCOMPARE(lines.value(3), QString("WEDGE SOUND VELOCITY,2700,,[m/s]"));
    }

    // A failed model query before good channel reads: the completion text names it.
    void failedModelQueryIsNamed() {
        OpenPage(kOnePath, kConditionTab);
        instrument_.onNextRequest(kReadHolding, sim::kModelCodeRegister, [this] {
            instrument_.injectFault({sim::Fault::Silence, 1});
        });
        Click("ReadInfButton");
        QVERIFY(Requests().contains(kCh1Read));
        QCOMPARE(Cell(1, 2), QString("2650"));
        QCOMPARE(PageStatus(), QString("Reading of condition was completed [NO RESPONSE ERROR]"));
    }

    // Saving before a read asks nothing and writes nothing; the configuration file is refused.
    void conditionSaveRefusals_data() {
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("message");
        QTest::newRow("not read") << false << "CONDITION data is not read";
        QTest::newRow("configuration file") << true << "The loader early stage file can not be updated";
    }
    void conditionSaveRefusals() {
        QFETCH(bool, read);
        QFETCH(QString, message);
        OpenPage(kOnePath, kConditionTab);
        if (read) Click("ReadInfButton");
        IniPath = folder_.filePath("QLX.ini");
        chosenFile_ = IniPath;
        Click("SaveInfButton");
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].prompt, message);
        QVERIFY(!QFile::exists(IniPath));
    }
};

QTEST_MAIN(Form11SignalTest)
#include "tst_transit_time_signal.moc"
