#include <termios.h>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "platform/appenv.h"
#include "platform/clock.h"
#include "platform/serialport.h"
#include "tests/support/pty.h"

using namespace port;

class PortObjectTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Where a port without its link falls back to here: a device that always opens and never
    // answers, as /dev/ttyS0 is on many machines. A port that took it while its link is away
    // would never find its instrument again.
    sim::PtyPair fallback_;

    void UseFallbackTerminal() {
        SetFallbackDevice([this](int) { return fallback_.slavePath(); });
    }

    static int FailureNumber(const std::function<void()>& action) {
        try {
            action();
        } catch (const PortError& e) {
            return e.number();
        }
        return 0;
    }

    // Lets the port's notifiers run until `count` bytes are waiting or ten seconds have passed.
    static int WaitForBytes(PortObject& port, int count) {
        const qint64 deadline = clock_ms::TickCountMs() + 10000;
        while (port.inBufferCount() < count && clock_ms::TickCountMs() < deadline) clock_ms::WaitMs(2);
        return port.inBufferCount();
    }

private slots:
    void initTestCase() {
        appenv::SetProgramFolder(folder_.path());
        QVERIFY(fallback_.ok());
        UseFallbackTerminal();
    }

    void settingsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("9600,O,8,1") << "9600,O,8,1" << true;
        QTest::newRow("19200,E,8,2") << "19200,E,8,2" << true;
        QTest::newRow("38400,N,8,1") << "38400,N,8,1" << true;
        QTest::newRow("bad parity") << "9600,X,8,1" << false;
        QTest::newRow("bad speed") << "fast,N,8,1" << false;
        QTest::newRow("three fields") << "9600,N,8" << false;
        QTest::newRow("bad stop") << "9600,N,8,3" << false;
        QTest::newRow("empty") << "" << false;
    }
    void settingsText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        SerialPortObject port;
        QCOMPARE(FailureNumber([&] { port.setSettings(text); }), valid ? 0 : int(kInvalidSettings));
    }

    void portNumberOutsideRangeFails() {
        SerialPortObject port;
        QCOMPARE(FailureNumber([&] { port.setCommPort(0); }), int(kInvalidPortNumber));
        QCOMPARE(FailureNumber([&] { port.setCommPort(11); }), int(kInvalidPortNumber));
        QCOMPARE(FailureNumber([&] { port.setCommPort(10); }), 0);
    }

    void deviceChoice() {
        sim::PtyPair pty;
        QVERIFY(pty.linkSlaveTo(folder_.filePath("com4")));
        QCOMPARE(DevicePathForPort(4), folder_.filePath("com4"));
        QCOMPARE(DevicePathForPort(5), fallback_.slavePath());
        SetFallbackDevice({});
        QCOMPARE(DevicePathForPort(5), QString("/dev/ttyS4"));
        UseFallbackTerminal();
    }

    void missingDeviceFailsToOpen() {
        SerialPortObject port;
        port.setCommPort(9);
        QFile::link(folder_.filePath("no-such-device"), folder_.filePath("com9"));
        QCOMPARE(FailureNumber([&] { port.setPortOpen(true); }), int(kCannotOpenDevice));
        QVERIFY(!port.portOpen());
    }

    void operationsNeedAnOpenPort() {
        SerialPortObject port;
        QCOMPARE(FailureNumber([&] { port.inBufferCount(); }), int(kPortNotOpen));
        QCOMPARE(FailureNumber([&] { port.output("x"); }), int(kPortNotOpen));
        QCOMPARE(FailureNumber([&] { port.input(); }), int(kPortNotOpen));
        QCOMPARE(FailureNumber([&] { port.setInBufferCount(0); }), int(kPortNotOpen));
    }

    void bytesBothWaysOverPseudoTerminal() {
        sim::PtyPair pty;
        QVERIFY(pty.ok());
        QVERIFY(pty.linkSlaveTo(folder_.filePath("com2")));
        SerialPortObject port;
        port.setCommPort(2);
        port.setSettings("19200,E,8,2");
        port.setPortOpen(true);
        QVERIFY(port.portOpen());
        QCOMPARE(FailureNumber([&] { port.setCommPort(3); }), int(kPortAlreadyOpen));

        termios t{};
        QCOMPARE(tcgetattr(pty.masterFd(), &t), 0);
        QCOMPARE(cfgetospeed(&t), speed_t(B19200));
        QVERIFY(t.c_cflag & CSTOPB);
        QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));

        const QByteArray request("\x01\x03\x00\x00\x00\x01\x84\x0A", 8);
        port.output(request);
        const qint64 deadline = clock_ms::TickCountMs() + 10000;
        while (port.outBufferCount() > 0 && clock_ms::TickCountMs() < deadline) clock_ms::WaitMs(2);
        QCOMPARE(port.outBufferCount(), 0);
        QCOMPARE(pty.readFromSlave(10000), request);

        const QByteArray reply("\x01\x03\x02\x00\x00\xB8\x44", 7);  // null bytes are kept
        pty.writeToSlave(reply);
        QCOMPARE(WaitForBytes(port, 7), 7);
        port.setInputLen(1);
        QCOMPARE(port.input(), QByteArray("\x01", 1));
        QCOMPARE(port.inBufferCount(), 6);
        port.setInputLen(0);
        QCOMPARE(port.input(), reply.mid(1));

        pty.writeToSlave("garbage");
        QCOMPARE(WaitForBytes(port, 7), 7);
        port.setInBufferCount(0);
        QCOMPARE(port.inBufferCount(), 0);

        port.setPortOpen(false);
        QVERIFY(!port.portOpen());
        QCOMPARE(FailureNumber([&] { port.output("x"); }), int(kPortNotOpen));
    }

    // A wait for input ends as soon as bytes come in, also bytes the device already holds.
    void waitForInputEndsWhenBytesArrive_data() {
        QTest::addColumn<int>("sentAfterMs");
        QTest::newRow("waiting at the start") << 0;
        QTest::newRow("arriving during the wait") << 5;
    }
    void waitForInputEndsWhenBytesArrive() {
        QFETCH(int, sentAfterMs);
        sim::PtyPair pty;
        QVERIFY(pty.linkSlaveTo(folder_.filePath("com4")));
        SerialPortObject port;
        port.setCommPort(4);
        port.setSettings("9600,N,8,1");
        port.setPortOpen(true);
        if (sentAfterMs == 0) pty.writeToSlave("reply");
        else QTimer::singleShot(sentAfterMs, [&pty] { pty.writeToSlave("reply"); });
        QElapsedTimer timer;
        timer.start();
        port.runEventsUntilInput(10000);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(port.inBufferCount() > 0);
    }

    // The other end goes away while no operation runs: the port closes by itself, the next
    // operation throws the failure once, and reopenAfterFailure opens the same link again.
    void deviceLostWhileIdle() {
        std::optional<sim::PtyPair> pty(std::in_place);
        QVERIFY(pty->linkSlaveTo(folder_.filePath("com3")));
        SerialPortObject port;
        port.setCommPort(3);
        port.setSettings("9600,N,8,1");
        port.setPortOpen(true);
        port.reopenAfterFailure();  // nothing failed: stays as it is
        QVERIFY(port.portOpen());

        // The device goes and its link with it (as the simulated instrument's does): the port
        // must not fall back to the fallback device, which would take every request and never
        // answer.
        pty.reset();
        QVERIFY(QFile::remove(folder_.filePath("com3")));
        QTRY_VERIFY_WITH_TIMEOUT(!port.portOpen(), 10000);
        QCOMPARE(FailureNumber([&] { port.inBufferCount(); }), int(kReadFailed));
        QCOMPARE(FailureNumber([&] { port.inBufferCount(); }), int(kPortNotOpen));
        QCOMPARE(FailureNumber([&] { port.reopenAfterFailure(); }), int(kCannotOpenDevice));
        QVERIFY(!port.portOpen());

        pty.emplace();
        QVERIFY(pty->linkSlaveTo(folder_.filePath("com3")));
        port.reopenAfterFailure();
        QVERIFY(port.portOpen());
        port.output("ok");
        QCOMPARE(pty->readFromSlave(10000), QByteArray("ok"));
        pty->writeToSlave("back");
        QCOMPARE(WaitForBytes(port, 4), 4);
    }

    // The user's next opening after the device went with its link, as a READ from idle makes it:
    // it fails while the link is away, however often it is tried, and never takes the fallback
    // device meanwhile; once the link is back it opens the device behind it.
    void openingAfterTheLinkWentWaitsForIt() {
        std::optional<sim::PtyPair> pty(std::in_place);
        QVERIFY(pty->linkSlaveTo(folder_.filePath("com1")));
        SerialPortObject port;
        port.setCommPort(1);
        port.setSettings("9600,N,8,1");
        port.setPortOpen(true);

        pty.reset();
        QVERIFY(QFile::remove(folder_.filePath("com1")));
        QTRY_VERIFY_WITH_TIMEOUT(!port.portOpen(), 10000);
        for (int attempt = 0; attempt < 2; ++attempt) {
            port.setCommPort(1);
            QCOMPARE(FailureNumber([&] { port.setPortOpen(true); }), int(kCannotOpenDevice));
            QVERIFY(!port.portOpen());
            port.setPortOpen(false);  // as a failed opening of the main window's port ends
        }

        pty.emplace();
        QVERIFY(pty->linkSlaveTo(folder_.filePath("com1")));
        port.setPortOpen(true);
        port.output("ok");
        QCOMPARE(pty->readFromSlave(1000), QByteArray("ok"));
    }
};

QTEST_GUILESS_MAIN(PortObjectTest)
#include "tst_portobject.moc"
