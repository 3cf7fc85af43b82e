#include "pages/output/range_page.h"

#include "core/globals.h"
#include "core/input_lock.h"
#include "core/instrument_facts.h"
#include "core/requests.h"
#include "core/saved_values.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/controls.h"

using item_model::Bound;
using range_items::Item;
using range_items::Rule;

namespace {

constexpr int kStringSetStarted = 3992;
constexpr int kStringSetCompleted = 4002;
constexpr int kStringReadStarted = 4012;
constexpr int kStringReadCompleted = 4022;
constexpr int kStringVelocity = 2180;
constexpr int kStringFlowRate = 2220;

// The bare velocity unit the flow labels show while the range kind is VELOCITY.
QString VelocityUnit() {
    return UnitFlag == 1 ? QStringLiteral("ft/s") : QStringLiteral("m/s");
}

// The range block's items in address order, as a read shows them.
constexpr Item kReadOrder[] = {range_items::DAMPING,
                               range_items::RANGE_KIND,
                               range_items::RANGE_UNIT,
                               range_items::RANGE_TYPE,
                               range_items::FULL_SCALE1,
                               range_items::FULL_SCALE2,
                               range_items::HYSTERISIS,
                               range_items::OUTPUT_BURNOUT,
                               range_items::BURNOUT_TIMER,
                               range_items::OUTPUT_LIMIT_Low,
                               range_items::OUTPUT_LIMIT_High,
                               range_items::RATE_LIMIT_TIMER,
                               range_items::RATE_LIMIT,
                               range_items::LOW_FLOW_OUTPUT_CUT,
                               range_items::ZERO,
                               range_items::SPAN};

}  // namespace

// What one read has refreshed of the units so far.
struct Form2::ReadState {
    bool kindRead = false;
    bool unitSystemRead = false;
    bool flowNamesBuilt = false;
    bool heatUnitRead = false;
};

// ---- Load, activation, deactivation, unload -------------------------------------------------

void Form2::Form_Load() {
    SetFlowUnitNames(UnitFlag);
    item_model::FillLists(items_);
    ChannelCount = helper_.QueryModelWhenIdle(ChannelCount);
    FillKindList(false);
    for (const Bound& item : items_) {
        if (item.value()) item.value()->setFont(controls::ListFont());
    }
    chkCheck->setChecked(false);
    chkCheck_Click();
    SetteiHannei();
}

void Form2::Form_Activate() {
    if (!helper_.EnableWhenIdle(SequenceControls())) return;
    SelectSavedChannel();
    ChannelCount = helper_.QueryModel();
    UpdateChannelOptions();
    if (Form2UnitFlag != UnitFlag) {
        FillUnitList();
        Form2UnitFlag = UnitFlag;
    }
    ApplySavedCaptions();
    UpdateThermalItems();
}

// CH2 and CH3 only on an instrument with two pipes; a selected option stays selected.
void Form2::UpdateChannelOptions() {
    ChannelSelect[0]->setEnabled(true);
    ChannelSelect[1]->setEnabled(ChannelCount == 3);
    ChannelSelect[2]->setEnabled(ChannelCount == 3);
}

// The RANGE UNIT list in the current unit system: the saved choice, else the previous one.
void Form2::FillUnitList() {
    QComboBox* list = Field(range_items::RANGE_UNIT).list;
    const int previous = list->currentIndex();
    SetFlowUnitNames(UnitFlag);
    const bool enabled = list->isEnabled();
    controls::FillList(list, FlowUnitNames);
    list->setEnabled(enabled);
    if (!Prm_RANGE_RANGE_UNIT_Data.isEmpty()) controls::RestoreListChoice(list, Prm_RANGE_RANGE_UNIT_Data);
    else controls::SelectCode(list, previous);
}

void Form2::ApplySavedCaptions() {
    SetFlowUnitNames(UnitFlag);
    SetHeatFlowUnitNames();
    item_model::ApplySavedCaptions(items_, Channel());
}

void Form2::UpdateThermalItems() {
    const Bound& scale1 = Field(range_items::CALORIE_FULL_SCALE1);
    const Bound& scale2 = Field(range_items::CALORIE_FULL_SCALE2);
    if (!range_items::ThermalAvailable(VariantReg, ModelFlag)) {
        for (const Bound* scale : {&scale1, &scale2}) {
            scale->check->setChecked(false);
            scale->check->setEnabled(false);
            scale->text->setEnabled(false);
        }
        return;
    }
    scale1.check->setEnabled(true);
    scale1.text->setEnabled(true);
    const bool second = range_items::SecondScaleApplies(Field(range_items::RANGE_TYPE).list->currentIndex());
    scale2.check->setEnabled(second);
    scale2.text->setEnabled(second && scale2.check->isChecked());
}

