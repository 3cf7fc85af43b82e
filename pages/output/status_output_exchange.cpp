// The status-output page's Set, Read and store: the chosen output's registers, written one
// setting a request, read back in the runs the instrument keeps them in.

#include "core/globals.h"
#include "core/input_lock.h"
#include "core/requests.h"
#include "core/saved_values.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/controls.h"
#include "pages/common/item_model.h"
#include "pages/output/status_output_page.h"

using settings_page::ItemWrite;
using settings_page::SetItem;
namespace items = status_output_items;

namespace {

constexpr int kStringSetStarted = 3994;
constexpr int kStringSetCompleted = 4004;
constexpr int kStringReadStarted = 4014;
constexpr int kStringReadCompleted = 4024;

// The set-failure question's captions.
constexpr int kCaptionChannel = 4670;
constexpr int kCaptionFunction = 199;
constexpr int kCaptionAlarm = 242;
constexpr int kCaptionFlowSwitch = 243;
constexpr int kCaptionTotalSwitch = 244;
constexpr int kCaptionEnergyFlowSwitch = 607;
constexpr int kCaptionEnergyTotalSwitch = 608;
constexpr int kCaptionContactAction = 617;

constexpr int kFullModel = 0;

ItemWrite CodeWrite(int address, int code) {
    return {ItemWrite::Write, address, item_model::EncodeListCode(code)};
}

// A list's code; nothing unless the setting applies and the list has a choice.
ItemWrite ListWrite(bool applies, const QComboBox* list, int address) {
    if (!applies || list->currentIndex() < 0) return {};
    return CodeWrite(address, list->currentIndex());
}

// A side that is not chosen is not written: writing one would move the instrument's switch to
// LOW unasked.
ItemWrite SideWrite(bool applies, std::optional<int> side, int address) {
    if (!applies || !side) return {};
    return CodeWrite(address, *side);
}

// A value box's number as a double; nothing for a blank box, and a text that is no number is
// refused before anything is sent.
ItemWrite NumberWrite(bool applies, const QLineEdit* box, int address) {
    if (!applies || box->text().trimmed().isEmpty()) return {};
    const std::optional<QByteArray> data =
        item_model::EncodeText(item_model::Codec::Real8, box->text(), item_model::CurrentUnits());
    if (!data) return {ItemWrite::Refused, address, {}};
    return {ItemWrite::Write, address, *data};
}

// The limit of the chosen side: the high box to `high`, the low box to `low`.
ItemWrite LimitWrite(bool applies, std::optional<int> side, const std::array<QLineEdit*, 2>& boxes, int high, int low) {
    if (!side) return {};
    return NumberWrite(applies, boxes[*side], *side == items::kHigh ? high : low);
}

}  // namespace

int Form4::ChosenFunction() const {
    return OUTPUT_DO_1Combo->currentIndex();
}

// The output is ticked with a channel and a function chosen.
bool Form4::OutputWritable() const {
    return SELECT_Check->isChecked() && CH_Combo->currentIndex() >= 0 && ChosenFunction() >= 0;
}

// The parameters of `function` are written: it is the output's function being written.
bool Form4::FunctionWritten(int function) const {
    return OutputWritable() && ChosenFunction() == function;
}

// ---- Set ----------------------------------------------------------------------------------------

