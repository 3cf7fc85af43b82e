/*
 * Unit tests for the energy-tab item table of the installation page and the item_model codecs it
 * uses. They pin each item's caption, register, size, saved values, unit label and typing limit,
 * the orders in which items are written and ticked, and which check boxes and value boxes a list
 * choice or a tick enables. Other cases drive the codecs directly, turning typed text into
 * register bytes and register bytes back into shown text or a list index. The helpers in the
 * anonymous namespace build a zero-filled register block with chosen bytes at one item's register,
 * so each decoding case reads just that item. Each data-driven case pairs a _data slot that fills
 * rows with a slot of the same name that fetches and checks them.
 */
#include <QComboBox>
#include <QtTest>
#include <set>

#include "core/code_tables.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/numtext.h"
#include "core/saved_values.h"
#include "pages/common/item_model.h"
#include "pages/installation/installation_items.h"
#include "tests/support/sim_demo_heat.h"

using namespace installation_items;
using item_model::Codec;
using item_model::Unit;

namespace {

// Looks an item up by using its enum value as an index into HeatItems(), so the enum order and the
// table order have to agree for every lookup here to reach the intended entry.
const item_model::Item& Info(HeatItem item) {
    return HeatItems()[item];
}

// An item's name: its check box's without "Check".
QString NameOf(const item_model::Item& info) {
    // chopped(5) drops exactly five trailing characters, the length of "Check"; a check name
    // without that suffix would lose characters of its own instead.
    return QString::fromLatin1(info.check).chopped(5);
}

// QByteArray::fromHex skips characters that are not hex digits, so expected bytes may be written
// with or without spaces between them.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// A block read from the energy registers: zeros, with `bytes` at the item's register.
RegisterBlock BlockWith(HeatItem item, const QByteArray& bytes) {
    // Two bytes per word, all zero, so every other item in the block decodes as zero and cannot
    // disturb the one under test.
    QByteArray block(2 * kHeatBlockWords, '\0');
    // Register addresses advance by two per word, so the address difference is already the byte
    // offset: an item 8 addresses past the block start gets its bytes at offset 8, which is word
    // 4.
    block.replace(Info(item).address - kHeatBlockAddress, bytes.size(), bytes);
    return {kHeatBlockAddress, block};
}

// The array is sized to eight bytes, the width of a four-word register value, before DblToBytes
// writes the double into it.
QByteArray DoubleBytes(double value) {
    QByteArray bytes(8, '\0');
    DblToBytes(value, bytes);
    return bytes;
}

// Keeps the order of the given items, so comparing against a QStringList checks order as well as
// membership.
QStringList Names(const std::vector<HeatItem>& items) {
    QStringList names;
    for (HeatItem item : items) names << NameOf(Info(item));
    return names;
}

// The code a list item shows after a read of `block`: -1 for no choice.
int ShownCode(const RegisterBlock& block, HeatItem item) {
    // A throwaway list filled with the item's code-table texts, so its indices are exactly the
    // codes the item can hold.
    QComboBox list;
    list.addItems(CodeTableTexts(Info(item).codeTable, Info(item).codeCount));
    // Starting on index 0 means a result of -1 can only come from Show clearing the choice, not
    // from a list that never had one.
    list.setCurrentIndex(0);
    settings_page::SettingsPage page(&list, "Command10");
    // Only the item's table entry and the list are passed in the widget set; the other slots are
    // null, so the read can act on nothing but the list, and the settings page lives only for this
    // call.
    item_model::Show({&Info(item), nullptr, &list, nullptr, nullptr}, block, 0, {}, page);
    return list.currentIndex();
}

// TickAllOrder yields a fixed-size array; copying it into a vector lets Names take it the same way
// it takes DependentsOf's result.
template <std::size_t N>
std::vector<HeatItem> Vector(const std::array<HeatItem, N>& items) {
    return {items.begin(), items.end()};
}

}  // namespace

