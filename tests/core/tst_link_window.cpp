// The reply window at a low speed: a large block from the simulated instrument on a
// pseudo-terminal, at 9600 baud with odd parity, arriving character by character after the
// instrument's own reply delay, takes longer on the wire than the mode's polls for a whole
// reply and must still be read whole.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/globals.h"
#include "core/link.h"
#include "core/requests.h"
#include "mainwindow/mdiform1.h"
#include "platform/appenv.h"
#include "platform/clock.h"
#include "tests/support/sim_demo_registers.h"
#include "tests/support/sim_instrument.h"

namespace {
constexpr int kHeatSwitchBlock = 0x0430;  // four outputs of 13 words
constexpr int kHeatSwitchWords = 52;
constexpr int kReplyDelayMs = 30;

// The block's words as instrument-sim holds them: the demo instrument's registers.
QByteArray DemoBlock() {
    sim::SimInstrument demo;
    sim::LoadDemoRegisters(demo);
    QByteArray words;
    for (int i = 0; i < kHeatSwitchWords; ++i) {
        const quint16 word = demo.holding(kHeatSwitchBlock + 2 * i);
        words.append(char(word >> 8)).append(char(word & 0xFF));
    }
    return words;
}
}  // namespace

class LinkWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QProcess simulator_;

private slots:
    void initTestCase() {
        const QString program = qEnvironmentVariable("INSTRUMENT_SIM");
        QVERIFY2(QFileInfo(program).isExecutable(), "INSTRUMENT_SIM must name the instrument-sim executable");
        appenv::SetProgramFolder(folder_.path());
        simulator_.start(program, {"--link", folder_.filePath("com3"), "--station", "7", "--speed", "9600", "--parity",
                                   "O", "--reply-delay", QString::number(kReplyDelayMs)});
        QVERIFY(simulator_.waitForStarted(5000) && simulator_.waitForReadyRead(5000));
        StationNo = "07";
        CommPortNo = "3";
        CommSpeed = "9600";
        CommParity = "O";
        CommStopBit = "1";
        CommSettings = "9600,O,8,1";
        RetryCount = 0;
        QVERIFY(MDIForm1::instance()->OpenPort(3, CommSettings));
    }

    void cleanupTestCase() {
        MDIForm1::instance()->ClosePort();
        simulator_.terminate();
        simulator_.waitForFinished(5000);
    }

    // 109 characters of 11 bits take 125 ms from the first; the mode's polls give 110 ms.
    void fiftyTwoWordBlockIsReadWhole() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const qint64 start = clock_ms::TickCountMs();
            const auto words = requests::ReadRegisters(requests::Table::Holding, kHeatSwitchBlock, kHeatSwitchWords);
            const qint64 elapsed = clock_ms::TickCountMs() - start;
            QVERIFY2(words.has_value(), qPrintable(CommError));
            QCOMPARE(CommError, QString());
            QCOMPARE(*words, DemoBlock());
            // Request and reply on the wire, the reply delay and the frame gap: the reply is
            // taken as soon as it is complete.
            QVERIFY2(elapsed < 9 + kReplyDelayMs + 125 + FrameGapMs + 15, qPrintable(QString::number(elapsed)));
        }
    }
};

QTEST_MAIN(LinkWindowTest)
#include "tst_link_window.moc"