// The writes in order, decided when the Set starts: the channel (full model), the function
// and the parameters of that function alone, then the contact action.
QList<SetItem> Form4::Writes() const {
    using settings_page::DecidedItem;
    const int base = items::OutputBase(Output());
    const int energy = items::EnergyBase(Output());
    const std::optional<int> flowSide = ChosenSide(flowSideGroup_);
    const std::optional<int> energySide = ChosenSide(energySideGroup_);
    return {
        DecidedItem(kCaptionChannel,
                    ListWrite(OutputWritable() && ModelFlag == kFullModel, CH_Combo, items::ChannelAddress(Output()))),
        DecidedItem(kCaptionFunction, ListWrite(OutputWritable(), OUTPUT_DO_1Combo, base)),
        DecidedItem(kCaptionAlarm,
                    ListWrite(FunctionWritten(items::kAlarm), DO1_AlarmCombo, base + items::kAlarmOffset)),
        DecidedItem(kCaptionFlowSwitch,
                    SideWrite(FunctionWritten(items::kFlowSwitch), flowSide, base + items::kFlowSideOffset)),
        DecidedItem(kCaptionFlowSwitch, LimitWrite(FunctionWritten(items::kFlowSwitch), flowSide, DO1_RyuryoText,
                                                   base + items::kFlowHighOffset, base + items::kFlowLowOffset)),
        DecidedItem(kCaptionTotalSwitch,
                    NumberWrite(FunctionWritten(items::kTotalSwitch), DO1_SekisanText, base + items::kTotalOffset)),
        DecidedItem(kCaptionEnergyFlowSwitch, SideWrite(FunctionWritten(items::kEnergyFlowSwitch), energySide,
                                                        energy + items::kEnergySideOffset)),
        DecidedItem(kCaptionEnergyFlowSwitch,
                    LimitWrite(FunctionWritten(items::kEnergyFlowSwitch), energySide, H_RyuryoText,
                               energy + items::kEnergyHighOffset, energy + items::kEnergyLowOffset)),
        DecidedItem(kCaptionEnergyTotalSwitch, NumberWrite(FunctionWritten(items::kEnergyTotalSwitch), H_TOTALText,
                                                           energy + items::kEnergyTotalOffset)),
        DecidedItem(kCaptionContactAction,
                    ListWrite(MODE_DO_1->isChecked(), MODE_DO_1Combo, base + items::kContactOffset)),
    };
}

void Form4::SetParameter_Click() {
    helper_.RunSet({kStringSetStarted, kStringSetCompleted}, IsAnySelected(this), true, Writes(),
                   [this] { ReadParameter_Click(); });
}

// ---- Read ---------------------------------------------------------------------------------------

void Form4::ReadParameter_Click() {
    helper_.RunRead({kStringReadStarted, kStringReadCompleted}, IsAnySelected(this), true, [this] { ReadBlocks(); });
}

// The channel word, the output block with the channel's units, then the energy switches (full
// model). A failed block leaves what it would have shown.
void Form4::ReadBlocks() {
    const int output = Output();
    const int channel = ReadChannel(output, CH_Combo->currentIndex());
    const items::ReadRun run = items::OutputRun(output, ModelFlag);
    if (const auto block = requests::ReadRegisters(requests::Table::Holding, run.address, run.words)) {
        ReadUnitRegisters(channel);
        if (run.Holds(items::kOutputBlockWords)) {
            const int base = items::OutputBase(output);
            if (SELECT_Check->isChecked()) ShowOutput(*block, base, std::max(channel, 0));
            if (MODE_DO_1->isChecked())
                ShowCode(MODE_DO_1Combo, block->int16(base + items::kContactOffset), kCaptionContactAction);
        } else {
            // The smaller model's reply holds no DO3.
            if (SELECT_Check->isChecked()) ShowCode(OUTPUT_DO_1Combo, -1, kCaptionFunction);
            if (MODE_DO_1->isChecked()) ShowCode(MODE_DO_1Combo, -1, kCaptionContactAction);
        }
    }
    if (ModelFlag != kFullModel) return;
    const items::ReadRun energy = items::EnergyRun(output);
    const auto block = requests::ReadRegisters(requests::Table::Holding, energy.address, energy.words);
    if (block && SELECT_Check->isChecked()) ShowEnergySwitches(*block, items::EnergyBase(output));
}

// The full model names the output's channel; the others watch CH1. Answers the channel whose
// units the read shows: the one just shown, else `listed`, the list's choice when the read
// started (-1 for none), so that a channel chosen while the read waits does not change it.
int Form4::ReadChannel(int output, int listed) {
    if (ModelFlag != kFullModel) {
        CH_Combo->setCurrentIndex(0);
        return 0;
    }
    const items::ReadRun run = items::ChannelRun(output);
    const auto block = requests::ReadRegisters(requests::Table::Holding, run.address, run.words);
    if (!block || !SELECT_Check->isChecked()) return listed;
    ShowCode(CH_Combo, block->int16(items::ChannelAddress(output)), kCaptionChannel);
    return CH_Combo->currentIndex();
}

