#include <QtTest>

#include "core/globals.h"
#include "core/link.h"
#include "core/requests.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_host_window.h"
#include "tests/support/sim_demo_wave.h"
#include "tests/support/sim_instrument.h"

namespace {

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

enum Request { ReadHolding, ReadInput, WriteMany, WriteOne };

// The bytes of a block read, as they came.
std::optional<QByteArray> BytesOf(const std::optional<RegisterBlock>& block) {
    if (!block) return std::nullopt;
    return block->bytes();
}

}  // namespace

class RequestsTest : public QObject {
    Q_OBJECT

    sim::SimInstrument instrument_;
    sim::RecordedMessages messages_;

    // The request named by `kind`: `value` is the word count of a read, the data of a write of
    // many and the word of a write of one. Answers the data read, or "ok" for a write, or
    // nullopt when the request failed.
    std::optional<QByteArray> Make(Request kind, int address, const QByteArray& value, const requests::Target& target) {
        const auto written = [](bool ok) { return ok ? std::optional<QByteArray>("ok") : std::nullopt; };
        switch (kind) {
        case ReadHolding:
            return BytesOf(requests::ReadRegisters(requests::Table::Holding, address, value.toInt(), target));
        case ReadInput: return BytesOf(requests::ReadRegisters(requests::Table::Input, address, value.toInt(), target));
        case WriteMany: return written(requests::WriteRegisters(address, value, target));
        case WriteOne:
            return written(requests::WriteRegister(address, quint16(value.toHex().toUInt(nullptr, 16)), target));
        }
        return std::nullopt;
    }

private slots:
    void initTestCase() {
        sim::RouteMainPortTo(instrument_);
        messages_.install();
        sim::TestHostWindow::instance();
    }

    void init() {
        instrument_ = sim::SimInstrument();
        instrument_.setStation(7);
        instrument_.setHolding(0x0100, 0x0001);
        instrument_.setHolding(0x0102, 0xFFFE);
        instrument_.setInput(0x1450, 0x1234);
        StationNo = "00";
        CommPortNo = "1";
        CommSpeed = "38400";
        CommSettings = "38400,O,8,1";
        RetryCount = 0;
        QVERIFY(OpenMainPort());
    }

