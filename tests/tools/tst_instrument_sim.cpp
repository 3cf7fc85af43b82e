/*
 * Tests the simulated Modbus instrument in two ways. In process, it runs through SimPort. The
 * instrument-sim executable named by INSTRUMENT_SIM runs through a real serial port object on its
 * pseudo-terminal link. Rig pairs an instrument with an open SimPort whose line is instantaneous
 * by default, so exchange gets a whole reply at once. Timing tests set a baud or a Delay fault and
 * poll with WaitForBytes. Data-driven rows give frames as hex bodies, to which Frame appends the
 * CRC, and replies and the instrument's request and reply logs are compared byte for byte.
 */
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "platform/appenv.h"
#include "platform/clock.h"
#include "platform/serialport.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

using sim::Fault;
using sim::SimInstrument;

namespace {

QByteArray Hex(const char* text) {
    // fromHex skips characters that are not hex digits, so the tables may group bytes with spaces.
    return QByteArray::fromHex(text);
}

// A request or reply frame: the hex body followed by its CRC.
QByteArray Frame(const char* body) {
    return sim::WithCrc(Hex(body));
}

// Returns the number of the PortError the action throws, or 0 when it throws none; other
// exceptions pass through.
int FailureNumber(const std::function<void()>& action) {
    try {
        action();
    } catch (const port::PortError& e) {
        return e.number();
    }
    return 0;
}

// Lets time pass until `count` bytes are waiting or `timeoutMs` has gone by.
int WaitForBytes(port::PortObject& port, int count, int timeoutMs = 20000) {
    // SimPort works out arrivals from this same clock whenever it is asked, so each poll of the
    // buffer count also moves the simulated line on.
    const qint64 deadline = clock_ms::TickCountMs() + timeoutMs;
    while (port.inBufferCount() < count && clock_ms::TickCountMs() < deadline) clock_ms::WaitMs(1);
    return port.inBufferCount();
}

// The instrument behind an open in-process port.
struct Rig {
    // Declared before the port, which holds a reference to it, so the instrument is built first
    // and destroyed last.
    SimInstrument instrument;
    sim::SimPort port{instrument};

    // Opening goes through openDevice, so each rig has counted one open.
    Rig() { port.setPortOpen(true); }

    // Sends a request on the instantaneous line and takes whatever came back.
    QByteArray exchange(const QByteArray& request) {
        // With baud 0 and no Delay fault, the reply is already waiting when input runs; a silent
        // or delayed instrument gives an empty or partial result.
        port.output(request);
        return port.input();
    }
};

enum ValueType { Int32, Float, Double };
// How faults compares a reply: the whole frame, only its end after leading garbage, or the same
// body with a CRC that no longer matches.
enum Match { Exact, EndsWith, BodyWithBadCrc };

}  // namespace