void Form2::Form_Deactivate() {
    helper_.Deactivate();
}

void Form2::Form_Unload(bool& cancel) {
    helper_.Unload(cancel, [this] { Taihi_Form2(); });
}

void Form2::hideForUnload() {
    helper_.CloseFrame();
}

// ---- Item rules -------------------------------------------------------------------------------

void Form2::ItemCheck_Click(Item item) {
    const Bound& bound = Field(item);
    const bool ticked = bound.check->isChecked();
    switch (range_items::RuleOf(item)) {
    case Rule::List: bound.list->setEnabled(ticked); return;
    case Rule::Always:
        bound.text->setEnabled(ticked);
        if (ticked && !bound.text->text().isEmpty()) controls::CheckNumber(bound.text);
        return;
    case Rule::OwnEnabled:
        if (!ticked) {
            bound.text->setEnabled(false);
            return;
        }
        if (IsOwnEnabled(bound.check)) bound.text->setEnabled(true);
        if (!bound.text->text().isEmpty()) controls::CheckNumber(bound.text);
        return;
    case Rule::OutputControl: {
        const bool usable = ticked && IsOwnEnabled(bound.check);
        bound.text->setEnabled(usable);
        if (usable && !bound.text->text().isEmpty()) controls::CheckNumber(bound.text);
        return;
    }
    }
}

void Form2::Text_Box_Enable() {
    for (int index = 0; index < range_items::kItemCount; ++index) {
        const Bound& bound = items_[index];
        if (!bound.text) continue;
        if (range_items::RuleOf(range_items::Item(index)) == Rule::Always || IsOwnEnabled(bound.check))
            bound.text->setEnabled(true);
    }
}

void Form2::Text_Box_Able() {
    for (const Bound& bound : items_) {
        if (bound.text) bound.text->setEnabled(false);
    }
}

void Form2::chkCheck_Click() {
    QList<QCheckBox*> checks;
    for (Item item : range_items::TickAllOrder()) checks << Field(item).check;
    const bool ticked = chkCheck->isChecked();
    controls::TickAll(checks, ticked);
    if (ticked) Text_Box_Enable();
    else Text_Box_Able();
}

// The RANGE KIND entries: both, or FLOW RATE alone (CH3 of a two-pipe instrument). Refilling
// keeps the list's enabled state, which its tick decides.
void Form2::FillKindList(bool flowRateOnly) {
    QComboBox* list = Field(range_items::RANGE_KIND).list;
    const bool enabled = list->isEnabled();
    QStringList entries;
    if (!flowRateOnly) entries << LoadResString(kStringVelocity);
    entries << LoadResString(kStringFlowRate);
    controls::FillList(list, entries);
    list->setEnabled(enabled);
}

void Form2::ChannelSelect_Click(int index) {
    QComboBox* kind = Field(range_items::RANGE_KIND).list;
    const bool third = index == 2;
    for (Item item : {range_items::DAMPING, range_items::LOW_FLOW_OUTPUT_CUT, range_items::ZERO, range_items::SPAN}) {
        Field(item).check->setEnabled(!third);
        Field(item).text->setEnabled(!third);
    }
    if (third) {
        if (ChannelCount == 3) {
            FillKindList(true);
            kind->setCurrentIndex(0);
        }
    } else {
        const bool narrowed = kind->count() == 1 && kind->currentIndex() == 0;
        const int previous = kind->currentIndex();
        FillKindList(false);
        kind->setCurrentIndex(narrowed ? range_items::kFlowRate : previous);
    }
    Prm_RANGE_CHANNEL = qint16(index);
}

void Form2::TypeCheckCombo_Click() {
    const int type = Field(range_items::RANGE_TYPE).list->currentIndex();
    if (type < 0) return;
    const bool second = range_items::SecondScaleApplies(type);
    for (Item item : {range_items::FULL_SCALE2, range_items::HYSTERISIS, range_items::CALORIE_FULL_SCALE2}) {
        const Bound& bound = Field(item);
        if (!second) {
            bound.check->setEnabled(false);
            bound.text->setEnabled(false);
            continue;
        }
        const bool thermal = item == range_items::CALORIE_FULL_SCALE2;
        if (thermal && !(VariantReg != 2 && ModelFlag == 0 && Prm_RANGE_CHANNEL == 0)) continue;
        bound.check->setEnabled(true);
        if (bound.check->isChecked()) bound.text->setEnabled(true);
    }
}

