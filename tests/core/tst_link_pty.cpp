// The link end to end: the main window's real serial port object on a pseudo-terminal, with
// the simulated instrument program at the other end.

#include <QAbstractEventDispatcher>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "core/globals.h"
#include "core/link.h"
#include "core/store_settings.h"
#include "core/units.h"
#include "platform/appenv.h"
#include "platform/clock.h"
#include "platform/portobject.h"
#include "tests/support/fixtures_host_window.h"
#include "tests/support/pty.h"
#include "tests/support/sim_instrument.h"

namespace {
// The requests the link's trace shows while it is installed.
int tracedRequests = 0;

void CountTracedRequests(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (QLatin1String(context.category) == QLatin1String("veltrane.link") && message.startsWith("request"))
        ++tracedRequests;
}

// How many attempts the link makes in `exchange`, by its trace.
int AttemptsIn(const std::function<void()>& exchange) {
    tracedRequests = 0;
    QLoggingCategory::setFilterRules(QStringLiteral("veltrane.link.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(CountTracedRequests);
    exchange();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    return tracedRequests;
}

// Times the event loop wakes up while waiting `ms`: a few timers when idle, but thousands when
// a descriptor stays ready or the wait spins, however busy the machine is.
int WakeUpsWhileWaiting(qint64 ms) {
    int wakeUps = 0;
    const QMetaObject::Connection counting = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&wakeUps] { ++wakeUps; });
    clock_ms::WaitMs(ms);
    QObject::disconnect(counting);
    return wakeUps;
}

// Reads the unit-system word of station 7; `rx` gets the reply.
bool ReadUnitWord(QByteArray& rx) {
    QByteArray tx = QByteArray::fromHex("0703010000010000");
    return CommTransact(tx, 7, rx, 6, CommMode::Normal);
}

// A page's READ: the main window's port opened unless it is open, then the read.
bool ReadAsAPage(QByteArray& rx) {
    return OpenMainPort() && ReadUnitWord(rx);
}
}  // namespace

class LinkPtyTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QProcess simulator_;
    // Where port 1 falls back to without its link: a device that always opens and never answers,
    // as /dev/ttyS0 is on many machines. A port that took it while the link is away would never
    // find the instrument again.
    sim::PtyPair fallback_;

    // The simulated instrument at station 7 on a new pseudo-terminal linked as com1.
    bool StartSimulator() {
        simulator_.start(qEnvironmentVariable("INSTRUMENT_SIM"),
                         {"--link", folder_.filePath("com1"), "--station", "7", "--speed", "19200", "--parity", "E"});
        return simulator_.waitForStarted(5000) && simulator_.waitForReadyRead(5000);
    }

    // Stops the simulated instrument as a user would: it ends and removes its link.
    bool StopSimulator() {
        simulator_.terminate();
        return simulator_.waitForFinished(5000) && !QFileInfo::exists(folder_.filePath("com1"));
    }

