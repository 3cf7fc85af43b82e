#include "pages/installation/installation_page.h"

#include <QVBoxLayout>
#include <algorithm>

#include "core/globals.h"
#include "core/input_lock.h"
#include "core/instrument_facts.h"
#include "core/link.h"
#include "core/numtext.h"
#include "core/requests.h"
#include "core/saved_values.h"
#include "core/spacing_calc.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/controls.h"
#include "platform/dialogs.h"

using installation_items::HeatItem;
using item_model::Bound;

namespace {

constexpr int kStringSetStarted = 3991;
constexpr int kStringSetCompleted = 4001;
constexpr int kStringReadStarted = 4011;
constexpr int kStringReadCompleted = 4021;
constexpr int kStringZeroAdjustment = 760;
constexpr int kStringZeroClearQuestion = 3962;
constexpr int kStringZeroSetQuestion = 3963;
constexpr int kStringSetUpCompleted = 4141;
constexpr int kStringSetUpNotCompleted = 4140;

}  // namespace

// ---- Load, activation, deactivation, unload -------------------------------------------------

void Form10::Form_Load() {
    SetParameter2->setCurrentIndex(0);
    item_model::FillLists(processItems_);
    item_model::FillLists(heatItems_);
    SelectSavedChannel();
    for (const Bound& item : processItems_) {
        if (item.text) item.text->setFont(controls::ListFont());
    }
    for (QLineEdit* box : {SENSOR_SPACINGText, SENSOR_SPACING2Text}) box->setFont(controls::ListFont());
    // Four energy boxes take the list font; the other energy boxes keep the page's plain font
    // rather than the bold of their frame.
    const QList<HeatItem> listFontItems{installation_items::SWITCH_TEMPERATURE, installation_items::HYSTERESIS,
                                        installation_items::HTEMPCONV, installation_items::CTEMPCONV};
    for (int item = 0; item < installation_items::kHeatItemCount; ++item) {
        if (QLineEdit* box = heatItems_[item].text)
            box->setFont(listFontItems.contains(HeatItem(item)) ? controls::ListFont() : controls::PlainFont());
    }
    chkCheck->setChecked(false);
    All_OnOff(0);
    All_OnOff_Netsuryou(0);
    SetteiHannei();
}

void Form10::SelectSavedChannel() {
    if (Prm_PROCESS_SETTING_CHANNEL == 0 || Prm_PROCESS_SETTING_CHANNEL == 1)
        ChannelSelect[Prm_PROCESS_SETTING_CHANNEL]->setChecked(true);
}

void Form10::Form_Activate() {
    if (!helper_.EnableWhenIdle(SequenceControls())) return;
    SetLengthUnitNames(UnitFlag);
    SetTempUnitNames();
    ApplySavedCaptions();
    Check_Channel();
    UpdateEnergyTab();
}

void Form10::ApplySavedCaptions() {
    controls::ApplySavedCaption(Label5[0], Prm_PROCESS_SETTING_SENSOR_SPACING_Unit,
                                item_model::UnitCaption(item_model::Unit::Length));
    item_model::ApplySavedCaptions(processItems_);
    item_model::ApplySavedCaptions(heatItems_);
}

void Form10::Check_Channel() {
    SelectSavedChannel();
    const qint32 model = helper_.QueryModel();
    ChannelSelect[0]->setEnabled(true);
    ChannelSelect[1]->setEnabled(model == 3);
}

void Form10::UpdateEnergyTab() {
    const bool available = installation_items::EnergyAvailable(ModelFlag, VariantReg);
    SetParameter2->setTabEnabled(1, available);
    if (!available) SetParameter2->setCurrentIndex(0);
}

void Form10::Form_Deactivate() {
    helper_.Deactivate();
}

void Form10::Form_Unload(bool& cancel) {
    helper_.Unload(cancel, [this] { Taihi_Form10(); });
}

void Form10::hideForUnload() {
    helper_.CloseFrame();
}

// ---- Item rules -------------------------------------------------------------------------------

bool Form10::Check_On() const {
    return controls::AnyTicked(ProcessChecks());
}

void Form10::All_OnOff(int state) {
    controls::TickAll(ProcessChecks(), state == 1);
    if (state == 1) Text_Box_Enable();
    else Text_Box_Able();
}

