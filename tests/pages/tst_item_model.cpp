/*
 * Checks the item model shared by the settings pages: the codecs that turn typed text into
 * register bytes and register bytes into shown text, and items bound to check boxes, text boxes,
 * lists and unit labels. SmallPage builds three items from kItems in page order: it creates the
 * controls, adds the unit labels, binds them and fills the lists. BuildWrite, Show, PutAside,
 * Restore and the caption helpers then act on those bindings. Each item points at one of this
 * file's saved strings, so the text PutAside stores and Restore reads can be checked directly.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <cmath>

#include "core/code_tables.h"
#include "core/convert.h"
#include "core/globals.h"
#include "pages/common/controls.h"
#include "pages/common/item_model.h"
#include "tests/support/fixtures_page.h"

using item_model::Codec;
using item_model::Unit;
using settings_page::ItemWrite;
using sim::Hex;

Q_DECLARE_METATYPE(item_model::Codec)

namespace {

// Writes the eight bytes of a double into a buffer of that size using DblToBytes. Used to build
// register blocks and expected bytes.
QByteArray DoubleBytes(double value) {
    QByteArray bytes(8, '\0');
    DblToBytes(value, bytes);
    return bytes;
}

// Storage behind the items' savedData and savedUnit pointers; init empties them before each test.
QString savedLength, savedLengthUnit, savedMaterial, savedSpan, savedSpanUnit;

// A small page of three items: a banked length with its unit, a banked list, an unbanked span
// with a fixed unit.
const item_model::Item kItems[] = {
    {.check = "LENGTH",
     .value = "LENGTHText",
     .captionId = 1240,
     .address = 210,
     .codec = Codec::Length,
     .banked = true,
     .maxLength = {7, 8},
     .unit = Unit::Length,
     .unitLabel = "Unit(0)",
     .savedData = &savedLength,
     .savedUnit = &savedLengthUnit},
    {.check = "MATERIAL",
     .value = "MATERIALCombo",
     .captionId = 2060,
     .address = 214,
     .codec = Codec::ListCode,
     .banked = true,
     .codeTable = kCodePipeMaterial,
     .codeCount = 13,
     .savedData = &savedMaterial},
    {.check = "SPAN",
     .value = "SPANText",
     .captionId = 563,
     .address = 1276,
     .codec = Codec::Real,
     .maxLength = {3, 3},
     .unit = Unit::Percent,
     .unitLabel = "Unit(1)",
     .savedData = &savedSpan,
     .savedUnit = &savedSpanUnit},
};
// Indexes into kItems and into SmallPage::items, in the same order.
enum { kLength, kMaterial, kSpan };

// The page widget owns the controls, and items holds bindings into them, so a SmallPage must
// outlive any Bound taken from it.
struct SmallPage {
    QWidget page;
    std::vector<item_model::Bound> items;
    SmallPage() {
        for (const item_model::Item& item : kItems) item_model::CreateControls(item, &page);
        // Unit(0) and Unit(1), the labels kItems names, are made before Bind, which receives only
        // the page.
        for (int i = 0; i < 2; ++i) controls::Named<QLabel>(&page, controls::ArrayName("Unit", i));
        items = item_model::Bind(&page, kItems);
        // Fills the list items from their code tables and leaves them with no choice.
        item_model::FillLists(items);
    }
};

}  // namespace

class ItemModelTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Resets the unit globals and the length unit names for every test; listsCaptionsAndLimits
        // switches them to English.
        UnitFlag = 0;
        TempUnit = 0;
        LangOffset = 5000;
        LengthUnitNames = QStringList{"mm", "m/s", "E-6m2/s"};
        for (QString* saved : {&savedLength, &savedLengthUnit, &savedMaterial, &savedSpan, &savedSpanUnit})
            saved->clear();
    }

    // ---- Codecs ---------------------------------------------------------------------------------

    // Register bytes of a typed value; an empty expectation means the value is refused.
    void encodeText_data() {
        QTest::addColumn<Codec>("codec");
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Length is sent in hundredths in metric, so 1.5 becomes 150 (0x96). In English it is sent
        // in ten-thousandths, so 0.15 becomes 1500 (0x5dc), and -5 becomes -500 in two's
        // complement.
        QTest::newRow("length metric") << Codec::Length << 0 << "1.5" << Hex("00000096");
        QTest::newRow("length English") << Codec::Length << 1 << "0.15" << Hex("000005dc");
        QTest::newRow("negative length") << Codec::Length << 0 << "-5" << Hex("fffffe0c");
        // 0.29 must give exactly 29 (0x1d), even though 0.29 times 100 in double arithmetic falls
        // just short of 29.
        QTest::newRow("0.29 exactly") << Codec::Length << 0 << "0.29" << Hex("0000001d");
        // Digits past the second decimal are cut, so 4.359 gives 435 (0x1b3).
        QTest::newRow("third decimal cut") << Codec::Length << 0 << "4.359" << Hex("000001b3");
        // 99999999999 hundredths need more than 32 bits, so the value is refused.
        QTest::newRow("length past 32 bits") << Codec::Length << 0 << "99999999999" << QByteArray();
        // Whole values drop the fraction towards zero: 3200.7 gives 3200 (0x0c80) and -3.9 gives
        // -3 (0xfffd). 40000 does not fit a signed word.
        QTest::newRow("whole cut towards zero") << Codec::Whole << 0 << "3200.7" << Hex("0c80");
        QTest::newRow("negative whole") << Codec::Whole << 1 << "-3.9" << Hex("fffd");
        QTest::newRow("whole past a word") << Codec::Whole << 0 << "40000" << QByteArray();
        QTest::newRow("real") << Codec::Real << 0 << "1.0" << Hex("3ff0000000000000");
        // A comma is accepted as the decimal point, and blanks around the text are ignored.
        QTest::newRow("coefficient with comma") << Codec::Coefficient << 0 << "1,25" << Hex("3ff4000000000000");
        QTest::newRow("temperature, blanks around") << Codec::Temperature << 0 << " -1.5 " << Hex("bff8000000000000");
        // Tenths are cut, so 2.37 gives 23 (0x17). 3276.8 would be 32768, one past the largest
        // signed word.
        QTest::newRow("tenths cut") << Codec::Tenths << 0 << "2.37" << Hex("0017");
        QTest::newRow("hundredths exactly") << Codec::Hundredths << 0 << "0.29" << Hex("001d");
        QTest::newRow("hundredths 1.15") << Codec::Hundredths << 0 << "1.15" << Hex("0073");
        QTest::newRow("negative tenths") << Codec::Tenths << 0 << "-0.1" << Hex("ffff");
        QTest::newRow("tenths past a word") << Codec::Tenths << 0 << "3276.8" << QByteArray();
        QTest::newRow("double") << Codec::Double << 0 << "1500" << Hex("4097700000000000");
        QTest::newRow("wide real") << Codec::Real8 << 1 << "-2" << Hex("c000000000000000");
        QTest::newRow("two points") << Codec::Real << 0 << "1.2.3" << QByteArray();
        QTest::newRow("hundredths 0.29") << Codec::Hundredths << 0 << "0.29" << Hex("001d");
        QTest::newRow("hundredths 1.15") << Codec::Hundredths << 0 << "1.15" << Hex("0073");
        // Hundredths cut the third decimal, so 12.345 gives 1234 (0x4d2). -327.68 gives -32768
        // (0x8000), the lowest word, while 327.68 is refused.
        QTest::newRow("hundredths third decimal cut") << Codec::Hundredths << 0 << "12.345" << Hex("04d2");
        QTest::newRow("hundredths negative") << Codec::Hundredths << 0 << "-1.5" << Hex("ff6a");
        QTest::newRow("hundredths past a word") << Codec::Hundredths << 0 << "327.68" << QByteArray();
        QTest::newRow("hundredths lowest") << Codec::Hundredths << 0 << "-327.68" << Hex("8000");
        // A list item is sent from its choice, so EncodeText refuses any text for it.
        QTest::newRow("a list takes no text") << Codec::ListCode << 0 << "1" << QByteArray();
    }
    void encodeText() {
        QFETCH(Codec, codec);
        QFETCH(int, unitFlag);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::optional<QByteArray> encoded = item_model::EncodeText(codec, text, {qint16(unitFlag), 0});
        QCOMPARE(encoded.has_value(), !bytes.isEmpty());
        if (encoded) QCOMPARE(encoded->toHex(), bytes.toHex());
        // Each register word is two bytes, so the encoding's size must match the codec's word
        // count.
        if (encoded) QCOMPARE(int(encoded->size()), 2 * item_model::WordsOf(codec));
    }

    // The text shown for a value read; "no text" for a value that has none.
    void decodeText_data() {
        QTest::addColumn<Codec>("codec");
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<int>("tempUnit");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // 0x2ca6 is 11430, shown as 114.30 in metric hundredths and as 1.1430 in English
        // ten-thousandths. 0xfffffffb is -5, shown as -0.05.
        QTest::newRow("length metric") << Codec::Length << 0 << 0 << Hex("00002ca6") << "114.30";
        QTest::newRow("length English") << Codec::Length << 1 << 0 << Hex("00002ca6") << "1.1430";
        QTest::newRow("small negative length") << Codec::Length << 0 << 0 << Hex("fffffffb") << "-0.05";
        QTest::newRow("whole FFFF") << Codec::Whole << 0 << 0 << Hex("ffff") << "-1";
        QTest::newRow("hundredths") << Codec::Hundredths << 0 << 0 << Hex("04d2") << "12.34";
        QTest::newRow("hundredths small") << Codec::Hundredths << 0 << 0 << Hex("0005") << "0.05";
        QTest::newRow("hundredths negative") << Codec::Hundredths << 0 << 0 << Hex("ff6a") << "-1.50";
        QTest::newRow("hundredths zero") << Codec::Hundredths << 0 << 0 << Hex("0000") << "0.00";
        // Real keeps seven digits, cut, so 123.456789 shows 123.4567. Coefficients round to three
        // decimals, so 1.2345678 shows 1.235.
        QTest::newRow("real, three integer digits") << Codec::Real << 0 << 0 << DoubleBytes(123.456789) << "123.4567";
        QTest::newRow("real, one integer digit") << Codec::Real << 0 << 0 << DoubleBytes(1.23456789) << "1.234567";
        QTest::newRow("real negative") << Codec::Real << 0 << 0 << DoubleBytes(-1.5) << "-1.5";
        // A NaN gives no text at all rather than a string.
        QTest::newRow("real not a number") << Codec::Real << 0 << 0 << DoubleBytes(std::nan("")) << "no text";
        QTest::newRow("coefficient") << Codec::Coefficient << 0 << 0 << DoubleBytes(1.2345678) << "1.235";
        QTest::newRow("tenths") << Codec::Tenths << 0 << 0 << Hex("0019") << "2.5";
        QTest::newRow("tenths FFFF") << Codec::Tenths << 0 << 0 << Hex("ffff") << "-0.1";
        QTest::newRow("hundredths") << Codec::Hundredths << 0 << 0 << Hex("001d") << "0.29";
        QTest::newRow("double whole") << Codec::Double << 0 << 0 << DoubleBytes(0.123456789012345)
                                      << "0.123456789012345";
        // The wide real keeps eight digits, with a leading 0 counting as one. Nine integer digits
        // show with the last one zeroed.
        QTest::newRow("wide real, two integer digits")
            << Codec::Real8 << 0 << 0 << DoubleBytes(12.3456789) << "12.345678";
        QTest::newRow("wide real, integer part 0") << Codec::Real8 << 0 << 0 << DoubleBytes(0.123456789) << "0.1234567";
        QTest::newRow("wide real, nine integer digits")
            << Codec::Real8 << 0 << 0 << DoubleBytes(123456789) << "123456780";
        QTest::newRow("wide real negative") << Codec::Real8 << 0 << 0 << DoubleBytes(-1.5) << "-1.5";
        // Temperature in unit 1 is cut to two decimals, so 25.129 shows 25.12. Unit 3 gives no
        // text.
        QTest::newRow("temperature in K") << Codec::Temperature << 0 << 1 << DoubleBytes(25.129) << "25.12";
        QTest::newRow("temperature, unknown unit") << Codec::Temperature << 0 << 3 << DoubleBytes(20) << "no text";
    }
    void decodeText() {
        QFETCH(Codec, codec);
        QFETCH(int, unitFlag);
        QFETCH(int, tempUnit);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // Filler bytes come first, so the decoder must find the value by its address rather than
        // at the block's start.
        const RegisterBlock block(0x0100, Hex("abcd") + bytes);  // the value at 0x0102
        const auto shown = item_model::DecodeText(codec, block, 0x0102, {qint16(unitFlag), qint16(tempUnit)});
        QCOMPARE(shown.value_or("no text"), text);
    }

    // ---- Items bound to controls ------------------------------------------------------------------

    // "tick", "disable", "text=...", "choose=n": the item's state before the write.
    void buildWrite_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("data");
        // For the Skip rows only the kind is checked. An unticked item, a disabled box, blank text
        // or a list without a choice sends nothing.
        QTest::newRow("not ticked") << int(kLength) << "text=1.5" << 0 << int(ItemWrite::Skip) << 0 << QByteArray();
        // A banked item adds the bank to its address: 210 plus 5000 is 5210.
        QTest::newRow("ticked, banked") << int(kLength) << "tick;text=1.5" << 5000 << int(ItemWrite::Write) << 5210
                                        << Hex("00000096");
        QTest::newRow("check box disabled")
            << int(kLength) << "tick;disable;text=1.5" << 0 << int(ItemWrite::Skip) << 0 << QByteArray();
        QTest::newRow("blank text") << int(kLength) << "tick;text=  " << 0 << int(ItemWrite::Skip) << 0 << QByteArray();
        // Text that is not a number is refused, and the refusal still carries the item's address,
        // 210 with bank 0.
        QTest::newRow("no number") << int(kLength) << "tick;text=abc" << 0 << int(ItemWrite::Refused) << 210
                                   << QByteArray();
        QTest::newRow("list without choice")
            << int(kMaterial) << "tick" << 0 << int(ItemWrite::Skip) << 0 << QByteArray();
        // The list choice 12 is sent as the word 0x000c, at 214 plus the bank.
        QTest::newRow("list choice, banked")
            << int(kMaterial) << "tick;choose=12" << 5000 << int(ItemWrite::Write) << 5214 << Hex("000c");
        // SPAN is not banked, so its address stays 1276, and 9,5 is sent as the double 9.5.
        QTest::newRow("unbanked item ignores the bank")
            << int(kSpan) << "tick;text=9,5" << 5000 << int(ItemWrite::Write) << 1276 << Hex("4023000000000000");
    }
    void buildWrite() {
        QFETCH(int, item);
        QFETCH(QString, state);
        QFETCH(int, bank);
        QFETCH(int, kind);
        QFETCH(int, address);
        QFETCH(QByteArray, data);
        SmallPage page;
        const item_model::Bound& bound = page.items[item];
        // Applies each step of the state string to the bound controls, in order, before the write
        // is built.
        for (const QString& step : state.split(';')) {
            if (step == "tick") bound.check->setChecked(true);
            else if (step == "disable") bound.check->setEnabled(false);
            else if (step.startsWith("text=")) bound.text->setText(step.mid(5));
            else if (step.startsWith("choose=")) bound.list->setCurrentIndex(step.mid(7).toInt());
        }
        const ItemWrite write = item_model::BuildWrite(bound, bank, item_model::CurrentUnits());
        QCOMPARE(int(write.kind), kind);
        // A skipped write carries no address or data to compare.
        if (kind == ItemWrite::Skip) return;
        QCOMPARE(write.address, address);
        QCOMPARE(write.data.toHex(), data.toHex());
    }

    // A code read that is none of the list's shows no choice. A banked item is read in the
    // channel's bank.
    void showListCode() {
        SmallPage page;
        settings_page::SettingsPage helper(&page.page, "Command1");
        const item_model::Bound& list = page.items[kMaterial];
        // A choice is made first, so that clearing it is visible.
        list.list->setCurrentIndex(3);
        // Show returns false and clears the choice when the code read is not in the table.
        QVERIFY(!item_model::Show(list, RegisterBlock(214, Hex("0028")), 0, {}, helper));  // code 40
        QCOMPARE(list.list->currentIndex(), -1);
        // With bank 5000 the item reads at 5214, the second word of the block starting at 5212.
        QVERIFY(item_model::Show(list, RegisterBlock(5212, Hex("0028000c")), 5000, {}, helper));
        QCOMPARE(list.list->currentIndex(), 12);
    }

    // A double register that holds no finite number empties the box, whatever the codec, so
    // that the value shown before is not taken for the one read.
    void showNoNumber_data() {
        QTest::addColumn<Codec>("codec");
        QTest::addColumn<QByteArray>("bytes");
        // Each of the five double codecs is paired with each of the four non-finite patterns,
        // giving twenty rows.
        const std::pair<const char*, QByteArray> patterns[] = {{"NaN", Hex("7ff8000000000000")},
                                                               {"negative NaN with payload", Hex("fff0000000000001")},
                                                               {"+Inf", Hex("7ff0000000000000")},
                                                               {"-Inf", Hex("fff0000000000000")}};
        const std::pair<const char*, Codec> codecs[] = {{"real", Codec::Real},
                                                        {"coefficient", Codec::Coefficient},
                                                        {"temperature", Codec::Temperature},
                                                        {"double", Codec::Double},
                                                        {"wide real", Codec::Real8}};
        for (const auto& [codecName, codec] : codecs) {
            for (const auto& [patternName, bytes] : patterns)
                QTest::addRow("%s, %s", codecName, patternName) << codec << bytes;
        }
    }
    void showNoNumber() {
        QFETCH(Codec, codec);
        QFETCH(QByteArray, bytes);
        SmallPage page;
        settings_page::SettingsPage helper(&page.page, "Command1");
        item_model::Item item = kItems[kSpan];
        item.codec = codec;
        const item_model::Bound& span = page.items[kSpan];
        // A binding that shares SPAN's check box and text box but uses the copied item with the
        // row's codec, and has no list or unit label.
        const item_model::Bound bound{&item, span.check, nullptr, span.text, nullptr};
        // A value left over from before, which a failed Show must erase.
        span.text->setText("88");
        // The value at 1276, the item's register whatever the bank, as it is not banked.
        QVERIFY(!item_model::Show(bound, RegisterBlock(1274, Hex("abcd") + bytes), 5000, {}, helper));
        QCOMPARE(span.text->text(), QString());
        // A finite value shows again afterwards through the same binding.
        QVERIFY(item_model::Show(bound, RegisterBlock(1274, Hex("abcd") + DoubleBytes(1.5)), 5000, {}, helper));
        QVERIFY2(span.text->text().startsWith("1.5"), qPrintable(span.text->text()));
    }

    // Put aside and restored: list index, trimmed text, unit captions; "0" rebuilt.
    void putAsideAndRestore() {
        SmallPage page;
        // The blanks around the text and around the span's caption check that PutAside trims both.
        page.items[kLength].text->setText(" 12.5 ");
        page.items[kMaterial].list->setCurrentIndex(12);
        page.items[kLength].unitLabel->setText("[cm]");
        page.items[kSpan].unitLabel->setText(" [%] ");
        item_model::PutAside(page.items);
        QCOMPARE(savedLength, QString("12.5"));
        QCOMPARE(savedLengthUnit, QString("[cm]"));
        QCOMPARE(savedMaterial, QString("12"));
        // SPAN's text box was empty, so its saved value is empty too.
        QCOMPARE(savedSpan, QString());
        QCOMPARE(savedSpanUnit, QString("[%]"));

        SmallPage restored;
        // 0 asks for the length caption to be rebuilt from the first length unit name, giving
        // [mm]. x names no list position, so the list gets no choice.
        savedLengthUnit = "0";
        savedSpanUnit = "";
        savedMaterial = "x";
        item_model::Restore(restored.items);
        QCOMPARE(restored.items[kLength].text->text(), QString("12.5"));
        QCOMPARE(restored.items[kLength].unitLabel->text(), QString("[mm]"));
        QCOMPARE(restored.items[kMaterial].list->currentIndex(), -1);
        QCOMPARE(restored.items[kSpan].unitLabel->text(), QString());
    }

    // A saved list choice, as a parameter file edited by hand may hold it: a text that names no
    // position of the list (13 entries) shows no choice, whatever its size.
    void savedListChoice_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("position");
        // Only whole numbers from 0 to 12, blanks aside, name a position. Every other text gives
        // no choice.
        QTest::newRow("first") << "0" << 0;
        QTest::newRow("last, blanks around") << " 12 " << 12;
        QTest::newRow("one past the end") << "13" << -1;
        QTest::newRow("huge") << "77777777777777777777" << -1;
        QTest::newRow("huge negative") << "-77777777777777777777" << -1;
        // 4294967297 would wrap to 1 in 32 bits, so it must be refused rather than land on an
        // entry.
        QTest::newRow("beyond 32 bits") << "4294967297" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("fractional") << "2.5" << -1;
        QTest::newRow("non-numeric") << "2x" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void savedListChoice() {
        QFETCH(QString, saved);
        QFETCH(int, position);
        const std::optional<int> found = controls::SavedListPosition(saved, 13);
        QCOMPARE(found.has_value(), position >= 0);
        if (found) QCOMPARE(*found, position);
        SmallPage page;
        // A choice is set first, so a refused text can be seen to clear it.
        page.items[kMaterial].list->setCurrentIndex(5);
        savedMaterial = saved;
        item_model::Restore(page.items);
        QCOMPARE(page.items[kMaterial].list->currentIndex(), position);
    }

    // At activation an empty saved caption leaves the label, "0" is rebuilt, any other text
    // is the caption; the fixed units keep what they show.
    void applySavedCaptions_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("span");
        QTest::newRow("empty") << ""
                               << "[shown]"
                               << "[shown]";
        QTest::newRow("rebuilt") << "0"
                                 << "[mm]"
                                 << "[shown]";
        QTest::newRow("kept") << "[cm]"
                              << "[cm]"
                              << "[shown]";
    }
    void applySavedCaptions() {
        QFETCH(QString, saved);
        QFETCH(QString, length);
        QFETCH(QString, span);
        SmallPage page;
        // Both labels start with a caption, so each row shows whether ApplySavedCaptions replaces
        // it.
        for (int item : {kLength, kSpan}) page.items[item].unitLabel->setText("[shown]");
        savedLengthUnit = saved;
        // SPAN's unit is fixed, so it keeps [shown] whatever the saved text is.
        savedSpanUnit = saved;
        item_model::ApplySavedCaptions(page.items);
        QCOMPARE(page.items[kLength].unitLabel->text(), length);
        QCOMPARE(page.items[kSpan].unitLabel->text(), span);
    }

    // Lists filled from their code tables without a choice; captions, unit captions and typing
    // limits from the table.
    void listsCaptionsAndLimits() {
        // English units, so the unit caption and the typing limit take their English forms.
        UnitFlag = 1;
        LengthUnitNames = QStringList{"inch", "ft/s", "E-6ft2/s"};
        SmallPage page;
        QCOMPARE(page.items[kMaterial].list->count(), 13);
        QCOMPARE(page.items[kMaterial].list->itemText(12), QString("PIPE S.V."));
        QCOMPARE(page.items[kMaterial].list->currentIndex(), -1);
        // After FillLists the list has no choice and stays disabled.
        QVERIFY(!page.items[kMaterial].list->isEnabled());
        item_model::ShowCaptions(page.items, controls::ListFont());
        item_model::ShowUnitCaptions(page.items);
        // The English typing limit is maxLength's second entry, 8 characters.
        item_model::LimitTyping(page.items, UnitFlag);
        QCOMPARE(page.items[kLength].check->text(), QString("OUTER DIAMETER"));
        QCOMPARE(page.items[kLength].check->font(), controls::ListFont());
        QCOMPARE(page.items[kLength].unitLabel->text(), QString("[inch]"));
        QCOMPARE(page.items[kSpan].unitLabel->text(), QString("[%]"));
        QLineEdit* box = page.items[kLength].text;
        box->setFocus();
        // Ten keystrokes are typed, and only the first eight are kept.
        QTest::keyClicks(box, "1234567890");
        QCOMPARE(box->text(), QString("12345678"));
    }
};

QTEST_MAIN(ItemModelTest)
#include "tst_item_model.moc"
