/*
 * Table-driven tests for the number-text helpers: each `_data` slot lists its rows, and the slot
 * after it fetches them, calls one helper and compares the result. The rows set which spellings
 * are accepted, how halves round, where the 16-bit limit falls, how leading numbers are read, and
 * how floating-point noise is kept out of printed text.
 */
#include <QtTest>

#include "core/numtext.h"

class NumTextTest : public QObject {
    Q_OBJECT
private slots:
    void parseNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "123" << true << 123.0;
        QTest::newRow("decimal point") << "-12.5" << true << -12.5;
        // A comma is read as the decimal separator, so "1,5" is one and a half. A text holding
        // both a comma and a point is rejected below, rather than read as having a thousands mark.
        QTest::newRow("decimal comma") << "1,5" << true << 1.5;
        QTest::newRow("plus sign") << "+3" << true << 3.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("two separators") << "1.2.3" << false << 0.0;
        QTest::newRow("thousands and decimal") << "1,000.5" << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("separator only") << "." << false << 0.0;
        QTest::newRow("exponent") << "1e3" << false << 0.0;
        // A leading blank makes this parse fail, while TextToInt16 below accepts blanks around its
        // number.
        QTest::newRow("blank") << " 1" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("sign after digits") << "1-" << false << 0.0;
        // A full-width digit is rejected, so only the plain digits 0 to 9 count.
        QTest::newRow("full-width digit") << QString::fromUtf8("１") << false << 0.0;
    }
    void parseNumber() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto parsed = ParseNumber(text);
        QCOMPARE(parsed.has_value(), valid);
        // The value is compared only for valid rows; the 0.0 in invalid rows is never checked.
        if (valid) QCOMPARE(*parsed, value);
    }

    void textToInt16_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");  // -99999 for no number
        QTest::newRow("03") << "03" << 3;
        // Halves go to the even neighbour, not always up: 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("half to even down") << "2.5" << 2;
        QTest::newRow("half to even up") << "3.5" << 4;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("blanks around") << " 7 " << 7;
        QTest::newRow("upper limit") << "32767" << 32767;
        // 32768 is one past the largest qint16, so no value comes back rather than a wrapped one.
        QTest::newRow("overflow") << "32768" << -99999;
        QTest::newRow("text") << "COM3" << -99999;
        QTest::newRow("empty") << "" << -99999;
    }
    void textToInt16() {
        QFETCH(QString, text);
        QFETCH(int, value);
        const auto parsed = TextToInt16(text);
        // An empty result maps to -99999, which no valid row uses, so one int column covers both
        // outcomes.
        QCOMPARE(parsed ? int(*parsed) : -99999, value);
    }

    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "9600" << 9600.0;
        // Unlike ParseNumber, this reads only the number at the start and ignores what follows. A
        // text with no number gives 0.0, the same result as "0".
        QTest::newRow("trailing text") << "12abc" << 12.0;
        QTest::newRow("leading blanks") << "  -3.5x" << -3.5;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("station") << "05" << 5.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(LeadingNumber(text), value);
    }

    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Neither product is exact in double arithmetic. The text must still drop the noise (29,
        // not 28.99…) and keep a true half as 100.5.
        QTest::newRow("noise removed") << 0.29 * 100 << "29";
        QTest::newRow("half kept") << 1.005 * 100 << "100.5";
        QTest::newRow("integer") << 114.0 << "114";
        QTest::newRow("small") << 0.0001 << "0.0001";
        QTest::newRow("negative") << -1234.567 << "-1234.567";
        QTest::newRow("large integer") << 123456780.0 << "123456780";
        // Negative zero prints without its sign.
        QTest::newRow("negative zero") << -0.0 << "0";
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText(value), text);
    }
};

QTEST_GUILESS_MAIN(NumTextTest)
#include "tst_numtext.moc"