// A saved channel outside CH1 to CH3 stands for CH1, the first channel the page offers. The
// choice's rules run even when the option was selected already.
void Form2::SelectSavedChannel() {
    const int channel = Channel();
    ChannelSelect[channel]->setChecked(true);
    ChannelSelect_Click(channel);
}

// ---- Set, Read, store -----------------------------------------------------------------------

// The sequence's channel while one runs (see SettingsPage::Selected), else the chosen one.
int Form2::Channel() const {
    return helper_.Selected();
}

bool Form2::ChannelAvailable() const {
    return IsOwnEnabled(ChannelSelect[Channel()]);
}

settings_page::ItemWrite Form2::RangeWrite(Item item, int channel) const {
    if (!range_items::OnChannel(item, channel)) return {};
    settings_page::ItemWrite write =
        item_model::BuildWrite(Field(item), instrument_facts::kChannelBanks[channel], item_model::CurrentUnits());
    // CH3 knows FLOW RATE only, whatever the list shows.
    if (item == range_items::RANGE_KIND && channel == 2 && write.kind == settings_page::ItemWrite::Write)
        write.data = item_model::EncodeListCode(range_items::kFlowRate);
    return write;
}

void Form2::SetParameter_Click() {
    const int channel = Channel();
    QList<settings_page::SetItem> writes;
    for (int index = 0; index < range_items::kItemCount; ++index) {
        const auto item = range_items::Item(index);
        writes << settings_page::DecidedItem(Field(item).item->captionId, RangeWrite(item, channel));
    }
    helper_.RunSet({kStringSetStarted, kStringSetCompleted}, controls::AnyTicked(item_model::Checks(items_)),
                   ChannelAvailable(), writes, [this] { ReadParameter_Click(); });
}

void Form2::ReadParameter_Click() {
    helper_.RunRead({kStringReadStarted, kStringReadCompleted}, controls::AnyTicked(item_model::Checks(items_)),
                    ChannelAvailable(), [this] { ReadBlocks(); });
}

// The channel's range block, the model query whatever its outcome, then the thermal block on
// CH1 of the full model. A failed block leaves its items.
void Form2::ReadBlocks() {
    ReadState state;
    const int channel = Channel();
    const int bank = instrument_facts::kChannelBanks[channel];
    const int offset = channel == 2 ? range_items::kCh3BlockOffset : 0;
    const int words = channel == 2 ? range_items::kCh3BlockWords : range_items::kBlockWords;
    const auto block = requests::ReadRegisters(requests::Table::Holding, bank + offset, words);
    ChannelCount = GetModelType();
    if (block) {
        for (Item item : kReadOrder) {
            if (range_items::OnChannel(item, channel) && Field(item).check->isChecked())
                ShowRangeItem(item, *block, bank, state);
        }
    }
    if (ModelFlag != 0 || channel != 0) return;
    const auto thermal =
        requests::ReadRegisters(requests::Table::Holding, range_items::kThermalAddress, range_items::kThermalWords);
    if (!thermal) return;
    for (Item item : {range_items::CALORIE_FULL_SCALE1, range_items::CALORIE_FULL_SCALE2}) {
        const Bound& bound = Field(item);
        if (!bound.check->isChecked()) continue;
        item_model::Show(bound, *thermal, 0, item_model::CurrentUnits(), helper_);
        if (!state.heatUnitRead) {
            ReadHeatFlowUnit();
            SetHeatFlowUnitNames();
            state.heatUnitRead = true;
        }
        bound.unitLabel->setText(item_model::UnitCaption(item_model::Unit::HeatFlow));
        bound.item->savedUnit->clear();
    }
}

