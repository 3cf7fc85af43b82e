/*
 * Table-driven checks of GetCodeText and CodeText_ErrorCode, which turn a table number and a code
 * into display text. The lookups read the language offset, edition, unit flag and operation mode
 * from globals, so each data row carries a whole Context and the test function writes all four
 * globals before the call; a row that sets none runs in English with edition Q426, UnitFlag 0 and
 * mode 0. For each table the last listed code and the first code past it are checked, the latter
 * expecting empty text.
 */
#include <QtTest>

#include "core/code_tables.h"
#include "core/globals.h"
#include "core/strings.h"

namespace {

// The values LangOffset takes for the two languages; Japanese() is the only builder here that
// changes it.
constexpr int kJapanese = 0;
constexpr int kEnglish = 5000;

// The globals a lookup runs with.
struct Context {
    int langOffset = kEnglish;
    QString edition = QStringLiteral("Q426");
    int unitFlag = 0;
    int operationMode = 0;
};

// Each builder starts from the defaults and changes one field, so a row varies exactly one global
// from the baseline.
Context Edition(const QString& edition) {
    Context context;
    context.edition = edition;
    return context;
}

Context Units(int unitFlag) {
    Context context;
    context.unitFlag = unitFlag;
    return context;
}

Context Operation(int operationMode) {
    Context context;
    context.operationMode = operationMode;
    return context;
}

Context Japanese() {
    Context context;
    context.langOffset = kJapanese;
    return context;
}

// The tag names every column but the expected text, so rows for the same table and code under
// different contexts get distinct tags.
void AddRow(int table, int code, const QString& expected, const Context& context = {}) {
    QTest::addRow("table %d code %d lang %d edition '%s' units %d mode %d", table, code, context.langOffset,
                  qPrintable(context.edition), context.unitFlag, context.operationMode)
        << table << code << context.langOffset << context.edition << context.unitFlag << context.operationMode
        << expected;
}

// An apostrophe and the Japanese text of a string: the table holds no quoted Japanese text for it.
QString QuotedJapanese(int id) {
    // Building the expected value from the string table keeps the test independent of the Japanese
    // wording.
    return QLatin1Char('\'') + StringTableEntry(id);
}

}  // namespace

class CodeTablesTest : public QObject {
    Q_OBJECT

private slots:
    void getCodeText_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<int>("operationMode");
        QTest::addColumn<QString>("expected");

        // Tables with no context dependence: first code, last listed code and one past it, where
        // the past-end code is empty; table 1 also checks that code -1 is empty.
        AddRow(1, 0, "CARBON STEEL");
        AddRow(1, 11, "PP");
        AddRow(1, 12, "PIPE S.V.");
        AddRow(1, 13, "");
        AddRow(1, -1, "");
        AddRow(2, 0, "NO LINING");
        AddRow(2, 6, "PVC");
        AddRow(2, 7, "LINING S.V.");
        AddRow(2, 8, "");
        AddRow(3, 0, "WATER");
        AddRow(3, 16, "REFRIGERANT R410");
        AddRow(3, 17, "FLUID S.V.");
        AddRow(3, 18, "");
        AddRow(4, 0, "V METHOD");
        AddRow(4, 3, "WW METHOD");
        AddRow(4, 4, "");

        // Table 6 follows the edition: only the exact text H735 selects the other list, while
        // Q426, V518, an empty edition, lower-case h735 or H735 with a trailing space all give the
        // Q426 texts, so the match is exact in case and spacing.
        AddRow(6, 0, "RESERVE", Edition("H735"));
        AddRow(6, 1, "RESERVE", Edition("Q426"));
        AddRow(6, 2, "KQ3A", Edition("H735"));
        AddRow(6, 2, "NVXA/NVXG", Edition("Q426"));
        AddRow(6, 2, "NVXA/NVXG", Edition("V518"));
        AddRow(6, 2, "NVXA/NVXG", Edition(""));
        AddRow(6, 2, "NVXA/NVXG", Edition("h735"));
        AddRow(6, 2, "NVXA/NVXG", Edition("H735 "));
        AddRow(6, 6, "QJH_31/41,PLM_31/41,VKR11/41", Edition("V518"));
        AddRow(6, 11, "KQ2B", Edition("H735"));
        AddRow(6, 11, "NVXH/ZPT32/WMB32", Edition("Q426"));
        AddRow(6, 12, "", Edition("H735"));
        AddRow(6, 12, "", Edition("Q426"));

