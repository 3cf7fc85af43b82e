#pragma once
// The installation page's items as data, and the rules of its energy tab.
//
// Process tab: the pipe, lining, fluid and sensor settings of one channel in the process block
// (holding registers, CH2's a bank above CH1's), the sensor spacing the instrument computes
// (input registers) and the zero-adjustment register. Energy tab: twenty instrument-wide items
// in the energy block, which takes no channel bank and no unit-system scaling: every value
// travels in the units the instrument currently uses, which the tab shows beside it.

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "pages/common/item_model.h"

namespace installation_items {

// ---- Process tab ------------------------------------------------------------------------------

inline constexpr int kProcessBlockAddress = 208;
inline constexpr int kProcessBlockWords = 18;
inline constexpr int kSpacingAddress = 128;
inline constexpr int kSpacingWords = 3;
inline constexpr int kSpacing2Offset = 4;  // the second spacing value, this many bytes into the block
inline constexpr int kZeroAdjustAddress = 320;

// The process block's items in write order: the block's address order, but the sensor type,
// the block's first word, last. The availability of the four dependent items follows their
// lists by the page's rules.
item_model::Table ProcessItems();

// The sensor spacing (hundredths of a mm, or thousandths of an inch) and the second,
// unsigned spacing value, from a channel's spacing block.
QString SpacingText(const RegisterBlock& spacingBlock, qint16 unitFlag);
QString Spacing2Text(const RegisterBlock& spacingBlock);

// ---- Energy tab -------------------------------------------------------------------------------

inline constexpr int kHeatBlockAddress = 1204;
inline constexpr int kHeatBlockWords = 50;

// The energy items, in the order of the tab's table, its item test and its captions.
enum HeatItem : int {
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
inline constexpr int kHeatItemCount = 20;

// All energy items in table order (index = HeatItem). A dependency names the item whose list
// decides the item's check box: the operation for the coefficients, the switch temperature
// and the hysteresis; a temperature source for that input's set-up temperature and its
// calibration items.
item_model::Table HeatItems();
// The order in which the Set writes the items and the read-back shows them: table order (after
// the operation its switch temperature, hysteresis and coefficients, each source followed by
// its set-up temperature), but the calibrations before the two dampings.
const std::array<HeatItem, kHeatItemCount>& TransferOrder();
// The order in which the tick-all box ticks the items: table order with the return set-up
// temperature last, so that the later plain rules decide their value boxes.
const std::array<HeatItem, kHeatItemCount>& TickAllOrder();
// The items whose check box `controller`'s choice decides, in table order.
std::vector<HeatItem> DependentsOf(HeatItem controller);

// Energy measurement exists on the full model outside two-pipe measurement; with no answer
// (model flag -1) the last measurement mode read decides.
bool EnergyAvailable(qint16 modelFlag, qint32 variantReg);

// The check box of `dependent` after its controlling list chose `choice` (-1: none). The
// operation list leaves its items' check boxes alone without a choice; a source list then
// disables all its items. Nullopt: the check box stays as it is.
std::optional<bool> CheckEnabledByChoice(const item_model::Item& dependent, int choice);
// The check box of `dependent` after its controlling item's check box changed. A source's
// check box unticked enables all four of its items, ticked applies the source's choice
// (nothing without a choice); the operation's check box leaves its items alone.
std::optional<bool> CheckEnabledByControllerTick(const item_model::Item& dependent, bool controllerTicked, int choice);
// An item's value control after its own check box changed: ticked enables it, for an
// operation item only while the operation is the item's own.
bool ValueEnabledByOwnTick(const item_model::Item& item, bool ticked, int operationChoice);

}  // namespace installation_items