    void requestBytes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stationNo");
        QTest::addColumn<int>("station");  // -1: the one StationNo names
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("request");  // without its CRC
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("read holding, station 0 on RS-232C")
            << int(ReadHolding) << "00" << -1 << 0x0100 << QByteArray("2") << Hex("000301000002") << Hex("0001FFFE");
        QTest::newRow("read input, station from StationNo")
            << int(ReadInput) << "07" << -1 << 0x1450 << QByteArray("1") << Hex("070414500001") << Hex("1234");
        QTest::newRow("read holding, station given")
            << int(ReadHolding) << "00" << 7 << 0x0102 << QByteArray("1") << Hex("070301020001") << Hex("FFFE");
        QTest::newRow("write many") << int(WriteMany) << "07" << -1 << 0x00D2 << Hex("00001388")
                                    << Hex("071000D200020400001388") << QByteArray("ok");
        QTest::newRow("write one") << int(WriteOne) << "00" << -1 << 0x0140 << Hex("FFFF") << Hex("00060140FFFF")
                                   << QByteArray("ok");
    }
    void requestBytes() {
        QFETCH(int, kind);
        QFETCH(QString, stationNo);
        QFETCH(int, station);
        QFETCH(int, address);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        StationNo = stationNo;
        requests::Target target;
        if (station >= 0) target.station = quint8(station);
        QCOMPARE(Make(Request(kind), address, value, target), std::optional<QByteArray>(answer));
        QCOMPARE(instrument_.requests(), QByteArrayList{sim::WithCrc(request)});
        if (kind == WriteMany) QCOMPARE(instrument_.holdingInt32(address), 0x1388);
        if (kind == WriteOne) QCOMPARE(instrument_.holding(address), quint16(0xFFFF));
        QCOMPARE(CommError, QString());
    }

    // A read answers by the instrument's byte address: the block starts where the request did.
    void readAnswersByAddress() {
        instrument_.setHolding(0x0104, 0x8000);
        const auto block = requests::ReadRegisters(requests::Table::Holding, 0x0102, 2);
        QVERIFY(block);
        QCOMPARE(block->address(), 0x0102);
        QCOMPARE(block->words(), 2);
        QCOMPARE(block->word(0x0102), quint16(0xFFFE));
        QCOMPARE(block->int16(0x0104), qint16(-32768));
    }

    // Each failure answers failure, leaves its text and is recorded in the open run scope.
    void replyChecks_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("param");
        QTest::addColumn<QString>("error");
        QTest::newRow("read: byte count not 2N")
            << int(ReadHolding) << int(sim::Fault::WrongByteCount) << 0 << "[CRC ERROR]";
        QTest::newRow("read input: byte count not 2N")
            << int(ReadInput) << int(sim::Fault::WrongByteCount) << 0 << "[CRC ERROR]";
        QTest::newRow("read: exception") << int(ReadHolding) << int(sim::Fault::Exception) << 2
                                         << "[ADDRESS ERROR(02H)]";
        QTest::newRow("write one: no reply") << int(WriteOne) << int(sim::Fault::Silence) << 0 << "[NO RESPONSE ERROR]";
    }
    void replyChecks() {
        QFETCH(int, kind);
        QFETCH(int, fault);
        QFETCH(int, param);
        QFETCH(QString, error);
        instrument_.injectFault({sim::Fault::Kind(fault), 1, param});
        const CommRunScope run;
        const QByteArray value = kind == WriteMany ? Hex("00010002") : kind == WriteOne ? Hex("0005") : "2";
        QCOMPARE(Make(Request(kind), 0x0100, value, {}), std::nullopt);
        QCOMPARE(instrument_.requests().size(), 1);
        QCOMPARE(CommError, error);
        QCOMPARE(run.FirstFailure(), error);
    }

    // A write whose reply echoes another word count or value fails as one exchange: nothing is
    // retried and no link failure is left, so the page's own question and completion text decide.
    void wrongEchoFailsTheWriteOnce_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("request");  // without its CRC
        QTest::newRow("write many: word count not echoed")
            << int(WriteMany) << Hex("00010002") << Hex("0010010000020400010002");
        QTest::newRow("write one: value not echoed") << int(WriteOne) << Hex("0005") << Hex("000601000005");
    }
    void wrongEchoFailsTheWriteOnce() {
        QFETCH(int, kind);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, request);
        RetryCount = 3;
        instrument_.injectFault({sim::Fault::WrongEcho, -1, 0});
        const CommRunScope run;
        QCOMPARE(Make(Request(kind), 0x0100, value, {}), std::nullopt);
        QCOMPARE(instrument_.requests(), QByteArrayList{sim::WithCrc(request)});
        QCOMPARE(CommError, QString());
        QCOMPARE(run.FirstFailure(), QString());
    }

    // The waveform control register answers a started collection with 10, not the code written:
    // the write answers the value its reply carries, whatever it is, for any register.
    void commandRegisterAnswer_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("answer");
        QTest::newRow("collection started") << sim::kWaveControlAddress << 3 << 10;
        QTest::newRow("collection ended") << sim::kWaveControlAddress << 0 << 0;
        QTest::newRow("plain register") << 0x0100 << 5 << 5;
    }
    void commandRegisterAnswer() {
        QFETCH(int, address);
        QFETCH(int, value);
        QFETCH(int, answer);
        sim::LoadDemoWaveRegisters(instrument_);
        const auto reply = requests::WriteRegisterAnswer(address, quint16(value));
        QVERIFY(reply);
        QCOMPARE(int(*reply), answer);
        instrument_.injectFault({sim::Fault::WrongEcho, 1, 0});
        QCOMPARE(requests::WriteRegisterAnswer(address, quint16(value)), std::optional<quint16>(answer + 1));
    }

    // The target's mode decides the attempts: the store command's mode makes one.
    void targetMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("attempts");
        QTest::newRow("normal") << int(CommMode::Normal) << 3;
        QTest::newRow("store") << int(CommMode::Store) << 1;
    }
    void targetMode() {
        QFETCH(int, mode);
        QFETCH(int, attempts);
        RetryCount = 2;
        instrument_.injectFault({sim::Fault::Silence, -1, 0});
        QVERIFY(!requests::ReadRegisters(requests::Table::Holding, 0x0150, 1, {.mode = CommMode(mode)}));
        QCOMPARE(instrument_.requests().size(), attempts);
    }
};

QTEST_MAIN(RequestsTest)
#include "tst_requests.moc"