// A dependent item's box stays disabled while its list makes the item unavailable.
void Form10::Text_Box_Enable() {
    for (const Bound& item : processItems_) {
        if (item.text && IsOwnEnabled(item.check)) item.text->setEnabled(true);
    }
}

void Form10::Text_Box_Able() {
    for (const Bound& item : processItems_) {
        if (item.text) item.text->setEnabled(false);
    }
}

void Form10::chkCheck_Click() {
    All_OnOff(chkCheck->isChecked() ? 1 : 0);
}

bool Form10::Check_On_Heat() const {
    return controls::AnyTicked(item_model::Checks(heatItems_));
}

void Form10::All_OnOff_Netsuryou(int state) {
    QList<QCheckBox*> checks;
    for (HeatItem item : installation_items::TickAllOrder()) checks << heatItems_[item].check;
    controls::TickAll(checks, state == 1);
}

void Form10::chkCheckHeat_Click() {
    All_OnOff_Netsuryou(chkCheckHeat->isChecked() ? 1 : 0);
}

// An energy item's own tick decides its value control; a source's tick also decides which of
// its items can be ticked.
void Form10::HeatCheck_Click(HeatItem item) {
    const Bound& heat = Heat(item);
    const bool ticked = heat.check->isChecked();
    const int operation = Heat(installation_items::RUN).list->currentIndex();
    heat.value()->setEnabled(installation_items::ValueEnabledByOwnTick(*heat.item, ticked, operation));
    for (HeatItem dependent : installation_items::DependentsOf(item)) {
        const Bound& dependentItem = Heat(dependent);
        const auto enabled =
            installation_items::CheckEnabledByControllerTick(*dependentItem.item, ticked, heat.list->currentIndex());
        if (enabled) dependentItem.check->setEnabled(*enabled);
    }
}

// The operation or a source was chosen: its items' check boxes follow the choice, and their
// value boxes are usable where the check box is both enabled and ticked.
void Form10::HeatChoice_Click(HeatItem controller) {
    const int choice = Heat(controller).list->currentIndex();
    for (HeatItem dependent : installation_items::DependentsOf(controller)) {
        const Bound& heat = Heat(dependent);
        if (const auto enabled = installation_items::CheckEnabledByChoice(*heat.item, choice))
            heat.check->setEnabled(*enabled);
        heat.text->setEnabled(IsOwnEnabled(heat.check) && heat.check->isChecked());
    }
}

// A number typed into a temperature box is cut to the decimals of the temperature unit.
void Form10::HeatText_LostFocus(HeatItem item) {
    const Bound& heat = Heat(item);
    if (!controls::CheckNumber(heat.text) || heat.item->codec != item_model::Codec::Temperature) return;
    const std::optional<double> value = ParseNumber(heat.text->text());
    if (!value) return;  // the empty text
    if (const auto text = item_model::TemperatureText(*value, TempUnit)) heat.text->setText(*text);
}

void Form10::ChannelSelect_Click(int index) {
    Prm_PROCESS_SETTING_CHANNEL = qint16(index);
}

void Form10::ListItem_Click(QCheckBox* check, QComboBox* list) {
    list->setEnabled(check->isChecked());
}

// The box of a dependent item that its list makes unavailable stays disabled.
void Form10::NumericItem_Click(QCheckBox* check, QLineEdit* text) {
    if (!check->isChecked()) {
        text->setEnabled(false);
        return;
    }
    if (IsOwnEnabled(check)) text->setEnabled(true);
    if (!text->text().isEmpty()) controls::CheckNumber(text);
}

// A dependent item: its check box follows the list, its text box also the tick.
void Form10::MakeAvailable(QCheckBox* check, QLineEdit* text, bool available) {
    check->setEnabled(available);
    if (!available) text->setEnabled(false);
    else if (check->isChecked()) text->setEnabled(true);
}

void Form10::PIPE_MATERIALCombo_Click() {
    MakeAvailable(TRANS_FREQUENCY, TRANS_FREQUENCYText, PIPE_MATERIALCombo->currentIndex() == spacing::kPipeUserCode);
}

void Form10::KIND_OF_FLUIDCombo_Click() {
    MakeAvailable(FLUID_S_V, FLUID_S_VText, KIND_OF_FLUIDCombo->currentIndex() == spacing::kFluidUserCode);
}