private slots:
    void initTestCase() {
        const QString program = qEnvironmentVariable("INSTRUMENT_SIM");
        QVERIFY2(QFileInfo(program).isExecutable(), "INSTRUMENT_SIM must name the instrument-sim executable");
        appenv::SetProgramFolder(folder_.path());
        // Reached through a link of its own, as a terminal the program knows carries no parity.
        QVERIFY(fallback_.linkSlaveTo(folder_.filePath("fallback")));
        port::SetFallbackDevice([this](int) { return folder_.filePath("fallback"); });
        QVERIFY(StartSimulator());
        StationNo = "07";
        CommPortNo = "1";
        CommSpeed = "19200";
        CommSettings = "19200,E,8,1";
        RetryCount = 1;
        sim::TestHostWindow::instance();
        QVERIFY(OpenMainPort());
        QCOMPARE(FrameGapMs, 3);
    }

    void cleanupTestCase() {
        sim::TestHostWindow::instance()->ClosePort();
        simulator_.terminate();
        simulator_.waitForFinished(5000);
    }

    // The demo instrument answers the unit-system query; the store command writes and polls.
    void readAndWriteOverTheSerialPort() {
        QCOMPARE(ReadUnitSystem(), 0);
        QCOMPARE(CommError, QString());
        QCOMPARE(ReadModelReg(), 0);
        QVERIFY(SaveDeviceParams());
        QCOMPARE(CommError, QString());
    }

    void writeThenReadBack() {
        QByteArray tx = QByteArray::fromHex("07060004000C0000");  // CH1 flow-rate unit := 12
        QByteArray rx;
        QVERIFY(CommTransact(tx, 7, rx, 7, CommMode::Normal));
        QVERIFY(CheckEchoValue(rx, 12, 0));
        QCOMPARE(ReadChFlowUnitReg(0), 12);
        QCOMPARE(RangeUnitSel[0], qint16(12));
    }

    void otherStationIsNoReply() {
        StationNo = "08";
        RetryCount = 0;
        QCOMPARE(ReadUnitSystem(), -1);
        QCOMPARE(CommError, QString("[NO RESPONSE ERROR]"));
        StationNo = "07";
    }

    // The instrument's end of the line closes while a request waits for its reply (a USB
    // adapter pulled out): the exchange fails at its first attempt with the port failure and
    // the port closed, an exchange while the device is away fails too, the closed port leaves
    // the event loop asleep, and once the device is back the next exchange reopens the port
    // by itself.
    void lostDeviceIsClosedAndReopened() {
        RetryCount = 3;
        QByteArray rx;
        QVERIFY(ReadUnitWord(rx));

        QByteArray toStation8 = QByteArray::fromHex("0803010000010000");  // unanswered: the link waits
        // The instrument is gone before the attempt's wait ends, however busy the machine.
        QTimer::singleShot(40, [this] {
            simulator_.kill();
            simulator_.waitForFinished(5000);
        });
        bool answered = true;
        QCOMPARE(AttemptsIn([&] { answered = CommTransact(toStation8, 7, rx, 6, CommMode::Normal); }), 1);
        QVERIFY(!answered);
        QCOMPARE(CommError, QString("[RECEIVE ERROR(8020)]"));
        QVERIFY(!sim::TestHostWindow::instance()->Port().portOpen());
        QCOMPARE(simulator_.state(), QProcess::NotRunning);

        // A send on a dead line wakes its read notifier: the wait is watched after one more exchange.
        // The reopen after the first failure may still have found the dying terminal (8020 then comes
        // from its read) or found it gone (8010); either way the exchange fails.
        QVERIFY(!ReadUnitWord(rx));
        QVERIFY2(CommError == "[RECEIVE ERROR(8010)]" || CommError == "[RECEIVE ERROR(8020)]", qPrintable(CommError));
        const int wakeUps = WakeUpsWhileWaiting(500);
        QVERIFY2(wakeUps < 50, qPrintable(QStringLiteral("%1 wake-ups in 500 ms").arg(wakeUps)));

        QVERIFY(StartSimulator());
        rx.clear();
        QVERIFY(ReadUnitWord(rx));
        QCOMPARE(rx, sim::WithCrc(QByteArray::fromHex("0703020000")));
        QCOMPARE(CommError, QString());
    }

    // The instrument stops while the program is idle, so the port closes with its device; each
    // READ then fails, and once the instrument is back on the same link the next READ finds it.
    void instrumentBackAfterReadsFromIdleFailed() {
        RetryCount = 0;
        QByteArray rx;
        QVERIFY(ReadAsAPage(rx));
        QVERIFY(StopSimulator());
        QTRY_VERIFY_WITH_TIMEOUT(!sim::TestHostWindow::instance()->Port().portOpen(), 10000);

        for (int read = 0; read < 2; ++read) {
            QVERIFY(!ReadAsAPage(rx));
            QVERIFY(!sim::TestHostWindow::instance()->Port().portOpen());
        }

        QVERIFY(StartSimulator());
        rx.clear();
        QVERIFY(ReadAsAPage(rx));
        QCOMPARE(rx, sim::WithCrc(QByteArray::fromHex("0703020000")));
        QCOMPARE(CommError, QString());
    }
};

QTEST_MAIN(LinkPtyTest)
#include "tst_link_pty.moc"