        // Table 7 follows UnitFlag: 0 gives one list and any other value the second, shown by code
        // 8 giving ft3/h for both 1 and 2; both lists end after code 17.
        AddRow(7, 0, "L/s", Units(0));
        AddRow(7, 8, "m3/h", Units(0));
        AddRow(7, 8, "ft3/h", Units(1));
        AddRow(7, 8, "ft3/h", Units(2));
        AddRow(7, 17, "MBBL/d", Units(0));
        AddRow(7, 0, "gal/s", Units(1));
        AddRow(7, 18, "", Units(0));
        AddRow(7, 18, "", Units(1));

        AddRow(8, 0, "SINGLE");
        AddRow(8, 3, "BI-DIR AUTO 2");
        AddRow(8, 4, "");
        AddRow(9, 0, "NOT USED");
        AddRow(9, 4, "ZERO");
        AddRow(9, 5, "");
        AddRow(10, 0, "START");
        AddRow(10, 2, "TOTAL RESET");
        AddRow(10, 3, "");

        // Table 11's lists differ in length: with UnitFlag 0 codes run to 7, with 1 to 8, so code
        // 8 is empty in one and ACRf in the other.
        AddRow(11, 0, "mL", Units(0));
        AddRow(11, 7, "kBBL", Units(0));
        AddRow(11, 8, "", Units(0));
        AddRow(11, 0, "gal", Units(1));
        AddRow(11, 8, "ACRf", Units(1));
        AddRow(11, 9, "", Units(1));

        AddRow(12, 0, "5.0");
        AddRow(12, 6, "1000.0");
        AddRow(12, 7, "");
        AddRow(13, 0, "HOLD");
        AddRow(13, 1, "NOT USED");
        AddRow(13, 2, "");

        // Texts beginning with an apostrophe keep it; in Japanese the apostrophe is put before the
        // string-table text, as QuotedJapanese builds it.
        AddRow(14, 0, "NOT USED");
        AddRow(14, 1, "'+TOTAL PULSE");
        AddRow(14, 1, QuotedJapanese(2380), Japanese());
        AddRow(14, 2, "'-TOTAL PULSE");
        AddRow(14, 4, "ALARM");
        AddRow(14, 6, "TOTAL SWITCH ");
        AddRow(14, 9, "-:FLOW DIRECTION");
        AddRow(14, 19, "RESERVE");
        AddRow(14, 20, "");

        AddRow(15, 0, "ALL");
        AddRow(15, 2, "PROCESS ERROR");
        AddRow(15, 3, "");
        AddRow(16, 0, "ACTIVE ON");
        AddRow(16, 1, "ACTIVE OFF");
        AddRow(16, 2, "");

        AddRow(18, 0, "VELOCITY");
        AddRow(18, 2, "FLOW RATE(%)");
        AddRow(18, 3, "'+TOTAL(ACTUAL)");
        AddRow(18, 4, "'+TOTAL PULSE");
        AddRow(18, 5, "'-TOTAL(ACTUAL)");
        AddRow(18, 6, "'-TOTAL PULSE");
        AddRow(18, 6, QuotedJapanese(2390), Japanese());
        AddRow(18, 7, "H:TOTAL(THERMAL)");
        AddRow(18, 15, "TEMP DIFFERENCE");
        AddRow(18, 16, "");

        AddRow(19, 0, "*.******");
        AddRow(19, 6, "*******.");
        AddRow(19, 7, "");
        AddRow(20, 0, "ENGLISH");
        AddRow(20, 4, "SPANISH");
        AddRow(20, 5, "");
        AddRow(21, 0, "METRIC");
        AddRow(21, 1, "ENGLISH");
        AddRow(21, 2, "");
        AddRow(23, 0, "BURST 1");
        AddRow(23, 7, "RESERVE");
        AddRow(23, 8, "");