void Form10::LINING_MATERIALCombo_Click() {
    const int lining = LINING_MATERIALCombo->currentIndex();
    MakeAvailable(LINING_THICKNESS, LINING_THICKNESSText, lining != spacing::kNoLining);
    MakeAvailable(LINING_S_V, LINING_S_VText, lining == spacing::kLiningUserCode);
}

// ---- Set, Read, store, zero adjustment ------------------------------------------------------

// The bank of the sequence's channel (Selected: a run keeps the channel it started with).
int Form10::Bank() const {
    return helper_.Selected() == 1 ? instrument_facts::kChannelBanks[1] : 0;
}

bool Form10::ChannelAvailable() const {
    return IsOwnEnabled(ChannelSelect[Prm_PROCESS_SETTING_CHANNEL == 1 ? 1 : 0]);
}

void Form10::SetParameter_Click() {
    std::vector<const Bound*> order;
    for (const Bound& item : processItems_) order.push_back(&item);
    helper_.RunSet({kStringSetStarted, kStringSetCompleted}, Check_On(), ChannelAvailable(),
                   item_model::SetItems(order, Bank()), [this] { ReadParameter_Click(); });
}

void Form10::ReadParameter_Click() {
    helper_.RunRead({kStringReadStarted, kStringReadCompleted}, Check_On(), ChannelAvailable(),
                    [this] { ReadProcessBlocks(); });
}

// The process block, then the sensor spacing; a failed block leaves its fields. The unit
// system is read once, before the first value shown with a unit.
void Form10::ReadProcessBlocks() {
    bool unitsRefreshed = false;
    const auto refreshUnits = [this, &unitsRefreshed] {
        if (unitsRefreshed) return;
        ReadUnitSystem();
        SetLengthUnitNames(UnitFlag);
        unitsRefreshed = true;
    };
    using namespace installation_items;
    if (const auto block =
            requests::ReadRegisters(requests::Table::Holding, kProcessBlockAddress + Bank(), kProcessBlockWords))
        ShowProcessBlock(*block, refreshUnits);
    if (const auto spacing = requests::ReadRegisters(requests::Table::Input, kSpacingAddress + Bank(), kSpacingWords))
        ShowSpacing(*spacing, refreshUnits);
}

// The ticked items in the block's address order; a value that is no number empties its box.
void Form10::ShowProcessBlock(const RegisterBlock& block, const std::function<void()>& refreshUnits) {
    std::vector<const Bound*> byAddress;
    for (const Bound& item : processItems_) byAddress.push_back(&item);
    std::ranges::sort(byAddress, {}, [](const Bound* item) { return item->item->address; });
    for (const Bound* item : byAddress) {
        if (!item->check->isChecked()) continue;
        if (item->text) refreshUnits();
        const bool shown = item_model::Show(*item, block, Bank(), item_model::CurrentUnits(), helper_);
        if (shown && item->unitLabel) ShowUnit(*item);
    }
}

void Form10::ShowSpacing(const RegisterBlock& block, const std::function<void()>& refreshUnits) {
    if (!SENSOR_SPACINGCheck->isChecked()) return;
    refreshUnits();
    SENSOR_SPACINGText->setText(installation_items::SpacingText(block, UnitFlag));
    SENSOR_SPACING2Text->setText(installation_items::Spacing2Text(block));
    Label5[0]->setText(item_model::UnitCaption(item_model::Unit::Length));
    Prm_PROCESS_SETTING_SENSOR_SPACING_Unit.clear();
}

// The label shows the unit just read; its saved caption no longer applies.
void Form10::ShowUnit(const Bound& bound) {
    bound.unitLabel->setText(item_model::UnitCaption(bound.item->unit));
    bound.item->savedUnit->clear();
}

std::vector<const Bound*> Form10::HeatTransferOrder() const {
    std::vector<const Bound*> order;
    for (HeatItem item : installation_items::TransferOrder()) order.push_back(&Heat(item));
    return order;
}

void Form10::SetParameterHeat_Click() {
    helper_.RunSet({kStringSetStarted, kStringSetCompleted}, Check_On_Heat(), true,
                   item_model::SetItems(HeatTransferOrder(), Bank()), [this] { ReadParameterHeat_Click(); });
}