// Registering both enums as metatypes lets QTest::addColumn and QFETCH carry them in data rows.
Q_DECLARE_METATYPE(installation_items::HeatItem)
Q_DECLARE_METATYPE(item_model::Codec)

class InstallationItemsTest : public QObject {
    Q_OBJECT

private slots:
    // The write order with each item's caption, register and size, as the Set sends them.
    void transferOrder_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("captionId");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("words");
        // Each row's index in this array is its position in TransferOrder(). Addresses are not in
        // rising order: SWITCH_TEMPERATURE at 1236 is written before HTEMPCONV at 1228, and the
        // filters at 1300 and 1302 come last.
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
        // The row tag starts with the position, as in "5 SWITCH_TEMPERATURE", so a failure names
        // both the slot and the expected item.
        int position = 0;
        for (const auto& row : rows) {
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
        // Looks up the item at this write position and checks its table entry; WordsOf turns the
        // codec into a register count, 1 for a list code or whole number and 4 for the
        // double-valued codecs.
        const item_model::Item& info = Info(TransferOrder()[position]);
        QCOMPARE(NameOf(info), name);
        QCOMPARE(info.captionId, captionId);
        QCOMPARE(info.address, address);
        QCOMPARE(item_model::WordsOf(info.codec), words);
        QVERIFY(!info.banked);
    }

    // Every one of the block's 50 words belongs to exactly one item.
    void blockCoverage() {
        // One counter per word of the block; each item adds one to every word it covers.
        std::vector<int> owners(kHeatBlockWords, 0);
        for (const item_model::Item& info : HeatItems()) {
            // Halving the address offset gives the first word index, since addresses advance by
            // two per word: an item 40 addresses past the start begins at word 20.
            const int first = (info.address - kHeatBlockAddress) / 2;
            for (int word = first; word < first + item_model::WordsOf(info.codec); ++word) {
                // Checked before indexing, so an item that reaches outside the block fails with
                // its check-box name instead of writing past the vector.
                QVERIFY2(word >= 0 && word < kHeatBlockWords, info.check);
                ++owners[word];
            }
        }
        // Exactly one owner per word means no gap and no overlap. The transfer table above has ten
        // one-word and ten four-word items, 10 + 40 = 50 words.
        for (int word = 0; word < kHeatBlockWords; ++word) QCOMPARE(owners[word], 1);
    }

    void itemOrders() {
        // The tick-all order differs from the transfer order: each source's zero, span and damping
        // follow one another, and SET_UP_RETURNER_TEMPERATURE comes last instead of right after
        // RETURNER_TEMPERATURE.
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
        // One table entry per enum value keeps every Info lookup by HeatItem inside the table.
        QCOMPARE(int(HeatItems().size()), kHeatItemCount);
        // Direct lookups of the two filters, which close the transfer order, confirm that their
        // enum values land on the matching entries.
        QCOMPARE(NameOf(Info(SUPPLY_TEMP_FILTER)), QString("SUPPLY_TEMP_FILTER"));
        QCOMPARE(NameOf(Info(RETURNER_TEMP_FILTER)), QString("RETURNER_TEMP_FILTER"));
        // Dependents come in a fixed order; the expected strings of checkEnabledByChoice and
        // checkEnabledByControllerTick are written in this order, one character per dependent.
        QCOMPARE(Names(DependentsOf(RUN)), QStringList({"SWITCH_TEMPERATURE", "HYSTERESIS", "HTEMPCONV", "CTEMPCONV"}));
        QCOMPARE(Names(DependentsOf(SUPPLY_TEMPERATURE)), QStringList({"SET_UP_SUPPLY_TEMPERATURE", "SUPPLY_TEMP_ZERO",
                                                                       "SUPPLY_TEMP_SPAN", "SUPPLY_TEMP_FILTER"}));
        QCOMPARE(Names(DependentsOf(RETURNER_TEMPERATURE)),
                 QStringList({"SET_UP_RETURNER_TEMPERATURE", "RETURNER_TEMP_ZERO", "RETURNER_TEMP_SPAN",
                              "RETURNER_TEMP_FILTER"}));
        // TEMPERATURE controls nothing, so its tick or choice changes no other item.
        QVERIFY(DependentsOf(TEMPERATURE).empty());
    }

