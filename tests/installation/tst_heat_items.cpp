/*
 * Checks the heat_items table and its helpers against fixed expectations: the register layout and
 * item orders, text-to-register encoding, decoding of read-back blocks into shown text or list
 * codes, the enable rules for check boxes and value boxes, saved-value and unit-label wiring,
 * caption rebuilding, the demo instrument's registers and box lengths. The helpers in the
 * anonymous namespace build register blocks of exactly the size kBlockWords implies, so each
 * decode test sees one item's bytes at its own offset and zeros elsewhere. Each data-driven test
 * pairs a `_data` slot, which adds columns and rows, with a slot of the same name that reads them
 * back with QFETCH in the same column order.
 */
#include <QtTest>
#include <set>

#include "core/convert.h"
#include "core/numtext.h"
#include "core/saved_values.h"
#include "pages/installation/heat_items.h"
#include "tests/support/sim_demo_heat.h"

using namespace heat_items;

namespace {

// Bytes come out in the order the hex is written, so "000c" is a word with the high byte first,
// the order every expectation below assumes.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// A block read from the energy registers: zeros, with `bytes` at the item's register.
QByteArray BlockWith(Item item, const QByteArray& bytes) {
    // Two bytes per word. For the table below (1204 up to 1302 plus one word), that is (1302 -
    // 1204) / 2 + 1 = 50 words, or 100 bytes.
    QByteArray block(2 * kBlockWords, '\0');
    // Addresses advance by two per word, so the address difference is already a byte offset.
    // replace() with the same length overwrites in place and keeps the block size unchanged.
    block.replace(Info(item).address - kBlockAddress, bytes.size(), bytes);
    return block;
}

// Produces the eight bytes a double item occupies (four words), so decode tests can start from a
// number instead of a hex literal.
QByteArray DoubleBytes(double value) {
    QByteArray bytes(8, '\0');
    DblToBytes(value, bytes);
    return bytes;
}

// Comparing name lists rather than enum values makes a QCOMPARE failure print readable item names.
QStringList Names(const std::vector<Item>& items) {
    QStringList names;
    for (Item item : items) names << QLatin1String(Info(item).name);
    return names;
}

// N is deduced from the array TickAllOrder() returns, so the copy to a vector follows that order's
// length without a hand-written count.
template <std::size_t N>
std::vector<Item> Vector(const std::array<Item, N>& items) {
    return {items.begin(), items.end()};
}

}  // namespace

// Needed so QTest::addColumn and QFETCH can carry the two enums through QVariant.
Q_DECLARE_METATYPE(heat_items::Item)
Q_DECLARE_METATYPE(heat_items::Kind)

