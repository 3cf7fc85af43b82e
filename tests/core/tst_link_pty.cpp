// The link end to end: the main window's real serial port object on a pseudo-terminal, with
// the simulated instrument program at the other end.

#include <sys/resource.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/globals.h"
#include "core/link.h"
#include "core/store_settings.h"
#include "core/units.h"
#include "mainwindow/mdiform1.h"
#include "platform/appenv.h"
#include "platform/clock.h"
#include "tests/support/sim_instrument.h"

namespace {
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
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

    // The simulated instrument at station 7 on a new pseudo-terminal linked as com1. Port 1 is
    // the one whose fallback device, /dev/ttyS0, most machines have: a port that took it while
    // the link is away would never find the instrument again.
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
        QVERIFY(StartSimulator());
        StationNo = "07";
        CommPortNo = "1";
        CommSpeed = "19200";
        CommSettings = "19200,E,8,1";
        RetryCount = 1;
        MDIForm1::instance();
        QVERIFY(OpenMainPort());
        QCOMPARE(FrameGapMs, 3);
    }

    void cleanupTestCase() {
        MDIForm1::instance()->ClosePort();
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
    // adapter pulled out): the exchange fails at once with the port failure, an exchange while
    // the device is away fails too, the closed port costs no CPU, and once the device is back
    // the next exchange reopens the port by itself.
    void lostDeviceIsClosedAndReopened() {
        RetryCount = 3;
        QByteArray rx;
        QVERIFY(ReadUnitWord(rx));

        QByteArray toStation8 = QByteArray::fromHex("0803010000010000");  // unanswered: the link waits
        QTimer::singleShot(40, [this] { simulator_.kill(); });
        const qint64 start = clock_ms::TickCountMs();
        QVERIFY(!CommTransact(toStation8, 7, rx, 6, CommMode::Normal));
        const qint64 elapsed = clock_ms::TickCountMs() - start;
        QCOMPARE(CommError, QString("[RECEIVE ERROR(8020)]"));
        QVERIFY2(elapsed < 300, qPrintable(QString::number(elapsed)));  // four silent attempts take 800 ms
        QVERIFY(simulator_.state() == QProcess::NotRunning || simulator_.waitForFinished(5000));

        // A send on a dead line wakes its read notifier: the wait is measured after one more exchange.
        // The reopen after the first failure may still have found the dying terminal (8020 then comes
        // from its read) or found it gone (8010); either way the exchange fails.
        QVERIFY(!ReadUnitWord(rx));
        QVERIFY2(CommError == "[RECEIVE ERROR(8010)]" || CommError == "[RECEIVE ERROR(8020)]", qPrintable(CommError));
        const double cpuBefore = CpuSeconds();
        clock_ms::WaitMs(500);
        const double cpu = CpuSeconds() - cpuBefore;
        QVERIFY2(cpu < 0.05, qPrintable(QStringLiteral("%1 s of CPU in 500 ms").arg(cpu)));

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
        QTRY_VERIFY_WITH_TIMEOUT(!MDIForm1::instance()->objMSComm->portOpen(), 10000);

        for (int read = 0; read < 2; ++read) {
            QVERIFY(!ReadAsAPage(rx));
            QVERIFY(!MDIForm1::instance()->objMSComm->portOpen());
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
