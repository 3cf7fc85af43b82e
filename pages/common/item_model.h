#pragma once
// The item model of the settings pages. A page declares its items in a table of plain data
// (Item: the controls' object names, caption, register, codec, list, unit, channel banking,
// typing limit, saved values, dependency) and binds the table to its controls by object name
// (Bound). Everything an item does the same way on every page is here, once: the register
// bytes of a value both ways (Codec), the write of a Set, the display of a block read, the
// saved values put aside and restored, the unit captions, the lists' entries, the captions
// and typing limits. The page keeps its layout and its own rules.

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/register_block.h"
#include "pages/common/settings_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace item_model {

// How a value travels in the registers and reads in its box.
enum class Codec {
    ListCode,     // one word: the list index
    Length,       // two words, 32-bit: hundredths of a mm (metric), ten-thousandths of an inch (English)
    Whole,        // one word: a signed whole number; a typed value is cut towards zero
    Real,         // IEEE double: cut to seven characters of digits and sign, shortest text
    Coefficient,  // IEEE double: the same cut, shown with exactly three decimals
    Temperature,  // IEEE double: cut to the temperature unit's decimals (degC 1, K and F 2)
    Tenths,       // one word: the value times 10, cut towards zero first
    Hundredths,   // one word: the value times 100, cut towards zero first
    Double,       // IEEE double: shown whole, up to 15 significant digits
    Real8,        // IEEE double: cut to eight characters of digits and sign, shortest text
};

// The unit a label beside a value box shows.
enum class Unit {
    None,
    Length,       // LengthUnitNames 0: mm or inch
    Velocity,     // LengthUnitNames 1: m/s or ft/s
    Viscosity,    // LengthUnitNames 2
    Temperature,  // TempUnitNames at TempUnit
    Percent,      // fixed "[%]"
    Seconds,      // fixed "[sec]"
    FlowRate,     // FlowUnitNames at the flow-rate unit RangeUnitSel of the page's channel
    HeatFlow,     // HeatFlowUnitNames at HeatFlowUnit
    Msec,         // fixed "[msec]"
    Total,        // TotalUnitNames at the totalizer unit TotalUnitSel of the page's channel
    HeatTotal,    // HeatTotalUnitNames at HeatTotalUnit
};

// The unit settings the texts of values depend on.
struct Units {
    qint16 unitFlag = 0;  // 0 metric, any other value English
    qint16 tempUnit = 0;  // 0 degC, 1 K, 2 F
};
Units CurrentUnits();  // UnitFlag and TempUnit

// The item whose list choice decides whether this item's check box is enabled: its position
// in the same table, and the choice under which the item applies. The page's rules read it.
struct Dependency {
    int on = -1;
    int code = -1;
};

// One item of a settings page: a check box and a list or text box, with what the page's
// sequences and saved values need of it.
struct Item {
    const char* check;  // object name of the check box
    const char* value;  // object name of the list ("...Combo") or the text box ("...Text")
    int captionId;      // string id of the check box caption, also named by the set-failure question
    int address;        // holding register byte address (CH1's for a banked item)
    Codec codec;
    bool banked = false;   // the chosen channel's bank is added to the address
    qint16 codeTable = 0;  // a list's entries: the texts of codes 0 .. codeCount - 1 of this table
    int codeCount = 0;
    std::array<int, 2> maxLength{};  // a text box's greatest typed length: metric, English
    Unit unit = Unit::None;
    const char* unitLabel = nullptr;  // object name of the unit label; none without a unit
    QString* savedData = nullptr;     // the text, or the list index as text
    QString* savedUnit = nullptr;     // the unit label's caption; none without a label
    Dependency dependency{};
};
using Table = std::span<const Item>;

// The item's register in the channel bank `bank`.
int AddressIn(const Item& item, int bank);
// Words a value of this codec takes.
int WordsOf(Codec codec);

// ---- Codecs ---------------------------------------------------------------------------------