// The units of the output's channel; with no channel there is none to read.
void Form4::ReadUnitRegisters(int channel) {
    if (channel < 0) return;
    ReadChRangeKindReg(qint16(channel));
    ReadChFlowUnitReg(qint16(channel));
    ReadChTotalUnitReg(qint16(channel));
    if (ModelFlag == kFullModel) {
        ReadHeatFlowUnit();
        ReadHeatTotalUnit();
    }
    FillUnitNameTables();
}

// Every parameter of the output, whatever its function, with the units just read; the saved
// captions of those labels no longer apply.
void Form4::ShowOutput(const RegisterBlock& block, int base, int channel) {
    ShowCode(OUTPUT_DO_1Combo, block.int16(base + items::kFunctionOffset), kCaptionFunction);
    ShowCode(DO1_AlarmCombo, block.int16(base + items::kAlarmOffset), kCaptionAlarm);
    ChooseSide(flowSideGroup_, items::SideOfWord(block.int16(base + items::kFlowSideOffset)));
    ShowValue(DO1_RyuryoText[0], block, base + items::kFlowHighOffset, kCaptionFlowSwitch);
    LabelRyuryoUnit[0]->setText(RangeCaption(channel));
    Prm_STATUS_DO_FLOW_SW_HIGH_Unit.clear();
    ShowValue(DO1_RyuryoText[1], block, base + items::kFlowLowOffset, kCaptionFlowSwitch);
    LabelRyuryoUnit[1]->setText(RangeCaption(channel));
    Prm_STATUS_DO_FLOW_SW_LOW_Unit.clear();
    ShowValue(DO1_SekisanText, block, base + items::kTotalOffset, kCaptionTotalSwitch);
    LabelSekisanUnit->setText(TotalCaption(channel));
    Prm_STATUS_DO_TOTAL_SW_Unit.clear();
}

void Form4::ShowEnergySwitches(const RegisterBlock& block, int base) {
    ChooseSide(energySideGroup_, items::SideOfWord(block.int16(base + items::kEnergySideOffset)));
    ShowValue(H_RyuryoText[0], block, base + items::kEnergyHighOffset, kCaptionEnergyFlowSwitch);
    LabelHRyuryoUnit[0]->setText(HeatFlowCaption());
    Prm_STATUS_H_FLOW_SW_HIGH_Unit.clear();
    ShowValue(H_RyuryoText[1], block, base + items::kEnergyLowOffset, kCaptionEnergyFlowSwitch);
    LabelHRyuryoUnit[1]->setText(HeatFlowCaption());
    Prm_STATUS_H_FLOW_SW_LOW_Unit.clear();
    ShowValue(H_TOTALText, block, base + items::kEnergyTotalOffset, kCaptionEnergyTotalSwitch);
    LabelHSekisanUnit->setText(HeatTotalCaption());
    Prm_STATUS_H_TOTAL_SW_Unit.clear();
}

// A code the list has no entry for shows no choice; the completion text names the setting.
void Form4::ShowCode(QComboBox* list, int code, int captionId) {
    controls::SelectCode(list, code);
    if (list->currentIndex() < 0) NoteOutOfRange(captionId);
}

// The double at `address`, cut to eight characters of digits and sign. A value that is no
// finite number empties the box, so that no earlier value passes for the one read, and the
// completion text names the setting.
void Form4::ShowValue(QLineEdit* box, const RegisterBlock& block, int address, int captionId) {
    const std::optional<QString> text =
        item_model::DecodeText(item_model::Codec::Real8, block, address, item_model::CurrentUnits());
    box->setText(text.value_or(QString()));
    if (!text) NoteOutOfRange(captionId);
}

void Form4::NoteOutOfRange(int captionId) {
    helper_.NoteOutOfRange(LoadResString(captionId));
}

// ---- Store --------------------------------------------------------------------------------------

void Form4::SaveParameter_Click() {
    helper_.RunStore();
}