void Form2::ShowRangeItem(Item item, const RegisterBlock& block, int bank, ReadState& state) {
    const Bound& bound = Field(item);
    const int code = block.int16(item_model::AddressIn(*bound.item, bank));
    switch (item) {
    case range_items::RANGE_KIND:
        if (Channel() == 2) bound.list->setCurrentIndex(0);
        else controls::SelectCode(bound.list, code);
        ShowKind(code, state);
        return;
    case range_items::RANGE_UNIT: ShowUnitCode(code, state); return;
    default: break;
    }
    const bool shown = item_model::Show(bound, block, bank, item_model::CurrentUnits(), helper_);
    if (shown && bound.item->unit == item_model::Unit::FlowRate) ShowFlowUnit(bound, state);
}

// The kind read decides the flow labels: the flow-rate unit, or the bare velocity unit.
void Form2::ShowKind(int code, ReadState& state) {
    const int channel = Channel();
    RangeKindSel[channel] = qint16(code);
    state.kindRead = true;
    if (code != range_items::kFlowRate && code != range_items::kVelocity) return;
    ReadUnitSystem();
    state.unitSystemRead = true;
    if (code == range_items::kFlowRate) {
        ReadChFlowUnitReg(qint16(channel));
        SetFlowUnitNames(UnitFlag);
        state.flowNamesBuilt = true;
    }
    ShowFlowLabels();
}

// The list rebuilt in the unit system read with the code, and that system recorded as the
// list's. A unit code outside the list shows no choice and changes no unit.
void Form2::ShowUnitCode(int code, ReadState& state) {
    const int channel = Channel();
    ReadUnitSystem();
    state.unitSystemRead = true;
    QComboBox* list = Field(range_items::RANGE_UNIT).list;
    const bool enabled = list->isEnabled();
    SetFlowUnitNames(UnitFlag);
    controls::FillList(list, FlowUnitNames);
    Form2UnitFlag = UnitFlag;  // so that an activation keeps the choice read
    list->setEnabled(enabled);
    controls::SelectCode(list, code);
    if (list->currentIndex() < 0) return;
    RangeUnitSel[channel] = qint16(code);
    state.flowNamesBuilt = true;
    if (!state.kindRead) {
        ReadChRangeKindReg(qint16(channel));
        state.kindRead = true;
    }
    ShowFlowLabels();
}

// The five flow labels after a kind or unit read: "[unit]" for FLOW RATE, the bare velocity
// unit for VELOCITY; their saved captions no longer apply.
void Form2::ShowFlowLabels() {
    const qint16 kind = RangeKindSel[Channel()];
    if (kind != range_items::kFlowRate && kind != range_items::kVelocity) return;
    const QString caption = kind == range_items::kFlowRate
                                ? item_model::UnitCaption(item_model::Unit::FlowRate, Channel())
                                : VelocityUnit();
    for (QLabel* label : FlowLabels()) label->setText(caption);
    ClearFlowUnitTexts();
}

// A value with a flow unit shows the unit of the channel's kind, read once a run.
void Form2::ShowFlowUnit(const Bound& bound, ReadState& state) {
    const int channel = Channel();
    if (!state.kindRead) {
        ReadChRangeKindReg(qint16(channel));
        state.kindRead = true;
    }
    if (!state.unitSystemRead) {
        ReadUnitSystem();
        state.unitSystemRead = true;
    }
    if (!state.flowNamesBuilt) {
        ReadChFlowUnitReg(qint16(channel));
        SetFlowUnitNames(UnitFlag);
        state.flowNamesBuilt = true;
    }
    const QString name = RangeKindSel[channel] == range_items::kVelocity
                             ? VelocityUnit()
                             : (RangeUnitSel[channel] >= 0 && RangeUnitSel[channel] < FlowUnitNames.size()
                                    ? FlowUnitNames[RangeUnitSel[channel]]
                                    : QString());
    bound.unitLabel->setText('[' + name + ']');
    bound.item->savedUnit->clear();
}

void Form2::SaveParameter_Click() {
    helper_.RunStore();
}

// ---- Saved page values ----------------------------------------------------------------------

void Form2::Taihi_Form2() {
    item_model::PutAside(items_);
}

// A flow label with a saved caption "0" is rebuilt from the channel's flow-rate unit; with the
// saved range kind VELOCITY every flow label shows the bare velocity unit.
void Form2::SetteiHannei() {
    SetFlowUnitNames(UnitFlag);
    SetHeatFlowUnitNames();
    item_model::Restore(items_, Channel());
    if (Prm_RANGE_RANGE_KIND_Data.trimmed() == QLatin1String("0")) {
        for (QLabel* label : FlowLabels()) label->setText(VelocityUnit());
    }
    SelectSavedChannel();
}
