#pragma once
// The range page's items: the analog-output range of one channel (CH1, CH2 or CH3) and the two
// instrument-wide thermal full scales, with their registers, codecs, units and saved values,
// and the page's pure rules.

#include <array>

#include "pages/common/item_model.h"

namespace range_items {

// Items in the page's write order.
enum Item {
    RANGE_KIND,
    RANGE_UNIT,
    RANGE_TYPE,
    FULL_SCALE1,
    FULL_SCALE2,
    CALORIE_FULL_SCALE1,
    CALORIE_FULL_SCALE2,
    HYSTERISIS,
    OUTPUT_BURNOUT,
    BURNOUT_TIMER,
    OUTPUT_LIMIT_High,
    OUTPUT_LIMIT_Low,
    RATE_LIMIT,
    RATE_LIMIT_TIMER,
    DAMPING,
    LOW_FLOW_OUTPUT_CUT,
    ZERO,
    SPAN,
    kItemCount,
};

// How an item's tick decides its value control.
enum class Rule {
    List,           // the tick enables the list
    Always,         // the tick enables the box, whether the check box is enabled or not
    OwnEnabled,     // the tick enables the box only while the check box is enabled
    OutputControl,  // as OwnEnabled, and the box is disabled in every other case
};

item_model::Table Items();
Rule RuleOf(Item item);
// The tick-all order.
const std::array<Item, kItemCount>& TickAllOrder();

// CH1 and CH2 are read as one block from the bank; CH3 lacks DAMPING at offset 0 and is read
// from offset 2.
inline constexpr int kBlockWords = 32;
inline constexpr int kCh3BlockOffset = 2;
inline constexpr int kCh3BlockWords = 21;
inline constexpr int kThermalAddress = 0x03F0;
inline constexpr int kThermalWords = 8;
// RANGE KIND codes; CH3 offers only FLOW RATE.
inline constexpr int kVelocity = 0;
inline constexpr int kFlowRate = 1;

// The channel (0 CH1 .. 2 CH3) a saved channel number stands for: one outside 0 to 2 is CH1.
int ChannelOf(int saved);
// Whether the item has a register on the channel: the OUTPUT CONTROL items not on CH3, the
// thermal full scales on CH1 only.
bool OnChannel(Item item, int channel);
// The items of the OUTPUT CONTROL frame, which CH3 disables.
bool IsOutputControl(Item item);
// Whether a RANGE TYPE code makes the second full scales and the hysteresis apply: any
// choice but SINGLE (0); no choice changes nothing.
bool SecondScaleApplies(int rangeType);
// Whether the thermal full scales are available: not on two pipes nor on the smaller model.
bool ThermalAvailable(qint32 variantReg, qint16 modelFlag);

}  // namespace range_items
