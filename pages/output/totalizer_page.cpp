#include "pages/output/totalizer_page.h"

#include "core/globals.h"
#include "core/input_lock.h"
#include "core/instrument_facts.h"
#include "core/requests.h"
#include "core/saved_values.h"
#include "core/units.h"
#include "pages/common/controls.h"
#include "platform/windowing.h"

using item_model::Bound;
using totalizer_items::Item;

namespace {

constexpr int kStringSetStarted = 3993;
constexpr int kStringSetCompleted = 4003;
constexpr int kStringReadStarted = 4013;
constexpr int kStringReadCompleted = 4023;

constexpr std::size_t kMetricUnits = 8;
constexpr std::size_t kEnglishUnits = 9;

// The totalizer block's items in the order a read shows them.
constexpr Item kReadOrder[] = {totalizer_items::TOTAL_UNIT,   totalizer_items::TOTAL_MODE,
                               totalizer_items::TOTAL_RATE,   totalizer_items::TOTAL_PRESET,
                               totalizer_items::PULSE_WIDTH,  totalizer_items::TOTAL_BURNOUT,
                               totalizer_items::BURNOUT_TIMER};

}  // namespace

// What one read has refreshed of the units so far.
struct Form3::ReadState {
    bool unitSystemRead = false;
    bool unitCodeRead = false;
};

// ---- Load, activation, deactivation, unload -------------------------------------------------

void Form3::Form_Load() {
    item_model::FillLists(items_);
    SubGetUnitForm3(UnitFlag, controls::ListFont());
    for (const Bound& item : items_) item.value()->setFont(controls::ListFont());
    chkCheck->setChecked(false);
    chkCheck_Click();
    SetteiHannei();
}

void Form3::Form_Activate() {
    if (!helper_.EnableWhenIdle(SequenceControls())) return;
    SelectSavedChannel();
    ChannelCount = helper_.QueryModel();
    UpdateChannelOptions();
    if (Form3UnitFlag != UnitFlag) {
        RebuildUnitList();
        Form3UnitFlag = UnitFlag;
    }
    SetTotalUnitNames(UnitFlag);
    SetHeatTotalUnitNames();
    item_model::ApplySavedCaptions(items_, Channel());
    UpdateHeatItems();
}

// CH2 and CH3 only on an instrument with two pipes; a selected option stays selected.
void Form3::UpdateChannelOptions() {
    const bool more = totalizer_items::OffersMoreChannels(ChannelCount);
    ChannelSelect[0]->setEnabled(true);
    ChannelSelect[1]->setEnabled(more);
    ChannelSelect[2]->setEnabled(more);
}

// The TOTAL UNIT list in the current unit system: the saved choice, else the previous one; the
// English-only unit becomes the first metric unit.
void Form3::RebuildUnitList() {
    const Bound& unit = Field(totalizer_items::TOTAL_UNIT);
    const int previous = unit.list->currentIndex();
    SubGetUnitForm3(UnitFlag, controls::ListFont());
    const int channel = Channel();
    QString& saved = Prm_TOTAL_TOTAL_UNIT_Data;
    if (!saved.isEmpty()) {
        if (UnitFlag == 0 && saved == QString::number(instrument_facts::kEnglishOnlyTotalUnit)) {
            TotalUnitSel[channel] = 0;
            saved = QStringLiteral("0");
        }
        controls::RestoreListChoice(unit.list, saved);
    } else {
        const int code = instrument_facts::TotalUnitIn(previous, UnitFlag);
        if (code != previous) TotalUnitSel[channel] = qint16(code);
        controls::SelectCode(unit.list, code);
    }
    ItemCheck_Click(totalizer_items::TOTAL_UNIT);
}