// The energy block is instrument-wide: no channel to check.
void Form10::ReadParameterHeat_Click() {
    helper_.RunRead({kStringReadStarted, kStringReadCompleted}, Check_On_Heat(), true, [this] { ReadHeatBlock(); });
}

// The whole block in one request; the ticked items in write order, so that a temperature unit
// read decides the format of the temperatures after it.
void Form10::ReadHeatBlock() {
    using namespace installation_items;
    const auto block = requests::ReadRegisters(requests::Table::Holding, kHeatBlockAddress, kHeatBlockWords);
    if (!block) return;
    for (HeatItem item : TransferOrder()) {
        const Bound& heat = Heat(item);
        if (!heat.check->isChecked()) continue;
        const bool shown = item_model::Show(heat, *block, 0, item_model::CurrentUnits(), helper_);
        if (shown && heat.list) TakeOverUnit(item, heat.list->currentIndex());
    }
}

// A unit read from the instrument becomes the program's; the saved captions shown in it are
// no longer valid.
void Form10::TakeOverUnit(HeatItem item, int code) {
    switch (item) {
    case installation_items::TEMPERATURE:
        TempUnit = qint16(code);
        for (QLabel* label : lblTemp) label->setText(item_model::UnitCaption(item_model::Unit::Temperature));
        ClearTempUnitTexts();
        break;
    case installation_items::HEAT_FLOW_RATE:
        HeatFlowUnit = qint16(code);
        ClearHeatFlowUnitTexts();
        break;
    case installation_items::HEAT_FLOW_RATE_Sekisan:
        HeatTotalUnit = qint16(code);
        ClearHeatTotalUnitTexts();
        break;
    default: break;
    }
}

void Form10::SaveParameter_Click() {
    helper_.RunStore();
}

void Form10::SaveParameterHeat_Click() {
    SaveParameter_Click();
}

void Form10::CmdBtnClear_Click() {
    ZeroAdjust(kStringZeroClearQuestion, 0);
}

void Form10::CmdBtnAdjust_Click() {
    ZeroAdjust(kStringZeroSetQuestion, 1);
}

void Form10::ZeroAdjust(int questionId, qint16 value) {
    if (dialogs::MsgBox(LoadResString(questionId), dialogs::vbOKCancel | dialogs::vbQuestion) != dialogs::vbOK) return;
    const CommRunScope run;
    helper_.Lock(kStringSetStarted);
    if (!helper_.OpenPort()) return;
    const bool done = requests::WriteRegister(installation_items::kZeroAdjustAddress + Bank(), quint16(value));
    const QString result = LoadResString(kStringZeroAdjustment) + QStringLiteral("  ") +
                           LoadResString(done ? kStringSetUpCompleted : kStringSetUpNotCompleted);
    dialogs::MsgBox(result, done ? dialogs::vbInformation : dialogs::vbCritical);
    helper_.Finish(kStringSetCompleted, run);
}

// ---- Saved page values ----------------------------------------------------------------------

void Form10::Taihi_Form10() {
    Prm_PROCESS_SETTING_SENSOR_SPACING_Data = SENSOR_SPACINGText->text().trimmed();
    Prm_PROCESS_SETTING_SENSOR_SPACING_Unit = Label5[0]->text().trimmed();
    Prm_PROCESS_SETTING_SENSOR_SPACING2_Data = SENSOR_SPACING2Text->text().trimmed();
    item_model::PutAside(processItems_);
    item_model::PutAside(heatItems_);
}

// The temperature captions "0" are rebuilt from the current temperature unit.
void Form10::SetteiHannei() {
    SENSOR_SPACINGText->setText(Prm_PROCESS_SETTING_SENSOR_SPACING_Data);
    const QString& spacingUnit = Prm_PROCESS_SETTING_SENSOR_SPACING_Unit;
    Label5[0]->setText(spacingUnit == QLatin1String("0") ? item_model::UnitCaption(item_model::Unit::Length)
                                                         : spacingUnit);
    SENSOR_SPACING2Text->setText(Prm_PROCESS_SETTING_SENSOR_SPACING2_Data);
    item_model::Restore(processItems_);
    SelectSavedChannel();
    SetTempUnitNames();
    item_model::Restore(heatItems_);
}