// The register bytes of a typed value (blanks around it ignored); nullopt when the text is not
// a number or its value does not fit the register: it is then never sent, not even wrapped.
std::optional<QByteArray> EncodeText(Codec codec, const QString& text, Units units);
// One word: high byte 0, low byte the list index.
QByteArray EncodeListCode(int index);
// A scaled integer as text with `decimals` places: exact, whatever the size of the integer.
QString ScaledText(qint64 scaled, int decimals);
// The text shown for the value at `address` of a block; nullopt when the value has none: a
// double that is no finite number, or a temperature in a unit other than degC, K and F.
std::optional<QString> DecodeText(Codec codec, const RegisterBlock& block, int address, Units units);
// A temperature cut towards zero to the decimals of `tempUnit` and shown with exactly those
// decimals; nullopt for an unknown unit.
std::optional<QString> TemperatureText(double value, qint16 tempUnit);

// ---- Items bound to their controls -------------------------------------------------------------

struct Bound {
    const Item* item = nullptr;
    QCheckBox* check = nullptr;
    QComboBox* list = nullptr;    // a list item, or
    QLineEdit* text = nullptr;    // a text item
    QLabel* unitLabel = nullptr;  // none without a unit
    QWidget* value() const;
};

// An item's check box and value control, created on `parent` and named as the table says.
std::pair<QCheckBox*, QWidget*> CreateControls(const Item& item, QWidget* parent);
// The table's items with their controls, found under `page` by object name, in table order.
std::vector<Bound> Bind(QWidget* page, Table table);
QList<QCheckBox*> Checks(const std::vector<Bound>& items);

// The write of a Set: nothing unless the item is ticked and its check box itself enabled, a
// list has a choice and a text box is not blank; a value that does not fit is refused.
settings_page::ItemWrite BuildWrite(const Bound& bound, int bank, Units units);
// The Set's items in the given order, decided when the Set starts with the chosen channel's
// bank.
QList<settings_page::SetItem> SetItems(const std::vector<const Bound*>& order, int bank);

// Shows the item's value from a block read from the chosen channel's bank (added to a banked
// item's address). A list shows the code read (no choice for a code outside the list); a text
// box the decoded text. A value without a text (DecodeText) empties the box, so that no
// earlier value passes for the one read, and `page` names the item in its completion text.
// Answers whether a value was shown.
bool Show(const Bound& bound, const RegisterBlock& block, int bank, Units units, settings_page::SettingsPage& page);

// ---- Saved values, captions, lists --------------------------------------------------------------

// The caption of a unit label rebuilt from the current unit tables; `channel` (0 CH1 .. 2 CH3)
// chooses the flow-rate and totalizer units.
QString UnitCaption(Unit unit, int channel = 0);
// The controls into the saved values: a list's index, a text trimmed, a unit caption trimmed.
void PutAside(const std::vector<Bound>& items);
// The saved values into the controls: a saved caption "0" is rebuilt, any other text, the
// empty one included, is the caption itself. A list choice runs its rule. Fixed labels
// (percent, seconds) have no saved caption and are left as they are.
void Restore(const std::vector<Bound>& items, int channel = 0);
// At activation, the labels of units that follow a setting (not the fixed percent, seconds and
// milliseconds): an empty saved caption leaves the label, "0" is rebuilt, any other is the caption.
void ApplySavedCaptions(const std::vector<Bound>& items, int channel = 0);
// Each unit label in the unit font with its rebuilt caption.
void ShowUnitCaptions(const std::vector<Bound>& items, int channel = 0);
// The check boxes' captions in the current language, in `font`.
void ShowCaptions(const std::vector<Bound>& items, const QFont& font);
// The text boxes' typing limits in the unit system `unitFlag`.
void LimitTyping(const std::vector<Bound>& items, qint16 unitFlag);
// The lists filled from their code tables: no choice, disabled.
void FillLists(const std::vector<Bound>& items);

}  // namespace item_model