// Smaller model or two pipes: no heat totals; STOP: the heat items usable, ticked or not.
void Form3::UpdateHeatItems() {
    using totalizer_items::HeatAtActivation;
    const int mode = Field(totalizer_items::TOTAL_MODE).list->currentIndex();
    switch (totalizer_items::HeatOnActivation(ModelFlag, VariantReg, mode)) {
    case HeatAtActivation::Disabled:
        for (Item item : totalizer_items::kHeatItems) {
            Field(item).check->setChecked(false);
            Field(item).check->setEnabled(false);
            Field(item).text->setEnabled(false);
        }
        return;
    case HeatAtActivation::Enabled:
        for (Item item : totalizer_items::kHeatItems) {
            Field(item).check->setEnabled(true);
            Field(item).text->setEnabled(true);
        }
        return;
    case HeatAtActivation::Unchanged: return;
    }
}

void Form3::Form_Deactivate() {
    helper_.Deactivate();
}

void Form3::Form_Unload(bool& cancel) {
    helper_.Unload(cancel, [this] { Taihi_Form3(); });
}

void Form3::hideForUnload() {
    helper_.CloseFrame();
}

// ---- Item rules -------------------------------------------------------------------------------

void Form3::ItemCheck_Click(Item item) {
    const Bound& bound = Field(item);
    const bool ticked = bound.check->isChecked();
    const std::optional<bool> enabled =
        totalizer_items::ValueEnabled(totalizer_items::RuleOf(item), ticked, IsOwnEnabled(bound.check));
    if (enabled) bound.value()->setEnabled(*enabled);
    if (ticked && totalizer_items::ChecksTextOnTick(item) && !bound.text->text().isEmpty())
        controls::CheckNumber(bound.text);
}

// STOP makes the flow items (and, where they exist, the heat items) usable, the value controls
// of the ticked ones only; any other mode, or none, disables them all. Ticks stay.
void Form3::MODECombo_Click() {
    const int mode = Field(totalizer_items::TOTAL_MODE).list->currentIndex();
    const std::vector<Item> flow(totalizer_items::kStopOnlyItems.begin(), totalizer_items::kStopOnlyItems.end());
    const std::vector<Item> heat(totalizer_items::kHeatItems.begin(), totalizer_items::kHeatItems.end());
    if (!totalizer_items::FlowItemsApply(mode)) {
        SetItemsUsable(flow, false);
        SetItemsUsable(heat, false);
        return;
    }
    SetItemsUsable(flow, true);
    if (totalizer_items::HeatItemsApply(mode, ModelFlag, VariantReg)) SetItemsUsable(heat, true);
}

// Usable: the check boxes and unit labels enabled, the value controls of ticked items enabled.
// Not usable: all of them disabled.
void Form3::SetItemsUsable(const std::vector<Item>& items, bool usable) {
    for (Item item : items) {
        const Bound& bound = Field(item);
        bound.check->setEnabled(usable);
        if (!usable || bound.check->isChecked()) bound.value()->setEnabled(usable);
        if (bound.unitLabel) bound.unitLabel->setEnabled(usable);
    }
}

void Form3::Text_Box_Enable() {
    for (Item item : {totalizer_items::TOTAL_RATE, totalizer_items::TOTAL_PRESET}) {
        if (IsOwnEnabled(Field(item).check)) Field(item).text->setEnabled(true);
    }
    Field(totalizer_items::BURNOUT_TIMER).text->setEnabled(true);
}

void Form3::Text_Box_Able() {
    for (Item item : {totalizer_items::TOTAL_RATE, totalizer_items::TOTAL_PRESET, totalizer_items::BURNOUT_TIMER})
        Field(item).text->setEnabled(false);
}

// Ticking ticks the heat items only where the heat totals exist; unticking unticks all nine.
void Form3::chkCheck_Click() {
    const bool ticked = chkCheck->isChecked();
    const bool heat = totalizer_items::HeatAvailable(ModelFlag, VariantReg);
    QList<QCheckBox*> checks;
    for (Item item : totalizer_items::TickAllOrder()) {
        if (!ticked || heat || !totalizer_items::IsHeatItem(item)) checks << Field(item).check;
    }
    controls::TickAll(checks, ticked);
    if (ticked) Text_Box_Enable();
    else Text_Box_Able();
}

