// The operating-information rows: each row's decoding and scaling, and the captions.

#include <QtTest>

#include "core/globals.h"
#include "pages/transit_time/transit_time_condition.h"
#include "tests/support/fixtures.h"

using namespace transit_time_condition;

namespace {

// A block of 36 words with `words` written from `word` on, most significant byte first.
QByteArray Block(int word, std::initializer_list<quint16> words) {
    // The block is 2 * kBlockWords zero bytes, and words are written big-endian. For example,
    // Block(10, {0x0001, 0x7393}) sets bytes 20 to 23 to 00 01 73 93.
    QByteArray block(2 * kBlockWords, '\0');
    int at = 2 * word;
    for (quint16 w : words) {
        block[at++] = char(w >> 8);
        block[at++] = char(w & 0xFF);
    }
    return block;
}

}  // namespace

class TransitTimeConditionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LangOffset = 5000; }

    void valueText_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QString>("text");
        // Each row gets its first word; rows 11 to 20 take two words, high word first. For
        // example, 0x00017393 = 95123 shows in thousandths as 95.123, and 0xFFFFFA0B = -1525 shows
        // as -1.525.
        QTest::newRow("1 whole") << 1 << Block(0, {2650}) << "2650";
        QTest::newRow("1 negative word") << 1 << Block(0, {0x8000}) << "-32768";
        QTest::newRow("2 tenths, negative") << 2 << Block(1, {0xFFFB}) << "-0.5";
        QTest::newRow("2 tenths, zero") << 2 << Block(1, {0}) << "0.0";
        QTest::newRow("9 whole") << 9 << Block(8, {95}) << "95";
        QTest::newRow("11 thousandths, 32 bits") << 11 << Block(10, {0x0001, 0x7393}) << "95.123";
        QTest::newRow("14 ten-thousandths") << 14 << Block(16, {0x0003, 0x5B60}) << "22.0000";
        QTest::newRow("17 tenths, 32 bits") << 17 << Block(22, {0, 14823}) << "1482.3";
        // 0x000251C0 is 152000 and is shown whole; all bits set in row 19 is -1, shown in
        // ten-thousandths as -0.0001.
        QTest::newRow("18 whole, 32 bits") << 18 << Block(24, {0x0002, 0x51C0}) << "152000";
        QTest::newRow("19 all bits set") << 19 << Block(26, {0xFFFF, 0xFFFF}) << "-0.0001";
        QTest::newRow("19 zero") << 19 << Block(26, {0, 0}) << "0.0000";
        QTest::newRow("20 negative thousandths") << 20 << Block(28, {0xFFFF, 0xFA0B}) << "-1.525";
        QTest::newRow("21 hundredths") << 21 << Block(30, {4550}) << "45.50";
        // Rows 23 and 24 read their word unsigned, so 0xFFFF is 65535, while row 1 reads its word
        // signed, so 0x8000 is -32768.
        QTest::newRow("23 unsigned") << 23 << Block(32, {0xFFFF}) << "65535";
        QTest::newRow("24 unsigned") << 24 << Block(33, {0xFFFF}) << "65535";
        QTest::newRow("26 signed hundredths") << 26 << Block(35, {0xFF9C}) << "-1.00";
    }
    void valueText() {
        QFETCH(int, row);
        QFETCH(QByteArray, block);
        QFETCH(QString, text);
        // Rows() is zero-based, hence row - 1. The block is handed over at CH2's address,
        // kBlockAddress plus 5000, and decoding must not depend on that offset.
        QCOMPARE(ValueText(Rows()[row - 1], {kBlockAddress + 5000, block}), text);  // CH2's block
    }

    void captionsAndUnits_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("japanese");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("unit");
        // Grid captions pad the name with blanks before "(CAL .)", and the number of blanks
        // differs from row to row. With the Japanese flag, row 1 gets 13 blanks instead of 23.
        // Rows 14, 18, 20 and 26 carry no suffix in the grid.
        QTest::newRow("1") << 1 << false << "WEDGE S.V." + QString(23, ' ') + "(CAL .)"
                           << "WEDGE SOUND VELOCITY"
                           << "[ft/s]";
        QTest::newRow("1 Japanese padding") << 1 << true << "WEDGE S.V." + QString(13, ' ') + "(CAL .)"
                                            << "WEDGE SOUND VELOCITY"
                                            << "[ft/s]";
        QTest::newRow("8") << 8 << false << "ANGLE IN FLUID" + QString(18, ' ') + "(CAL .)"
                           << "ANGLE IN FLUID"
                           << "[deg]";
        QTest::newRow("10") << 10 << false << "WINDOW OPEN(Win C)" + QString(5, ' ') + "(CAL .)"
                            << "WINDOW OPEN(Win C)"
                            << "[us]";
        QTest::newRow("14") << 14 << false << "TRANSIT TIME(DT)"
                            << "TRANSIT TIME(DT)"
                            << "[ns]";
        QTest::newRow("18") << 18 << false << "REYNOLDS No.(Re)"
                            << "REYNOLDS No.(Re)"
                            << "";
        QTest::newRow("20") << 20 << false << "VELOCITY(V)"
                            << "VELOCITY(V)"
                            << "[ft/s]";
        QTest::newRow("26") << 26 << false << "D:TRIG. LEVEL(TRG D)"
                            << "D:TRIG. LEVEL(TRG D)"
                            << "[%]";
    }
    void captionsAndUnits() {
        QFETCH(int, row);
        QFETCH(bool, japanese);
        QFETCH(QString, grid);
        QFETCH(QString, file);
        QFETCH(QString, unit);
        QCOMPARE(GridCaption(row, japanese), grid);
        QCOMPARE(FileCaption(row), file);
        // Unit-bearing rows take their unit from the given list: rows 1 and 20 take its first
        // entry, [ft/s], and row 8 takes its fourth, [deg]. Rows 10, 14 and 26 keep fixed units,
        // and row 18 has none.
        QCOMPARE(UnitText(row, {"ft/s", "inch", "degF", "deg"}), unit);
    }
};

QTEST_MAIN(TransitTimeConditionTest)
#include "tst_transit_time_condition.moc"