class InstrumentSimTest : public QObject {
    Q_OBJECT

private slots:
    void withCrc_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("crc");
        // The expected CRC is in wire order, low byte first.
        QTest::newRow("01 03 00 00 00 01") << Hex("010300000001") << Hex("840A");
        QTest::newRow("01 03 00 00 00 0A") << Hex("01030000000A") << Hex("C5CD");
        QTest::newRow("11 03 00 6B 00 03") << Hex("1103006B0003") << Hex("7687");
        QTest::newRow("01 04 00 00 00 01") << Hex("010400000001") << Hex("31CA");
        QTest::newRow("01 06 00 01 00 03") << Hex("010600010003") << Hex("980B");
        QTest::newRow("11 03 06 AE 41 56 52 43 40") << Hex("110306AE4156524340") << Hex("49AD");
    }
    void withCrc() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, crc);
        QCOMPARE(sim::WithCrc(body), body + crc);
    }

    // Frames and their CRC bytes from other Modbus implementations, byte for byte both ways.
    void knownFrames_data() {
        QTest::addColumn<int>("station");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("read one holding word") << 1 << Hex("01 03 00 00 00 01 84 0A") << Hex("01 03 02 00 00 B8 44");
        // Addresses count bytes, so the three words from 0x6B are the ones set at 0x6B, 0x6D and
        // 0x6F.
        QTest::newRow("read three words from an odd address")
            << 0x11 << Hex("11 03 00 6B 00 03 76 87") << Hex("11 03 06 AE 41 56 52 43 40 49 AD");
        QTest::newRow("read one input word") << 1 << Hex("01 04 00 00 00 01 31 CA") << Hex("01 04 02 12 34 B4 47");
        QTest::newRow("write one word") << 1 << Hex("01 06 00 01 00 03 98 0B") << Hex("01 06 00 01 00 03 98 0B");
        // Ten words from 0 cover bytes 0x00 to 0x13, including the bytes 0x10 and 0x11 refused in
        // knownFrames, so the answer is exception 02.
        QTest::newRow("read over a refused address") << 1 << Hex("01 03 00 00 00 0A C5 CD") << Hex("01 83 02 C0 F1");
        // Station 0 is answered with station byte 0, whatever station the instrument has.
        QTest::newRow("station 0") << 1 << Hex("00 03 00 00 00 01 85 DB") << Hex("00 03 02 00 00 85 84");
    }
    void knownFrames() {
        QFETCH(int, station);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, reply);
        Rig rig;
        rig.instrument.setStation(station);
        rig.instrument.setHolding(0x6B, 0xAE41);
        rig.instrument.setHolding(0x6D, 0x5652);
        rig.instrument.setHolding(0x6F, 0x4340);
        rig.instrument.setInput(0x00, 0x1234);
        rig.instrument.refuseAddresses(0x10, 0x11);
        QCOMPARE(rig.exchange(request), reply);
        // Both logs hold exactly this one frame each.
        QCOMPARE(rig.instrument.requests(), QByteArrayList{request});
        QCOMPARE(rig.instrument.replies(), QByteArrayList{reply});
    }

    void expectedRequestLength_data() {
        QTest::addColumn<QByteArray>("partial");
        QTest::addColumn<int>("length");
        QTest::newRow("nothing") << QByteArray() << -1;
        // The function byte decides the length, so -1 until it has come.
        QTest::newRow("station only") << Hex("01") << -1;
        QTest::newRow("read holding") << Hex("01 03") << 8;
        QTest::newRow("read input") << Hex("01 04 00") << 8;
        QTest::newRow("write one") << Hex("01 06") << 8;
        // Function 16's length depends on its byte count at offset 6. With a count of 4, the frame
        // is 7 header bytes, 4 data bytes and 2 CRC bytes, which is 13.
        QTest::newRow("write many before its byte count") << Hex("01 10 00 00 00 02") << -1;
        QTest::newRow("write many with its byte count") << Hex("01 10 00 00 00 02 04") << 13;
        // 0: an unknown function's frame ends where the line goes quiet.
        QTest::newRow("unknown function") << Hex("01 2B") << 0;
    }
    void expectedRequestLength() {
        QFETCH(QByteArray, partial);
        QFETCH(int, length);
        QCOMPARE(SimInstrument::expectedRequestLength(partial), length);
    }

    void readsWords_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("data");
        // Two words from 0x100 are at 0x100 and 0x102; the word set at 0x101 is a separate entry
        // that this read does not touch.
        QTest::newRow("holding block skips odd addresses") << Frame("01 03 01 00 00 02") << Hex("1111 2222");
        QTest::newRow("input map is separate") << Frame("01 04 01 00 00 02") << Hex("3333 0000");
        // An odd start reads the word stored at that odd address.
        QTest::newRow("odd start address") << Frame("01 03 01 01 00 01") << Hex("9999");
        QTest::newRow("unset words read 0") << Frame("01 03 02 00 00 02") << Hex("0000 0000");
        // 125 words is the most a read may ask for; the reply carries byte count 250 and 250 zero
        // bytes.
        QTest::newRow("125 words") << Frame("01 04 10 00 00 7D") << QByteArray(250, '\0');
    }
    void readsWords() {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, data);
        Rig rig;
        rig.instrument.setHolding(0x100, 0x1111);
        rig.instrument.setHolding(0x101, 0x9999);
        rig.instrument.setHolding(0x102, 0x2222);
        rig.instrument.setInput(0x100, 0x3333);
        // The expected reply is station, function, byte count and data, with its CRC; for two
        // words the count is 4.
        QCOMPARE(rig.exchange(request), sim::WithCrc(request.left(2) + char(data.size()) + data));
    }

    void writesManyWords() {
        Rig rig;
        // Three words from 0x120 land at 0x120, 0x122 and 0x124; the odd addresses between them
        // stay 0, and nothing is stored past the count.
        const QByteArray request = Frame("01 10 01 20 00 03 06 0001 0203 FFFE");
        QCOMPARE(rig.exchange(request), Frame("01 10 01 20 00 03"));
        QCOMPARE(rig.instrument.holding(0x120), quint16(0x0001));
        QCOMPARE(rig.instrument.holding(0x121), quint16(0));
        QCOMPARE(rig.instrument.holding(0x122), quint16(0x0203));
        QCOMPARE(rig.instrument.holding(0x124), quint16(0xFFFE));
        QCOMPARE(rig.instrument.holding(0x126), quint16(0));
    }

    void multiWordValues_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("function");
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("words");
        // Expected words are the big-endian bit patterns, most significant word first: -2 as int32
        // is FFFF FFFE.
        QTest::newRow("holding int32 -2") << int(Int32) << 3 << -2.0 << Hex("FFFF FFFE");
        QTest::newRow("input int32") << int(Int32) << 4 << double(0x12345678) << Hex("1234 5678");
        QTest::newRow("holding float 1.5") << int(Float) << 3 << 1.5 << Hex("3FC0 0000");
        QTest::newRow("input float -0.1") << int(Float) << 4 << double(-0.1f) << Hex("BDCC CCCD");
        QTest::newRow("holding double 1.0") << int(Double) << 3 << 1.0 << Hex("3FF0 0000 0000 0000");
        QTest::newRow("input double -2.5") << int(Double) << 4 << -2.5 << Hex("C004 0000 0000 0000");
    }
    void multiWordValues() {
        QFETCH(int, type);
        QFETCH(int, function);
        QFETCH(double, value);
        QFETCH(QByteArray, words);
        Rig rig;
        SimInstrument& in = rig.instrument;
        // Function 3 uses the holding map and 4 the input map. The setter and getter must
        // round-trip before the bytes on the wire are compared.
        const bool holding = function == 3;
        const int address = 0x0200;
        switch (type) {
        case Int32:
            holding ? in.setHoldingInt32(address, qint32(value)) : in.setInputInt32(address, qint32(value));
            QCOMPARE(holding ? in.holdingInt32(address) : in.inputInt32(address), qint32(value));
            break;
        case Float:
            holding ? in.setHoldingFloat(address, float(value)) : in.setInputFloat(address, float(value));
            QCOMPARE(holding ? in.holdingFloat(address) : in.inputFloat(address), float(value));
            break;
        default:
            holding ? in.setHoldingDouble(address, value) : in.setInputDouble(address, value);
            QCOMPARE(holding ? in.holdingDouble(address) : in.inputDouble(address), value);
            break;
        }
        QByteArray request;
        // The request reads words.size()/2 words from 0x0200: 2 for int32 and float, 4 for double.
        request.append('\x01').append(char(function)).append(Hex("0200 00")).append(char(words.size() / 2));
        QCOMPARE(rig.exchange(sim::WithCrc(request)), sim::WithCrc(request.left(2) + char(words.size()) + words));
    }

    void multiWordValuesWrittenOverTheLine() {
        Rig rig;
        // Six words from 0x300: a double in 0x300 to 0x306, then FFFF FF85 at 0x308 and 0x30A.
        rig.exchange(Frame("01 10 0300 0006 0C 3FF8 0000 0000 0000 FFFF FF85"));
        QCOMPARE(rig.instrument.holdingDouble(0x300), 1.5);
        QCOMPARE(rig.instrument.holdingInt32(0x308), qint32(-123));
        // The same two words read as a float give that bit pattern, not a converted number.
        QCOMPARE(rig.instrument.holdingFloat(0x308), std::bit_cast<float>(quint32(0xFFFFFF85)));
    }

    void exceptions_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("code");
        // Functions the instrument does not serve give exception 01, bad counts give 03, and
        // refused or nonexistent addresses give 02.
        QTest::newRow("unknown function 05") << Frame("01 05 00 10 FF 00") << 1;
        QTest::newRow("unknown function 2B") << Frame("01 2B 0E 01 00") << 1;
        QTest::newRow("read 0 words") << Frame("01 03 00 00 00 00") << 3;
        QTest::newRow("read 126 words") << Frame("01 04 00 00 00 7E") << 3;
        QTest::newRow("write 0 words") << Frame("01 10 02 00 00 00 00") << 3;
        // Two words need a byte count of 4, so 2 gives exception 03.
        QTest::newRow("byte count not twice the count") << Frame("01 10 01 00 00 02 02 0001") << 3;
        QTest::newRow("read into a refused range") << Frame("01 03 01 FE 00 02") << 2;
        // An odd start at 0x1FF covers bytes 0x1FF and 0x200, and 0x200 is refused.
        QTest::newRow("odd address covering a refused byte") << Frame("01 03 01 FF 00 01") << 2;
        QTest::newRow("read input in a refused range") << Frame("01 04 02 02 00 01") << 2;
        QTest::newRow("write one word refused") << Frame("01 06 02 02 00 01") << 2;
        QTest::newRow("write many over a refused range") << Frame("01 10 01 FE 00 02 04 0001 0002") << 2;
        // Two words from 0xFFFE run past the last byte address, which gives 02 even without a
        // refusal.
        QTest::newRow("block past the last address") << Frame("01 03 FF FE 00 02") << 2;
    }
    void exceptions() {
        QFETCH(QByteArray, request);
        QFETCH(int, code);
        Rig rig;
        rig.instrument.refuseAddresses(0x200, 0x203);
        QByteArray body;
        // An exception reply is the station, the function with bit 0x80 set, and the code.
        body.append(request[0]).append(char(quint8(request[1]) | 0x80)).append(char(code));
        QCOMPARE(rig.exchange(request), sim::WithCrc(body));
        // No refused or malformed write may have stored anything around the refused range.
        for (int address = 0x1FE; address <= 0x204; ++address) QCOMPARE(rig.instrument.holding(address), quint16(0));
    }

    void ignoredRequests_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("another station") << Frame("02 03 00 00 00 01");
        QTest::newRow("write to another station") << Frame("02 06 00 20 00 07");
        QTest::newRow("bad CRC") << Hex("01 03 00 00 00 01 84 0B");
        QTest::newRow("bad CRC on a write") << Hex("01 06 00 20 00 07 00 00");
        QTest::newRow("unknown function with bad CRC") << Hex("01 2B 0E 01 00 00");
    }
    void ignoredRequests() {
        QFETCH(QByteArray, request);
        Rig rig;
        // The waiting exception fault shows that an ignored request does not use up a fault.
        rig.instrument.injectFault({Fault::Exception, 1, 4});
        QCOMPARE(rig.exchange(request), QByteArray());
        // Ignored frames are still logged as requests, while no reply is logged.
        QCOMPARE(rig.instrument.requests(), QByteArrayList{request});
        QVERIFY(rig.instrument.replies().isEmpty());
        QCOMPARE(rig.instrument.holding(0x20), quint16(0));
        // The fault is still there for the next request that is answered.
        QCOMPARE(rig.exchange(Frame("01 03 00 00 00 01")), Frame("01 83 04"));
    }

    void stationAddressing_data() {
        QTest::addColumn<int>("station");
        QTest::addColumn<int>("requestStation");
        QTest::addColumn<bool>("answered");
        QTest::newRow("our station") << 5 << 5 << true;
        QTest::newRow("station 0") << 5 << 0 << true;
        QTest::newRow("the next station") << 5 << 6 << false;
        QTest::newRow("station 1 asked of 247") << 247 << 1 << false;
        QTest::newRow("station 247") << 247 << 247 << true;
    }
    void stationAddressing() {
        QFETCH(int, station);
        QFETCH(int, requestStation);
        QFETCH(bool, answered);
        Rig rig;
        rig.instrument.setStation(station);
        QCOMPARE(rig.instrument.station(), station);
        rig.instrument.setHolding(0, 0x0A0B);
        // The reply's station byte is the request's, so a request to station 0 is answered with 0.
        const QByteArray request = sim::WithCrc(char(requestStation) + Hex("03 0000 0001"));
        const QByteArray reply = sim::WithCrc(char(requestStation) + Hex("03 02 0A0B"));
        QCOMPARE(rig.exchange(request), answered ? reply : QByteArray());
    }

    void stationOutsideRangeRefused() {
        SimInstrument instrument;
        // Out-of-range stations throw and leave the default station 1 in place.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, instrument.setStation(0));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, instrument.setStation(248));
        QCOMPARE(instrument.station(), 1);
    }

    void storeRegister_data() {
        QTest::addColumn<int>("polls");
        QTest::addColumn<int>("stuck");  // -1: not stuck
        QTest::addColumn<int>("written");
        QTest::addColumn<QList<int>>("reads");  // the first before the write
        QTest::addColumn<int>("stores");
        // The reads list the register before the write and then after it. With 2 busy polls, the
        // first two reads after the store answer 1 and later ones 0.
        QTest::newRow("two busy polls") << 2 << -1 << 1 << QList<int>{0, 1, 1, 0, 0} << 1;
        QTest::newRow("no busy poll") << 0 << -1 << 1 << QList<int>{0, 0, 0} << 1;
        QTest::newRow("three busy polls") << 3 << -1 << 1 << QList<int>{0, 1, 1, 1, 0} << 1;
        QTest::newRow("busy forever") << -1 << -1 << 1 << QList<int>{0, 1, 1, 1, 1, 1, 1} << 1;
        // Writing 0 starts no store, so the register stays 0 and storesStarted stays 0.
        QTest::newRow("writing 0 starts nothing") << 2 << -1 << 0 << QList<int>{0, 0, 0} << 0;
        // A stuck value is read even before the write, and the write still counts as a started
        // store.
        QTest::newRow("stuck at 7") << 2 << 7 << 1 << QList<int>{7, 7, 7, 7, 7} << 1;
    }
    void storeRegister() {
        QFETCH(int, polls);
        QFETCH(int, stuck);
        QFETCH(int, written);
        QFETCH(QList<int>, reads);
        QFETCH(int, stores);
        Rig rig;
        // 2 is the default busy count.
        QCOMPARE(rig.instrument.storeBusyPolls(), 2);
        rig.instrument.setStoreBusyPolls(polls);
        if (stuck >= 0) rig.instrument.setStoreRegisterStuck(quint16(stuck));
        const QByteArray read = Frame("01 03 01 50 00 01");

        // Byte 4 of a one-word read reply is the word's low byte (station, function, count, high
        // byte, low byte).
        QList<int> seen{quint8(rig.exchange(read)[4])};
        const QByteArray write = sim::WithCrc(Hex("01 06 01 50 00") + char(written));
        // A single-word write is echoed unchanged.
        QCOMPARE(rig.exchange(write), write);
        while (seen.size() < reads.size()) {
            const QByteArray reply = rig.exchange(read);
            // The test values fit in one byte, so the high byte must be 0.
            QCOMPARE(reply.left(4), Hex("01 03 02 00"));
            seen.append(quint8(reply[4]));
        }
        QCOMPARE(seen, reads);
        QCOMPARE(rig.instrument.storesStarted(), stores);
    }

    void storeRegisterReleased() {
        Rig rig;
        rig.instrument.setStoreRegisterStuck(3);
        QCOMPARE(rig.exchange(Frame("01 03 01 50 00 01")), Frame("01 03 02 0003"));
        rig.instrument.setStoreRegisterStuck(std::nullopt);
        // Once the stuck value ends, the register reads 0, since no store was started.
        QCOMPARE(rig.exchange(Frame("01 03 01 50 00 01")), Frame("01 03 02 0000"));
    }

    void faults_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("match");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("size");
        // The unfaulted reply to reading 0xBEEF at 0x10, used as the reference for every row.
        const QByteArray normal = Hex("01 03 02 BE EF 88 68");
        QTest::newRow("none") << int(Fault::None) << 0 << int(Exact) << normal << 7;
        QTest::newRow("silence") << int(Fault::Silence) << 0 << int(Exact) << QByteArray() << 0;
        QTest::newRow("bad CRC") << int(Fault::BadCrc) << 0 << int(BodyWithBadCrc) << normal << 7;
        // ShortReply with param 0 cuts the 7-byte reply to half, leaving 4 bytes; param 2 removes
        // 2 bytes, leaving 5.
        QTest::newRow("short reply, half") << int(Fault::ShortReply) << 0 << int(Exact) << normal.left(4) << 4;
        QTest::newRow("short reply by 2") << int(Fault::ShortReply) << 2 << int(Exact) << normal.left(5) << 5;
        // The Exception fault answers a read too, with its param as the code.
        QTest::newRow("exception 4") << int(Fault::Exception) << 4 << int(Exact) << Hex("01 83 04 40 F3") << 5;
        // A Delay of 0 ms leaves the reply in place at once, so exchange sees it whole.
        QTest::newRow("delay") << int(Fault::Delay) << 0 << int(Exact) << normal << 7;
        QTest::newRow("wrong station") << int(Fault::WrongStation) << 0 << int(Exact) << Hex("02 03 02 BE EF CC 68")
                                       << 7;
        // param 0 means 3 garbage bytes, so 7 + 3 = 10 bytes; param 5 gives 12.
        QTest::newRow("3 garbage bytes") << int(Fault::GarbageFirst) << 0 << int(EndsWith) << normal << 10;
        QTest::newRow("5 garbage bytes") << int(Fault::GarbageFirst) << 5 << int(EndsWith) << normal << 12;
        // The byte count says 4 while only the two data bytes follow, so the reply is still 7
        // bytes long and its CRC is valid.
        QTest::newRow("wrong byte count")
            << int(Fault::WrongByteCount) << 0 << int(Exact) << Frame("01 03 04 BE EF") << 7;
    }
    void faults() {
        QFETCH(int, kind);
        QFETCH(int, param);
        QFETCH(int, match);
        QFETCH(QByteArray, expected);
        QFETCH(int, size);
        Rig rig;
        rig.instrument.setHolding(0x10, 0xBEEF);
        rig.instrument.injectFault({Fault::Kind(kind), 1, param});
        const QByteArray request = Frame("01 03 00 10 00 01");
        const QByteArray reply = rig.exchange(request);
        QCOMPARE(reply.size(), size);
        switch (match) {
        case Exact: QCOMPARE(reply, expected); break;
        case EndsWith: QCOMPARE(reply.right(expected.size()), expected); break;
        default:
            // BadCrc keeps the body and changes only the last two bytes.
            QCOMPARE(reply.chopped(2), expected.chopped(2));
            QVERIFY(reply != sim::WithCrc(reply.chopped(2)));
            break;
        }
        // A faulted reply is logged as sent; a silent one logs nothing.
        QCOMPARE(rig.instrument.replies(), size ? QByteArrayList{reply} : QByteArrayList{});
        QCOMPARE(rig.exchange(request), Hex("01 03 02 BE EF 88 68"));  // one-shot
    }

    void faultRepeats_data() {
        QTest::addColumn<int>("times");
        QTest::addColumn<QList<bool>>("answered");
        QTest::newRow("once") << 1 << QList<bool>{false, true, true};
        QTest::newRow("twice") << 2 << QList<bool>{false, false, true};
        // -1 repeats until clearFaults.
        QTest::newRow("until cleared") << -1 << QList<bool>{false, false, false, false, false};
        // A count of 0 meets no request.
        QTest::newRow("never") << 0 << QList<bool>{true, true};
    }
    void faultRepeats() {
        QFETCH(int, times);
        QFETCH(QList<bool>, answered);
        Rig rig;
        rig.instrument.injectFault({Fault::Silence, times, 0});
        QList<bool> seen;
        for (qsizetype i = 0; i < answered.size(); ++i)
            seen.append(!rig.exchange(Frame("01 03 00 00 00 01")).isEmpty());
        QCOMPARE(seen, answered);
        rig.instrument.clearFaults();
        // After clearFaults, even an endless fault is gone.
        QCOMPARE(rig.exchange(Frame("01 03 00 00 00 01")), Frame("01 03 02 0000"));
    }

    void faultsApplyInTheOrderInjected() {
        Rig rig;
        rig.instrument.injectFault({Fault::Silence, 1, 0});
        rig.instrument.injectFault({Fault::Exception, 2, 6});
        // A None fault spends one request on a normal answer. The sequence is silence for request
        // 1, exception 06 for requests 2 and 3, a normal reply for 4, wrong station for 5, and
        // normal again for 6.
        rig.instrument.injectFault({Fault::None, 1, 0});
        rig.instrument.injectFault({Fault::WrongStation, 1, 0});
        const QByteArray request = Frame("01 03 00 00 00 01");
        QByteArrayList replies;
        for (int i = 0; i < 6; ++i) replies.append(rig.exchange(request));
        QCOMPARE(replies, (QByteArrayList{QByteArray(), Frame("01 83 06"), Frame("01 83 06"), Frame("01 03 02 0000"),
                                          Frame("02 03 02 0000"), Frame("01 03 02 0000")}));
        // All six requests are logged, but only five replies, since the first got silence.
        QCOMPARE(rig.instrument.requests().size(), 6);
        QCOMPARE(rig.instrument.replies().size(), 5);
        rig.instrument.clearRequests();
        QVERIFY(rig.instrument.requests().isEmpty());
        QVERIFY(rig.instrument.replies().isEmpty());
    }

    // The hook sees the request logged and its reply not yet sent, for its own function and
    // address only, and once.
    void requestHookRunsOnceBeforeTheReply() {
        Rig rig;
        QList<QPair<qsizetype, qsizetype>> seen;  // requests logged, replies sent
        rig.instrument.onNextRequest(0x03, 0x10, [&] {
            seen.append({rig.instrument.requests().size(), rig.instrument.replies().size()});
        });
        // A read of another address and a write to 0x10 match the address or the function, not
        // both, so the hook waits.
        rig.exchange(Frame("01 03 00 12 00 01"));
        rig.exchange(Frame("01 06 00 10 00 01"));
        QVERIFY(seen.isEmpty());
        // The reply carries the 0001 stored by the write before it.
        QCOMPARE(rig.exchange(Frame("01 03 00 10 00 01")), Frame("01 03 02 0001"));
        rig.exchange(Frame("01 03 00 10 00 01"));
        // {3, 2}: the hook ran with the third request logged and its reply not yet sent; the
        // fourth request no longer found it.
        QCOMPARE(seen, (QList<QPair<qsizetype, qsizetype>>{{3, 2}}));
    }

    // An exception refuses the write; a lost or damaged reply leaves it done.
    void faultsOnWrites_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("written");
        QTest::newRow("exception") << int(Fault::Exception) << false;
        QTest::newRow("silence") << int(Fault::Silence) << true;
        QTest::newRow("bad CRC") << int(Fault::BadCrc) << true;
        QTest::newRow("wrong echo") << int(Fault::WrongEcho) << true;
    }
    void faultsOnWrites() {
        QFETCH(int, kind);
        QFETCH(bool, written);
        Rig rig;
        // param 4 is the exception code for the Exception row.
        rig.instrument.injectFault({Fault::Kind(kind), 1, 4});
        rig.exchange(Frame("01 06 00 30 12 34"));
        QCOMPARE(rig.instrument.holding(0x30), quint16(written ? 0x1234 : 0));
    }

    void framesCutFromTheLine_data() {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QByteArray>("replies");
        const QByteArray read = Frame("01 03 00 00 00 01");
        const QByteArray write = Frame("01 10 00 02 00 01 02 ABCD");
        // The instrument gathers bytes across outputs until the frame's length is reached.
        QTest::newRow("read in two pieces") << QByteArrayList{read.left(3), read.mid(3)} << Frame("01 03 02 0000");
        // Two frames in one output are cut apart by length and answered in turn, their replies
        // back to back.
        QTest::newRow("two requests at once")
            << QByteArrayList{read + write} << Frame("01 03 02 0000") + Frame("01 10 0002 0001");
        // The first chunk stops before the byte count at offset 6, so the length is unknown until
        // the second chunk brings it.
        QTest::newRow("write many cut before its byte count")
            << QByteArrayList{write.left(5), write.mid(5, 3), write.mid(8)} << Frame("01 10 0002 0001");
        // The unknown function's frame ends with the last byte handed over, because the line then
        // goes quiet, and it gets exception 01.
        QTest::newRow("unknown function ends with the bytes handed over")
            << QByteArrayList{Frame("01 05 00 10 FF 00")} << Frame("01 85 01");
    }
    void framesCutFromTheLine() {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QByteArray, replies);
        Rig rig;
        // On the instantaneous line each output is answered at once, so input then holds every
        // reply.
        for (const QByteArray& chunk : chunks) rig.port.output(chunk);
        QCOMPARE(rig.port.input(), replies);
    }

    // The reply is complete no sooner than the request's and the reply's wire times plus any delay.
    void replyTiming_data() {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("instantaneous") << 0 << 0;
        QTest::newRow("delayed") << 0 << 100;
        QTest::newRow("1200 baud") << 1200 << 0;
        QTest::newRow("1200 baud, delayed") << 1200 << 100;
    }
    void replyTiming() {
        QFETCH(int, baud);
        QFETCH(int, delayMs);
        Rig rig;
        rig.port.setBaud(baud);
        if (delayMs > 0) rig.instrument.injectFault({Fault::Delay, 1, delayMs});
        const QByteArray request = Frame("01 03 00 00 00 01");
        const QByteArray reply = Frame("01 03 02 0000");
        // Wire time both ways at 11 bits a byte: at 1200 baud, the 8-byte request and the 7-byte
        // reply take 15 * 11 * 1000 / 1200 = 137 ms.
        const qint64 wireMs = baud ? (request.size() + reply.size()) * 11 * 1000 / baud : 0;

        const qint64 start = clock_ms::TickCountMs();
        rig.port.output(request);
        // With a baud set, part of the request is still unsent right after output.
        if (baud) QVERIFY(rig.port.outBufferCount() > 0);
        // With a baud or a delay, nothing can have arrived yet.
        if (baud || delayMs) QCOMPARE(rig.port.inBufferCount(), 0);
        QCOMPARE(WaitForBytes(rig.port, int(reply.size())), int(reply.size()));
        const qint64 elapsed = clock_ms::TickCountMs() - start;
        // Once the reply is in, every request byte has gone out.
        QCOMPARE(rig.port.outBufferCount(), 0);
        QVERIFY2(elapsed >= wireMs + delayMs, qPrintable(QString::number(elapsed)));
        QCOMPARE(rig.port.input(), reply);
    }

    void repliesKeepTheirOrderOnTheLine() {
        Rig rig;
        // Only the first reply is delayed 30 ms. The second one, ready at once, must wait for it,
        // because a reply starts no sooner than the one before it has finished.
        rig.instrument.injectFault({Fault::Delay, 1, 30});
        rig.port.output(Frame("01 03 00 00 00 01") + Frame("01 06 00 04 00 05"));
        // 15 bytes: the 7-byte read reply plus the 8-byte write echo.
        QCOMPARE(WaitForBytes(rig.port, 15), 15);
        QCOMPARE(rig.port.input(), Frame("01 03 02 0000") + Frame("01 06 00 04 00 05"));
    }

    // The late reply to the first request would arrive before the second reply if it were kept.
    void clearInputDropsWaitingAndComingReplies() {
        Rig rig;
        // Request 1 is answered at once, request 2 after 100 ms, and the request sent after the
        // clear after 150 ms. A kept reply to request 2 would therefore arrive first.
        rig.instrument.injectFault({Fault::None, 1, 0});
        rig.instrument.injectFault({Fault::Delay, 1, 100});
        rig.instrument.injectFault({Fault::Delay, 1, 150});
        rig.port.output(Frame("01 03 00 00 00 01"));
        rig.port.output(Frame("01 03 00 02 00 01"));
        // Only the undelayed 7-byte reply has arrived.
        QCOMPARE(rig.port.inBufferCount(), 7);
        // Clearing the input drops the waiting bytes and the reply still under way.
        rig.port.setInBufferCount(0);
        QCOMPARE(rig.port.inBufferCount(), 0);
        // Set before the third request, so its reply carries 0404.
        rig.instrument.setHolding(0x04, 0x0404);
        rig.port.output(Frame("01 03 00 04 00 01"));
        QCOMPARE(WaitForBytes(rig.port, 7), 7);
        QCOMPARE(rig.port.input(), Frame("01 03 02 0404"));
    }

    void clearOutputDropsUnsentBytes_data() {
        QTest::addColumn<int>("baud");
        QTest::addColumn<QByteArray>("dropped");
        // On the instantaneous line, three bytes of a write have already reached the instrument;
        // clearing must drop that partial frame too.
        QTest::newRow("part of a frame") << 0 << Frame("01 06 00 08 00 09").left(3);
        // At 1200 baud, the whole write is still unsent right after output.
        QTest::newRow("a frame still on the line") << 1200 << Frame("01 06 00 08 00 09");
    }
    void clearOutputDropsUnsentBytes() {
        QFETCH(int, baud);
        QFETCH(QByteArray, dropped);
        Rig rig;
        rig.port.setBaud(baud);
        rig.port.output(dropped);
        rig.port.setOutBufferCount(0);
        QCOMPARE(rig.port.outBufferCount(), 0);
        const QByteArray request = Frame("01 03 00 08 00 01");
        rig.port.output(request);
        QCOMPARE(WaitForBytes(rig.port, 7), 7);
        QCOMPARE(rig.port.input(), Frame("01 03 02 0000"));
        // Only the read reached the instrument: the dropped write was neither logged nor stored.
        QCOMPARE(rig.instrument.requests(), QByteArrayList{request});
        QCOMPARE(rig.instrument.holding(0x08), quint16(0));
    }

    void openRecordsPortAndSettings() {
        SimInstrument instrument;
        sim::SimPort port(instrument);
        // Output before any open fails with kPortNotOpen.
        QCOMPARE(FailureNumber([&] { port.output(Frame("01 03 00 00 00 01")); }), int(port::kPortNotOpen));
        port.setCommPort(3);
        port.setSettings("19200,E,8,1");
        port.setPortOpen(true);
        QVERIFY(port.portOpen());
        QCOMPARE(port.openCount(), 1);
        QCOMPARE(port.lastOpenPort(), 3);
        QCOMPARE(port.lastOpenSettings(), QString("19200,E,8,1"));
        // Closing and reopening counts a second open, with the settings in force at that moment.
        port.setPortOpen(false);
        QVERIFY(!port.portOpen());
        port.setSettings("9600,O,8,1");
        port.setPortOpen(true);
        QCOMPARE(port.openCount(), 2);
        QCOMPARE(port.lastOpenSettings(), QString("9600,O,8,1"));
    }

    void failedOpen() {
        SimInstrument instrument;
        sim::SimPort port(instrument);
        port.failOpen(port::kCannotOpenDevice);
        // The forced failure throws once and leaves the port closed and uncounted; the next open
        // succeeds.
        QCOMPARE(FailureNumber([&] { port.setPortOpen(true); }), int(port::kCannotOpenDevice));
        QVERIFY(!port.portOpen());
        QCOMPARE(port.openCount(), 0);
        QCOMPARE(FailureNumber([&] { port.setPortOpen(true); }), 0);
        QCOMPARE(port.openCount(), 1);
    }

    void runTimeFailure_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("onSend");
        QTest::newRow("bytes waiting") << int(port::kReadFailed) << false;
        QTest::newRow("send") << int(port::kWriteFailed) << true;
    }
    void runTimeFailure() {
        QFETCH(int, number);
        QFETCH(bool, onSend);
        Rig rig;
        rig.port.failNextIo(number);
        const QByteArray request = Frame("01 03 00 00 00 01");
        // The failure fires on the first operation after it is set, whether that is a buffer count
        // or a send.
        const auto action = [&] { onSend ? rig.port.output(request) : void(rig.port.inBufferCount()); };
        QCOMPARE(FailureNumber(action), number);
        // A failed send delivers nothing to the instrument.
        QVERIFY(rig.instrument.requests().isEmpty());
        QCOMPARE(rig.exchange(request), Frame("01 03 02 0000"));  // only the next operation fails
        QCOMPARE(rig.instrument.requests(), QByteArrayList{request});
    }

    void instrumentSimOnPseudoTerminal() {
        const QString program = qEnvironmentVariable("INSTRUMENT_SIM");
        QVERIFY2(QFileInfo(program).isExecutable(), "INSTRUMENT_SIM must name the instrument-sim executable");
        QTemporaryDir folder;
        const QString link = folder.filePath("com1");
        QProcess process;
        process.start(program, {"--link", link, "--station", "1", "--speed", "9600", "--parity", "O"});
        QVERIFY(process.waitForStarted(5000));
        // The simulator prints one line naming its station and link once it is ready.
        QVERIFY(process.waitForReadyRead(5000));
        QCOMPARE(QString::fromLocal8Bit(process.readLine()), QString("instrument-sim: station 1 on %1\n").arg(link));

        // The port object opens comm port 1 with the temporary folder as program folder, the
        // folder holding the simulator's com1 link.
        appenv::SetProgramFolder(folder.path());
        port::SerialPortObject port;
        port.setCommPort(1);
        port.setSettings("9600,O,8,1");
        port.setPortOpen(true);
        const auto exchange = [&](const QByteArray& request, int replySize) {
            port.output(request);
            WaitForBytes(port, replySize);
            return port.input();
        };
        // A write is echoed, then a read returns the value written.
        QCOMPARE(exchange(Hex("01 06 00 10 12 34 85 78"), 8), Hex("01 06 00 10 12 34 85 78"));
        QCOMPARE(exchange(Hex("01 03 00 10 00 01 85 CF"), 7), Hex("01 03 02 12 34 B5 33"));
        // The store-settings register at 0x150 reads 0 while no store has been started.
        QCOMPARE(exchange(Frame("01 03 01 50 00 01"), 7), Frame("01 03 02 0000"));
        QCOMPARE(exchange(Frame("01 05 00 10 FF 00"), 5), Frame("01 85 01"));  // framed by the quiet line
        // Only three bytes of a read go out.
        port.output(Frame("01 03 00 10 00 01").left(3));
        // The line goes quiet, long enough for a busy machine to run the instrument meanwhile:
        // it drops the cut frame.
        clock_ms::WaitMs(500);
        // The cut frame was dropped, so the complete read is answered normally.
        QCOMPARE(exchange(Frame("01 03 00 10 00 01"), 7), Hex("01 03 02 12 34 B5 33"));
        port.setPortOpen(false);

        // terminate sends SIGTERM: the simulator quits its event loop, exits 0 and removes its
        // link.
        process.terminate();
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(!QFileInfo(link).isSymLink());
    }

    // The last character of a reply comes once the request and the reply have had their time on
    // the line, and not before, however the reply is cut into chunks.
    void instrumentSimRepliesAfterTheirWireTime_data() {
        QTest::addColumn<int>("words");
        QTest::newRow("one word") << 1;
        QTest::newRow("fifty words") << 50;
    }
    void instrumentSimRepliesAfterTheirWireTime() {
        QFETCH(int, words);
        const QString program = qEnvironmentVariable("INSTRUMENT_SIM");
        QVERIFY2(QFileInfo(program).isExecutable(), "INSTRUMENT_SIM must name the instrument-sim executable");
        QTemporaryDir folder;
        QProcess process;
        // No --station is given, yet requests to station 1 are answered.
        process.start(program, {"--link", folder.filePath("com1"), "--speed", "9600", "--parity", "O"});
        QVERIFY(process.waitForReadyRead(5000));
        appenv::SetProgramFolder(folder.path());
        port::SerialPortObject port;
        port.setSettings("9600,O,8,1");
        port.setPortOpen(true);

        QByteArray request = Hex("01 03 00 00 00 00");
        // The word count goes into the low byte of the count field: 1 or 50.
        request[5] = char(words);
        request = sim::WithCrc(request);
        // The reply is station, function, byte count, 2 bytes a word and 2 CRC bytes.
        const int replySize = 5 + 2 * words;
        // At 9600 baud with 11 bits a byte, one word needs (8 + 7) * 11 / 9600 s, about 17.2 ms.
        const qint64 wireNs = qint64(request.size() + replySize) * 11 * 1000000000 / 9600;
        QElapsedTimer sent;
        sent.start();
        port.output(request);
        while (port.inBufferCount() < replySize && sent.elapsed() < 5000) port.runEventsUntilInput(100);
        const qint64 elapsedNs = sent.nsecsElapsed();
        QCOMPARE(port.inBufferCount(), replySize);
        QVERIFY2(elapsedNs >= wireNs, qPrintable(QString("%1 ns of %2").arg(elapsedNs).arg(wireNs)));
        port.setPortOpen(false);
        process.terminate();
        QVERIFY(process.waitForFinished(5000));
    }

    // Each request frame, answered or not, becomes one line of the log as it arrives.
    void instrumentSimLogsRequests() {
        const QString program = qEnvironmentVariable("INSTRUMENT_SIM");
        QVERIFY2(QFileInfo(program).isExecutable(), "INSTRUMENT_SIM must name the instrument-sim executable");
        QTemporaryDir folder;
        const QString link = folder.filePath("com1");
        const QString log = folder.filePath("requests.log");
        QProcess process;
        process.start(program, {"--link", link, "--log", log});
        QVERIFY(process.waitForStarted(5000));
        QVERIFY(process.waitForReadyRead(5000));

        appenv::SetProgramFolder(folder.path());
        port::SerialPortObject port;
        port.setCommPort(1);
        port.setSettings("9600,O,8,1");
        port.setPortOpen(true);
        port.output(Frame("01 06 00 10 12 34"));
        QCOMPARE(WaitForBytes(port, 8), 8);
        port.output(Frame("02 03 00 10 00 01"));  // another station's: logged, not answered
        const QByteArray expected =
            Frame("01 06 00 10 12 34").toHex(' ') + '\n' + Frame("02 03 00 10 00 01").toHex(' ') + '\n';
        const auto logged = [&log] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // Retries until the file matches or 20 s have passed, because the simulator writes the log
        // while the test runs.
        QTRY_COMPARE_WITH_TIMEOUT(logged(), expected, 20000);
        port.setPortOpen(false);

        process.terminate();
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitCode(), 0);
    }

    void instrumentSimRefusesAnUnwritableLog() {
        const QString program = qEnvironmentVariable("INSTRUMENT_SIM");
        QTemporaryDir folder;
        QProcess process;
        // The log's folder does not exist, so the log cannot be created.
        process.start(program, {"--link", folder.filePath("com1"), "--log", folder.filePath("missing/requests.log")});
        QVERIFY(process.waitForFinished(5000));
        // An unwritable log ends the simulator with code 2 and a message before it makes its link.
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().contains("cannot open the log"));
        QVERIFY(!QFileInfo(folder.filePath("com1")).isSymLink());
    }
};

// A core application is enough: nothing here needs a GUI.
QTEST_GUILESS_MAIN(InstrumentSimTest)
#include "tst_instrument_sim.moc"