void Form3::SubGetUnitForm3(qint16 unitSystem, const QFont& font) {
    SetTotalUnitNames(UnitFlag);
    QComboBox* list = Field(totalizer_items::TOTAL_UNIT).list;
    controls::FillList(list, TotalUnitNames.mid(0, unitSystem != 0 ? kEnglishUnits : kMetricUnits));
    list->setFont(font);
}

// The channel's totalizer unit, the model and the heat-total unit, read while no other
// exchange runs and with input locked, so that no Set starts in the middle of them. While a
// sequence or a measurement holds the link the labels show the units last known.
void Form3::ChannelSelect_Click(int index) {
    Prm_TOTAL_CHANNEL = qint16(index);
    if (!helper_.IsIdle()) {
        ShowTotalLabels(index);
        ShowHeatLabels();
        return;
    }
    {
        const InputLock lock(this);
        windowing::SetWaitCursor(true);
        ReadChTotalUnitReg(qint16(index));
        ShowTotalLabels(index);
        ChannelCount = GetModelType();
        ReadHeatTotalUnit();
        ShowHeatLabels();
    }
    windowing::SetWaitCursor(false);
}

void Form3::ShowTotalLabels(int channel) {
    SetTotalUnitNames(UnitFlag);
    const QString caption = item_model::UnitCaption(item_model::Unit::Total, channel);
    Label2[1]->setText(caption);
    Label2[10]->setText(caption);
}

void Form3::ShowHeatLabels() {
    SetHeatTotalUnitNames();
    const QString caption = item_model::UnitCaption(item_model::Unit::HeatTotal);
    for (QLabel* label : HSekisanlbl) label->setText(caption);
}

// A saved channel outside CH1 to CH3 stands for CH1. The channel handling runs when the
// selection changes.
void Form3::SelectSavedChannel() {
    const int channel = Channel();
    Prm_TOTAL_CHANNEL = qint16(channel);
    if (!ChannelSelect[channel]->isChecked()) ChannelSelect[channel]->setChecked(true);
}

// ---- Set, Read, store -----------------------------------------------------------------------

// The sequence's channel while one runs (see SettingsPage::Selected), else the chosen one.
int Form3::Channel() const {
    return helper_.Selected();
}

bool Form3::ChannelAvailable() const {
    return IsOwnEnabled(ChannelSelect[Channel()]);
}

// The nine items in order; a disabled box is skipped even when ticked. The heat totals are
// CH1's, so another channel never writes them.
void Form3::SetParameter_Click() {
    const int channel = Channel();
    QList<settings_page::SetItem> writes;
    for (int index = 0; index < totalizer_items::kItemCount; ++index) {
        const auto item = Item(index);
        const Bound& bound = Field(item);
        const bool onChannel = !totalizer_items::IsHeatItem(item) || channel == 0;
        writes << settings_page::DecidedItem(
            bound.item->captionId, onChannel ? item_model::BuildWrite(bound, instrument_facts::kChannelBanks[channel],
                                                                      item_model::CurrentUnits())
                                             : settings_page::ItemWrite{});
    }
    helper_.RunSet({kStringSetStarted, kStringSetCompleted}, controls::AnyTicked(item_model::Checks(items_)),
                   ChannelAvailable(), writes, [this] { ReadParameter_Click(); });
}

void Form3::ReadParameter_Click() {
    helper_.RunRead({kStringReadStarted, kStringReadCompleted}, controls::AnyTicked(item_model::Checks(items_)),
                    ChannelAvailable(), [this] { ReadBlocks(); });
}

// The channel's totalizer block, the model query whatever its outcome, then the heat totals on
// CH1 of the full model. A failed block leaves its items.
void Form3::ReadBlocks() {
    ReadState state;
    ReadTotalBlock(state);
    ChannelCount = GetModelType();
    if (ModelFlag == 0 && Channel() == 0) ReadHeatBlock();
}

