/*
 * Holds the installation page's two item tables as constant data, together with the energy tab's
 * orders and enabling rules. The process items are all banked per channel, while the energy items,
 * built through HeatList and HeatText, are not banked. ProcessItems and HeatItems hand the tables
 * out. TransferOrder and TickAllOrder are derived once from table order. DependentsOf and the
 * three enabling functions read each energy item's dependency, whose `on` names RUN or a source
 * list and whose `code` is the choice under which the item applies.
 */
#include "pages/installation/installation_items.h"

#include <algorithm>

#include "core/code_tables.h"
#include "core/saved_values.h"

namespace installation_items {
namespace {

using item_model::Codec;
using item_model::Item;
using item_model::Unit;

// Entries run in address order from 210 to 242, and SENSOR_TYPE at 208 comes last. Text boxes
// carry two greatest lengths and a unit label; lists carry a code table and the number of codes
// taken from it.
const Item kProcessItems[] = {
    {.check = "OUTER_DIAMETER",
     .value = "OUTER_DIAMETERText",
     .captionId = 1240,
     .address = 210,
     .codec = Codec::Length,
     .banked = true,
     .maxLength = {7, 8},
     .unit = Unit::Length,
     .unitLabel = "Label8(0)",
     .savedData = &Prm_PROCESS_SETTING_OUTER_DIAMETER_Data,
     .savedUnit = &Prm_PROCESS_SETTING_OUTER_DIAMETER_Unit},
    {.check = "PIPE_MATERIAL",
     .value = "PIPE_MATERIALCombo",
     .captionId = 2060,
     .address = 214,
     .codec = Codec::ListCode,
     .banked = true,
     .codeTable = kCodePipeMaterial,
     .codeCount = 13,
     .savedData = &Prm_PROCESS_SETTING_PIPE_MATERIAL_Data},
    {.check = "TRANS_FREQUENCY",
     .value = "TRANS_FREQUENCYText",
     .captionId = 2050,
     .address = 216,
     .codec = Codec::Whole,
     .banked = true,
     .maxLength = {4, 5},
     .unit = Unit::Velocity,
     .unitLabel = "Label12(0)",
     .savedData = &Prm_PROCESS_SETTING_PIPE_S_V_Data,
     .savedUnit = &Prm_PROCESS_SETTING_PIPE_S_V_Unit},
    {.check = "WALL_THICKNESS",
     .value = "WALL_THICKNESSText",
     .captionId = 2880,
     .address = 218,
     .codec = Codec::Length,
     .banked = true,
     .maxLength = {6, 6},
     .unit = Unit::Length,
     .unitLabel = "Label8(1)",
     .savedData = &Prm_PROCESS_SETTING_WALL_THICKNESS_Data,
     .savedUnit = &Prm_PROCESS_SETTING_WALL_THICKNESS_Unit},
    {.check = "LINING_MATERIAL",
     .value = "LINING_MATERIALCombo",
     .captionId = 1120,
     .address = 222,
     .codec = Codec::ListCode,
     .banked = true,
     .codeTable = kCodeLiningMaterial,
     .codeCount = 8,
     .savedData = &Prm_PROCESS_SETTING_LINING_MATERIAL_Data},
    {.check = "LINING_S_V",
     .value = "LINING_S_VText",
     .captionId = 1100,
     .address = 224,
     .codec = Codec::Whole,
     .banked = true,
     .maxLength = {4, 5},
     .unit = Unit::Velocity,
     .unitLabel = "Label1(0)",
     .savedData = &Prm_PROCESS_SETTING_LINING_S_V_Data,
     .savedUnit = &Prm_PROCESS_SETTING_LINING_S_V_Unit},
    {.check = "LINING_THICKNESS",
     .value = "LINING_THICKNESSText",
     .captionId = 1110,
     .address = 226,
     .codec = Codec::Length,
     .banked = true,
     .maxLength = {6, 6},
     .unit = Unit::Length,
     .unitLabel = "Label2(0)",
     .savedData = &Prm_PROCESS_SETTING_LINING_THICKNESS_Data,
     .savedUnit = &Prm_PROCESS_SETTING_LINING_THICKNESS_Unit},
    {.check = "KIND_OF_FLUID",
     .value = "KIND_OF_FLUIDCombo",
     .captionId = 2210,
     .address = 230,
     .codec = Codec::ListCode,
     .banked = true,
     .codeTable = kCodeFluid,
     .codeCount = 18,
     .savedData = &Prm_PROCESS_SETTING_KIND_OF_FLUID_Data},
    {.check = "FLUID_S_V",
     .value = "FLUID_S_VText",
     .captionId = 2200,
     .address = 232,
     .codec = Codec::Whole,
     .banked = true,
     .maxLength = {4, 4},
     .unit = Unit::Velocity,
     .unitLabel = "Label1(1)",
     .savedData = &Prm_PROCESS_SETTING_FLUID_S_V_Data,
     .savedUnit = &Prm_PROCESS_SETTING_FLUID_S_V_Unit},
    {.check = "VISCOSITY",
     .value = "VISCOSITYText",
     .captionId = 2020,
     .address = 234,
     .codec = Codec::Real,
     .banked = true,
     .maxLength = {20, 20},
     .unit = Unit::Viscosity,
     .unitLabel = "Label3(0)",
     .savedData = &Prm_PROCESS_SETTING_VISCOSITY_Data,
     .savedUnit = &Prm_PROCESS_SETTING_VISCOSITY_Unit},
    // The page offers two of the mounting methods.
    {.check = "SENSOR_MOUNT",
     .value = "SENSOR_MOUNTCombo",
     .captionId = 790,
     .address = 242,
     .codec = Codec::ListCode,
     .banked = true,
     .codeTable = kCodeMounting,
     .codeCount = 2,
     .savedData = &Prm_PROCESS_SETTING_SENSOR_MOUNT_Data},
    // The sensor types by edition.
    {.check = "SENSOR_TYPE",
     .value = "SENSOR_TYPECombo",
     .captionId = 800,
     .address = 208,
     .codec = Codec::ListCode,
     .banked = true,
     .codeTable = kCodeSensorType,
     .codeCount = 12,
     .savedData = &Prm_PROCESS_SETTING_SENSOR_TYPE_Data},
};

// Codes of the RUN list and of the two source lists. Cooling (0) governs CTEMPCONV, heating (1)
// governs HTEMPCONV, and air conditioning (2) governs the switch temperature and the hysteresis.
// Input (0) governs a source's zero, span and filter, and setting (1) governs its set-up
// temperature.
constexpr int kOperationCooling = 0;
constexpr int kOperationHeating = 1;
constexpr int kOperationAirConditioning = 2;
constexpr int kSourceInput = 0;
constexpr int kSourceSetting = 1;

// The energy items' lists and text boxes; none is banked.
Item HeatList(const char* name, const char* list, int captionId, int address, qint16 codeTable, int codeCount,
              QString* savedData) {
    // No dependency, unit or greatest length is set, so a list's dependency keeps an empty `on`
    // and DependentsOf never returns a list item.
    return {.check = name,
            .value = list,
            .captionId = captionId,
            .address = address,
            .codec = Codec::ListCode,
            .codeTable = codeTable,
            .codeCount = codeCount,
            .savedData = savedData};
}

// The one maxLength fills both slots, so an energy box has the same limit whatever the unit flag.
// Unit, label and saved unit default to none, as the two coefficients use.
Item HeatText(const char* name, const char* text, int captionId, Codec codec, int address, int maxLength,
              item_model::Dependency dependency, QString* savedData, Unit unit = Unit::None,
              const char* unitLabel = nullptr, QString* savedUnit = nullptr) {
    return {.check = name,
            .value = text,
            .captionId = captionId,
            .address = address,
            .codec = codec,
            .maxLength = {maxLength, maxLength},
            .unit = unit,
            .unitLabel = unitLabel,
            .savedData = savedData,
            .savedUnit = savedUnit,
            .dependency = dependency};
}

// Index equals HeatItem. List items take one word from 1204 to 1218 and doubles take eight bytes
// from 1220 to 1292. The two filters take one word each at 1300 and 1302, which ends at 1304,
// exactly kHeatBlockAddress plus 50 words of two bytes. Addresses do not follow table order; for
// example, CTEMPCONV at 1220 precedes HTEMPCONV at 1228.
const std::array<Item, kHeatItemCount> kHeatItems{
    HeatList("TEMPERATURECheck", "TEMPERATURECombo", 554, 1204, kCodeTempUnit, 3, &Prm_HEAT_SETTING_TEMP_Data),
    HeatList("HEAT_FLOW_RATECheck", "HEAT_FLOW_RATECombo", 511, 1206, kCodeHeatFlowUnit, 7,
             &Prm_HEAT_SETTING_HEATFLOWRATE_Data),
    HeatList("HEAT_FLOW_RATE_SekisanCheck", "HEAT_FLOW_RATE_SekisanCombo", 521, 1208, kCodeHeatTotalUnit, 7,
             &Prm_HEAT_SETTING_HEATFLOWRATESEKISAN_Data),
    HeatList("MODECheck", "MODECombo", 529, 1210, kCodeUsed, 2, &Prm_HEAT_SETTING_MODE_Data),
    HeatList("RUNCheck", "RUNCombo", 531, 1212, kCodeOperation, 3, &Prm_HEAT_SETTING_RUN_Data),
    HeatText("SWITCH_TEMPERATURECheck", "SWITCH_TEMPERATUREText", 535, Codec::Temperature, 1236, 7,
             {RUN, kOperationAirConditioning}, &Prm_HEAT_SETTING_SWITCHTEMP_Data, Unit::Temperature, "lblTemp(0)",
             &Prm_HEAT_SETTING_SWITCHTEMP_Unit),
    HeatText("HYSTERESISCheck", "HYSTERESISText", 536, Codec::Temperature, 1244, 7, {RUN, kOperationAirConditioning},
             &Prm_HEAT_SETTING_HYSTERESIS_Data, Unit::Temperature, "lblTemp(1)", &Prm_HEAT_SETTING_HYSTERESIS_Unit),
    HeatText("HTEMPCONVCheck", "HTEMPCONVText", 537, Codec::Coefficient, 1228, 6, {RUN, kOperationHeating},
             &Prm_HEAT_SETTING_HTEMPCONV_Data),
    HeatText("CTEMPCONVCheck", "CTEMPCONVText", 538, Codec::Coefficient, 1220, 6, {RUN, kOperationCooling},
             &Prm_HEAT_SETTING_CTEMPCONV_Data),
    HeatList("SUPPLY_TEMPERATURECheck", "SUPPLY_TEMPERATURECombo", 539, 1214, kCodeSupplySource, 2,
             &Prm_HEAT_SETTING_SUPPLYTEMP_Data),
    HeatText("SET_UP_SUPPLY_TEMPERATURECheck", "SET_UP_SUPPLY_TEMPERATUREText", 543, Codec::Temperature, 1252, 7,
             {SUPPLY_TEMPERATURE, kSourceSetting}, &Prm_HEAT_SETTING_CONFIGSUPPLYTEMP_Data, Unit::Temperature,
             "lblTemp(2)", &Prm_HEAT_SETTING_CONFIGSUPPLYTEMP_Unit),
    HeatList("RETURNER_TEMPERATURECheck", "RETURNER_TEMPERATURECombo", 544, 1216, kCodeReturnSource, 2,
             &Prm_HEAT_SETTING_RETURNTEMP_Data),
    HeatText("SET_UP_RETURNER_TEMPERATURECheck", "SET_UP_RETURNER_TEMPERATUREText", 547, Codec::Temperature, 1260, 7,
             {RETURNER_TEMPERATURE, kSourceSetting}, &Prm_HEAT_SETTING_CONFIGRETURNTEMP_Data, Unit::Temperature,
             "lblTemp(3)", &Prm_HEAT_SETTING_CONFIGRETURNTEMP_Unit),
    HeatList("TEMPERATURE_INPUT_SIGNALCheck", "TEMPERATURE_INPUT_SIGNALCombo", 548, 1218, kCodeTempSensor, 2,
             &Prm_HEAT_SETTING_TEMPINPUTSIG_Data),
    HeatText("SUPPLY_TEMP_ZEROCheck", "SUPPLY_TEMP_ZEROText", 562, Codec::Temperature, 1268, 7,
             {SUPPLY_TEMPERATURE, kSourceInput}, &Prm_HEAT_SETTING_SUPPLYTEMPZERO_Data, Unit::Temperature, "lblTemp(4)",
             &Prm_HEAT_SETTING_SUPPLYTEMPZERO_Unit),
    HeatText("SUPPLY_TEMP_SPANCheck", "SUPPLY_TEMP_SPANText", 563, Codec::Real, 1276, 3,
             {SUPPLY_TEMPERATURE, kSourceInput}, &Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Data, Unit::Percent, "lblPer(0)",
             &Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Unit),
    HeatText("SUPPLY_TEMP_FILTERCheck", "SUPPLY_TEMP_FILTERText", 564, Codec::Whole, 1300, 3,
             {SUPPLY_TEMPERATURE, kSourceInput}, &Prm_HEAT_SETTING_SUPPLYTEMPFILTER_Data, Unit::Seconds, "lblSec(0)",
             &Prm_HEAT_SETTING_SUPPLYTEMPFILTER_Unit),
    HeatText("RETURNER_TEMP_ZEROCheck", "RETURNER_TEMP_ZEROText", 565, Codec::Temperature, 1284, 7,
             {RETURNER_TEMPERATURE, kSourceInput}, &Prm_HEAT_SETTING_RETURNTEMPZERO_Data, Unit::Temperature,
             "lblTemp(5)", &Prm_HEAT_SETTING_RETURNTEMPZERO_Unit),
    HeatText("RETURNER_TEMP_SPANCheck", "RETURNER_TEMP_SPANText", 566, Codec::Real, 1292, 3,
             {RETURNER_TEMPERATURE, kSourceInput}, &Prm_HEAT_SETTING_RETURNTEMPSPAN_Data, Unit::Percent, "lblPer(1)",
             &Prm_HEAT_SETTING_RETURNTEMPSPAN_Unit),
    HeatText("RETURNER_TEMP_FILTERCheck", "RETURNER_TEMP_FILTERText", 567, Codec::Whole, 1302, 3,
             {RETURNER_TEMPERATURE, kSourceInput}, &Prm_HEAT_SETTING_RETURNTEMPFILTER_Data, Unit::Seconds, "lblSec(1)",
             &Prm_HEAT_SETTING_RETURNTEMPFILTER_Unit),
};

// Table order with `last` moved to the end, in the order given.
std::array<HeatItem, kHeatItemCount> TableOrderWithLast(std::initializer_list<HeatItem> last) {
    // Each entry of `last` must be a distinct item, so that exactly twenty slots are filled. For
    // TransferOrder with the two filters, the order is items 0 to 15, then 17 and 18, then 16 and
    // 19.
    std::array<HeatItem, kHeatItemCount> order{};
    int next = 0;
    for (int item = 0; item < kHeatItemCount; ++item) {
        if (std::find(last.begin(), last.end(), HeatItem(item)) == last.end()) order[next++] = HeatItem(item);
    }
    for (HeatItem item : last) order[next++] = item;
    return order;
}

}  // namespace

// The table exposes kProcessItems as a whole.
item_model::Table ProcessItems() {
    return kProcessItems;
}

QString SpacingText(const RegisterBlock& spacingBlock, qint16 unitFlag) {
    // The value is the signed 32-bit number at the block's start, passed with 2 decimals when
    // unitFlag is 0 and with 3 otherwise.
    return item_model::ScaledText(spacingBlock.int32(spacingBlock.address()), unitFlag == 0 ? 2 : 3);
}

QString Spacing2Text(const RegisterBlock& spacingBlock) {
    // The offset is in bytes, so with a three-word block this reads the block's third word.
    return QString::number(spacingBlock.word(spacingBlock.address() + kSpacing2Offset));
}

item_model::Table HeatItems() {
    return kHeatItems;
}

const std::array<HeatItem, kHeatItemCount>& TransferOrder() {
    // A function-local static, built on the first call and then returned by reference on every
    // call.
    static const auto order = TableOrderWithLast({SUPPLY_TEMP_FILTER, RETURNER_TEMP_FILTER});
    return order;
}

const std::array<HeatItem, kHeatItemCount>& TickAllOrder() {
    // Only SET_UP_RETURNER_TEMPERATURE moves, so the tick-all order is items 0 to 11 and 13 to 19,
    // then 12.
    static const auto order = TableOrderWithLast({SET_UP_RETURNER_TEMPERATURE});
    return order;
}

std::vector<HeatItem> DependentsOf(HeatItem controller) {
    // A linear scan in table order. An empty optional never equals an item, so an item with no
    // dependents returns an empty vector. RUN yields SWITCH_TEMPERATURE, HYSTERESIS, HTEMPCONV and
    // CTEMPCONV, and SUPPLY_TEMPERATURE yields its set-up temperature, zero, span and filter.
    std::vector<HeatItem> dependents;
    for (int item = 0; item < kHeatItemCount; ++item) {
        if (kHeatItems[item].dependency.on == controller) dependents.push_back(HeatItem(item));
    }
    return dependents;
}

bool EnergyAvailable(qint16 modelFlag, qint32 variantReg) {
    // Either condition alone turns energy off. For modelFlag -1 or 0 the result rests on
    // variantReg only: (-1, 2) gives false and (0, 1) gives true.
    return modelFlag != 1 && variantReg != 2;
}

std::optional<bool> CheckEnabledByChoice(const Item& dependent, int choice) {
    // Only RUN's dependents get nullopt for no choice. A source dependent with choice -1 never
    // matches its code of 0 or 1, so it is disabled. For example, SUPPLY_TEMPERATURE choosing 0
    // enables SUPPLY_TEMP_ZERO and disables SET_UP_SUPPLY_TEMPERATURE.
    if (choice < 0 && dependent.dependency.on == RUN) return std::nullopt;
    return choice == dependent.dependency.code;
}

std::optional<bool> CheckEnabledByControllerTick(const Item& dependent, bool controllerTicked, int choice) {
    // RUN's dependents ignore RUN's check box. A source unticked enables all four of its items,
    // and a source ticked with no choice leaves them unchanged. For example, a ticked source with
    // choice 1 enables the set-up temperature and disables the zero, span and filter.
    if (dependent.dependency.on == RUN) return std::nullopt;
    if (!controllerTicked) return true;
    if (choice < 0) return std::nullopt;
    return choice == dependent.dependency.code;
}

bool ValueEnabledByOwnTick(const Item& item, bool ticked, int operationChoice) {
    // For RUN's dependents both conditions must hold: HYSTERESIS (code 2) ticked while the
    // operation is 1 stays disabled. For every other item operationChoice is ignored and the tick
    // alone decides.
    if (item.dependency.on == RUN) return ticked && operationChoice == item.dependency.code;
    return ticked;
}

}  // namespace installation_items