        // Table 24 follows OperationMode: mode 1 gives codes 0 to 5, while modes 0 and 2 give the
        // same other list, whose code 0 is empty and which runs to code 6.
        AddRow(24, 0, "4", Operation(1));
        AddRow(24, 5, "128", Operation(1));
        AddRow(24, 6, "", Operation(1));
        AddRow(24, 0, "", Operation(0));
        AddRow(24, 1, "8", Operation(0));
        AddRow(24, 6, "256", Operation(0));
        AddRow(24, 7, "", Operation(0));
        AddRow(24, 0, "", Operation(2));
        AddRow(24, 6, "256", Operation(2));

        AddRow(25, 0, "METHOD 1");
        AddRow(25, 2, "METHOD 3");
        AddRow(25, 3, "");
        AddRow(26, 0, "0.125V(1024)");
        AddRow(26, 1, "0.25V (2048)");
        AddRow(26, 3, "0.5V  (4096)");
        AddRow(26, 4, "");
        AddRow(27, 0, "AUTO");
        AddRow(27, 1, "MANUAL");
        AddRow(27, 2, "");
        AddRow(28, 0, "HIGH");
        AddRow(28, 1, "LOW");
        AddRow(28, 2, "");
        AddRow(29, 0, "NORMAL");
        AddRow(29, 1, "HIGH SPEED");
        AddRow(29, 2, "");

        AddRow(30, 0, "VELOCITY");
        AddRow(30, 3, "+TOTAL(ACTUAL)");
        AddRow(30, 4, "+TOTAL PULSE");
        AddRow(30, 6, "-TOTAL PULSE");
        AddRow(30, 7, "RAS INFO.");
        AddRow(30, 16, "TEMP DIFFERENCE");
        AddRow(30, 17, "");

        // Rows such as table 31 with UnitFlag 1 giving L/s and table 32 with UnitFlag 0 giving
        // gal/s use the flag that picks the other list in table 7, so they show these tables do
        // not follow it.
        AddRow(31, 0, "L/s", Units(1));
        AddRow(31, 8, "m3/h", Units(1));
        AddRow(31, 17, "MBBL/d", Units(1));
        AddRow(31, 18, "", Units(1));
        AddRow(32, 0, "gal/s", Units(0));
        AddRow(32, 8, "ft3/h", Units(0));
        AddRow(32, 17, "MBBL/d", Units(0));
        AddRow(32, 18, "", Units(0));
        AddRow(33, 0, "mL", Units(1));
        AddRow(33, 7, "kBBL", Units(0));
        AddRow(33, 8, "mL", Units(0));
        AddRow(33, 8, "mL", Units(1));
        AddRow(33, 9, "", Units(0));
        AddRow(34, 0, "gal", Units(0));
        AddRow(34, 8, "ACRf", Units(0));
        AddRow(34, 9, "", Units(0));

        AddRow(40, 0, "1PATH");
        AddRow(40, 2, "2PIPES");
        AddRow(40, 3, "");
        AddRow(41, 0, "AVERAGE");
        AddRow(41, 3, "SUB(ch2-ch1)");
        AddRow(41, 4, "");
        AddRow(42, 0, "CH1:FLOW RATE");
        AddRow(42, 5, "CH3:THERMAL FLOW");
        AddRow(42, 6, "");
        AddRow(43, 0, "CH1");
        AddRow(43, 2, "CH3");
        AddRow(43, 3, "");

