/*
 * Defines the totalizer page's item table and the pure rules that decide which items are enabled,
 * applied or offered. Each table entry ties a check box and value control name to a caption id,
 * register address, codec and saved value. The flow entries are banked per channel, while the two
 * heat entries sit at the instrument-wide heat address. The rule functions take only plain values
 * (an item, a TOTAL MODE code, a model flag, a variant register or a model answer) and keep no
 * state, so the page may call them in any order.
 */
#include "pages/output/totalizer_items.h"

#include "core/code_tables.h"
#include "core/instrument_facts.h"
#include "core/saved_values.h"

namespace totalizer_items {
namespace {

using item_model::Codec;
using item_model::Unit;

// Variant register value for two pipes. HeatAvailable accepts only values below it, while
// HeatOnActivation disables the heat items on exactly this value.
constexpr int kTwoPipes = 2;

// Addresses are CH1's; the heat totals are instrument-wide. The TOTAL UNIT list is filled from
// the unit tables of the current unit system, not from a code table.
const item_model::Item kItems[] = {
    {.check = "Mode",
     .value = "MODECombo",
     .captionId = 1080,
     .address = 66,
     .codec = Codec::ListCode,
     .banked = true,
     .codeTable = kCodeTotalMode,
     .codeCount = 3,
     .savedData = &Prm_TOTAL_TOTAL_MODE_Data},
    {.check = "UNIT_SYSTEM",
     .value = "UNIT_SYSTEMCombo",
     .captionId = 4660,
     .address = 64,
     .codec = Codec::ListCode,
     .banked = true,
     .savedData = &Prm_TOTAL_TOTAL_UNIT_Data},
    {.check = "ConstantCheck",
     .value = "ConstantCheckText",
     .captionId = 1980,
     .address = 68,
     .codec = Codec::Real8,
     .banked = true,
     .maxLength = {20, 20},
     .unit = Unit::Total,
     .unitLabel = "Label2(10)",
     .savedData = &Prm_TOTAL_TOTAL_RATE_Data,
     .savedUnit = &Prm_TOTAL_TOTAL_RATE_Unit},
    {.check = "F_TOTAL_PRESET",
     .value = "F_TOTAL_PRESETText",
     .captionId = 390,
     .address = 76,
     .codec = Codec::Real8,
     .banked = true,
     .maxLength = {20, 20},
     .unit = Unit::Total,
     .unitLabel = "Label2(1)",
     .savedData = &Prm_TOTAL_F_TOTAL_PRESET_Data,
     .savedUnit = &Prm_TOTAL_F_TOTAL_PRESET_Unit},
    {.check = "PULSE_WIDTH_1",
     .value = "PULSE_WIDTH_1Combo",
     .captionId = 950,
     .address = 84,
     .codec = Codec::ListCode,
     .banked = true,
     .codeTable = kCodePulseWidth,
     .codeCount = 7,
     .unit = Unit::Msec,
     .unitLabel = "Label2(3)",
     .savedData = &Prm_TOTAL_TOTAL_PULSE_WIDTH1_Data},
    {.check = "OUTPUT_BURNOUT",
     .value = "OUTPUT_BURNOUTCombo",
     .captionId = 912,
     .address = 86,
     .codec = Codec::ListCode,
     .banked = true,
     .codeTable = kCodeTotalBurnout,
     .codeCount = 2,
     .savedData = &Prm_TOTAL_TOTAL_BURNOUT_Data},
    {.check = "BURNOUT_TIMER",
     .value = "BURNOUT_TIMERText",
     .captionId = 920,
     .address = 88,
     .codec = Codec::Whole,
     .banked = true,
     .maxLength = {3, 3},
     .unit = Unit::Seconds,
     .unitLabel = "Label3(0)",
     .savedData = &Prm_TOTAL_TOTAL_BURNOUT_TIMER_Data},
    {.check = "H_TOTAL_ConstantCheck",
     .value = "H_TOTAL_ConstantText",
     .captionId = 188,
     .address = kHeatAddress,
     .codec = Codec::Real8,
     .maxLength = {20, 20},
     .unit = Unit::HeatTotal,
     .unitLabel = "HSekisanlbl(0)",
     .savedData = &Prm_TOTAL_H_TOTAL_RATE_Data,
     .savedUnit = &Prm_TOTAL_H_TOTAL_RATE_Unit},
    {.check = "C_TOTAL_PRESETCheck",
     .value = "C_TOTAL_PRESETText",
     .captionId = 189,
     .address = kHeatAddress + 8,
     .codec = Codec::Real8,
     .maxLength = {20, 20},
     .unit = Unit::HeatTotal,
     .unitLabel = "HSekisanlbl(1)",
     .savedData = &Prm_TOTAL_H_TOTAL_PRESET_Data,
     .savedUnit = &Prm_TOTAL_H_TOTAL_PRESET_Unit},
};
// Each Real8 entry advances the address by 8 (68 to 76 to 84), so the heat preset at kHeatAddress
// + 8 sits right after the heat rate.
static_assert(std::size(kItems) == kItemCount);

}  // namespace

item_model::Table Items() {
    return kItems;
}

// TOTAL_UNIT, TOTAL_RATE, PULSE_WIDTH and H_TOTAL_RATE fall through to the default,
// TickedAndEnabled.
Rule RuleOf(Item item) {
    switch (item) {
    case TOTAL_MODE:
    case TOTAL_BURNOUT:
    case BURNOUT_TIMER: return Rule::Ticked;
    case TOTAL_PRESET:
    case H_TOTAL_PRESET: return Rule::KeptWhenDisabled;
    default: return Rule::TickedAndEnabled;
    }
}

bool ChecksTextOnTick(Item item) {
    return item == TOTAL_PRESET || item == BURNOUT_TIMER || item == H_TOTAL_PRESET;
}

// Example: KeptWhenDisabled with ticked true and boxEnabled false gives nullopt, so the caller
// leaves the value control as it was. Unticking disables the control under every rule.
std::optional<bool> ValueEnabled(Rule rule, bool ticked, bool boxEnabled) {
    switch (rule) {
    case Rule::Ticked: return ticked;
    case Rule::TickedAndEnabled: return ticked && boxEnabled;
    case Rule::KeptWhenDisabled:
        if (!ticked) return false;
        if (boxEnabled) return true;
        return std::nullopt;
    }
    // Reached only for a Rule value outside the three enumerators; nullopt leaves the control
    // untouched.
    return std::nullopt;
}

// Differs from the enum's write order: TOTAL_BURNOUT and BURNOUT_TIMER come before PULSE_WIDTH.
const std::array<Item, kItemCount>& TickAllOrder() {
    static constexpr std::array<Item, kItemCount> order{TOTAL_MODE,   TOTAL_UNIT,    TOTAL_RATE,
                                                        TOTAL_PRESET, TOTAL_BURNOUT, BURNOUT_TIMER,
                                                        PULSE_WIDTH,  H_TOTAL_RATE,  H_TOTAL_PRESET};
    return order;
}

bool IsHeatItem(Item item) {
    return item == H_TOTAL_RATE || item == H_TOTAL_PRESET;
}

// Example: a saved 2 stays 2, while 3 or -1 gives 0 (CH1). The upper bound is the size of
// kChannelBanks.
int ChannelOf(int saved) {
    return saved >= 0 && saved < int(instrument_facts::kChannelBanks.size()) ? saved : 0;
}

// Only code kStop (1) lets the flow items apply; kStart (0) and any other code do not.
bool FlowItemsApply(int totalMode) {
    return totalMode == kStop;
}

// Example: modelFlag 0 with variant 1 gives true. Variant 2 (two pipes) or modelFlag 1 gives
// false.
bool HeatAvailable(qint16 modelFlag, qint32 variantReg) {
    return modelFlag == 0 && variantReg < kTwoPipes;
}

bool HeatItemsApply(int totalMode, qint16 modelFlag, qint32 variantReg) {
    return FlowItemsApply(totalMode) && HeatAvailable(modelFlag, variantReg);
}

// The Disabled test runs first, so a smaller model or two pipes wins over STOP. Otherwise STOP
// enables the items and any other mode leaves them as they are.
HeatAtActivation HeatOnActivation(qint16 modelFlag, qint32 variantReg, int totalMode) {
    if (variantReg == kTwoPipes || modelFlag == 1) return HeatAtActivation::Disabled;
    if (totalMode == kStop) return HeatAtActivation::Enabled;
    return HeatAtActivation::Unchanged;
}

// Only the answer 3 offers CH2 and CH3; any other answer offers CH1 alone.
bool OffersMoreChannels(qint32 modelAnswer) {
    return modelAnswer == 3;
}

}  // namespace totalizer_items
