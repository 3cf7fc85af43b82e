/*
 * Describes the output range items and the rules the range page applies to them. Each table entry
 * ties an item's check box and value control names to its caption resource, CH1 address, codec,
 * typing lengths, unit label and saved-value globals. The functions after the table classify items
 * by enable rule, by tick-all order and by the channels that show them. The two thermal full
 * scales leave banked unset and show on channel 0 only, while the four output control items are
 * left off channel 2.
 */
#include "pages/output/range_items.h"

#include "core/code_tables.h"
#include "core/instrument_facts.h"
#include "core/saved_values.h"

namespace range_items {
namespace {

using item_model::Codec;
using item_model::Unit;

// Addresses are CH1's; the thermal full scales are instrument-wide.
const item_model::Item kItems[] = {
    {.check = "chkKind",
     .value = "cmbKind",
     .captionId = 4964,
     .address = 2,
     .codec = Codec::ListCode,
     .banked = true,
     .savedData = &Prm_RANGE_RANGE_KIND_Data},
    {.check = "UNIT_SYSTEM",
     .value = "UNIT_SYSTEMCombo",
     .captionId = 1900,
     .address = 4,
     .codec = Codec::ListCode,
     .banked = true,
     .codeTable = kCodeFlowUnit,
     .codeCount = 18,
     .savedData = &Prm_RANGE_RANGE_UNIT_Data},
    {.check = "TypeCheck",
     .value = "TypeCheckCombo",
     .captionId = 820,
     .address = 6,
     .codec = Codec::ListCode,
     .banked = true,
     .codeTable = kCodeRangeType,
     .codeCount = 4,
     .savedData = &Prm_RANGE_RANGE_TYPE_Data},
    {.check = "FULL_SCALE1",
     .value = "FULL_SCALE1Text",
     .captionId = 1171,
     .address = 8,
     .codec = Codec::Double,
     .banked = true,
     .maxLength = {9, 9},
     .unit = Unit::FlowRate,
     .unitLabel = "Label2(7)",
     .savedData = &Prm_RANGE_FULL_SCALE1_Data,
     .savedUnit = &Prm_RANGE_FULL_SCALE1_Unit},
    {.check = "FULL_SCALE2",
     .value = "FULL_SCALE2Text",
     .captionId = 1172,
     .address = 16,
     .codec = Codec::Double,
     .banked = true,
     .maxLength = {9, 9},
     .unit = Unit::FlowRate,
     .unitLabel = "Label2(6)",
     .savedData = &Prm_RANGE_FULL_SCALE2_Data,
     .savedUnit = &Prm_RANGE_FULL_SCALE2_Unit},
    {.check = "CALORIE_FULL_SCALE1",
     .value = "CALORIE_FULL_SCALE1Text",
     .captionId = 1173,
     .address = 0x03F0,
     .codec = Codec::Real8,
     .maxLength = {9, 9},
     .unit = Unit::HeatFlow,
     .unitLabel = "HRangelbl(0)",
     .savedData = &Prm_RANGE_H_FULL_SCALE1_Data,
     .savedUnit = &Prm_RANGE_H_FULL_SCALE1_Unit},
    {.check = "CALORIE_FULL_SCALE2",
     .value = "CALORIE_FULL_SCALE2Text",
     .captionId = 1174,
     .address = 0x03F8,
     .codec = Codec::Real8,
     .maxLength = {9, 9},
     .unit = Unit::HeatFlow,
     .unitLabel = "HRangelbl(1)",
     .savedData = &Prm_RANGE_H_FULL_SCALE2_Data,
     .savedUnit = &Prm_RANGE_H_FULL_SCALE2_Unit},
    {.check = "HYSTERISIS",
     .value = "HYSTERISISText",
     .captionId = 980,
     .address = 24,
     .codec = Codec::Hundredths,
     .banked = true,
     .maxLength = {5, 5},
     .unit = Unit::Percent,
     .unitLabel = "Label2(1)",
     .savedData = &Prm_RANGE_RANGE_HYSTERISIS_Data},
    {.check = "OUTPUT_BURNOUT",
     .value = "OUTPUT_BURNOUTCombo",
     .captionId = 911,
     .address = 26,
     .codec = Codec::ListCode,
     .banked = true,
     .codeTable = kCodeBurnout,
     .codeCount = 5,
     .savedData = &Prm_RANGE_OUTPUT_BURNOUT_Data},
    {.check = "BURNOUT_TIMER",
     .value = "BURNOUT_TIMERText",
     .captionId = 920,
     .address = 28,
     .codec = Codec::Whole,
     .banked = true,
     .maxLength = {3, 3},
     .unit = Unit::Seconds,
     .unitLabel = "Label3(0)",
     .savedData = &Prm_RANGE_RANGE_BURNOUT_TIMER_Data},
    {.check = "OUTPUT_LIMIT_High",
     .value = "OUTPUT_LIMIT_HighText",
     .captionId = 1480,
     .address = 32,
     .codec = Codec::Whole,
     .banked = true,
     .maxLength = {3, 3},
     .unit = Unit::Percent,
     .unitLabel = "Label2(3)",
     .savedData = &Prm_RANGE_OUTPUT_LIMIT_High_Data},
    {.check = "OUTPUT_LIMIT_Low",
     .value = "OUTPUT_LIMIT_LowText",
     .captionId = 1470,
     .address = 30,
     .codec = Codec::Whole,
     .banked = true,
     .maxLength = {3, 3},
     .unit = Unit::Percent,
     .unitLabel = "Label2(2)",
     .savedData = &Prm_RANGE_OUTPUT_LIMIT_Low_Data},
    {.check = "RATE_LIMIT",
     .value = "RATE_LIMITText",
     .captionId = 1140,
     .address = 36,
     .codec = Codec::Real8,
     .banked = true,
     .maxLength = {9, 9},
     .unit = Unit::FlowRate,
     .unitLabel = "Label2(8)",
     .savedData = &Prm_RANGE_RATE_LIMIT_Data,
     .savedUnit = &Prm_RANGE_RATE_LIMIT_Unit},
    {.check = "RATE_LIMIT_TIMER",
     .value = "RATE_LIMIT_TIMERText",
     .captionId = 1150,
     .address = 34,
     .codec = Codec::Whole,
     .banked = true,
     .maxLength = {3, 3},
     .unit = Unit::Seconds,
     .unitLabel = "Label3(1)",
     .savedData = &Prm_RANGE_RATE_LIMIT_TIMER_Data},
    {.check = "DAMPING",
     .value = "DAMPINGText",
     .captionId = 830,
     .address = 0,
     .codec = Codec::Tenths,
     .banked = true,
     .maxLength = {5, 5},
     .unit = Unit::Seconds,
     .unitLabel = "Label3(2)",
     .savedData = &Prm_RANGE_DUMPING_Data},
    {.check = "LOW_FLOW_OUTPUT_CUT",
     .value = "LOW_FLOW_OUTPUT_CUTText",
     .captionId = 1960,
     .address = 44,
     .codec = Codec::Real8,
     .banked = true,
     .maxLength = {9, 9},
     .unit = Unit::FlowRate,
     .unitLabel = "Label2(9)",
     .savedData = &Prm_RANGE_LOW_FLOW_OUTPUT_CUT_Data,
     .savedUnit = &Prm_RANGE_LOW_FLOW_OUTPUT_CUT_Unit},
    {.check = "ZERO",
     .value = "ZEROText",
     .captionId = 1176,
     .address = 52,
     .codec = Codec::Double,
     .banked = true,
     .maxLength = {9, 9},
     .unit = Unit::FlowRate,
     .unitLabel = "Label2(12)",
     .savedData = &Prm_RANGE_ZERO_Data,
     .savedUnit = &Prm_RANGE_ZERO_Unit},
    {.check = "SPAN",
     .value = "SPANText",
     .captionId = 1177,
     .address = 60,
     .codec = Codec::Hundredths,
     .banked = true,
     .maxLength = {7, 7},
     .unit = Unit::Percent,
     .unitLabel = "Label2(0)",
     .savedData = &Prm_RANGE_SPAN_Data},
};
// Only the count is checked against kItemCount, not which item each entry is, so adding an item
// means changing both this table and the Item list.
static_assert(std::size(kItems) == kItemCount);

}  // namespace

// Returns the whole table; its entries follow neither address order nor the tick-all order, e.g.
// OUTPUT_LIMIT_Low at address 30 comes after OUTPUT_LIMIT_High at 32.
item_model::Table Items() {
    return kItems;
}

// Groups the items by enable rule: four list items, six under Always and four under OwnEnabled.
// Every item without a case, which covers the four items IsOutputControl names, goes under
// OutputControl.
Rule RuleOf(Item item) {
    switch (item) {
    case RANGE_KIND:
    case RANGE_UNIT:
    case RANGE_TYPE:
    case OUTPUT_BURNOUT: return Rule::List;
    case FULL_SCALE1:
    case BURNOUT_TIMER:
    case OUTPUT_LIMIT_High:
    case OUTPUT_LIMIT_Low:
    case RATE_LIMIT:
    case RATE_LIMIT_TIMER: return Rule::Always;
    case FULL_SCALE2:
    case CALORIE_FULL_SCALE1:
    case CALORIE_FULL_SCALE2:
    case HYSTERISIS: return Rule::OwnEnabled;
    // A new item added without a case here falls under OutputControl.
    default: return Rule::OutputControl;
    }
}

// Lists every item exactly once. Unlike the table, this order puts the output limits before
// OUTPUT_BURNOUT and BURNOUT_TIMER.
const std::array<Item, kItemCount>& TickAllOrder() {
    static constexpr std::array<Item, kItemCount> order{RANGE_KIND,
                                                        RANGE_UNIT,
                                                        RANGE_TYPE,
                                                        FULL_SCALE1,
                                                        FULL_SCALE2,
                                                        CALORIE_FULL_SCALE1,
                                                        CALORIE_FULL_SCALE2,
                                                        HYSTERISIS,
                                                        OUTPUT_LIMIT_High,
                                                        OUTPUT_LIMIT_Low,
                                                        OUTPUT_BURNOUT,
                                                        BURNOUT_TIMER,
                                                        RATE_LIMIT,
                                                        RATE_LIMIT_TIMER,
                                                        DAMPING,
                                                        LOW_FLOW_OUTPUT_CUT,
                                                        ZERO,
                                                        SPAN};
    return order;
}

// Keeps a saved channel only when it indexes kChannelBanks; a negative or too large value, such as
// -1, gives channel 0.
int ChannelOf(int saved) {
    return saved >= 0 && saved < int(instrument_facts::kChannelBanks.size()) ? saved : 0;
}

bool IsOutputControl(Item item) {
    // These are the same four items that fall to OutputControl in RuleOf, so the two lists must
    // change together.
    return item == DAMPING || item == LOW_FLOW_OUTPUT_CUT || item == ZERO || item == SPAN;
}

// For example, channel 2 shows FULL_SCALE1 but neither DAMPING nor the thermal full scales, and
// channel 1 shows everything except the thermal full scales.
bool OnChannel(Item item, int channel) {
    if (item == CALORIE_FULL_SCALE1 || item == CALORIE_FULL_SCALE2) return channel == 0;
    if (IsOutputControl(item)) return channel != 2;
    return true;
}

bool SecondScaleApplies(int rangeType) {
    // Any range type code other than 0 brings in the second full scale.
    return rangeType != 0;
}

bool ThermalAvailable(qint32 variantReg, qint16 modelFlag) {
    // Matches the maintenance page's temperature rule: VariantReg 2 or ModelFlag 1 is enough on
    // its own to make it false, so (2, 0) and (0, 1) both give false.
    return variantReg != 2 && modelFlag != 1;
}

}  // namespace range_items