        // Table 60's Japanese form of code 0 is ℃ where English gives degC, while code 2 is F in
        // Japanese too.
        AddRow(60, 0, "degC");
        AddRow(60, 0, QString::fromUtf8("℃"), Japanese());
        AddRow(60, 1, "K");
        AddRow(60, 2, "F", Japanese());
        AddRow(60, 3, "");
        AddRow(61, 0, "MJ/h");
        AddRow(61, 5, "kWh");
        AddRow(61, 6, "MWh");
        AddRow(61, 7, "");
        AddRow(62, 0, "MJ");
        AddRow(62, 5, "kW");
        AddRow(62, 6, "MW");
        AddRow(62, 7, "");
        AddRow(63, 0, "CH1");
        AddRow(63, 2, "CH3");
        AddRow(63, 3, "");
        AddRow(64, 0, "NOT USED");
        AddRow(64, 1, "USED");
        AddRow(64, 2, "");
        AddRow(65, 0, "COOLING");
        AddRow(65, 2, "AIR-CONDITIONING");
        AddRow(65, 3, "");
        AddRow(66, 0, "TS INPUT");
        AddRow(66, 1, "SETTING");
        AddRow(66, 2, "");
        AddRow(67, 0, "TR INPUT");
        AddRow(67, 1, "SETTING");
        AddRow(67, 2, "");
        AddRow(68, 0, "NOT USED");
        AddRow(68, 1, "Pt100");
        AddRow(68, 2, "");
        AddRow(69, 0, "HIGH(T)");
        AddRow(69, 1, "LOW(T)");
        AddRow(69, 2, "");

        // Table numbers with no list, among them negative, zero, gaps between listed tables and
        // the qint16 maximum 32767, give empty text for code 0.
        for (int unlisted : {-1, 0, 5, 17, 22, 35, 36, 39, 44, 59, 70, 32767}) AddRow(unlisted, 0, "");
    }
    void getCodeText() {
        QFETCH(int, table);
        QFETCH(int, code);
        QFETCH(int, langOffset);
        QFETCH(QString, edition);
        QFETCH(int, unitFlag);
        QFETCH(int, operationMode);
        QFETCH(QString, expected);
        // The globals stay set after the row, so each row writes all four rather than only the one
        // its Context changes.
        LangOffset = qint16(langOffset);
        EditionCode = edition;
        UnitFlag = qint16(unitFlag);
        OperationMode = qint16(operationMode);
        QCOMPARE(GetCodeText(qint16(table), code), expected);
    }

    // Language is read at every call: the same lookup follows a change of LangOffset.
    void followsLanguageAtEveryCall() {
        LangOffset = kEnglish;
        QCOMPARE(GetCodeText(21, 0), QStringLiteral("METRIC"));
        LangOffset = kJapanese;
        QCOMPARE(GetCodeText(21, 0), StringTableEntry(2260));
        // Comparing with the English text too proves the switch changed the result, which the
        // string-table comparison alone would not if that entry matched English.
        QVERIFY(GetCodeText(21, 0) != QStringLiteral("METRIC"));
    }

    void errorCode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        const QStringList texts = {
            "E1:DEVICE ERROR 1", "E1:DEVICE ERROR 2", "E2:COLLECTION ERROR", "E2:WINDOW SCAN",
            "E2:NO SIGNAL",      "E2:SIGNAL ERROR",   "E2:SIGNAL OVER",      "E2:CALCULATIE ERROR",
            "RESERVE",           "E1:DEVICE ERROR 3", "E1:DEVICE ERROR 4",   "RESERVE",
            "RESERVE",           "RESERVE",           "E4:RANGE OVER",       "E4:TEMPERATURE ERROR"};
        // Codes 0 to 15 map in order to the sixteen texts; 16, -1 and 0x10000 lie outside and give
        // no text.
        for (int code = 0; code < texts.size(); ++code) QTest::addRow("code %d", code) << code << texts[code];
        QTest::newRow("code 16") << 16 << QString();
        QTest::newRow("code -1") << -1 << QString();
        QTest::newRow("large code") << 0x10000 << QString();
    }
    void errorCode() {
        QFETCH(int, code);
        QFETCH(QString, expected);
        // followsLanguageAtEveryCall, run before this in declaration order, leaves LangOffset at
        // Japanese, so it is set here.
        LangOffset = kEnglish;
        QCOMPARE(CodeText_ErrorCode(code), expected);
    }

    void errorCodeInJapanese() {
        LangOffset = kJapanese;
        // In Japanese code 7 comes from the string table, and the inequality shows it is not the
        // English text.
        QCOMPARE(CodeText_ErrorCode(7), StringTableEntry(4928));
        QVERIFY(CodeText_ErrorCode(7) != QStringLiteral("E2:CALCULATIE ERROR"));
    }
};

QTEST_MAIN(CodeTablesTest)
#include "tst_code_tables.moc"
