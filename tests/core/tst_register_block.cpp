// The block a register read answers: values by the instrument's byte address, most significant
// byte and word first, checked against bit patterns worked out by hand.

#include <QProcess>
#include <QtTest>
#include <cmath>
#include <limits>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include "core/register_block.h"

namespace {

// Turns a hex string into raw bytes, so each row spells out the exact register bytes with two hex
// digits per byte.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Five words from 0x0200.
RegisterBlock FiveWords() {
    // Ten bytes make five 16-bit words at byte addresses 0x0200, 0x0202, 0x0204, 0x0206 and
    // 0x0208, so 0x020A is the first address past the end.
    return {0x0200, Hex("0001FFFE80007FFF1234")};
}

// Names the read that readOutside makes in the child process readOutsideStops starts.
constexpr char kReadOutside[] = "REGISTER_BLOCK_READ_OUTSIDE";

}  // namespace

// Each data function feeds its rows to the slot of the same name without the suffix, which reads
// them with QFETCH and builds a fresh block.
class RegisterBlockTest : public QObject {
    Q_OBJECT

private slots:
    // Addresses step by two because a word spans two bytes. The int16 column rereads the same bits
    // as two's complement: 0xFFFE is 65534 - 65536 = -2.
    void wordsByAddress_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("int16");
        QTest::newRow("first word") << 0x0200 << 0x0001 << 1;
        QTest::newRow("minus two") << 0x0202 << 0xFFFE << -2;
        QTest::newRow("most negative") << 0x0204 << 0x8000 << -32768;
        QTest::newRow("most positive") << 0x0206 << 0x7FFF << 32767;
        QTest::newRow("last word") << 0x0208 << 0x1234 << 4660;
    }
    void wordsByAddress() {
        QFETCH(int, address);
        QFETCH(int, word);
        QFETCH(int, int16);
        const RegisterBlock block = FiveWords();
        // Both reads are cast to int, so the unsigned word and the signed int16 compare against
        // plain int columns.
        QCOMPARE(int(block.word(address)), word);
        QCOMPARE(int(block.int16(address)), int16);
    }

    // Two words, the most significant first, from the address asked for.
    void int32_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("value");
        QTest::newRow("100000") << Hex("000186A0") << 0x0040 << 100000;
        QTest::newRow("minus two") << Hex("FFFFFFFE") << 0x0040 << -2;
        QTest::newRow("most negative") << Hex("80000000") << 0x0040 << std::numeric_limits<qint32>::min();
        // At 0x0042 the read takes words 0x0001 and then 0x0002, giving 0x00010002; taking the low
        // word first would give 0x00020001.
        QTest::newRow("high word first") << Hex("00000001000200000000") << 0x0042 << 0x00010002;
        // 0x0040 holds 0x0000 and 0x0042 holds 0x1234, so the read at 0x0044 takes 0x5678 then
        // 0x9ABC.
        QTest::newRow("last two words") << Hex("0000123456789ABC") << 0x0044 << 0x56789ABC;
    }
    void int32() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, address);
        QFETCH(int, value);
        QCOMPARE(RegisterBlock(0x0040, bytes).int32(address), value);
    }

    // IEEE 754 binary64 in four words, sign and exponent first.
    void real_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<double>("value");
        // Each row puts one zero word before the value, so the read at 0x1002 checks the offset
        // from the block start. 3FF0 followed by zeros is sign 0, exponent 1023 and mantissa 0,
        // which is 1.0.
        QTest::newRow("one") << Hex("00003FF0000000000000") << 1.0;
        QTest::newRow("minus two and a half") << Hex("0000C004000000000000") << -2.5;
        QTest::newRow("a tenth") << Hex("00003FB999999999999A") << 0.1;
        QTest::newRow("1e300") << Hex("00007E37E43C8800759C") << 1e300;
    }
    void real() {
        QFETCH(QByteArray, bytes);
        QFETCH(double, value);
        QCOMPARE(RegisterBlock(0x1000, bytes).real(0x1002), value);
    }

    // NaN never compares equal, so it is checked with isnan. FFF0 followed by zeros has the sign
    // set, all exponent bits set and a zero mantissa, which is negative infinity.
    void realNotANumber() {
        QVERIFY(std::isnan(RegisterBlock(0x1000, Hex("7FF8000000000000")).real(0x1000)));
        QCOMPARE(RegisterBlock(0x1000, Hex("FFF0000000000000")).real(0x1000), -HUGE_VAL);
    }

    // IEEE 754 binary32 in two words.
    void single_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<float>("value");
        QTest::newRow("one") << Hex("3F800000") << 1.0f;
        QTest::newRow("minus two and a half") << Hex("C0200000") << -2.5f;
        QTest::newRow("a tenth") << Hex("3DCCCCCD") << 0.1f;
        // 123456.789 has no exact binary32 form; the expected value is the same float literal, so
        // both sides round alike.
        QTest::newRow("123456.789") << Hex("47F12065") << 123456.789f;
    }
    void single() {
        QFETCH(QByteArray, bytes);
        QFETCH(float, value);
        QCOMPARE(RegisterBlock(0x0006, bytes).single(0x0006), value);
    }

    // A range holds only if it starts on a word boundary at or after 0x0200 and ends by 0x020A.
    // For example, three words from 0x0206 would end at 0x020C.
    void contains_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("inside");
        QTest::newRow("whole block") << 0x0200 << 5 << true;
        QTest::newRow("last word") << 0x0208 << 1 << true;
        QTest::newRow("middle") << 0x0202 << 3 << true;
        QTest::newRow("past the end") << 0x0206 << 3 << false;
        QTest::newRow("after the block") << 0x020A << 1 << false;
        QTest::newRow("before the block") << 0x01FE << 1 << false;
        QTest::newRow("between two words") << 0x0201 << 1 << false;
        QTest::newRow("more words than the block") << 0x0200 << 6 << false;
    }
    void contains() {
        QFETCH(int, address);
        QFETCH(int, words);
        QFETCH(bool, inside);
        QCOMPARE(FiveWords().contains(address, words), inside);
    }

    void shape() {
        const RegisterBlock block = FiveWords();
        QCOMPARE(block.address(), 0x0200);
        QCOMPARE(block.words(), 5);
    }

    // A read outside the block stops the program with its addresses, in every build: it runs in
    // a child process, this test program running readOutside alone.
    void readOutsideStops_data() {
        QTest::addColumn<QString>("read");
        QTest::newRow("word after the block") << "word";
        QTest::newRow("word before the block") << "before";
        QTest::newRow("word between two words") << "between";
        QTest::newRow("two words across the end") << "int32";
        QTest::newRow("four words across the end") << "real";
        QTest::newRow("raw words across the end") << "bytes";
    }
    // The same test program is rerun with only the readOutside slot, and the read to make is
    // passed through the environment, so the stop ends the child and not this run.
    void readOutsideStops() {
        QFETCH(QString, read);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kReadOutside, read);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_UNIX
        // The stop is expected: it leaves no core file behind.
        child.setChildProcessModifier([] {
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
        });
