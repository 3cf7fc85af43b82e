// The link end to end: the main window's real serial port object on a pseudo-terminal, with
// the simulated instrument program at the other end.

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/globals.h"
#include "core/link.h"
#include "core/units.h"
#include "mainwindow/mdiform1.h"
#include "platform/appenv.h"

class LinkPtyTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QProcess simulator_;

private slots:
    void initTestCase() {
        const QString program = qEnvironmentVariable("INSTRUMENT_SIM");
        QVERIFY2(QFileInfo(program).isExecutable(), "INSTRUMENT_SIM must name the instrument-sim executable");
        appenv::SetProgramFolder(folder_.path());
        simulator_.start(program, {"--link", folder_.filePath("com2"), "--station", "7", "--speed", "19200",
                                   "--parity", "E"});
        QVERIFY(simulator_.waitForStarted(5000));
        QVERIFY(simulator_.waitForReadyRead(5000));
        StationNo = "07";
        CommPortNo = "2";
        CommSpeed = "19200";
        CommSettings = "19200,E,8,1";
        RetryCount = 1;
        QVERIFY(MDIForm1::instance()->OpenPort(2, CommSettings));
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
        QVERIFY(CommTransact(tx, 7, rx, 7, kModeNormal));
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
};

QTEST_MAIN(LinkPtyTest)
#include "tst_link_pty.moc"
