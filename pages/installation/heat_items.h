#pragma once
// The energy tab of the installation page as data and pure rules: its twenty items, the
// instrument-wide energy register block they travel in, the encoding of each value both ways,
// the rules by which the operation and the two temperature sources enable other items, and
// the saved page values (HEAT SETTING) of each item.
//
// The block takes no channel bank and no unit-system scaling: every value travels in the
// units the instrument currently uses, which the tab shows beside it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace heat_items {

inline constexpr int kBlockAddress = 1204;
inline constexpr int kBlockWords = 50;

// The items, in the order of the tab's item test and of the captions.
enum Item : int {
    TEMPERATURE,
    HEAT_FLOW_RATE,
    HEAT_FLOW_RATE_Sekisan,
    MODE,
    RUN,
    SWITCH_TEMPERATURE,
    HYSTERESIS,
    HTEMPCONV,
    CTEMPCONV,
    SUPPLY_TEMPERATURE,
    SET_UP_SUPPLY_TEMPERATURE,
    RETURNER_TEMPERATURE,
    SET_UP_RETURNER_TEMPERATURE,
    TEMPERATURE_INPUT_SIGNAL,
    SUPPLY_TEMP_ZERO,
    SUPPLY_TEMP_SPAN,
    SUPPLY_TEMP_FILTER,
    RETURNER_TEMP_ZERO,
    RETURNER_TEMP_SPAN,
    RETURNER_TEMP_FILTER,
};
inline constexpr int kItemCount = 20;

enum class Kind {
    List,         // a list whose index is the instrument's code: one word
    Temperature,  // a double in the temperature unit, cut to that unit's decimals
    Coefficient,  // a double shown with three decimals
    Span,         // a double in percent, shown as its shortest text
    Damping,      // seconds as a signed 16-bit whole number
};

// The label beside a value box.
enum class Unit {
    None,
    Temperature,  // lblTemp: "[" temperature unit "]"
    Percent,      // lblPer: "[%]"
    Seconds,      // lblSec: "[sec]"
};

// The item that decides whether an item's check box is enabled: the operation list for the
// coefficients, the switch temperature and the hysteresis, a temperature source for that
// input's set-up temperature and its calibration items. `code` is the controlling list's
// choice under which the item applies.
struct Dependency {
    std::optional<Item> on;
    int code = -1;
};

struct ItemInfo {
    Item item;
    const char* name;  // the controls are name + "Check" and name + "Combo" or name + "Text"
    int captionId;     // string id of the check box caption, also named by the set-failure question
    Kind kind;
    int address;       // holding register byte address inside the energy block
    qint16 codeTable;  // a list's entries: the texts of codes 0 .. codeCount - 1 of this code table
    int codeCount;
    int maxLength;  // a text box's greatest number of characters
    Unit unit;
    int unitIndex;  // element of lblTemp, lblPer or lblSec
    Dependency dependency;
    QString* savedData;  // HEAT SETTING: the text, or the list index as text
    QString* savedUnit;  // HEAT SETTING: the unit label's caption; none without a label
};

// All items in table order (index = Item).
const std::array<ItemInfo, kItemCount>& Items();
const ItemInfo& Info(Item item);
// The order in which the Set writes the items and the read-back shows them: after the
// operation its switch temperature, hysteresis and coefficients, each source followed by its
// set-up temperature, the calibrations before the two dampings.
const std::array<Item, kItemCount>& TransferOrder();
// The order in which the tick-all box ticks the items: table order with the return set-up
// temperature last, so that the later plain rules decide their value boxes.
const std::array<Item, kItemCount>& TickAllOrder();
// The items whose check box `controller`'s choice decides, in table order.
std::vector<Item> DependentsOf(Item controller);

// Words an item of this kind takes in the block.
int WordsOf(Kind kind);

// ---- Encoding and decoding ----------------------------------------------------------------

// One word: high byte 0, low byte the list index.
QByteArray EncodeListCode(int index);
// The register bytes of a text box's value (blanks around it ignored): a double of eight
// bytes, or the whole seconds of a damping cut towards zero in one word. Nullopt when the
// text is not a number or the damping does not fit a signed 16-bit word: it is never sent,
// not even wrapped.
std::optional<QByteArray> EncodeText(Kind kind, const QString& text);

// The code of a list item in `block` (the 100 bytes read from kBlockAddress); nullopt when
// it is not one of the list's codes.
std::optional<int> DecodeListCode(const QByteArray& block, const ItemInfo& info);
// The text shown for a text item in `block`, temperatures in the decimals of `tempUnit`.
// Nullopt leaves the box as it is: a double that is no finite number, or a temperature while
// the temperature unit is none of degC, K and F.
std::optional<QString> DecodeText(const QByteArray& block, const ItemInfo& info, qint16 tempUnit);

// A temperature cut towards zero to the decimals of `tempUnit` (degC 1, K and F 2) and shown
// with exactly those decimals; nullopt for an unknown unit.
std::optional<QString> TemperatureText(double value, qint16 tempUnit);

// ---- Enabling rules -------------------------------------------------------------------------

// Energy measurement exists on the full model outside two-pipe measurement; with no answer
// (model flag -1) the last measurement mode read decides.
bool EnergyAvailable(qint16 modelFlag, qint32 variantReg);

// The check box of `dependent` after its controlling list chose `choice` (-1: none). The
// operation list leaves its items' check boxes alone without a choice; a source list then
// disables all its items. Nullopt: the check box stays as it is.
std::optional<bool> CheckEnabledByChoice(const ItemInfo& dependent, int choice);
// The check box of `dependent` after its controlling item's check box changed. A source's
// check box unticked enables all four of its items, ticked applies the source's choice
// (nothing without a choice); the operation's check box leaves its items alone.
std::optional<bool> CheckEnabledByControllerTick(const ItemInfo& dependent, bool controllerTicked, int choice);
// An item's value control after its own check box changed: ticked enables it, for an
// operation item only while the operation is the item's own.
bool ValueEnabledByOwnTick(const ItemInfo& info, bool ticked, int operationChoice);

// ---- Saved page values ----------------------------------------------------------------------

// The unit caption rebuilt for a saved caption "0": the temperature unit in brackets (empty
// brackets for a code outside the table), "[%]" or "[sec]".
QString RebuiltCaption(const ItemInfo& info, const QStringList& tempUnitNames, qint16 tempUnit);

}  // namespace heat_items
