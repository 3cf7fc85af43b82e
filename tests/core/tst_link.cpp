/*
 * Drives the serial link of core/link.h against a simulated instrument routed to the main port:
 * request framing and CRC, attempts per CommMode, the failure text left in CommError, port loss
 * and reopening, reply-shape and echo checks, the trace category, pauses, the store command and
 * port opening. initTestCase routes the port and installs message recording once. init resets the
 * instrument and the communication globals and opens port 1 before each slot, so a slot that
 * changes retries, speed or the port still starts from the same state. The instrument records
 * every request it receives and injects faults, which is how attempts are counted.
 */
#include <QLoggingCategory>
#include <QTimer>
#include <QtTest>

#include "core/globals.h"
#include "core/link.h"
#include "core/link_steps.h"
#include "core/store_settings.h"
#include "core/strings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_host_window.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

namespace {
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The messages of the link's trace category while it is installed.
QStringList traceLines;

// Installed only around one Read in traceOfAnExchange; it keeps the messages of the link's
// category and drops every other message.
void RecordTrace(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (QLatin1String(context.category) == QLatin1String("veltrane.link")) traceLines.append(message);
}
}  // namespace

class LinkTest : public QObject {
    Q_OBJECT

    sim::SimInstrument instrument_;
    // Set by RouteMainPortTo; lets slots make the simulated port fail, lose its device or refuse
    // to open, and read how it was last opened.
    sim::SimPort* port_ = nullptr;
    // Collects in boxes the message boxes the code under test shows; the store tests check it.
    sim::RecordedMessages messages_;

    sim::TestHostWindow* Host() { return sim::TestHostWindow::instance(); }

    // A read of `words` holding words at `address` with the link's own framing.
    bool Read(int address, int words, CommMode mode, QByteArray* reply = nullptr) {
        // Bytes: station, 03, address high and low, word count in byte 5 with byte 4 left 0, and
        // two zero bytes that CommTransact fills with the CRC; for address 0x0100 and 2 words that
        // is 01 03 01 00 00 02 plus the CRC.
        QByteArray tx(8, '\0');
        tx[0] = char(StationNo.toInt());
        tx[1] = 0x03;
        tx[2] = char(address >> 8);
        tx[3] = char(address & 0xFF);
        tx[5] = char(words);
        QByteArray rx;
        // Lengths go in as last-byte indices, as crcOfKnownFrames passes tx.size() - 1: 7 for the
        // 8-byte request, and 4 + 2 * words for a reply of station, function, byte count, data and
        // CRC, so 6 for the 7 bytes of a one-word reply.
        const bool ok = CommTransact(tx, 7, rx, qint16(4 + 2 * words), mode);
        if (reply) *reply = rx;
        return ok;
    }

    qint64 ElapsedOfRead(CommMode mode) {
        // Wall time of one one-word read, used to check the least pause each mode keeps.
        const qint64 start = clock_ms::TickCountMs();
        Read(0, 1, mode);
        return clock_ms::TickCountMs() - start;
    }

private slots:
    void initTestCase() {
        sim::RouteMainPortTo(instrument_, &port_);
        messages_.install();
        Host();
    }

    void init() {
        // Assigning a new SimInstrument keeps the same object the port was routed to in
        // initTestCase, so the route survives while faults, registers and recorded requests start
        // empty.
        instrument_ = sim::SimInstrument();
        instrument_.setStation(1);
        StationNo = "01";
        CommPortNo = "1";
        CommSpeed = "9600";
        CommSettings = "9600,O,8,1";
        // No retries by default; slots that test retries set their own count.
        RetryCount = 0;
        LangOffset = 5000;
        messages_.boxes.clear();
        // Port 1 at 9600,O,8,1 for each slot; a slot that closed the port gets it opened again
        // here.
        QVERIFY(Host()->OpenPort(1, CommSettings));
    }

