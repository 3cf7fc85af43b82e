/*
 * Checks the numeric helpers of core/convert.h and core/numtext.h against fixed tables: decimal
 * truncation, the digit budget for shown numbers, integer-part length, scaling to whole integers,
 * and high-byte-first packing of words, longs, floats, doubles and addresses. Each *_data table
 * feeds rows to its slot, which fetches one row and compares a single call's result.
 */
#include <QtTest>
#include <cmath>

#include "core/convert.h"
#include "core/numtext.h"

class ConvertTest : public QObject {
    Q_OBJECT

    static QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

private slots:
    void truncDecimals_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("expected");
        // In a double 0.29 * 100 is 28.999999999999996 and 1.15 * 100 is 114.99999999999999, so
        // these rows fail if the scaled value is simply floored; 1.005, stored just under 1.005,
        // must still drop to 1.0.
        QTest::newRow("0.29 keeps its cents") << 0.29 << 2 << 0.29;
        QTest::newRow("1.15 keeps its cents") << 1.15 << 2 << 1.15;
        QTest::newRow("1.005 cut to 1") << 1.005 << 2 << 1.0;
        // Negatives are cut towards zero, and a negative n cuts whole digits: n = -1 keeps
        // multiples of ten.
        QTest::newRow("negative towards zero") << -1.239 << 2 << -1.23;
        QTest::newRow("no decimals") << 123.456789 << 0 << 123.0;
        QTest::newRow("negative n cuts tens") << 123456789.5 << -1 << 123456780.0;
        QTest::newRow("4.35 to 1 decimal") << 4.35 << 1 << 4.3;
        QTest::newRow("8.7 times 10") << 8.7 << 1 << 8.7;
        // Scaling 1e307 by 100 would pass the largest double; such values come back unchanged.
        QTest::newRow("huge value stays whole") << 1e300 << 2 << 1e300;
        QTest::newRow("scaling past the largest double") << 1e307 << 2 << 1e307;
        QTest::newRow("largest double") << -1.7e308 << 1 << -1.7e308;
    }
    void truncDecimals() {
        QFETCH(double, x);
        QFETCH(int, n);
        QFETCH(double, expected);
        QCOMPARE(TruncDecimals(x, n), expected);
    }

    void digitBudget_data() {
        QTest::addColumn<double>("v");
        QTest::addColumn<int>("budget");
        QTest::addColumn<QString>("shown");
        // The rows fit decimals = budget + 1 - IntPartLen: 7 + 1 - 4 = 4 for 1234.56789, 7 + 1 - 5
        // = 3 when the minus sign makes the length 5, and 7 + 1 - 9 = -1 for 123456789.5, which
        // loses its last integer digit.
        QTest::newRow("positive") << 1234.56789 << 7 << "1234.5678";
        QTest::newRow("negative one decimal fewer") << -1234.56789 << 7 << "-1234.567";
        QTest::newRow("too many integer digits") << 123456789.5 << 7 << "123456780";
        QTest::newRow("installation budget") << 114.3 << 6 << "114.3";
        // Past 15 integer digits the shown text switches to exponent form.
        QTest::newRow("past 15 integer digits") << 1234567890123456.0 << 6 << "1.234567e+15";
        QTest::newRow("huge") << 1.5e300 << 6 << "1.5e+300";
    }
    void digitBudget() {
        QFETCH(double, v);
        QFETCH(int, budget);
        QFETCH(QString, shown);
        QCOMPARE(NumberText(TruncToDigitBudget(v, budget)), shown);
    }

    void intPartLen_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("length");
        QTest::newRow("5") << 5.0 << 1;
        QTest::newRow("123.9") << 123.9 << 3;
        // The minus sign counts towards the length, and a value below one still has length 1.
        QTest::newRow("-12.5") << -12.5 << 3;
        QTest::newRow("0.7") << 0.7 << 1;
        QTest::newRow("99999.99") << 99999.99 << 5;
        QTest::newRow("-99999.99") << -99999.99 << 6;
        QTest::newRow("15 digits") << 999999999999999.5 << 15;
        QTest::newRow("16 digits") << 1e15 << 16;
        QTest::newRow("-17 digits") << -12345678901234567.0 << 18;
        QTest::newRow("1e300") << 1e300 << 301;
    }
    void intPartLen() {
        QFETCH(double, x);
        QFETCH(int, length);
        QCOMPARE(IntPartLen(x), length);
    }

    void scaledInteger_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("n");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("0.29 mm") << 0.29 << 2 << qint64(29);
        QTest::newRow("114.3 mm") << 114.3 << 2 << qint64(11430);
        QTest::newRow("4.5 in") << 4.5 << 4 << qint64(45000);
        QTest::newRow("1.15") << 1.15 << 2 << qint64(115);
        // -2.675 gives -267, so the last digit is cut, not rounded.
        QTest::newRow("negative") << -2.675 << 2 << qint64(-267);
    }
    void scaledInteger() {
        QFETCH(double, x);
        QFETCH(int, n);
        QFETCH(qint64, expected);
        QCOMPARE(ScaledInteger(x, n), std::optional<qint64>(expected));
    }

    void scaledIntegerBeyondExactDoublesIsRefused() {
        // -1e17 scaled by 100 is -1e19, outside qint64, and comes back empty; 1e13 gives 1e15 and
        // is accepted.
        QCOMPARE(ScaledInteger(1e300, 2), std::optional<qint64>());
        QCOMPARE(ScaledInteger(-1e17, 2), std::optional<qint64>());
        QCOMPARE(ScaledInteger(1e13, 2), std::optional<qint64>(qint64(1e15)));
    }

    void wordsAndIntegers() {
        QByteArray buf;
        // Two bytes, high byte first, so -1 and 65535 give the same FFFF; LngToBytes writes four
        // bytes the same way.
        IntToBytes(-1, buf);
        QCOMPARE(buf, Hex("FFFF"));
        IntToBytes(65535, buf);
        QCOMPARE(buf, Hex("FFFF"));
        IntToBytes(0x1234, buf);
        QCOMPARE(buf, Hex("1234"));
        LngToBytes(-2, buf);
        QCOMPARE(buf, Hex("FFFFFFFE"));
        LngToBytes(0x01020304, buf);
        QCOMPARE(buf, Hex("01020304"));
        // BytesToInt reads the pair as signed, BytesToUInt as unsigned; 00 01 86 A0 is 0x186A0 =
        // 100000.
        QCOMPARE(BytesToInt(0xFF, 0xFF), -1);
        QCOMPARE(BytesToUInt(0xFF, 0xFF), 65535);
        QCOMPARE(BytesToInt(0x80, 0x00), -32768);
        QCOMPARE(BytesToInt(0x7F, 0xFF), 32767);
        QCOMPARE(BytesToLng(0xFF, 0xFF, 0xFF, 0xFE), -2);
        QCOMPARE(BytesToLng(0x00, 0x01, 0x86, 0xA0), 100000);
    }

    void floatingPoint() {
        QByteArray buf;
        DblToBytes(1.0, buf);
        QCOMPARE(buf, Hex("3FF0000000000000"));
        DblToBytes(-114.3, buf);
        double back = 0;
        // The extra leading byte and offset 1 check that reading starts at the given index.
        BytesToDbl(Hex("00") + buf, 1, back);
        QCOMPARE(back, -114.3);
        BytesToDbl(Hex("3FF0000000000000"), 0, back);
        QCOMPARE(back, 1.0);
        float single = 0;
        BytesToSng(Hex("3F800000"), 0, single);
        QCOMPARE(single, 1.0f);
        BytesToSng(Hex("AAC2C80000"), 1, single);
        QCOMPARE(single, 100.0f * -1);
        // The flag picks the byte order of the text: false lists the low byte first, true the high
        // byte first.
        QCOMPARE(DblToHexText(1.0, false), QString("00 00 00 00 00 00 F0 3F"));
        QCOMPARE(DblToHexText(1.0, true), QString("3F F0 00 00 00 00 00 00"));
    }

    void channelBankAddressBytes() {
        QByteArray frame(4, '\0');
        // Two bytes go at the given offset, high byte first: 8 + 7000 = 7008 = 0x1B60 lands in
        // bytes 2 and 3, 9800 = 0x2648 in bytes 0 and 1.
        AddressToBytes(8 + 7000, frame, 2);
        QCOMPARE(frame.mid(2), Hex("1B60"));
        AddressToBytes(9800, frame, 0);
        QCOMPARE(frame.left(2), Hex("2648"));
    }
};

QTEST_GUILESS_MAIN(ConvertTest)
#include "tst_convert.moc"