class HeatItemsTest : public QObject {
    Q_OBJECT

private slots:
    // The write order with each item's caption, register and size, as the Set sends them.
    void transferOrder_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("captionId");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("words");
        // The row order is the expected TransferOrder(). `words` is 1 for a single 16-bit register
        // and 4 for an eight-byte double.
        const struct {
            const char* name;
            int caption;
            int address;
            int words;
        } rows[] = {
            {"TEMPERATURE", 554, 1204, 1},
            {"HEAT_FLOW_RATE", 511, 1206, 1},
            {"HEAT_FLOW_RATE_Sekisan", 521, 1208, 1},
            {"MODE", 529, 1210, 1},
            {"RUN", 531, 1212, 1},
            {"SWITCH_TEMPERATURE", 535, 1236, 4},
            {"HYSTERESIS", 536, 1244, 4},
            {"HTEMPCONV", 537, 1228, 4},
            {"CTEMPCONV", 538, 1220, 4},
            {"SUPPLY_TEMPERATURE", 539, 1214, 1},
            {"SET_UP_SUPPLY_TEMPERATURE", 543, 1252, 4},
            {"RETURNER_TEMPERATURE", 544, 1216, 1},
            {"SET_UP_RETURNER_TEMPERATURE", 547, 1260, 4},
            {"TEMPERATURE_INPUT_SIGNAL", 548, 1218, 1},
            {"SUPPLY_TEMP_ZERO", 562, 1268, 4},
            {"SUPPLY_TEMP_SPAN", 563, 1276, 4},
            {"RETURNER_TEMP_ZERO", 565, 1284, 4},
            {"RETURNER_TEMP_SPAN", 566, 1292, 4},
            {"SUPPLY_TEMP_FILTER", 564, 1300, 1},
            {"RETURNER_TEMP_FILTER", 567, 1302, 1},
        };
        int position = 0;
        for (const auto& row : rows) {
            // The tag carries both position and name, so a failing row identifies itself even when
            // the name column is the value that differs.
            QTest::addRow("%d %s", position, row.name)
                << position << row.name << row.caption << row.address << row.words;
            ++position;
        }
    }
    void transferOrder() {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(int, captionId);
        QFETCH(int, address);
        QFETCH(int, words);
        // Looks up the item at this position of the transfer order, then its table entry, so a
        // reordering and a wrong register both fail here.
        const ItemInfo& info = Info(TransferOrder()[position]);
        QCOMPARE(QLatin1String(info.name), name);
        QCOMPARE(info.captionId, captionId);
        QCOMPARE(info.address, address);
        QCOMPARE(WordsOf(info.kind), words);
    }

    // Every one of the block's 50 words belongs to exactly one item.
    void blockCoverage() {
        // Counts how many items claim each word. A count of 0 is a gap, and a count above 1 is an
        // overlap.
        std::vector<int> owners(kBlockWords, 0);
        for (const ItemInfo& info : Items()) {
            // Converts the byte offset into a word index; for example, an item 32 addresses past
            // the block start owns words 16 onward.
            const int first = (info.address - kBlockAddress) / 2;
            for (int word = first; word < first + WordsOf(info.kind); ++word) {
                // Checked before indexing `owners`, since an item outside the block would
                // otherwise write past the vector.
                QVERIFY2(word >= 0 && word < kBlockWords, info.name);
                ++owners[word];
            }
        }
        // For example, SWITCH_TEMPERATURE at 1236 with four words covers 1236 to 1243, so
        // HYSTERESIS must begin at exactly 1244 for every count to be 1.
        for (int word = 0; word < kBlockWords; ++word) QCOMPARE(owners[word], 1);
    }

    void itemOrders() {
        // The tick-all order differs from the transfer order: SUPPLY_TEMP_FILTER follows
        // SUPPLY_TEMP_SPAN directly, and SET_UP_RETURNER_TEMPERATURE comes last.
        QCOMPARE(Names(Vector(TickAllOrder())), QStringList({"TEMPERATURE",
                                                             "HEAT_FLOW_RATE",
                                                             "HEAT_FLOW_RATE_Sekisan",
                                                             "MODE",
                                                             "RUN",
                                                             "SWITCH_TEMPERATURE",
                                                             "HYSTERESIS",
                                                             "HTEMPCONV",
                                                             "CTEMPCONV",
                                                             "SUPPLY_TEMPERATURE",
                                                             "SET_UP_SUPPLY_TEMPERATURE",
                                                             "RETURNER_TEMPERATURE",
                                                             "TEMPERATURE_INPUT_SIGNAL",
                                                             "SUPPLY_TEMP_ZERO",
                                                             "SUPPLY_TEMP_SPAN",
                                                             "SUPPLY_TEMP_FILTER",
                                                             "RETURNER_TEMP_ZERO",
                                                             "RETURNER_TEMP_SPAN",
                                                             "RETURNER_TEMP_FILTER",
                                                             "SET_UP_RETURNER_TEMPERATURE"}));
        // Items() must be laid out so the entry at index i describes the item whose enum value is
        // i.
        for (int i = 0; i < kItemCount; ++i) QCOMPARE(int(Items()[i].item), i);
        // Dependents come back in a fixed order, which the enable-state strings in the tests below
        // rely on, one character per dependent.
        QCOMPARE(Names(DependentsOf(RUN)), QStringList({"SWITCH_TEMPERATURE", "HYSTERESIS", "HTEMPCONV", "CTEMPCONV"}));
        QCOMPARE(Names(DependentsOf(SUPPLY_TEMPERATURE)), QStringList({"SET_UP_SUPPLY_TEMPERATURE", "SUPPLY_TEMP_ZERO",
                                                                       "SUPPLY_TEMP_SPAN", "SUPPLY_TEMP_FILTER"}));
        QCOMPARE(Names(DependentsOf(RETURNER_TEMPERATURE)),
                 QStringList({"SET_UP_RETURNER_TEMPERATURE", "RETURNER_TEMP_ZERO", "RETURNER_TEMP_SPAN",
                              "RETURNER_TEMP_FILTER"}));
        // An item that controls nothing yields an empty list, not a missing one.
        QVERIFY(DependentsOf(TEMPERATURE).empty());
    }

    // Register bytes of a typed value; an empty expectation means the value is refused.
    void encodeText_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Doubles are expected as the IEEE 754 encoding with the most significant byte first; for
        // example, 100 is 4059000000000000.
        QTest::newRow("switch temperature 25.5") << Kind::Temperature << "25.5" << Hex("4039800000000000");
        QTest::newRow("blanks around") << Kind::Temperature << " -1.5 " << Hex("bff8000000000000");
        // A comma is accepted as the decimal separator, and surrounding blanks are trimmed (see
        // the row above).
        QTest::newRow("comma as separator") << Kind::Coefficient << "1,25" << Hex("3ff4000000000000");
        QTest::newRow("span 100") << Kind::Span << "100" << Hex("4059000000000000");
        QTest::newRow("damping 12") << Kind::Damping << "12" << Hex("000c");
        // Damping is a signed 16-bit word cut towards zero: 12.7 becomes 12 (000c) and -3.9
        // becomes -3 (fffd in two's complement).
        QTest::newRow("damping cut towards zero") << Kind::Damping << "12.7" << Hex("000c");
        QTest::newRow("negative damping") << Kind::Damping << "-3.9" << Hex("fffd");
        // The range is checked after cutting, so 32767.9 and -32768.9 fit, while 32768 and -32769
        // are refused.
        QTest::newRow("damping at the word's top") << Kind::Damping << "32767.9" << Hex("7fff");
        QTest::newRow("damping at the word's bottom") << Kind::Damping << "-32768.9" << Hex("8000");
        QTest::newRow("damping past the word") << Kind::Damping << "32768" << QByteArray();
        QTest::newRow("damping below the word") << Kind::Damping << "-32769" << QByteArray();
        QTest::newRow("not a number") << Kind::Temperature << "abc" << QByteArray();
        QTest::newRow("two separators") << Kind::Span << "1.2.3" << QByteArray();
        QTest::newRow("a lone sign") << Kind::Coefficient << "+" << QByteArray();
        // Exponent notation is refused even though it is a valid number elsewhere.
        QTest::newRow("exponent") << Kind::Temperature << "1e3" << QByteArray();
        // Four hundred nines exceed the largest double, so the text is refused rather than stored
        // as infinity.
        QTest::newRow("too many digits for a double") << Kind::Temperature << QString(400, '9') << QByteArray();
    }
    void encodeText() {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::optional<QByteArray> encoded = EncodeText(kind, text);
        // An empty expected array stands for std::nullopt, so refusal and acceptance are both
        // checked before the bytes are.
        QCOMPARE(encoded.has_value(), !bytes.isEmpty());
        // Comparing hex strings makes a mismatch print readable digits instead of raw bytes.
        if (encoded) QCOMPARE(encoded->toHex(), bytes.toHex());
    }

    void encodeListCode_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("bytes");
        // A list index is written unchanged as one word, high byte first: index 2 becomes 0002.
        QTest::newRow("air-conditioning") << 2 << Hex("0002");
        QTest::newRow("first entry") << 0 << Hex("0000");
        QTest::newRow("MWh") << 6 << Hex("0006");
    }
    void encodeListCode() {
        QFETCH(int, index);
        QFETCH(QByteArray, bytes);
        QCOMPARE(EncodeListCode(index).toHex(), bytes.toHex());
    }

    // A code read back that is not one of the list's codes shows nothing.
    void decodeListCode_data() {
        QTest::addColumn<Item>("item");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<int>("code");  // -1: not one of the list's codes
        // Each list accepts only its own codes: for TEMPERATURE, 0001 is accepted and 0003
        // refused, and for HEAT_FLOW_RATE, 0006 is accepted and 0007 refused.
        QTest::newRow("K") << TEMPERATURE << Hex("0001") << 1;
        QTest::newRow("past the temperature units") << TEMPERATURE << Hex("0003") << -1;
        QTest::newRow("MWh") << HEAT_FLOW_RATE << Hex("0006") << 6;
        QTest::newRow("past the heat-flow units") << HEAT_FLOW_RATE << Hex("0007") << -1;
        QTest::newRow("air-conditioning") << RUN << Hex("0002") << 2;
        // ffff is refused rather than read as -1, and 0100 (256) shows that the high byte counts
        // too.
        QTest::newRow("word FFFF") << RUN << Hex("ffff") << -1;
        QTest::newRow("high byte set") << MODE << Hex("0100") << -1;
        QTest::newRow("setting") << RETURNER_TEMPERATURE << Hex("0001") << 1;
        QTest::newRow("Pt100") << TEMPERATURE_INPUT_SIGNAL << Hex("0001") << 1;
    }
    void decodeListCode() {
        QFETCH(Item, item);
        QFETCH(QByteArray, word);
        QFETCH(int, code);
        // A refused code becomes -1 through value_or, matching the column's convention.
        QCOMPARE(DecodeListCode(BlockWith(item, word), Info(item)).value_or(-1), code);
    }

    // The text shown for a value read back; "unchanged" leaves the box as it is.
    void decodeText_data() {
        QTest::addColumn<Item>("item");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("tempUnit");
        QTest::addColumn<QString>("text");
        const QString unchanged = QStringLiteral("unchanged");
        // In degC, one decimal is kept by cutting towards zero: 1.25 shows as 1.2 and -0.19 as
        // -0.1. The next rows show -0.04 giving "0.0", not "-0.0".
        QTest::newRow("degC cut to one decimal") << SWITCH_TEMPERATURE << DoubleBytes(1.25) << 0 << "1.2";
        QTest::newRow("degC whole number") << HYSTERESIS << DoubleBytes(12) << 0 << "12.0";
        QTest::newRow("degC negative cut towards zero") << SUPPLY_TEMP_ZERO << DoubleBytes(-0.19) << 0 << "-0.1";
        QTest::newRow("degC no negative zero") << RETURNER_TEMP_ZERO << DoubleBytes(-0.04) << 0 << "0.0";
        // K and F keep two decimals, padded with a zero where needed: 2.5 shows as 2.50. An
        // unknown unit code such as 3 yields no text.
        QTest::newRow("K third decimal dropped") << SWITCH_TEMPERATURE << DoubleBytes(25.129) << 1 << "25.12";
        QTest::newRow("K 0.29 kept") << SET_UP_SUPPLY_TEMPERATURE << DoubleBytes(0.29) << 1 << "0.29";
        QTest::newRow("F two decimals") << SET_UP_RETURNER_TEMPERATURE << DoubleBytes(2.5) << 2 << "2.50";
        QTest::newRow("unknown temperature unit") << SWITCH_TEMPERATURE << DoubleBytes(20) << 3 << unchanged;
        // Coefficients round half up to three decimals (1.2345 shows as 1.235) and ignore the
        // temperature unit. Seven integer digits leave no real decimals: 1234567.89 shows as
        // 1234567.000.
        QTest::newRow("coefficient one integer digit") << HTEMPCONV << DoubleBytes(1.2345678) << 0 << "1.235";
        QTest::newRow("coefficient half rounds up") << HTEMPCONV << DoubleBytes(1.2345) << 0 << "1.235";
        QTest::newRow("coefficient seven integer digits") << CTEMPCONV << DoubleBytes(1234567.89) << 0 << "1234567.000";
        QTest::newRow("coefficient negative two digits") << CTEMPCONV << DoubleBytes(-12.34567) << 0 << "-12.346";
        QTest::newRow("coefficient ignores temperature unit") << CTEMPCONV << DoubleBytes(4.186) << 3 << "4.186";
        // Spans keep at most seven significant digits, cut rather than rounded, without trailing
        // zeros. So 12.3456789 shows as 12.34567, and 12345678.9 as 12345670.
        QTest::newRow("span 100") << SUPPLY_TEMP_SPAN << DoubleBytes(100) << 0 << "100";
        QTest::newRow("span two integer digits") << RETURNER_TEMP_SPAN << DoubleBytes(12.3456789) << 0 << "12.34567";
        QTest::newRow("span no trailing zeros") << SUPPLY_TEMP_SPAN << DoubleBytes(99.5) << 0 << "99.5";
        QTest::newRow("span eight integer digits") << SUPPLY_TEMP_SPAN << DoubleBytes(12345678.9) << 0 << "12345670";
        QTest::newRow("damping") << SUPPLY_TEMP_FILTER << Hex("0005") << 0 << "5";
        // Damping is read as a signed word, so ffff shows as -1.
        QTest::newRow("damping FFFF") << RETURNER_TEMP_FILTER << Hex("ffff") << 0 << "-1";
        QTest::newRow("degC ten integer digits")
            << SWITCH_TEMPERATURE << DoubleBytes(1234567890.56) << 0 << "1234567890.5";
        // Past 15 integer digits the text switches to exponent form; a coefficient still keeps
        // seven significant digits there, giving 1.234567e+15.
        QTest::newRow("K past 15 digits") << HYSTERESIS << DoubleBytes(1e17) << 1 << "1e+17";
        QTest::newRow("K huge") << SWITCH_TEMPERATURE << DoubleBytes(1e300) << 1 << "1e+300";
        QTest::newRow("F huge, scaled past the largest double")
            << SUPPLY_TEMP_ZERO << DoubleBytes(1e307) << 2 << "1e+307";
        QTest::newRow("degC largest double") << RETURNER_TEMP_ZERO << DoubleBytes(1.7e308) << 0 << "1.7e+308";
        QTest::newRow("coefficient past 15 digits keeps seven")
            << HTEMPCONV << DoubleBytes(1234567890123456.0) << 0 << "1.234567e+15";
        QTest::newRow("coefficient 1e20") << HTEMPCONV << DoubleBytes(1e20) << 0 << "1e+20";
        QTest::newRow("coefficient huge negative") << CTEMPCONV << DoubleBytes(-1e300) << 0 << "-1e+300";
        QTest::newRow("span huge") << SUPPLY_TEMP_SPAN << DoubleBytes(1e300) << 0 << "1e+300";
        // NaN and infinity produce no text, so the box keeps whatever it showed before.
        QTest::newRow("not a number") << SWITCH_TEMPERATURE << DoubleBytes(std::nan("")) << 0 << unchanged;
        QTest::newRow("infinity") << SUPPLY_TEMP_SPAN << DoubleBytes(HUGE_VAL) << 0 << unchanged;
    }
    void decodeText() {
        QFETCH(Item, item);
        QFETCH(QByteArray, bytes);
        QFETCH(int, tempUnit);
        QFETCH(QString, text);
        // The unit code is passed as a signed 16-bit value, as it would be read from a register.
        QCOMPARE(DecodeText(BlockWith(item, bytes), Info(item), qint16(tempUnit)).value_or("unchanged"), text);
    }

    // A typed temperature as it reads after it loses the focus.
    void temperatureText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("tempUnit");
        QTest::addColumn<QString>("text");
        // A typed value is reformatted by the same rules as a read-back value: "+5" becomes "5.0",
        // and in K "2.559" becomes "2.55".
        QTest::newRow("degC 1.25") << "1.25" << 0 << "1.2";
        QTest::newRow("degC 12") << "12" << 0 << "12.0";
        QTest::newRow("degC -0.19") << "-0.19" << 0 << "-0.1";
        QTest::newRow("degC +5") << "+5" << 0 << "5.0";
        QTest::newRow("K third decimal") << "2.559" << 1 << "2.55";
        QTest::newRow("K 2.5") << "2.5" << 1 << "2.50";
        QTest::newRow("F 0.29") << "0.29" << 2 << "0.29";
        QTest::newRow("unknown unit") << "1.25" << -1 << "unchanged";
    }
    void temperatureText() {
        QFETCH(QString, typed);
        QFETCH(int, tempUnit);
        QFETCH(QString, text);
        // Every typed text in the table parses; value() would throw std::bad_optional_access on
        // one that did not.
        QCOMPARE(TemperatureText(ParseNumber(typed).value(), qint16(tempUnit)).value_or("unchanged"), text);
    }

    void energyAvailable_data() {
        QTest::addColumn<int>("modelFlag");
        QTest::addColumn<int>("variantReg");
        QTest::addColumn<bool>("available");
        // With the full model (flag 0), only measurement mode 2 hides the energy items; a missing
        // mode (-1) still shows them.
        QTest::newRow("full model, 1PATH") << 0 << 0 << true;
        QTest::newRow("full model, 2PATHS") << 0 << 1 << true;
        QTest::newRow("full model, 2PIPES") << 0 << 2 << false;
        QTest::newRow("full model, no measurement mode") << 0 << -1 << true;
        // The smaller model (flag 1) hides them whatever the mode. With no answer (-1),
        // availability is decided by the mode alone.
        QTest::newRow("smaller model") << 1 << 0 << false;
        QTest::newRow("no answer, last mode 1PATH") << -1 << 0 << true;
        QTest::newRow("no answer, last mode 2PIPES") << -1 << 2 << false;
    }
    void energyAvailable() {
        QFETCH(int, modelFlag);
        QFETCH(int, variantReg);
        QFETCH(bool, available);
        QCOMPARE(EnergyAvailable(qint16(modelFlag), variantReg), available);
    }

    // The operation and source choices over their dependents' check boxes: "1" enabled,
    // "0" disabled, "-" left as it was.
    void checkEnabledByChoice_data() {
        QTest::addColumn<Item>("controller");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("states");  // in DependentsOf order
        // RUN's dependents in order are switch temperature, hysteresis, heating and cooling
        // coefficient. Cooling (0) enables only the last, heating (1) only the third, and
        // air-conditioning (2) the first two.
        QTest::newRow("cooling") << RUN << 0 << "0001";
        QTest::newRow("heating") << RUN << 1 << "0010";
        QTest::newRow("air-conditioning") << RUN << 2 << "1100";
        // With no operation chosen, every dependent is left alone, whereas a source with no choice
        // disables all four.
        QTest::newRow("no operation") << RUN << -1 << "----";
        // A source read from its input enables zero, span and damping and disables the set-up
        // temperature; "setting" (1) does the reverse.
        QTest::newRow("supply from its input") << SUPPLY_TEMPERATURE << 0 << "0111";
        QTest::newRow("supply setting") << SUPPLY_TEMPERATURE << 1 << "1000";
        QTest::newRow("no supply source") << SUPPLY_TEMPERATURE << -1 << "0000";
        QTest::newRow("return from its input") << RETURNER_TEMPERATURE << 0 << "0111";
        QTest::newRow("return setting") << RETURNER_TEMPERATURE << 1 << "1000";
        QTest::newRow("no return source") << RETURNER_TEMPERATURE << -1 << "0000";
    }
    void checkEnabledByChoice() {
        QFETCH(Item, controller);
        QFETCH(int, choice);
        QFETCH(QString, states);
        QString actual;
        for (Item dependent : DependentsOf(controller)) {
            const std::optional<bool> enabled = CheckEnabledByChoice(Info(dependent), choice);
            // std::nullopt means the check box is not touched and is shown as '-'.
            actual += enabled ? (*enabled ? '1' : '0') : '-';
        }
        QCOMPARE(actual, states);
    }

    // A controlling item's own check box over its dependents: a source's four (set-up
    // temperature, zero, span, damping), the operation's four (none changes).
    void checkEnabledByControllerTick_data() {
        QTest::addColumn<Item>("source");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("states");
        // A ticked source follows its choice as in checkEnabledByChoice, except that no choice
        // leaves the boxes as they were instead of disabling them.
        QTest::newRow("ticked, input") << SUPPLY_TEMPERATURE << true << 0 << "0111";
        QTest::newRow("ticked, setting") << SUPPLY_TEMPERATURE << true << 1 << "1000";
        QTest::newRow("ticked, no choice") << RETURNER_TEMPERATURE << true << -1 << "----";
        // Unticking the source enables all four dependents whatever the choice.
        QTest::newRow("unticked, setting") << RETURNER_TEMPERATURE << false << 1 << "1111";
        QTest::newRow("unticked, no choice") << SUPPLY_TEMPERATURE << false << -1 << "1111";
        // The operation's tick never changes its dependents, in either state.
        QTest::newRow("operation ticked") << RUN << true << 2 << "----";
        QTest::newRow("operation unticked") << RUN << false << 0 << "----";
    }
    void checkEnabledByControllerTick() {
        QFETCH(Item, source);
        QFETCH(bool, ticked);
        QFETCH(int, choice);
        QFETCH(QString, states);
        QString actual;
        for (Item dependent : DependentsOf(source)) {
            const std::optional<bool> enabled = CheckEnabledByControllerTick(Info(dependent), ticked, choice);
            actual += enabled ? (*enabled ? '1' : '0') : '-';
        }
        QCOMPARE(actual, states);
    }

    void valueEnabledByOwnTick_data() {
        QTest::addColumn<Item>("item");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("enabled");
        // List items, and items without an operation rule, follow only their own tick.
        QTest::newRow("list ticked") << HEAT_FLOW_RATE << true << -1 << true;
        QTest::newRow("list unticked") << RUN << false << 2 << false;
        // The heating coefficient needs operation 1 and is disabled under cooling (0). The cooling
        // coefficient is disabled when there is no operation (-1), and hysteresis is enabled under
        // air-conditioning (2).
        QTest::newRow("heating coefficient while heating") << HTEMPCONV << true << 1 << true;
        QTest::newRow("heating coefficient while cooling") << HTEMPCONV << true << 0 << false;
        QTest::newRow("cooling coefficient, no operation") << CTEMPCONV << true << -1 << false;
        QTest::newRow("hysteresis while air-conditioning") << HYSTERESIS << true << 2 << true;
        QTest::newRow("switch temperature unticked") << SWITCH_TEMPERATURE << false << 2 << false;
        QTest::newRow("source item looks at its own tick only") << SUPPLY_TEMP_ZERO << true << 0 << true;
        QTest::newRow("set-up temperature unticked") << SET_UP_RETURNER_TEMPERATURE << false << 0 << false;
    }
    void valueEnabledByOwnTick() {
        QFETCH(Item, item);
        QFETCH(bool, ticked);
        QFETCH(int, operation);
        QFETCH(bool, enabled);
        QCOMPARE(ValueEnabledByOwnTick(Info(item), ticked, operation), enabled);
    }

    // The HEAT SETTING values: each of the 30 saved values belongs to exactly one item, and
    // an item keeps a unit caption exactly when it has a unit label.
    void savedValues() {
        // A set of addresses counts distinct saved strings, so two items sharing one saved value
        // would bring the total below 30.
        std::set<const QString*> saved;
        for (const ItemInfo& info : Items()) {
            // Every item must have a saved data value.
            QVERIFY(info.savedData);
            saved.insert(info.savedData);
            // The 20 data values plus one unit value for each of the 10 items with a unit label
            // give 30.
            QCOMPARE(info.savedUnit != nullptr, info.unit != Unit::None);
            if (info.savedUnit) saved.insert(info.savedUnit);
        }
        QCOMPARE(int(saved.size()), 30);
        QCOMPARE(Info(RUN).savedData, &Prm_HEAT_SETTING_RUN_Data);
        QCOMPARE(Info(SET_UP_RETURNER_TEMPERATURE).savedData, &Prm_HEAT_SETTING_CONFIGRETURNTEMP_Data);
        QCOMPARE(Info(SET_UP_RETURNER_TEMPERATURE).savedUnit, &Prm_HEAT_SETTING_CONFIGRETURNTEMP_Unit);
        QCOMPARE(Info(TEMPERATURE_INPUT_SIGNAL).savedData, &Prm_HEAT_SETTING_TEMPINPUTSIG_Data);
        QCOMPARE(Info(RETURNER_TEMP_FILTER).savedUnit, &Prm_HEAT_SETTING_RETURNTEMPFILTER_Unit);
    }

    // Unit labels: lblTemp 0..5, lblPer 0..1 and lblSec 0..1 each beside one item.
    void unitLabels() {
        QStringList labels;
        for (const ItemInfo& info : Items()) {
            if (info.unit == Unit::None) continue;
            // Any unit other than None, Temperature or Percent is taken as the seconds label.
            const char* array = info.unit == Unit::Temperature ? "lblTemp"
                                : info.unit == Unit::Percent   ? "lblPer"
                                                               : "lblSec";
            labels << QStringLiteral("%1(%2)=%3")
                          .arg(QLatin1String(array))
                          .arg(info.unitIndex)
                          .arg(QLatin1String(info.name));
        }
        // Each array's indices run without gaps in Items() order; the supply items take their
        // labels before the return items.
        QCOMPARE(labels, QStringList({"lblTemp(0)=SWITCH_TEMPERATURE", "lblTemp(1)=HYSTERESIS",
                                      "lblTemp(2)=SET_UP_SUPPLY_TEMPERATURE", "lblTemp(3)=SET_UP_RETURNER_TEMPERATURE",
                                      "lblTemp(4)=SUPPLY_TEMP_ZERO", "lblPer(0)=SUPPLY_TEMP_SPAN",
                                      "lblSec(0)=SUPPLY_TEMP_FILTER", "lblTemp(5)=RETURNER_TEMP_ZERO",
                                      "lblPer(1)=RETURNER_TEMP_SPAN", "lblSec(1)=RETURNER_TEMP_FILTER"}));
    }

    void rebuiltCaption_data() {
        QTest::addColumn<Item>("item");
        QTest::addColumn<int>("tempUnit");
        QTest::addColumn<QString>("caption");
        QTest::newRow("temperature in K") << HYSTERESIS << 1 << "[K]";
        QTest::newRow("temperature in degC") << SUPPLY_TEMP_ZERO << 0 << "[degC]";
        QTest::newRow("unknown temperature unit") << SWITCH_TEMPERATURE << 3 << "[]";
        QTest::newRow("span whatever the unit") << RETURNER_TEMP_SPAN << 2 << "[%]";
        QTest::newRow("damping whatever the unit") << SUPPLY_TEMP_FILTER << 1 << "[sec]";
    }
    void rebuiltCaption() {
        QFETCH(Item, item);
        QFETCH(int, tempUnit);
        QFETCH(QString, caption);
        // The names are indexed by the unit code in the order degC, K, F, so code 3 falls outside
        // the list and gives empty brackets. Spans and damping always show their own fixed unit.
        QCOMPARE(RebuiltCaption(Info(item), {"degC", "K", "F"}, qint16(tempUnit)), caption);
    }

    // The demo instrument's energy block reads back as valid choices and plausible values.
    void demoRegisters() {
        // The simulated instrument is filled with the demo register values before the block is
        // read.
        sim::SimInstrument instrument;
        sim::LoadDemoHeatRegisters(instrument);
        QByteArray block;
        for (int word = 0; word < kBlockWords; ++word) {
            // The word index is converted back to an address two apart per word, then split high
            // byte first, matching the layout BlockWith builds.
            const quint16 value = instrument.holding(kBlockAddress + 2 * word);
            block += char(value >> 8);
            block += char(value & 0xFF);
        }
        QStringList shown;
        for (Item item : TransferOrder()) {
            const ItemInfo& info = Info(item);
            // A list item must decode to a valid code, or the test fails with the item's name.
            if (info.kind == Kind::List) {
                const std::optional<int> code = DecodeListCode(block, info);
                QVERIFY2(code, info.name);
                shown << QString::number(*code);
            } else {
                // Values are decoded with unit code 0, so temperatures come out in the one-decimal
                // degC form, such as 20.0.
                shown << DecodeText(block, info, 0).value_or("unchanged");
            }
        }
        // The entries follow TransferOrder(): for example, position 5 is SWITCH_TEMPERATURE
        // showing 20.0, and positions 7 and 8 are the coefficients showing 1.000.
        QCOMPARE(shown, QStringList({"0",    "1", "1",    "1", "1",   "20.0", "1.5", "1.000", "1.000", "0",
                                     "60.0", "0", "40.0", "1", "0.0", "100",  "0.0", "100",   "5",     "5"}));
    }

    // Greatest lengths of the value boxes, the same in both unit systems.
    void maxLengths() {
        QStringList lengths;
        for (const ItemInfo& info : Items()) {
            // List items have no typed value box, so only the twelve value items are checked, in
            // Items() order.
            if (info.kind != Kind::List)
                lengths << QStringLiteral("%1 %2").arg(QLatin1String(info.name)).arg(info.maxLength);
        }
        QCOMPARE(lengths, QStringList({"SWITCH_TEMPERATURE 7", "HYSTERESIS 7", "HTEMPCONV 6", "CTEMPCONV 6",
                                       "SET_UP_SUPPLY_TEMPERATURE 7", "SET_UP_RETURNER_TEMPERATURE 7",
                                       "SUPPLY_TEMP_ZERO 7", "SUPPLY_TEMP_SPAN 3", "SUPPLY_TEMP_FILTER 3",
                                       "RETURNER_TEMP_ZERO 7", "RETURNER_TEMP_SPAN 3", "RETURNER_TEMP_FILTER 3"}));
    }
};

// Generates main(), which runs every private slot in declaration order. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(HeatItemsTest)
#include "tst_heat_items.moc"