    // Register bytes of a typed value; an empty expectation means the value is refused.
    void encodeText_data() {
        QTest::addColumn<Codec>("codec");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Temperatures, coefficients and reals become eight big-endian bytes of an IEEE 754
        // double: 25.5 gives 40 39 80 00 00 00 00 00.
        QTest::newRow("switch temperature 25.5") << Codec::Temperature << "25.5" << Hex("4039800000000000");
        // Blanks around the number are ignored; -1.5 encodes as if typed without them.
        QTest::newRow("blanks around") << Codec::Temperature << " -1.5 " << Hex("bff8000000000000");
        // A comma is taken as the decimal separator, so "1,25" encodes the same as 1.25.
        QTest::newRow("comma as separator") << Codec::Coefficient << "1,25" << Hex("3ff4000000000000");
        QTest::newRow("span 100") << Codec::Real << "100" << Hex("4059000000000000");
        // Whole numbers fill one word, with the fraction cut towards zero: 12.7 gives 12 (000c)
        // and -3.9 gives -3, written as fffd.
        QTest::newRow("damping 12") << Codec::Whole << "12" << Hex("000c");
        QTest::newRow("damping cut towards zero") << Codec::Whole << "12.7" << Hex("000c");
        QTest::newRow("negative damping") << Codec::Whole << "-3.9" << Hex("fffd");
        // The range check comes after the cut: 32767.9 cuts to 32767 and fits, 32768 does not;
        // likewise -32768.9 fits and -32769 is refused.
        QTest::newRow("damping at the word's top") << Codec::Whole << "32767.9" << Hex("7fff");
        QTest::newRow("damping at the word's bottom") << Codec::Whole << "-32768.9" << Hex("8000");
        QTest::newRow("damping past the word") << Codec::Whole << "32768" << QByteArray();
        QTest::newRow("damping below the word") << Codec::Whole << "-32769" << QByteArray();
        // Refused: letters, two separators, a lone sign, exponent notation, and a run of 400
        // nines, which is beyond the largest double and is refused instead of being encoded.
        QTest::newRow("not a number") << Codec::Temperature << "abc" << QByteArray();
        QTest::newRow("two separators") << Codec::Real << "1.2.3" << QByteArray();
        QTest::newRow("a lone sign") << Codec::Coefficient << "+" << QByteArray();
        QTest::newRow("exponent") << Codec::Temperature << "1e3" << QByteArray();
        QTest::newRow("too many digits for a double") << Codec::Temperature << QString(400, '9') << QByteArray();
    }
    void encodeText() {
        QFETCH(Codec, codec);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::optional<QByteArray> encoded = item_model::EncodeText(codec, text, {});
        // has_value must match whether bytes were expected, so a refusal row fails if anything is
        // encoded and an accepted row fails if nothing is.
        QCOMPARE(encoded.has_value(), !bytes.isEmpty());
        // Comparing hex strings makes a mismatch print readably.
        if (encoded) QCOMPARE(encoded->toHex(), bytes.toHex());
    }