    void crcOfKnownFrames_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("crc");
        QTest::newRow("read 10 words") << Hex("01030000000A") << Hex("C5CD");
        QTest::newRow("read station 17") << Hex("1103006B0003") << Hex("7687");
        QTest::newRow("read input register") << Hex("010400000001") << Hex("31CA");
        QTest::newRow("write one word") << Hex("010600010003") << Hex("980B");
        QTest::newRow("read one word") << Hex("010300000001") << Hex("840A");
    }
    void crcOfKnownFrames() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, crc);
        // CalcCrc16 hands back the two CRC bytes separately; the expected column lists them low
        // byte first.
        quint8 high = 0, low = 0;
        CalcCrc16(body, qint16(body.size()), high, low);
        QCOMPARE(QByteArray().append(char(low)).append(char(high)), crc);
        // CommTransact appends it low byte first and sends the whole frame.
        QByteArray tx = body + QByteArray(2, '\0');
        QByteArray rx;
        // The instrument answers only its own station, so it takes the frame's first byte.
        instrument_.setStation(quint8(body[0]));
        StationNo = QString::number(quint8(body[0]));
        CommTransact(tx, qint16(tx.size() - 1), rx, 7, CommMode::Normal);
        QCOMPARE(tx.right(2), crc);
        QCOMPARE(instrument_.requests().value(0), body + crc);
    }

    void readAndWriteReplies() {
        instrument_.setHolding(0x0100, 1);
        instrument_.setHolding(0x0102, 0xFFFF);
        QByteArray rx;
        QVERIFY(Read(0x0100, 2, CommMode::Normal, &rx));
        // Holding words 1 and 0xFFFF come back as byte count 04 and data 0001 FFFF; the reply's
        // own last two bytes are appended so the CRC is left out of the comparison.
        QCOMPARE(rx, Hex("0103040001FFFF") + rx.right(2));
        QCOMPARE(CommError, QString());

        // fromHex skips the blank: the frame writes 0001 to register 0150, with two zero bytes for
        // the CRC; this write starts a store in the instrument, counted by storesStarted.
        QByteArray tx = Hex("01060150000100 00");
        tx.resize(8);
        QVERIFY(CommTransact(tx, 7, rx, 7, CommMode::Normal));
        QVERIFY(CheckEchoValue(rx, 1, 0));
        QCOMPARE(instrument_.storesStarted(), 1);
    }

    void attemptsPerMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("retries");
        QTest::addColumn<int>("attempts");
        for (int retries : {0, 3, 5, -1}) {
            // Modes 0, 2 and 9 make RetryCount + 1 attempts, at least one; mode 1 makes one; modes
            // 3 and 4 make one unless RetryCount is above 4, then RetryCount - 3. For retries 5
            // that is 6 and 2; for -1, 1 and 1.
            const int normal = std::max(retries + 1, 1);
            const int short4 = retries > 4 ? retries - 3 : 1;
            QTest::addRow("mode 0, retry %d", retries) << 0 << retries << normal;
            QTest::addRow("mode 1, retry %d", retries) << 1 << retries << 1;
            QTest::addRow("mode 2, retry %d", retries) << 2 << retries << normal;
            QTest::addRow("mode 3, retry %d", retries) << 3 << retries << short4;
            QTest::addRow("mode 4, retry %d", retries) << 4 << retries << short4;
            QTest::addRow("mode 9, retry %d", retries) << 9 << retries << normal;
        }
    }
    void attemptsPerMode() {
        QFETCH(int, mode);
        QFETCH(int, retries);
        QFETCH(int, attempts);
        CommSpeed = "19200";  // keeps mode 2's pause short; its 9600 pause is tested below
        RetryCount = qint16(retries);
        // Every attempt stays silent, so all of them are sent and all fail.
        instrument_.injectFault({sim::Fault::Silence, -1, 0});
        QVERIFY(!Read(0, 1, CommMode(mode)));
        QCOMPARE(instrument_.requests().size(), attempts);
        QCOMPARE(CommError, QString("[NO RESPONSE ERROR]"));
    }

    void faultsLeaveTheirText_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("param");
        QTest::addColumn<QString>("text");
        // The fault hits the first exchange and RetryCount is 0, so the text left is that of this
        // single failure.
        QTest::newRow("silence") << int(sim::Fault::Silence) << 0 << "[NO RESPONSE ERROR]";
        QTest::newRow("bad crc") << int(sim::Fault::BadCrc) << 0 << "[CRC ERROR]";
        QTest::newRow("short reply") << int(sim::Fault::ShortReply) << 2 << "[CRC ERROR]";
        QTest::newRow("exception 1") << int(sim::Fault::Exception) << 1 << "[FUNCTON CODE ERROR(01H)]";
        QTest::newRow("exception 2") << int(sim::Fault::Exception) << 2 << "[ADDRESS ERROR(02H)]";
        QTest::newRow("exception 3") << int(sim::Fault::Exception) << 3 << "[REGISTER COUNT ERROR(03H)]";
        QTest::newRow("exception 4") << int(sim::Fault::Exception) << 4 << "[UNKNOWN FUNCTION CODE ERROR]";
        // A reply held back 400 ms counts as none, while aSecondTransactionIsRefusedWhileOneRuns
        // shows one held 150 ms is still taken.
        QTest::newRow("late reply") << int(sim::Fault::Delay) << 400 << "[NO RESPONSE ERROR]";
        QTest::newRow("other station") << int(sim::Fault::WrongStation) << 0 << "[NO RESPONSE ERROR]";
    }
    void faultsLeaveTheirText() {
        QFETCH(int, kind);
        QFETCH(int, param);
        QFETCH(QString, text);
        instrument_.injectFault({sim::Fault::Kind(kind), 1, param});
        QVERIFY(!Read(0, 2, CommMode::Normal));
        QCOMPARE(CommError, text);
    }

    void exceptionFromAnotherStationIsNoReply() {
        // The refused address would bring an exception reply, but it comes from another station,
        // so it is ignored and the read ends with no response rather than an address error.
        instrument_.injectFault({sim::Fault::WrongStation, 1, 0});
        instrument_.refuseAddresses(0x0200, 0x0201);
        QVERIFY(!Read(0x0200, 1, CommMode::Normal));
        QCOMPARE(CommError, QString("[NO RESPONSE ERROR]"));
    }

    void successAfterFailureKeepsTheFailureText() {
        // One retry: the first reply has a bad CRC, the second carries 42 = 0x002A; CommError
        // keeps the first attempt's text although the read succeeds.
        RetryCount = 1;
        instrument_.injectFault({sim::Fault::BadCrc, 1, 0});
        instrument_.setHolding(0, 42);
        QByteArray rx;
        QVERIFY(Read(0, 1, CommMode::Normal, &rx));
        QCOMPARE(rx.mid(3, 2), Hex("002A"));
        QCOMPARE(CommError, QString("[CRC ERROR]"));
        QCOMPARE(instrument_.requests().size(), 2);
    }

    void garbageBeforeTheReplyIsRetried() {
        RetryCount = 1;
        // Garbage ahead of the first reply fails that attempt; the retry succeeds and the failure
        // text stays.
        instrument_.injectFault({sim::Fault::GarbageFirst, 1, 3});
        QVERIFY(Read(0, 1, CommMode::Normal));
        QVERIFY(!CommError.isEmpty());
        QCOMPARE(instrument_.requests().size(), 2);
    }

    void portFailureEndsTheTransactionAtOnce() {
        RetryCount = 3;
        // With the port's I/O failing, RetryCount 3 brings no retry: at most one request goes out.
        port_->failNextIo(port::kReadFailed);
        QVERIFY(!Read(0, 1, CommMode::Normal));
        QCOMPARE(CommError, QString("[RECEIVE ERROR(8020)]"));
        QVERIFY(instrument_.requests().size() <= 1);

        // On a closed port Read fails with its own code and sends nothing.
        QVERIFY(Host()->ClosePort());
        const qsizetype sent = instrument_.requests().size();
        QVERIFY(!Read(0, 1, CommMode::Normal));
        QCOMPARE(CommError, QString("[RECEIVE ERROR(8012)]"));
        QCOMPARE(instrument_.requests().size(), sent);
    }

    // A port failure while the reply is read fails that attempt; the retry reads the reply.
    void portFailureWhileReadingFailsOnlyThatAttempt_data() {
        QTest::addColumn<int>("retries");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("requests");
        QTest::newRow("no retry") << 0 << false << 1;
        QTest::newRow("one retry") << 1 << true << 2;
    }
    void portFailureWhileReadingFailsOnlyThatAttempt() {
        QFETCH(int, retries);
        QFETCH(bool, result);
        QFETCH(int, requests);
        RetryCount = qint16(retries);
        instrument_.setHolding(0, 42);
        // Only the next port read fails: without a retry that ends the exchange, with one the
        // request goes out again and its reply is read; the receive-error text stays in both cases
        // and the port stays open.
        port_->failNextRead(port::kReadFailed);
        QByteArray rx;
        QCOMPARE(Read(0, 1, CommMode::Normal, &rx), result);
        QCOMPARE(instrument_.requests().size(), requests);
        QCOMPARE(instrument_.requests().value(requests - 1), sim::WithCrc(Hex("010300000001")));
        QCOMPARE(CommError, QString("[RECEIVE ERROR(8020)]"));
        if (result) QCOMPARE(rx.left(7), sim::WithCrc(Hex("010302002A")));
        QVERIFY(Host()->Port().portOpen());
    }

    // An adapter pulled out while idle: the next exchange reports it, the one after reopens the
    // same port with the same settings (and reports again while the device is still away).
    void lostDeviceIsReportedOnceThenReopened() {
        const int opens = port_->openCount();
        port_->loseDevice(port::kReadFailed);
        QVERIFY(!Host()->Port().portOpen());
        port_->failOpen(port::kCannotOpenDevice);  // still away at the next exchange
        // The first exchange after the loss reports the read failure that closed the port and
        // sends nothing.
        QVERIFY(!Read(0, 1, CommMode::Normal));
        QCOMPARE(CommError, QString("[RECEIVE ERROR(8020)]"));
        QVERIFY(instrument_.requests().isEmpty());

        // The next exchange tries to reopen and the open fails, so the open error is reported
        // instead, again with nothing sent.
        port_->failOpen(port::kCannotOpenDevice);
        QVERIFY(!Read(0, 1, CommMode::Normal));
        QCOMPARE(CommError, QString("[RECEIVE ERROR(8010)]"));
        QVERIFY(instrument_.requests().isEmpty());

        instrument_.setHolding(0, 7);
        QByteArray rx;
        QVERIFY(Read(0, 1, CommMode::Normal, &rx));
        QCOMPARE(rx.left(7), sim::WithCrc(Hex("0103020007")));
        QCOMPARE(CommError, QString());
        // One successful open, on the port and settings used before the loss.
        QCOMPARE(port_->openCount(), opens + 1);
        QCOMPARE(port_->lastOpenPort(), 1);
        QCOMPARE(port_->lastOpenSettings(), QString("9600,O,8,1"));
    }

    // A device lost while idle and back before the next exchange: that exchange just works.
    void deviceBackBeforeTheNextExchangeIsUsedAtOnce() {
        port_->loseDevice(port::kReadFailed);
        instrument_.setHolding(0, 9);
        QByteArray rx;
        QVERIFY(Read(0, 1, CommMode::Normal, &rx));
        QCOMPARE(rx.left(7), sim::WithCrc(Hex("0103020009")));
        QCOMPARE(CommError, QString());
        QVERIFY(Host()->Port().portOpen());
    }

    // A well-formed write reply whose echoed value (06) or word count (16) differs is an answer:
    // one exchange, no retry, no failure text; the caller's echo check judges it.
    void wrongEchoIsAnAnswer_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("write one word") << Hex("01060120002A") << Hex("01060120002B");
        QTest::newRow("write two words") << Hex("0110012000020400010002") << Hex("011001200003");
    }
    void wrongEchoIsAnAnswer() {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, reply);
        RetryCount = 3;
        instrument_.injectFault({sim::Fault::WrongEcho, -1, 0});
        QByteArray tx = request + QByteArray(2, '\0');
        QByteArray rx;
        QVERIFY(CommTransact(tx, qint16(tx.size() - 1), rx, 7, CommMode::Normal));
        QCOMPARE(CommError, QString());
        QCOMPARE(instrument_.requests(), QByteArrayList{sim::WithCrc(request)});
        QCOMPARE(rx, sim::WithCrc(reply));
    }

    // The trace shows request and reply in hex with the outcome, and only when switched on.
    void traceOfAnExchange_data() {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QStringList>("lines");  // patterns, one per line expected
        // Built from the hex text of the framed request and reply, escaped so bytes and blanks
        // match literally; \d+ matches the elapsed milliseconds.
        const QString request = QRegularExpression::escape(sim::WithCrc(Hex("010301000001")).toHex(' '));
        const QString reply = QRegularExpression::escape(sim::WithCrc(Hex("0103021234")).toHex(' '));
        // Turns on debug messages of the link's category; the third row's empty rules leave them
        // off, so it expects no lines.
        const QString on = "veltrane.link.debug=true";
        QTest::newRow("reply") << on << false
                               << QStringList{"request " + request, "reply " + reply + " after \\d+ ms: ok"};
        QTest::newRow("no reply") << on << true
                                  << QStringList{"request " + request,
                                                 "no reply after \\d+ ms: \\[NO RESPONSE ERROR\\]"};
        QTest::newRow("off by default") << QString() << false << QStringList{};
    }
    void traceOfAnExchange() {
        QFETCH(QString, rules);
        QFETCH(bool, silent);
        QFETCH(QStringList, lines);
        instrument_.setHolding(0x0100, 0x1234);
        if (silent) instrument_.injectFault({sim::Fault::Silence, 1, 0});
        traceLines.clear();
        // Rules and handler are set only around the read and restored right after, so other slots
        // neither trace nor record.
        QLoggingCategory::setFilterRules(rules);
        const QtMessageHandler previous = qInstallMessageHandler(RecordTrace);
        const bool ok = Read(0x0100, 1, CommMode::Normal);
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(ok, !silent);
        QCOMPARE(traceLines.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Anchored, so each pattern must match its whole line, in order.
            const QRegularExpression pattern(QRegularExpression::anchoredPattern(lines[i]));
            QVERIFY2(pattern.match(traceLines[i]).hasMatch(), qPrintable(traceLines[i]));
        }
    }

    void stationZeroTakesAnyStation() {
        instrument_.setStation(7);
        // StationNo 00 takes the reply of station 7; with 03 the exchange ends with no response.
        StationNo = "00";
        QVERIFY(Read(0, 1, CommMode::Normal));
        StationNo = "03";
        QVERIFY(!Read(0, 1, CommMode::Normal));
        QCOMPARE(CommError, QString("[NO RESPONSE ERROR]"));
    }

    void replyShapeIsChecked() {
        // A read of 2 words needs byte count 04 in the reply; for functions 10 and 06 the echoed
        // start address must match, while the word count and the value are left to the caller's
        // echo check.
        const QByteArray read = Hex("0103000000020000");
        QVERIFY(CheckReplyShape(read, Hex("010304000100020000"), 8));
        QVERIFY(!CheckReplyShape(read, Hex("010302000100000000"), 8));
        const QByteArray write = Hex("011001500002040000000100");
        QVERIFY(CheckReplyShape(write, Hex("0110015000020000"), 7));
        QVERIFY(!CheckReplyShape(write, Hex("0110015200020000"), 7));
        QVERIFY(CheckReplyShape(write, Hex("0110015000030000"), 7));  // the word count is the caller's
        const QByteArray writeOne = Hex("0106015000010000");
        QVERIFY(!CheckReplyShape(writeOne, Hex("0106015200010000"), 7));
        QVERIFY(CheckReplyShape(writeOne, Hex("0106015000020000"), 7));  // so is the value
    }

    void echoChecks() {
        // The third argument sets how the echoed FFFE is compared: with 0 it matches -2 but not
        // 65534, with 1 it matches 65534.
        const QByteArray rx = Hex("01060100FFFE0000");
        QVERIFY(CheckEchoValue(rx, -2, 0));
        QVERIFY(!CheckEchoValue(rx, 65534, 0));
        QVERIFY(CheckEchoValue(rx, 65534, 1));
        // CheckEchoInt takes bytes 4 and 5 as a signed word: FFFE is -2, and 0004 does not match
        // 3.
        QVERIFY(CheckEchoInt(Hex("01100008FFFE"), -2));
        QVERIFY(!CheckEchoInt(Hex("011000080004"), 3));
    }

    void aSecondTransactionIsRefusedWhileOneRuns() {
        // The reply is held 150 ms; the 10 ms timer fires while the link runs events during that
        // wait and starts a nested Read, which is refused without sending.
        instrument_.injectFault({sim::Fault::Delay, 1, 150});
        bool innerAnswer = true;
        QString innerText;
        QTimer::singleShot(10, [&] {
            innerAnswer = Read(0, 1, CommMode::Normal);
            innerText = CommError;
        });
        QVERIFY(Read(0, 1, CommMode::Normal));
        QVERIFY(!innerAnswer);
        QCOMPARE(innerText, QString("[APPLICATION ERROR]"));
        QCOMPARE(instrument_.requests().size(), 1);
        QCOMPARE(CommError, QString());  // the refusal leaves the running transaction's text alone
    }

    // Events waiting when a transaction starts (a paint, often) run while its request is on
    // the line, not before it is sent; they still run before the reply is taken.
    void eventsWaitingAtTheStartRunAfterTheRequestIsSent() {
        qsizetype requestsSeen = -1;
        // A zero timer queued before Read fires inside it; seeing one recorded request shows it
        // ran after sending.
        QTimer::singleShot(0, [&] { requestsSeen = instrument_.requests().size(); });
        QVERIFY(Read(0, 1, CommMode::Normal));
        QCOMPARE(requestsSeen, 1);
    }

    // The least each mode waits. That the long waveform pause is kept to 9600 baud is a
    // figure of bench/link.cpp: a waveform read at 19200 baud held to its short pause.
    void pausesAfterSending() {
        // With a 5 ms frame gap: at least 24 ms for a normal read, 480 ms for a waveform read, and
        // 154 + 5 + 200 = 359 ms for a process-value read.
        FrameGapMs = 5;
        QVERIFY(ElapsedOfRead(CommMode::Normal) >= 24);
        QVERIFY(ElapsedOfRead(CommMode::Waveform) >= 480);  // 9600 baud
        QVERIFY(ElapsedOfRead(CommMode::ProcessValue) >= 154 + 5 + 200);
    }

    void storeCommand_data() {
        QTest::addColumn<int>("busyPolls");
        QTest::addColumn<int>("stuck");  // -1: not stuck
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("starts");
        QTest::addColumn<int>("requests");
        // Request counts trace the store: one read of register 0150, the write that starts the
        // store, then polls. Two busy polls then idle give 1 + 1 + 3 = 5; a store that stays busy
        // gives 1 + 1 + 5 = 7; a register that reads busy from the start gives five reads and no
        // start.
        QTest::newRow("completes after two busy polls") << 2 << -1 << true << 1 << 5;
        QTest::newRow("stays busy after the start") << -1 << -1 << false << 1 << 7;
        QTest::newRow("never idle") << 2 << 1 << false << 0 << 5;
    }
    void storeCommand() {
        QFETCH(int, busyPolls);
        QFETCH(int, stuck);
        QFETCH(bool, result);
        QFETCH(int, starts);
        QFETCH(int, requests);
        instrument_.setStoreBusyPolls(busyPolls);
        if (stuck >= 0) instrument_.setStoreRegisterStuck(quint16(stuck));
        QCOMPARE(SaveDeviceParams(), result);
        QCOMPARE(instrument_.storesStarted(), starts);
        QCOMPARE(instrument_.requests().size(), requests);
        QCOMPARE(instrument_.requests().value(0), sim::WithCrc(Hex("010301500001")));
        if (starts) QCOMPARE(instrument_.requests().value(1), sim::WithCrc(Hex("010601500001")));
        // In these rows failure shows only in the return value; no message box appears.
        QVERIFY(messages_.boxes.isEmpty());
    }

    void storeReportsAPortThatDoesNotOpen() {
        QVERIFY(Host()->ClosePort());
        // When the port cannot open, SaveDeviceParams shows one critical box, puts the same text
        // on the host's status line and sends nothing.
        port_->failOpen(port::kCannotOpenDevice);
        QVERIFY(!SaveDeviceParams());
        QCOMPARE(messages_.boxes.size(), 1);
        QCOMPARE(messages_.boxes[0].prompt, QString("The error occurred at the time of communication"));
        QCOMPARE(messages_.boxes[0].style, int(dialogs::vbCritical));
        QVERIFY(Host()->StatusLine().endsWith(" The error occurred at the time of communication"));
        QVERIFY(instrument_.requests().isEmpty());
    }

    void portNumberBeyondSixteenBitsDoesNotOpen() {
        QVERIFY(Host()->ClosePort());
        CommPortNo = "65537";  // would wrap to port 1
        // 65537 is refused, not taken modulo 65536; a valid number then opens again.
        QVERIFY(!OpenMainPort());
        QVERIFY(!PortOpen);
        CommPortNo = "1";
        QVERIFY(OpenMainPort());
        QCOMPARE(port_->lastOpenPort(), 1);
    }

    void frameGap_data() {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("gap");
        // The gap falls as the speed rises; text that is not a positive whole number, or too large
        // for one, gives -1.
        QTest::newRow("9600") << "9600" << 5;
        QTest::newRow("19200") << "19200" << 3;
        QTest::newRow("38400") << "38400" << 2;
        QTest::newRow("4800") << "4800" << 10;
        QTest::newRow("no speed") << "fast" << -1;
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("beyond any integer") << "99999999999999999999999" << -1;
    }
    void frameGap() {
        QFETCH(QString, speed);
        QFETCH(int, gap);
        CommSpeed = speed;
        QCOMPARE(CalcFrameGap(), gap);
    }

    void openAndClosePort() {
        const int opens = port_->openCount();
        QVERIFY(Host()->OpenPort(2, "19200,E,8,2"));  // already open: nothing is applied
        QCOMPARE(port_->openCount(), opens);
        QCOMPARE(port_->lastOpenSettings(), QString("9600,O,8,1"));

        // Timed from before the first close: the two closes together take at least 400 ms.
        const qint64 start = clock_ms::TickCountMs();
        QVERIFY(Host()->ClosePort());
        QVERIFY(!PortOpen);
        QVERIFY(Host()->ClosePort());  // a closed port: true after the pause
        QVERIFY(clock_ms::TickCountMs() - start >= 400);

        CommSpeed = "19200";
        // Reopening on port 2 applies the new settings and recomputes FrameGapMs from CommSpeed:
        // 19200 gives 3, as in frameGap.
        QVERIFY(Host()->OpenPort(2, "19200,E,8,2"));
        QVERIFY(PortOpen);
        QCOMPARE(FrameGapMs, 3);
        QCOMPARE(port_->lastOpenSettings(), QString("19200,E,8,2"));
        QCOMPARE(Host()->Port().commPort(), 2);
        // The port opens with RTS and DTR off, nulls kept and binary input.
        QVERIFY(!Host()->Port().rtsEnable());
        QVERIFY(!Host()->Port().dtrEnable());
        QVERIFY(!Host()->Port().nullDiscard());
        QVERIFY(Host()->Port().inputMode() == port::InputMode::Binary);

        QVERIFY(Host()->ClosePort());
        // Parity letter X is refused, as is an open the device rejects; both leave PortOpen false.
        QVERIFY(!Host()->OpenPort(1, "9600,X,8,1"));
        QVERIFY(!PortOpen);
        QVERIFY(!Host()->Port().portOpen());
        port_->failOpen(port::kCannotOpenDevice);
        QVERIFY(!Host()->OpenPort(1, "9600,O,8,1"));
        QVERIFY(!PortOpen);
    }
};

QTEST_MAIN(LinkTest)
#include "tst_link.moc"
