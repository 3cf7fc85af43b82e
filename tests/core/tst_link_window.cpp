// The reply window at a low speed: a large block from the simulated instrument at 9600 baud
// with odd parity, arriving character by character after the instrument's own reply delay,
// takes longer on the wire than the mode's polls for a whole reply and must still be read
// whole. The in-process port hands the characters on as the clock says they have arrived, so
// a busy machine only makes more of them arrive by each poll; the same block from the
// simulated instrument program on a pseudo-terminal, and how soon it is taken, are a figure of
// bench/link.cpp.

#include <QtTest>

#include "core/globals.h"
#include "core/link.h"
#include "core/requests.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_host_window.h"
#include "tests/support/sim_demo_registers.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

namespace {
constexpr int kHeatSwitchBlock = 0x0430;  // four outputs of 13 words
constexpr int kHeatSwitchWords = 52;
constexpr int kReplyDelayMs = 30;

// The block's words as the demo instrument holds them.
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

    sim::SimInstrument instrument_;
    sim::SimPort* port_ = nullptr;

private slots:
    void initTestCase() {
        sim::RouteMainPortTo(instrument_, &port_);
        sim::LoadDemoRegisters(instrument_);
        instrument_.setStation(7);
        StationNo = "07";
        CommPortNo = "3";
        CommSpeed = "9600";
        CommParity = "O";
        CommStopBit = "1";
        CommSettings = "9600,O,8,1";
        RetryCount = 2;  // a reply cut off would be asked for again
        QVERIFY(sim::TestHostWindow::instance()->OpenPort(3, CommSettings));
        port_->setBaud(9600);
    }

    void cleanupTestCase() { sim::TestHostWindow::instance()->ClosePort(); }

    // 109 characters of 11 bits take 125 ms from the first; the mode's polls give 110 ms.
    // Each read is one request answered by one whole reply: no attempt is cut off and repeated.
    void fiftyTwoWordBlockIsReadWhole() {
        instrument_.injectFault({sim::Fault::Delay, 3, kReplyDelayMs});
        for (int read = 1; read <= 3; ++read) {
            const auto words = requests::ReadRegisters(requests::Table::Holding, kHeatSwitchBlock, kHeatSwitchWords);
            QVERIFY2(words.has_value(), qPrintable(CommError));
            QCOMPARE(CommError, QString());
            QCOMPARE(words->bytes(), DemoBlock());
            QCOMPARE(instrument_.requests().size(), read);
        }
    }
};

QTEST_MAIN(LinkWindowTest)
#include "tst_link_window.moc"
