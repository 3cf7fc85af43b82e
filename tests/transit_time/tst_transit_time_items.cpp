/*
 * Checks the plain helpers behind the TRANSIT TIME page's detail rows: the send-count list and its
 * codes, encoding text into a word and showing a word as text, group enabling, the CH2 register
 * bank, the rows' write order and the unit texts. Each test is driven by a _data table, and each
 * data row feeds one helper call whose result is compared with the expected value.
 */
#include <QtTest>

#include "pages/transit_time/transit_time_items.h"

using namespace transit_time_items;

class TransitTimeItemsTest : public QObject {
    Q_OBJECT

private slots:
    // HIGH SPEED is operation mode 1 only; every other mode offers the NORMAL counts, and the
    // list index and the count code convert by the same rule both ways.
    void sendCountList_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("codeOfFirst");
        // codeOfFirst is the code of list index 0. Under NORMAL it is 1, so index 2 gives code 3
        // and 4 << 3 = 32.
        QTest::newRow("normal") << 0 << QStringList{"8", "16", "32", "64", "128", "256"} << 1;
        QTest::newRow("high speed") << 1 << QStringList{"4", "8", "16", "32", "64", "128"} << 0;
        QTest::newRow("unknown mode") << 7 << QStringList{"8", "16", "32", "64", "128", "256"} << 1;
    }
    void sendCountList() {
        QFETCH(int, mode);
        QFETCH(QStringList, entries);
        QFETCH(int, codeOfFirst);
        QCOMPARE(SendCountEntries(qint16(mode)), entries);
        for (int index = 0; index < entries.size(); ++index) {
            const int code = SendCountCode(index, qint16(mode));
            QCOMPARE(code, codeOfFirst + index);
            QCOMPARE(QString::number(4 << code), entries[index]);  // code k stands for 2^(k+2)
            QCOMPARE(SendCountIndex(code, qint16(mode)), index);
        }
    }

    // An empty expectation: refused, nothing is sent.
    void encodeText_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("word");
        const int whole = int(Encoding::Whole);
        const int hundredths = int(Encoding::Hundredths);
        // After the blanks are trimmed, a whole value loses its fraction toward zero: " 12.9 "
        // gives 12 (000C) and "-12.9" gives -12 (FFF4).
        QTest::newRow("whole, blanks around") << whole << " 12.9 " << QByteArray::fromHex("000c");
        QTest::newRow("whole negative") << whole << "-12.9" << QByteArray::fromHex("fff4");
        QTest::newRow("whole lowest") << whole << "-32768" << QByteArray::fromHex("8000");
        QTest::newRow("whole past a word") << whole << "70000" << QByteArray();
        QTest::newRow("whole not a number") << whole << "12a" << QByteArray();
        // Hundredths multiply by 100 and cut any further decimals: 12.345 becomes 1234 (04D2) and
        // -1.5 becomes -150 (FF6A).
        QTest::newRow("gain 0.29") << hundredths << "0.29" << QByteArray::fromHex("001d");
        QTest::newRow("gain 1.15") << hundredths << "1.15" << QByteArray::fromHex("0073");
        QTest::newRow("gain third decimal cut") << hundredths << "12.345" << QByteArray::fromHex("04d2");
        QTest::newRow("gain negative") << hundredths << "-1.5" << QByteArray::fromHex("ff6a");
        // 400 would be 40000, which a word could hold unsigned, yet it is refused, as 70000 is for
        // whole values, while -32768 is accepted.
        QTest::newRow("gain past a word") << hundredths << "400" << QByteArray();
    }
    void encodeText() {
        QFETCH(int, encoding);
        QFETCH(QString, text);
        QFETCH(QByteArray, word);
        const std::optional<QByteArray> encoded = EncodeText(Encoding(encoding), text);
        // A refused text gives no value, which is compared here as an empty array.
        QCOMPARE(encoded.value_or(QByteArray()), word);
    }

    void wordText_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << int(Encoding::Whole) << 55 << "55";
        // Values arrive as signed ints, so -1 stands for the word FFFF.
        QTest::newRow("whole FFFF") << int(Encoding::Whole) << -1 << "-1";
        QTest::newRow("gain") << int(Encoding::Hundredths) << 1234 << "12.34";
        // Hundredths keep two decimals and a leading zero, so 5 shows as 0.05 and -150 as -1.50.
        QTest::newRow("small gain") << int(Encoding::Hundredths) << 5 << "0.05";
        QTest::newRow("negative gain") << int(Encoding::Hundredths) << -150 << "-1.50";
        QTest::newRow("zero gain") << int(Encoding::Hundredths) << 0 << "0.00";
    }
    void wordText() {
        QFETCH(int, encoding);
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(WordText(Encoding(encoding), value), text);
    }

    void groupEnabling_data() {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("pair");
        QTest::addColumn<bool>("values");
        // The pair is enabled by the tick alone; the values need both the tick and MANUAL.
        QTest::newRow("unticked, AUTO") << false << false << false << false;
        QTest::newRow("unticked, MANUAL") << false << true << false << false;
        QTest::newRow("ticked, AUTO") << true << false << true << false;
        QTest::newRow("ticked, MANUAL") << true << true << true << true;
    }
    void groupEnabling() {
        QFETCH(bool, ticked);
        QFETCH(bool, manual);
        const Enabling enabling = GroupEnabling(ticked, manual);
        QTEST(enabling.pair, "pair");
        QTEST(enabling.values, "values");
    }

    void bank_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("bank");
        QTest::newRow("CH1") << 0 << 0;
        QTest::newRow("CH2") << 1 << 5000;
        // Only channel 1 maps to the 5000 bank. Any other number, negative included, falls back to
        // CH1's bank 0.
        QTest::newRow("no such channel") << 5 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    void bank() {
        QFETCH(int, channel);
        QTEST(Bank(channel), "bank");
    }

    // The rows in the page's write order, each to its own word of the block.
    void rowsCoverTheBlockOnce() {
        QList<int> words;
        for (const Row& row : Rows()) words << row.word;
        // Fifteen distinct words, 0 to 14, each appearing once, listed in the order the page
        // writes them, which is not the address order.
        QCOMPARE(words, (QList<int>{9, 0, 7, 6, 8, 13, 1, 2, 3, 4, 5, 10, 11, 12, 14}));
    }

    void unitTexts_data() {
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<int>("langFlag");
        QTest::addColumn<QStringList>("texts");
        // Language flag 0 gives the degree units as the characters U+2103 and U+00B0, and flag 1
        // gives ASCII names. Unit flag 0 is metric and 1 is English.
        QTest::newRow("metric, Japanese") << 0 << 0 << QStringList{"m/s", "mm", QString(QChar(0x2103)), "\u00b0"};
        QTest::newRow("metric, English") << 0 << 1 << QStringList{"m/s", "mm", "degC", "deg"};
        QTest::newRow("English, Japanese") << 1 << 0 << QStringList{"ft/s", "inch", "\u00b0F", "\u00b0"};
        QTest::newRow("English, English") << 1 << 1 << QStringList{"ft/s", "inch", "degF", "deg"};
    }
    void unitTexts() {
        QFETCH(int, unitFlag);
        QFETCH(int, langFlag);
        QFETCH(QStringList, texts);
        const auto units = UnitTexts(qint16(unitFlag), qint16(langFlag));
        // UnitTexts returns a four-entry container, which is copied into a QStringList for the
        // comparison.
        QCOMPARE(QStringList(units.begin(), units.end()), texts);
    }
};

QTEST_MAIN(TransitTimeItemsTest)
#include "tst_transit_time_items.moc"
