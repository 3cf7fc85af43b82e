#pragma once
// The totalizer page's items: the flow totalizer of one channel (CH1, CH2 or CH3) and the two
// instrument-wide heat-total settings, with their registers, codecs, units and saved values,
// and the page's pure enabling rules.

#include <array>
#include <optional>

#include "pages/common/item_model.h"

namespace totalizer_items {

// Items in the page's write order.
enum Item {
    TOTAL_MODE,
    TOTAL_UNIT,
    TOTAL_RATE,
    TOTAL_PRESET,
    PULSE_WIDTH,
    TOTAL_BURNOUT,
    BURNOUT_TIMER,
    H_TOTAL_RATE,
    H_TOTAL_PRESET,
    kItemCount,
};

// How an item's tick decides its value control.
enum class Rule {
    Ticked,            // enabled exactly while ticked
    TickedAndEnabled,  // enabled exactly while ticked and the check box itself enabled
    KeptWhenDisabled,  // as TickedAndEnabled, but a tick on a disabled box leaves the control
};

item_model::Table Items();
Rule RuleOf(Item item);
// Whether ticking the item checks its text as a number at once.
bool ChecksTextOnTick(Item item);
// The value control's enabled state after the item's tick changed; nullopt leaves it.
std::optional<bool> ValueEnabled(Rule rule, bool ticked, bool boxEnabled);
// The tick-all order; the heat items come last and only where the heat totals apply.
const std::array<Item, kItemCount>& TickAllOrder();
// The items that the TOTAL MODE rule switches, besides the heat items.
inline constexpr std::array<Item, 4> kStopOnlyItems{TOTAL_UNIT, TOTAL_RATE, TOTAL_PRESET, PULSE_WIDTH};
inline constexpr std::array<Item, 2> kHeatItems{H_TOTAL_RATE, H_TOTAL_PRESET};
bool IsHeatItem(Item item);

inline constexpr int kBlockAddress = 64;
inline constexpr int kBlockWords = 13;
inline constexpr int kHeatAddress = 0x0400;
inline constexpr int kHeatWords = 8;
// TOTAL MODE codes; the other items are set only while the totalizer stands.
inline constexpr int kStart = 0;
inline constexpr int kStop = 1;

// The channel (0 CH1 .. 2 CH3) a saved channel number stands for: one outside 0 to 2 is CH1.
int ChannelOf(int saved);

// The heat totals exist on a full model that measures one pipe (one or two paths).
bool HeatAvailable(qint16 modelFlag, qint32 variantReg);
// The TOTAL MODE rule: the flow items apply while the totalizer stands (STOP), the heat items
// only then and where they exist.
bool FlowItemsApply(int totalMode);
bool HeatItemsApply(int totalMode, qint16 modelFlag, qint32 variantReg);
// What an idle activation does to the heat items.
enum class HeatAtActivation {
    Disabled,  // unticked and disabled: smaller model or two pipes
    Enabled,   // boxes and texts enabled: STOP chosen
    Unchanged,
};
HeatAtActivation HeatOnActivation(qint16 modelFlag, qint32 variantReg, int totalMode);
// CH2 and CH3 are offered only for the model answer "two pipes".
bool OffersMoreChannels(qint32 modelAnswer);

}  // namespace totalizer_items
