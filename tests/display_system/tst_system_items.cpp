/*
 * Unit tests for the pure helpers behind the system page, run without a GUI. They cover which
 * output-source codes each measurement mode offers and which a model starts with, and how a chosen
 * source index carries across a change of mode. They also check how typed ID and specification
 * texts become 16-bit register words or are refused, how numbers are padded to four digits, and
 * how register text loses its control characters. Each slot calls one helper with table rows and
 * compares the result.
 */
#include <QtTest>

#include "pages/display_system/system_items.h"

using namespace system_items;

class SystemItemsTest : public QObject {
    Q_OBJECT

private slots:
    void outputSourcesByMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("sources");
        // Modes outside 0 to 2, here -1 and 3, offer no sources at all, so a combo filled from
        // them is empty.
        QTest::newRow("none") << -1 << QList<int>{};
        QTest::newRow("1PATH") << 0 << QList<int>{0, 3};
        QTest::newRow("2PATHS") << 1 << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("2PIPES") << 2 << QList<int>{0, 1, 2};
        QTest::newRow("unknown") << 3 << QList<int>{};
    }
    void outputSourcesByMode() {
        QFETCH(int, mode);
        QFETCH(QList<int>, sources);
        QCOMPARE(OutputSources(mode), sources);
    }

    void initialSourcesByModel() {
        QCOMPARE(InitialOutputSources(1), (QList<int>{0, 3}));
        // Only model 1 gets the two-entry 1PATH list; every other model tried, including -1 and 0,
        // gets a list of six.
        for (int model : {-1, 0, 2, 3}) QCOMPARE(InitialOutputSources(model).size(), 6);
    }

    // Every old index of every change of mode: the same source where the new list has it.
    void carryOver_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("carried");  // new index for old index 0, 1, ...
        QTest::newRow("1PATH to 2PATHS") << 0 << 1 << QList<int>{0, 3};
        // The old index points into the old list, not at a source code: in 1PATH index 1 is source
        // 3, which the 2PIPES list {0, 1, 2} lacks, so it maps to -1.
        QTest::newRow("1PATH to 2PIPES") << 0 << 2 << QList<int>{0, -1};
        // Old index 3 is source 3, which sits at index 1 of the 1PATH list {0, 3}; sources 1, 2, 4
        // and 5 have no place there.
        QTest::newRow("2PATHS to 1PATH") << 1 << 0 << QList<int>{0, -1, -1, 1, -1, -1};
        QTest::newRow("2PATHS to 2PIPES") << 1 << 2 << QList<int>{0, 1, 2, -1, -1, -1};
        QTest::newRow("2PIPES to 1PATH") << 2 << 0 << QList<int>{0, -1, -1};
        QTest::newRow("2PIPES to 2PATHS") << 2 << 1 << QList<int>{0, 1, 2};
        QTest::newRow("2PATHS kept") << 1 << 1 << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("to no mode") << 1 << -1 << QList<int>{-1, -1, -1, -1, -1, -1};
    }
    void carryOver() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, carried);
        for (int index = 0; index < carried.size(); ++index)
            QCOMPARE(CarriedIndex(OutputSources(from), index, OutputSources(to)), carried[index]);
        // No selection before the change gives no selection after it.
        QCOMPARE(CarriedIndex(OutputSources(from), -1, OutputSources(to)), -1);
    }

    void idNumberWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("word");  // -1: refused
        // Blanks are trimmed and the fraction is cut off, not rounded: 12.7 gives 12, unlike
        // SpecificationWord below, which rounds.
        QTest::newRow("blanks and fraction") << " 12.7 " << 12;
        QTest::newRow("largest") << "9999" << 9999;
        QTest::newRow("zero") << "0" << 0;
        // 70000 is refused outright rather than stored as 70000 - 65536 = 4464.
        QTest::newRow("too large, never wrapped") << "70000" << -1;
        QTest::newRow("five digits") << "10000" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("letter") << "12a" << -1;
        // Text from the comma on is dropped, so "7,9" is accepted as 7.
        QTest::newRow("comma") << "7,9" << 7;
    }
    void idNumberWord() {
        QFETCH(QString, text);
        QFETCH(int, word);
        const auto value = IdNumberWord(text);
        QCOMPARE(value ? int(*value) : -1, word);
    }

    void specificationWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("word");  // -1: refused
        QTest::newRow("leading zero") << "0123" << 0x007B;
        // Unlike the ID number, a negative value is accepted and stored as its two's-complement
        // word: -1 becomes 0xFFFF.
        QTest::newRow("minus one") << "-1" << 0xFFFF;
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("half to even") << "2.5" << 2;
        QTest::newRow("half to even up") << "3.5" << 4;
        QTest::newRow("too large") << "40000" << -1;
        QTest::newRow("not a number") << "1-2" << -1;
    }
    void specificationWord() {
        QFETCH(QString, text);
        QFETCH(int, word);
        const auto value = SpecificationWord(text);
        QCOMPARE(value ? int(*value) : -1, word);
    }

    void fourDigits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("padded") << "7"
                                << "0007";
        QTest::newRow("twelve") << "12"
                                << "0012";
        QTest::newRow("longer stays") << "12345"
                                      << "12345";
        // A fraction is rounded before padding: 12.6 gives 13, shown as 0013. A sign stays in
        // front of the padded digits, and text that is not a number comes back unchanged.
        QTest::newRow("fraction rounded") << "12.6"
                                          << "0013";
        QTest::newRow("negative") << "-12"
                                  << "-0012";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("not a number") << "abc"
                                      << "abc";
    }
    void fourDigits() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(FourDigits(text), shown);
    }

    void registerTextDropsControlCharacters() {
        // The explicit length 11 is needed because the bytes hold a NUL, which would otherwise end
        // the array early. The literal is split so that "A" and "B" are not read as more hex
        // digits of the escapes before them. CR, LF, NUL, ESC and DEL are all dropped.
        QCOMPARE(RegisterText(QByteArray("V1.0\r\n\x00\x1b"
                                         "A\x7f"
                                         "B",
                                         11)),
                 QString("V1.0AB"));
        QCOMPARE(RegisterText("FSV-20AB"), QString("FSV-20AB"));
    }
};

QTEST_GUILESS_MAIN(SystemItemsTest)
#include "tst_system_items.moc"