#endif
        child.start(QCoreApplication::applicationFilePath(), {"readOutside"});
        // A timeout of -1 waits for the child however long it takes.
        QVERIFY(child.waitForFinished(-1));
        const QByteArray output = child.readAll();
        // Either a crash or a nonzero exit counts as a stop; otherwise the child's merged output
        // is shown as the failure message.
        QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, output.constData());
        // 512 is 0x0200 in decimal, the block's address as the message prints it.
        QVERIFY2(output.contains("register block of 5 words from 512 holds no"), output.constData());
    }
    void readOutside() {
        const QByteArray read = qgetenv(kReadOutside);
        // With the variable empty, the runner called this slot directly, so it skips instead of
        // stopping the whole test program.
        if (read.isEmpty()) QSKIP("run in a child process by readOutsideStops");
        const RegisterBlock block = FiveWords();
        // Each read crosses an edge: int32 at 0x0208 needs 0x020A, real at 0x0204 needs words up
        // to 0x020A, three words from 0x0206 run to 0x020A, 0x01FE lies before the block and
        // 0x0201 is odd.
        if (read == "word") block.word(0x020A);
        else if (read == "before") block.word(0x01FE);
        else if (read == "between") block.word(0x0201);
        else if (read == "int32") block.int32(0x0208);
        else if (read == "real") block.real(0x0204);
        else if (read == "bytes") block.bytes(0x0206, 3);
    }

    // The words as they came, whole or a run of them.
    void rawBytes() {
        const RegisterBlock block = FiveWords();
        // With no arguments, bytes() gives all ten bytes. With an address and a count, it gives
        // count × 2 bytes starting (address - 0x0200) bytes in.
        QCOMPARE(block.bytes(), Hex("0001FFFE80007FFF1234"));
        QCOMPARE(block.bytes(0x0202, 2), Hex("FFFE8000"));
        QCOMPARE(block.bytes(0x0208, 1), Hex("1234"));
    }
};

// The generated main also accepts a slot name as an argument, which readOutsideStops uses to run
// readOutside alone.
QTEST_MAIN(RegisterBlockTest)
#include "tst_register_block.moc"