void Form3::ReadTotalBlock(ReadState& state) {
    const int bank = instrument_facts::kChannelBanks[Channel()];
    const auto block = requests::ReadRegisters(requests::Table::Holding, bank + totalizer_items::kBlockAddress,
                                               totalizer_items::kBlockWords);
    if (!block) return;
    for (Item item : kReadOrder) {
        const Bound& bound = Field(item);
        if (!bound.check->isChecked()) continue;
        if (item == totalizer_items::TOTAL_UNIT) {
            ShowUnitCode(block->int16(item_model::AddressIn(*bound.item, bank)), state);
            continue;
        }
        const bool shown = item_model::Show(bound, *block, bank, item_model::CurrentUnits(), helper_);
        if (shown && bound.item->unit == item_model::Unit::Total) ShowTotalUnit(bound, state);
    }
}

// The unit read in the unit system read with it, which is recorded as the list's; a code
// outside the list shows no choice and changes no unit.
void Form3::ShowUnitCode(int code, ReadState& state) {
    ReadUnitSystem();
    state.unitSystemRead = true;
    const Bound& unit = Field(totalizer_items::TOTAL_UNIT);
    SubGetUnitForm3(UnitFlag, controls::ListFont());
    Form3UnitFlag = UnitFlag;  // so that an activation keeps the choice read
    if (IsOwnEnabled(unit.check)) unit.list->setEnabled(true);
    controls::SelectCode(unit.list, instrument_facts::TotalUnitIn(code, UnitFlag));
    if (unit.list->currentIndex() < 0) return;
    TotalUnitSel[Channel()] = qint16(unit.list->currentIndex());
    state.unitCodeRead = true;
    ShowTotalLabels(Channel());
    ClearTotalUnitTexts();
}

// A value in the totalizer unit shows the channel's unit, read once a run; the label's saved
// caption no longer applies.
void Form3::ShowTotalUnit(const Bound& bound, ReadState& state) {
    if (!state.unitSystemRead) {
        ReadUnitSystem();
        state.unitSystemRead = true;
    }
    if (!state.unitCodeRead) {
        ReadChTotalUnitReg(qint16(Channel()));
        state.unitCodeRead = true;
    }
    SetTotalUnitNames(UnitFlag);
    bound.unitLabel->setText(item_model::UnitCaption(item_model::Unit::Total, Channel()));
    bound.item->savedUnit->clear();
}

void Form3::ReadHeatBlock() {
    const auto block =
        requests::ReadRegisters(requests::Table::Holding, totalizer_items::kHeatAddress, totalizer_items::kHeatWords);
    if (!block) return;
    bool unitRead = false;
    for (Item item : totalizer_items::kHeatItems) {
        const Bound& bound = Field(item);
        if (!bound.check->isChecked()) continue;
        if (!item_model::Show(bound, *block, 0, item_model::CurrentUnits(), helper_)) continue;
        if (!unitRead) {
            ReadHeatTotalUnit();
            SetHeatTotalUnitNames();
            unitRead = true;
        }
        bound.unitLabel->setText(item_model::UnitCaption(item_model::Unit::HeatTotal));
        bound.item->savedUnit->clear();
    }
}

void Form3::SaveParameter_Click() {
    helper_.RunStore();
}

// ---- Saved page values ----------------------------------------------------------------------

void Form3::Taihi_Form3() {
    item_model::PutAside(items_);
}

// The English-only unit saved is the first metric unit in the metric system. The activation
// selects the saved channel.
void Form3::SetteiHannei() {
    if (UnitFlag == 0 && Prm_TOTAL_TOTAL_UNIT_Data == QString::number(instrument_facts::kEnglishOnlyTotalUnit))
        Prm_TOTAL_TOTAL_UNIT_Data = QStringLiteral("0");
    SetTotalUnitNames(UnitFlag);
    SetHeatTotalUnitNames();
    item_model::Restore(items_, Channel());
}
