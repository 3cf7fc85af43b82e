/*
 * Checks the trend value helpers on hand-built register blocks. Each test writes fields big-endian
 * into a byte array and decodes it with DecodeMeasured or DecodeHeat. The result goes through
 * Truncated and then FillMeasured or FillHeat, and the texts are read back from a TrendRow indexed
 * as row[item][channel]. StatusText is checked bit by bit, and MarkFailed is checked for the cells
 * it must and must not touch.
 */
#include <QtTest>
#include <bit>
#include <limits>

#include "core/globals.h"
#include "pages/trend/measure_values.h"

using namespace measure_values;

namespace {

// Writes the low `bytes` bytes of bits, most significant first, starting at offset. For bits
// 0x0102 and bytes 2 it stores 0x01 then 0x02. The array must already hold offset + bytes bytes.
void PutBits(QByteArray& data, int offset, quint64 bits, int bytes) {
    for (int i = 0; i < bytes; ++i) data[offset + i] = char(bits >> (8 * (bytes - 1 - i)));
}

// Fields are in block order, so the brace lists in the tests give, in turn, velocity, flow rate,
// flow percent, the two totals, the two pulse counts and the status.
struct MeasuredPreset {
    float velocity, flowRate, flowPercent;
    double forwardTotal, reverseTotal;
    qint32 forwardPulses, reversePulses;
    quint16 status;
};

// A measured block as the instrument sends it: big-endian singles, doubles and integers.
QByteArray MeasuredBlock(const MeasuredPreset& p) {
    // Zero-filled and sized in 16-bit words. The writes below cover bytes 0 to 37: three singles,
    // two doubles, two 32-bit counts and a 16-bit status. kMeasuredWords must therefore be at
    // least 19.
    QByteArray data(2 * kMeasuredWords, '\0');
    PutBits(data, 0, std::bit_cast<quint32>(p.velocity), 4);
    PutBits(data, 4, std::bit_cast<quint32>(p.flowRate), 4);
    PutBits(data, 8, std::bit_cast<quint32>(p.flowPercent), 4);
    PutBits(data, 12, std::bit_cast<quint64>(p.forwardTotal), 8);
    PutBits(data, 20, std::bit_cast<quint64>(p.reverseTotal), 8);
    // The cast keeps the two's complement bits, so -7 is sent as 0xFFFFFFF9.
    PutBits(data, 28, quint32(p.forwardPulses), 4);
    PutBits(data, 32, quint32(p.reversePulses), 4);
    PutBits(data, 36, p.status, 2);
    return data;
}

}  // namespace

class MeasureValuesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, and the global keeps this value for every test of the
    // class.
    void initTestCase() { LangOffset = 5000; }

    // Every item of a measured block through decoding, truncation and the row's texts.
    void measuredBlockToRowTexts_data() {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QStringList>("texts");  // items 0..7
        // 1.23456 becomes "1.234" and 1234.5678 becomes "1234.567": digits past the third decimal
        // are dropped, not rounded. Whole numbers show no decimal point, and the status shows as
        // 16 binary digits.
        QTest::newRow("plain") << MeasuredBlock({1.23456f, 12.5f, 50.0f, 1234.5678, 0.0, 42, 0, 0})
                               << QStringList{"1.234", "12.5", "50", "1234.567", "0", "42", "0", "0000000000000000"};
        // -0.0009 and -0.0004 lose every digit and show as "0", not "-0", while -0.0019 keeps its
        // sign as "-0.001". The lowest 32-bit value is written as -2147483647 - 1, and 0x8000 puts
        // its one bit first in the text.
        QTest::newRow("negative values cut towards zero")
            << MeasuredBlock({-0.0019f, -1.23456f, -0.0009f, -1234.5678, -0.0004, -7, -2147483647 - 1, 0x8000})
            << QStringList{"-0.001", "-1.234", "0", "-1234.567", "0", "-7", "-2147483648", "1000000000000000"};
        // A single holds about 7 significant digits, so 123456.789f shows as "123456.8" even
        // though three decimals are allowed. A double keeps "12345678.987", 1e300 shows in
        // exponent form, and 0.0009 cuts to "0".
        QTest::newRow("a single keeps 7 digits")
            << MeasuredBlock({123456.789f, 0.0009f, 99.9999f, 12345678.9876, 1e300, 2147483647, 1, 0x0102})
            << QStringList{"123456.8", "0", "99.999", "12345678.987", "1e+300", "2147483647", "1", "0000000100000010"};
        // NaN and the infinities are shown as words, with the sign kept for negative infinity.
        QTest::newRow("no numbers") << MeasuredBlock({std::numeric_limits<float>::quiet_NaN(),
                                                      std::numeric_limits<float>::infinity(), 0.0f,
                                                      std::numeric_limits<double>::quiet_NaN(),
                                                      -std::numeric_limits<double>::infinity(), 0, 0, 0xFFFF})
                                    << QStringList{"NaN",       "Infinity", "0", "NaN",
                                                   "-Infinity", "0",        "0", "1111111111111111"};
    }
    void measuredBlockToRowTexts() {
        QFETCH(QByteArray, block);
        QFETCH(QStringList, texts);
        TrendRow row;
        // The block carries channel 1's address and FillMeasured writes column 1. The last
        // argument true keeps the velocity cell, unlike the computed-channel test below.
        FillMeasured(row, 1, Truncated(DecodeMeasured({kMeasuredAddress[1], block})), true);
        QStringList shown;
        for (int item = 0; item < kMeasuredItems; ++item) shown << row[item][1];
        QCOMPARE(shown, texts);
        // Filling touches only its own column and only measured items, so column 0 and the heat
        // items of column 1 stay empty.
        QVERIFY(row[FlowRate][0].isEmpty());
        QVERIFY(row[HeatFlow][1].isEmpty());
    }

    // The chart takes the value before truncation.
    void decodedValueIsNotCut() {
        const Measured values = DecodeMeasured({kMeasuredAddress[0], MeasuredBlock({0, 1.23456f, 0, 0, 0, 0, 0, 0})});
        QCOMPARE(values.flowRate, 1.23456f);
    }

    void velocityLeftOutForTheComputedChannel() {
        TrendRow row;
        const RegisterBlock block(kMeasuredAddress[2], MeasuredBlock({3.5f, 1, 2, 3, 4, 5, 6, 0}));
        // With false, the velocity cell of column 2 stays a null string while the other measured
        // items are still written; 1.0 shows as "1".
        FillMeasured(row, 2, Truncated(DecodeMeasured(block)), false);
        QCOMPARE(row[Velocity][2], QString());
        QCOMPARE(row[FlowRate][2], QString("1"));
    }

    void heatBlockFieldOrder() {
        QByteArray data(2 * kHeatWords, '\0');
        PutBits(data, 0, std::bit_cast<quint32>(120.5f), 4);     // heat flow
        PutBits(data, 4, std::bit_cast<quint32>(12.05f), 4);     // heat flow %
        PutBits(data, 8, std::bit_cast<quint64>(1000.0625), 8);  // heating total
        PutBits(data, 16, std::bit_cast<quint64>(2.0), 8);       // cooling total
        PutBits(data, 24, 300, 4);                               // heating pulses
        PutBits(data, 28, 400, 4);                               // cooling pulses
        PutBits(data, 32, std::bit_cast<quint64>(60.12345), 8);  // supply
        PutBits(data, 40, std::bit_cast<quint64>(40.5), 8);      // return
        PutBits(data, 48, std::bit_cast<quint64>(19.62345), 8);  // difference
        TrendRow row;
        FillHeat(row, 0, Truncated(DecodeHeat({kHeatAddress[0], data})));
        QStringList shown;
        // The row holds the heat items in a different order from the block: percent before flow,
        // the difference before the totals, each pulse count after its total, then supply and
        // return. 1000.0625 shows as "1000.062" by the same truncation.
        for (int item = HeatFlowPercent; item < kItemCount; ++item) shown << row[item][0];
        QCOMPARE(shown, (QStringList{"12.05", "120.5", "19.623", "1000.062", "300", "2", "400", "60.123", "40.5"}));
    }

    void statusText_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0x0000 << "Normal";
        const char* const texts[16] = {"E4:TEMPERATURE ERROR",
                                       "E4:RANGE OVER",
                                       "RESERVE",
                                       "RESERVE",
                                       "RESERVE",
                                       "E1:DEVICE ERROR 4",
                                       "E1:DEVICE ERROR 3",
                                       "RESERVE",
                                       "E2:CALCULATIE ERROR",
                                       "E2:SIGNAL OVER",
                                       "E2:SIGNAL ERROR",
                                       "E2:NO SIGNAL",
                                       "E2:WINDOW SCAN",
                                       "E2:COLLECTION ERROR",
                                       "E1:DEVICE ERROR 2",
                                       "E1:DEVICE ERROR 1"};
        // Each row sets one bit, so the array index is the bit number.
        for (int bit = 0; bit < 16; ++bit) QTest::addRow("bit %d", bit) << (1 << bit) << texts[bit];
        // 0x0102 sets bits 8 and 1, and bit 8's text is expected, so the highest set bit decides;
        // 0xFFFF gives bit 15's text.
        QTest::newRow("highest bit wins") << 0x0102 << "E2:CALCULATIE ERROR";
        QTest::newRow("all bits") << 0xFFFF << "E1:DEVICE ERROR 1";
    }
    void statusText() {
        QFETCH(int, status);
        QFETCH(QString, text);
        QCOMPARE(StatusText(quint16(status)), text);
    }

    void failedBlocksMarkTheirItems() {
        TrendRow row;
        // Column 1 is marked for items 0 up to kItemCount and column 2 only up to kMeasuredItems.
        // So "-" reaches column 1's return temperature and column 2's status, while column 2's
        // heat percent and every cell of column 0 stay empty.
        MarkFailed(row, 1, 0, kItemCount);
        MarkFailed(row, 2, 0, kMeasuredItems);
        QCOMPARE(row[ReturnTemp][1], QString("-"));
        QCOMPARE(row[StatusWord][2], QString("-"));
        QCOMPARE(row[HeatFlowPercent][2], QString());
        QCOMPARE(row[Velocity][0], QString());
    }
};

QTEST_MAIN(MeasureValuesTest)
#include "tst_measure_values.moc"