    void encodeListCode_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("bytes");
        // A list code is the chosen index written as one big-endian word: index 6 gives 00 06.
        QTest::newRow("air-conditioning") << 2 << Hex("0002");
        QTest::newRow("first entry") << 0 << Hex("0000");
        QTest::newRow("MWh") << 6 << Hex("0006");
    }
    void encodeListCode() {
        QFETCH(int, index);
        QFETCH(QByteArray, bytes);
        QCOMPARE(item_model::EncodeListCode(index).toHex(), bytes.toHex());
    }

    // A code read back that is not one of the list's codes shows nothing.
    void decodeListCode_data() {
        QTest::addColumn<HeatItem>("item");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<int>("code");  // -1: not one of the list's codes
        // The word is taken whole as the code: 0003 is past TEMPERATURE's list, and 0100 for MODE
        // is 256 rather than a low byte of 0, so both show no choice.
        QTest::newRow("K") << TEMPERATURE << Hex("0001") << 1;
        QTest::newRow("past the temperature units") << TEMPERATURE << Hex("0003") << -1;
        QTest::newRow("MWh") << HEAT_FLOW_RATE << Hex("0006") << 6;
        QTest::newRow("past the heat-flow units") << HEAT_FLOW_RATE << Hex("0007") << -1;
        QTest::newRow("air-conditioning") << RUN << Hex("0002") << 2;
        // FFFF is not turned into a valid index; a code outside the list clears the choice.
        QTest::newRow("word FFFF") << RUN << Hex("ffff") << -1;
        QTest::newRow("high byte set") << MODE << Hex("0100") << -1;
        QTest::newRow("setting") << RETURNER_TEMPERATURE << Hex("0001") << 1;
        QTest::newRow("Pt100") << TEMPERATURE_INPUT_SIGNAL << Hex("0001") << 1;
    }
    void decodeListCode() {
        QFETCH(HeatItem, item);
        QFETCH(QByteArray, word);
        QFETCH(int, code);
        // Each row reads a block in which only this item's word is set.
        QCOMPARE(ShownCode(BlockWith(item, word), item), code);
    }

    // The text shown for a value read back; "unchanged" leaves the box as it is.
    void decodeText_data() {
        QTest::addColumn<HeatItem>("item");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("tempUnit");
        QTest::addColumn<QString>("text");
        // A nullopt result means the box is left as it was; the check maps it to this marker text.
        const QString unchanged = QStringLiteral("unchanged");
        // In degC one decimal is kept and the rest cut, not rounded: 1.25 shows 1.2, -0.19 shows
        // -0.1, and -0.04 cuts to zero and shows 0.0 with no minus sign.
        QTest::newRow("degC cut to one decimal") << SWITCH_TEMPERATURE << DoubleBytes(1.25) << 0 << "1.2";
        QTest::newRow("degC whole number") << HYSTERESIS << DoubleBytes(12) << 0 << "12.0";
        QTest::newRow("degC negative cut towards zero") << SUPPLY_TEMP_ZERO << DoubleBytes(-0.19) << 0 << "-0.1";
        QTest::newRow("degC no negative zero") << RETURNER_TEMP_ZERO << DoubleBytes(-0.04) << 0 << "0.0";
        // K and F keep two decimals, again cut: 25.129 shows 25.12, 2.5 shows 2.50, and 0.29,
        // stored as a double just below 0.29, still shows 0.29.
        QTest::newRow("K third decimal dropped") << SWITCH_TEMPERATURE << DoubleBytes(25.129) << 1 << "25.12";
        QTest::newRow("K 0.29 kept") << SET_UP_SUPPLY_TEMPERATURE << DoubleBytes(0.29) << 1 << "0.29";
        QTest::newRow("F two decimals") << SET_UP_RETURNER_TEMPERATURE << DoubleBytes(2.5) << 2 << "2.50";
        // A temperature unit outside 0 to 2 gives no text, so the box keeps what it showed.
        QTest::newRow("unknown temperature unit") << SWITCH_TEMPERATURE << DoubleBytes(20) << 3 << unchanged;
        // Coefficients show three decimals, rounded: 1.2345678 and 1.2345 both show 1.235. Only
        // seven significant digits are kept, so 1234567.89 shows 1234567.000.
        QTest::newRow("coefficient one integer digit") << HTEMPCONV << DoubleBytes(1.2345678) << 0 << "1.235";
        QTest::newRow("coefficient half rounds up") << HTEMPCONV << DoubleBytes(1.2345) << 0 << "1.235";
        QTest::newRow("coefficient seven integer digits") << CTEMPCONV << DoubleBytes(1234567.89) << 0 << "1234567.000";
        QTest::newRow("coefficient negative two digits") << CTEMPCONV << DoubleBytes(-12.34567) << 0 << "-12.346";
        // Coefficients ignore the temperature unit, so unit 3 still yields a text here.
        QTest::newRow("coefficient ignores temperature unit") << CTEMPCONV << DoubleBytes(4.186) << 3 << "4.186";
        // Spans keep up to seven significant digits, cut, with no trailing zeros: 12.3456789 gives
        // 12.34567, 99.5 stays 99.5, and 12345678.9 is cut to 1234567 and padded to 12345670.
        QTest::newRow("span 100") << SUPPLY_TEMP_SPAN << DoubleBytes(100) << 0 << "100";
        QTest::newRow("span two integer digits") << RETURNER_TEMP_SPAN << DoubleBytes(12.3456789) << 0 << "12.34567";
        QTest::newRow("span no trailing zeros") << SUPPLY_TEMP_SPAN << DoubleBytes(99.5) << 0 << "99.5";
        QTest::newRow("span eight integer digits") << SUPPLY_TEMP_SPAN << DoubleBytes(12345678.9) << 0 << "12345670";
        // Damping is a signed word: 0005 shows 5 and FFFF shows -1.
        QTest::newRow("damping") << SUPPLY_TEMP_FILTER << Hex("0005") << 0 << "5";
        QTest::newRow("damping FFFF") << RETURNER_TEMP_FILTER << Hex("ffff") << 0 << "-1";
        // Ten integer digits still show in fixed form with the usual one decimal in degC.
        QTest::newRow("degC ten integer digits")
            << SWITCH_TEMPERATURE << DoubleBytes(1234567890.56) << 0 << "1234567890.5";
        // Past 15 digits the text switches to exponent form, 1e17 giving 1e+17, up to the largest
        // double 1.7e+308; coefficients then keep seven significant digits, as 1.234567e+15 shows.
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
        // NaN and infinity give no text, so the box is left unchanged.
        QTest::newRow("not a number") << SWITCH_TEMPERATURE << DoubleBytes(std::nan("")) << 0 << unchanged;
        QTest::newRow("infinity") << SUPPLY_TEMP_SPAN << DoubleBytes(HUGE_VAL) << 0 << unchanged;
    }
    void decodeText() {
        QFETCH(HeatItem, item);
        QFETCH(QByteArray, bytes);
        QFETCH(int, tempUnit);
        QFETCH(QString, text);
        // The decode finds the item's bytes in the block by its own address; the second field of
        // the last argument carries the temperature unit, the first is 0 here.
        const std::optional<QString> shown =
            item_model::DecodeText(Info(item).codec, BlockWith(item, bytes), Info(item).address, {0, qint16(tempUnit)});
        QCOMPARE(shown.value_or("unchanged"), text);
    }

    // A typed temperature as it reads after it loses the focus.
    void temperatureText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("tempUnit");
        QTest::addColumn<QString>("text");
        // Typed text is parsed first and then formatted by the same rules as a read: 2.559 in K
        // cuts to 2.55, 2.5 pads to 2.50, and +5 in degC shows 5.0.
        QTest::newRow("degC 1.25") << "1.25" << 0 << "1.2";
        QTest::newRow("degC 12") << "12" << 0 << "12.0";
        QTest::newRow("degC -0.19") << "-0.19" << 0 << "-0.1";
        QTest::newRow("degC +5") << "+5" << 0 << "5.0";
        QTest::newRow("K third decimal") << "2.559" << 1 << "2.55";
        QTest::newRow("K 2.5") << "2.5" << 1 << "2.50";
        QTest::newRow("F 0.29") << "0.29" << 2 << "0.29";
        // Unit -1 gives no text, like unit 3 for a decoded value.
        QTest::newRow("unknown unit") << "1.25" << -1 << "unchanged";
    }
    void temperatureText() {
        QFETCH(QString, typed);
        QFETCH(int, tempUnit);
        QFETCH(QString, text);
        // value() takes for granted that each typed row parses; every row here holds a valid
        // number.
        QCOMPARE(item_model::TemperatureText(ParseNumber(typed).value(), qint16(tempUnit)).value_or("unchanged"), text);
    }

    void energyAvailable_data() {
        // In these rows modelFlag 0 is the full model, 1 the smaller model and -1 no answer to the
        // model query; variantReg is the measurement mode.
        QTest::addColumn<int>("modelFlag");
        QTest::addColumn<int>("variantReg");
        QTest::addColumn<bool>("available");
        // Energy mode is available in these rows unless the model is the smaller one or the mode
        // is 2, two pipes; with no answer the mode alone decides.
        QTest::newRow("full model, 1PATH") << 0 << 0 << true;
        QTest::newRow("full model, 2PATHS") << 0 << 1 << true;
        QTest::newRow("full model, 2PIPES") << 0 << 2 << false;
        QTest::newRow("full model, no measurement mode") << 0 << -1 << true;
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
        QTest::addColumn<HeatItem>("controller");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("states");  // in DependentsOf order
        // RUN's dependents are the switch temperature, hysteresis, heating and cooling
        // coefficients: cooling enables only the cooling one, heating only the heating one,
        // air-conditioning the switch temperature and hysteresis, and no operation changes none.
        QTest::newRow("cooling") << RUN << 0 << "0001";
        QTest::newRow("heating") << RUN << 1 << "0010";
        QTest::newRow("air-conditioning") << RUN << 2 << "1100";
        QTest::newRow("no operation") << RUN << -1 << "----";
        // A source's dependents are set-up temperature, zero, span and damping: taking the input
        // enables the last three, a setting only the set-up temperature, and no source disables
        // all four.
        QTest::newRow("supply from its input") << SUPPLY_TEMPERATURE << 0 << "0111";
        QTest::newRow("supply setting") << SUPPLY_TEMPERATURE << 1 << "1000";
        QTest::newRow("no supply source") << SUPPLY_TEMPERATURE << -1 << "0000";
        QTest::newRow("return from its input") << RETURNER_TEMPERATURE << 0 << "0111";
        QTest::newRow("return setting") << RETURNER_TEMPERATURE << 1 << "1000";
        QTest::newRow("no return source") << RETURNER_TEMPERATURE << -1 << "0000";
    }
    void checkEnabledByChoice() {
        QFETCH(HeatItem, controller);
        QFETCH(int, choice);
        QFETCH(QString, states);
        QString actual;
        for (HeatItem dependent : DependentsOf(controller)) {
            const std::optional<bool> enabled = CheckEnabledByChoice(Info(dependent), choice);
            // One character per dependent, '-' for nullopt, so a whole row compares as one string.
            actual += enabled ? (*enabled ? '1' : '0') : '-';
        }
        QCOMPARE(actual, states);
    }

    // A controlling item's own check box over its dependents: a source's four (set-up
    // temperature, zero, span, damping), the operation's four (none changes).
    void checkEnabledByControllerTick_data() {
        QTest::addColumn<HeatItem>("source");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("states");
        // A ticked source applies its choice as in checkEnabledByChoice, or leaves the boxes alone
        // if there is none; unticked, it enables all four dependents whatever the choice, and the
        // operation's tick changes none of its dependents.
        QTest::newRow("ticked, input") << SUPPLY_TEMPERATURE << true << 0 << "0111";
        QTest::newRow("ticked, setting") << SUPPLY_TEMPERATURE << true << 1 << "1000";
        QTest::newRow("ticked, no choice") << RETURNER_TEMPERATURE << true << -1 << "----";
        QTest::newRow("unticked, setting") << RETURNER_TEMPERATURE << false << 1 << "1111";
        QTest::newRow("unticked, no choice") << SUPPLY_TEMPERATURE << false << -1 << "1111";
        QTest::newRow("operation ticked") << RUN << true << 2 << "----";
        QTest::newRow("operation unticked") << RUN << false << 0 << "----";
    }
    void checkEnabledByControllerTick() {
        QFETCH(HeatItem, source);
        QFETCH(bool, ticked);
        QFETCH(int, choice);
        QFETCH(QString, states);
        QString actual;
        for (HeatItem dependent : DependentsOf(source)) {
            const std::optional<bool> enabled = CheckEnabledByControllerTick(Info(dependent), ticked, choice);
            actual += enabled ? (*enabled ? '1' : '0') : '-';
        }
        QCOMPARE(actual, states);
    }

    void valueEnabledByOwnTick_data() {
        QTest::addColumn<HeatItem>("item");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("enabled");
        // List items follow their own tick alone, whatever the operation. The heating coefficient
        // also needs heating and the cooling one cooling; no operation counts as neither.
        // Hysteresis is enabled when ticked under air-conditioning, and source dependents look at
        // their tick only.
        QTest::newRow("list ticked") << HEAT_FLOW_RATE << true << -1 << true;
        QTest::newRow("list unticked") << RUN << false << 2 << false;
        QTest::newRow("heating coefficient while heating") << HTEMPCONV << true << 1 << true;
        QTest::newRow("heating coefficient while cooling") << HTEMPCONV << true << 0 << false;
        QTest::newRow("cooling coefficient, no operation") << CTEMPCONV << true << -1 << false;
        QTest::newRow("hysteresis while air-conditioning") << HYSTERESIS << true << 2 << true;
        QTest::newRow("switch temperature unticked") << SWITCH_TEMPERATURE << false << 2 << false;
        QTest::newRow("source item looks at its own tick only") << SUPPLY_TEMP_ZERO << true << 0 << true;
        QTest::newRow("set-up temperature unticked") << SET_UP_RETURNER_TEMPERATURE << false << 0 << false;
    }
    void valueEnabledByOwnTick() {
        QFETCH(HeatItem, item);
        QFETCH(bool, ticked);
        QFETCH(int, operation);
        QFETCH(bool, enabled);
        QCOMPARE(ValueEnabledByOwnTick(Info(item), ticked, operation), enabled);
    }

    // The HEAT SETTING values: each of the 30 saved values belongs to exactly one item, and
    // an item keeps a unit caption exactly when it has a unit label.
    void savedValues() {
        // A set of addresses: two items sharing one saved string would count once and bring the
        // total below 30.
        std::set<const QString*> saved;
        for (const item_model::Item& info : HeatItems()) {
            // Every item has a saved value, and a saved unit exactly when it has a unit.
            QVERIFY(info.savedData);
            saved.insert(info.savedData);
            QCOMPARE(info.savedUnit != nullptr, info.unit != Unit::None);
            if (info.savedUnit) saved.insert(info.savedUnit);
        }
        // 20 saved values plus 10 saved units, one per item with a unit label.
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
        for (const item_model::Item& info : HeatItems()) {
            // Items without a unit have no label and are left out.
            if (info.unit == Unit::None) continue;
            labels << QStringLiteral("%1=%2").arg(QLatin1String(info.unitLabel), NameOf(info));
        }
        // Labels are listed in table order; the supply source's span and damping sit between
        // lblTemp(4) and lblTemp(5) with labels of their own.
        QCOMPARE(labels, QStringList({"lblTemp(0)=SWITCH_TEMPERATURE", "lblTemp(1)=HYSTERESIS",
                                      "lblTemp(2)=SET_UP_SUPPLY_TEMPERATURE", "lblTemp(3)=SET_UP_RETURNER_TEMPERATURE",
                                      "lblTemp(4)=SUPPLY_TEMP_ZERO", "lblPer(0)=SUPPLY_TEMP_SPAN",
                                      "lblSec(0)=SUPPLY_TEMP_FILTER", "lblTemp(5)=RETURNER_TEMP_ZERO",
                                      "lblPer(1)=RETURNER_TEMP_SPAN", "lblSec(1)=RETURNER_TEMP_FILTER"}));
    }

    void rebuiltCaption_data() {
        QTest::addColumn<HeatItem>("item");
        QTest::addColumn<int>("tempUnit");
        QTest::addColumn<QString>("caption");
        // Temperature captions put the unit's name in brackets, and a unit past the three names
        // gives empty brackets; span and damping keep [%] and [sec] whatever the unit.
        QTest::newRow("temperature in K") << HYSTERESIS << 1 << "[K]";
        QTest::newRow("temperature in degC") << SUPPLY_TEMP_ZERO << 0 << "[degC]";
        QTest::newRow("unknown temperature unit") << SWITCH_TEMPERATURE << 3 << "[]";
        QTest::newRow("span whatever the unit") << RETURNER_TEMP_SPAN << 2 << "[%]";
        QTest::newRow("damping whatever the unit") << SUPPLY_TEMP_FILTER << 1 << "[sec]";
    }
    void rebuiltCaption() {
        QFETCH(HeatItem, item);
        QFETCH(int, tempUnit);
        QFETCH(QString, caption);
        // UnitCaption reads these globals, so they are set before each call; with three names,
        // unit 3 falls outside the list.
        TempUnitNames = QStringList{"degC", "K", "F"};
        TempUnit = qint16(tempUnit);
        QCOMPARE(item_model::UnitCaption(Info(item).unit), caption);
    }

    // The demo instrument's energy block reads back as valid choices and plausible values.
    void demoRegisters() {
        // A simulated instrument loaded with the demo values of the energy registers.
        sim::SimInstrument instrument;
        sim::LoadDemoHeatRegisters(instrument);
        QByteArray bytes;
        // Packs each 16-bit holding register high byte first, the order the decoders read.
        for (int word = 0; word < kHeatBlockWords; ++word) {
            const quint16 value = instrument.holding(kHeatBlockAddress + 2 * word);
            bytes += char(value >> 8);
            bytes += char(value & 0xFF);
        }
        const RegisterBlock block(kHeatBlockAddress, bytes);
        QStringList shown;
        for (HeatItem item : TransferOrder()) {
            const item_model::Item& info = Info(item);
            // List items report their shown index, which must be a valid choice. The others report
            // their decoded text; the {} argument leaves both fields zero, so temperatures format
            // as unit 0 with one decimal.
            if (info.codec == Codec::ListCode) {
                const int code = ShownCode(block, item);
                QVERIFY2(code >= 0, info.check);
                shown << QString::number(code);
            } else {
                shown << item_model::DecodeText(info.codec, block, info.address, {}).value_or("unchanged");
            }
        }
        // Listed in transfer order: position 5, SWITCH_TEMPERATURE, shows 20.0, and both
        // coefficients show 1.000.
        QCOMPARE(shown, QStringList({"0",    "1", "1",    "1", "1",   "20.0", "1.5", "1.000", "1.000", "0",
                                     "60.0", "0", "40.0", "1", "0.0", "100",  "0.0", "100",   "5",     "5"}));
    }

    // Greatest lengths of the value boxes, the same in both unit systems.
    void maxLengths() {
        QStringList lengths;
        for (const item_model::Item& info : HeatItems()) {
            // List items have no typing limit and are skipped.
            if (info.codec == Codec::ListCode) continue;
            // maxLength holds one limit per unit system; for each of these items both limits
            // agree.
            QCOMPARE(info.maxLength[0], info.maxLength[1]);
            lengths << QStringLiteral("%1 %2").arg(NameOf(info)).arg(info.maxLength[0]);
        }
        // Temperatures allow 7 characters, coefficients 6, span and damping 3.
        QCOMPARE(lengths, QStringList({"SWITCH_TEMPERATURE 7", "HYSTERESIS 7", "HTEMPCONV 6", "CTEMPCONV 6",
                                       "SET_UP_SUPPLY_TEMPERATURE 7", "SET_UP_RETURNER_TEMPERATURE 7",
                                       "SUPPLY_TEMP_ZERO 7", "SUPPLY_TEMP_SPAN 3", "SUPPLY_TEMP_FILTER 3",
                                       "RETURNER_TEMP_ZERO 7", "RETURNER_TEMP_SPAN 3", "RETURNER_TEMP_FILTER 3"}));
    }
};

QTEST_MAIN(InstallationItemsTest)
#include "tst_installation_items.moc"
