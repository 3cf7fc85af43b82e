/*
 * Runs the status-output page's life and item rules. Form_Load fills the lists and restores the
 * saved values, and Form_Activate refits the lists to the connected model. The click handlers
 * enable only the parameter controls of the chosen function. Side pairs are read and set through
 * their button groups, where -1 or nullopt means neither side is chosen. Unit captions are built
 * from the unit name tables and the unit choices of each channel. SetteiHannei reads the saved
 * Prm_ values and Taihi_Form4 writes them back, so the two must change together.
 */
#include "pages/output/status_output_page.h"

#include <QSignalBlocker>
#include <optional>

#include "core/code_tables.h"
#include "core/globals.h"
#include "core/saved_values.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/common/controls.h"

using settings_page::SettingsPage;
using status_output_items::Parameters;

namespace {

// The code tables of the channel, alarm-kind and contact-action lists.
constexpr qint16 kChannelTable = 43;
// The number of entries each list takes from its code table.
constexpr qint16 kAlarmKindTable = 15;
constexpr qint16 kContactActionTable = 16;
constexpr int kAlarmKinds = 3;
constexpr int kContactActions = 2;
// The function list's texts, codes 0 to 18, as the list shows them (the export's code table
// marks two of them for its file); "RESERVE" (code 19) is DO2's alone.
constexpr int kStringFunctions[] = {2420, 2380, 2390, 2480, 242, 243, 244, 2490, 2500, 2510,
                                    202,  204,  606,  607,  608, 609, 611, 612,  613};
// The text of the function list's code 19, which ResizeFunctionList adds only when the list is to
// hold 20 entries.
constexpr int kStringReserve = 614;
constexpr int kSmallerModel = 1;
// The model query's answer for an instrument with a single path.
constexpr int kOnePathAnswer = 1;
constexpr int kDo2 = 1;
constexpr int kFirstOutputOfFullModel = 2;  // DO3 and DO4 exist on the full model only
constexpr int kVelocityKind = 0;
// ShowUnitLabels resets a metric total unit of code 8, which lies past this table's end, to code
// 0.
constexpr int kMetricTotalUnits = 8;  // the metric totalizer table holds codes 0 to 7

QString SideText(const QButtonGroup& group) {
    // Neither side chosen gives "-1", which SideOfSaved later reads as neither.
    return QString::number(Form4::ChosenSide(group).value_or(-1));
}

// The saved caption of a unit label: "0" is rebuilt, any other text (the empty one included)
// is the caption.
void RestoreCaption(QLabel* label, const QString& saved, const QString& rebuilt) {
    // Given a saved "0" and a rebuilt "[m3/h]", the label shows "[m3/h]". A saved "" leaves the
    // label blank, and a saved "[L]" shows "[L]".
    label->setText(saved == QLatin1String("0") ? rebuilt : saved);
}

}  // namespace

// ---- Side pairs ----------------------------------------------------------------------------

std::optional<int> Form4::ChosenSide(const QButtonGroup& group) {
    const int side = group.checkedId();
    // checkedId gives -1 while no option is checked.
    return side < 0 ? std::nullopt : std::optional<int>(side);
}

void Form4::ChooseSide(QButtonGroup& group, std::optional<int> side) {
    if (side) {
        // `side` must be one of the group's ids (kHigh or kLow) for button() to find an option.
        group.button(*side)->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button be unchecked, so exclusivity is turned
    // off while every option is cleared.
    group.setExclusive(false);
    for (QAbstractButton* option : group.buttons()) option->setChecked(false);
    group.setExclusive(true);
}

// ---- Load, activation, deactivation, unload -------------------------------------------------

void Form4::Form_Load() {
    // Clearing first lets a repeated load rebuild the texts without adding them twice.
    functionTexts_.clear();
    for (int id : kStringFunctions) functionTexts_ << LoadResString(id);
    ChannelCount = helper_.QueryModelWhenIdle(ChannelCount);
    controls::FillList(CH_Combo, CodeTableTexts(kChannelTable, status_output_items::kChannelCount));
    controls::FillList(OUTPUT_DO_1Combo, functionTexts_);
    controls::FillList(DO1_AlarmCombo, CodeTableTexts(kAlarmKindTable, kAlarmKinds));
    // The parameters start disabled; the function rule enables those of the chosen function when
    // it runs.
    SettingsPage::SetEnabled(ParameterControls(), false);
    controls::FillList(MODE_DO_1Combo, CodeTableTexts(kContactActionTable, kContactActions));
    for (QLineEdit* box : ValueBoxes()) box->setFont(controls::ListFont());
    {
        const QSignalBlocker quiet(chkCheck);
        // The blocker keeps this untick from running chkCheck_Click, which would untick the output
        // and contact-action ticks as well.
        chkCheck->setChecked(false);
    }
    // Runs after every list is filled, so that the saved choices find their entries.
    SetteiHannei();
}

void Form4::Form_Activate() {
    // While the helper is not idle, activation stops here and nothing below is refitted.
    if (!helper_.EnableWhenIdle(SequenceControls())) return;
    ChannelCount = helper_.QueryModel();
    // The channel list is touched only while the output is ticked; otherwise SELECT_Check_Click
    // leaves it disabled.
    if (SELECT_Check->isChecked()) {
        CH_Combo->setEnabled(true);
        SetChannelFromModel();
    }
    ApplySavedCaptions();
    // Runs after the model query, so ModelFlag and VariantReg are current when the function list
    // is fitted.
    FitFunctionList(status_output_items::EnergyOffered(ModelFlag, VariantReg));
    // The chosen output stays chosen, also when it is disabled.
    for (int output = kFirstOutputOfFullModel; output < status_output_items::kOutputCount; ++output)
        DigitalOutputSelect[output]->setEnabled(ModelFlag != kSmallerModel);
}

void Form4::Form_Deactivate() {
    helper_.Deactivate();
}

void Form4::Form_Unload(bool& cancel) {
    helper_.Unload(cancel, [this] { Taihi_Form4(); });
}

void Form4::hideForUnload() {
    helper_.CloseFrame();
}

// A one-path instrument watches CH1 only: the channel list is fixed there.
void Form4::SetChannelFromModel() {
    // Only the one-path answer fixes the list; any other answer leaves it as SELECT_Check_Click
    // set it.
    if (ChannelCount != kOnePathAnswer) return;
    CH_Combo->setEnabled(false);
    CH_Combo->setCurrentIndex(0);
}

// Without energy measurement a chosen energy function becomes NOT USED; the list then offers
// the energy functions, and "RESERVE" on DO2, or neither.
void Form4::FitFunctionList(bool energyOffered) {
    // For example, with function 13 chosen and no energy measurement, 13 >= 10, so the choice
    // becomes entry 0 before the list shrinks to 10 entries.
    if (!energyOffered && ChosenFunction() >= status_output_items::kBaseFunctions) OUTPUT_DO_1Combo->setCurrentIndex(0);
    // For example, DO2 checked on a model with energy measurement gives 20 entries, and any other
    // output 19.
    ResizeFunctionList(status_output_items::FunctionCount(energyOffered, DigitalOutputSelect[kDo2]->isChecked()));
}

// Removes entries from the end, or puts the kept ones back in code order; a removed choice
// leaves the list without one, which runs the function rule.
void Form4::ResizeFunctionList(int count) {
    QComboBox* list = OUTPUT_DO_1Combo;
    // The choice is cleared before the entry under it goes, while signals still flow, so that the
    // change runs OUTPUT_DO_1Combo_Click and disables the parameters. The removals and additions
    // that follow are silent.
    if (list->currentIndex() >= count) list->setCurrentIndex(-1);
    const QSignalBlocker quiet(list);
    while (list->count() > count) list->removeItem(list->count() - 1);
    while (list->count() < count) {
        const int code = list->count();
        // Codes past the 19 function texts take the "RESERVE" text; FunctionCount allows at most
        // 20 entries, so the only such code is 19.
        list->addItem(code < functionTexts_.size() ? functionTexts_[code] : LoadResString(kStringReserve));
    }
}

// ---- Item rules -------------------------------------------------------------------------------

void Form4::DigitalOutputSelect_Click(int index) {
    const int entries = OUTPUT_DO_1Combo->count();
    // Moving to DO2 adds "RESERVE" only when the list holds exactly the 19 energy functions, and
    // leaving DO2 removes it only when 20 are there. Do2Selected records that DO2 was the last
    // output chosen, so moves among DO1, DO3 and DO4 leave the list alone.
    if (index == kDo2) {
        if (entries == status_output_items::kEnergyFunctions) ResizeFunctionList(entries + 1);
        Do2Selected = true;
    } else if (Do2Selected) {
        if (entries == status_output_items::kEnergyFunctions + 1) ResizeFunctionList(entries - 1);
        Do2Selected = false;
    }
    // The chosen output goes straight into the saved value, not only at unload.
    Prm_STATUS_DO = qint16(index);
}

void Form4::ChooseOutput(int output) {
    DigitalOutputSelect[output]->setChecked(true);
    Prm_STATUS_DO = qint16(output);
}

// The channel's own units; the velocity unit of a VELOCITY range shows only after an opening
// or a read.
void Form4::CH_Combo_Click() {
    // Both flow-limit labels take the same caption, from the list's channel, with no choice read
    // as CH1.
    for (QLabel* label : LabelRyuryoUnit) label->setText(FlowCaption(Channel()));
    LabelSekisanUnit->setText(TotalCaption(Channel()));
}

void Form4::OUTPUT_DO_1Combo_Click() {
    // Everything is disabled first, so each case below only enables its own set. A code with no
    // parameters, or no choice at all, leaves them all disabled.
    SettingsPage::SetEnabled(ParameterControls(), false);
    switch (status_output_items::ParametersOf(ChosenFunction())) {
    case Parameters::Alarm: SettingsPage::SetEnabled({LabelAlarm[0], DO1_AlarmCombo}, true); return;
    case Parameters::FlowSwitch:
        SettingsPage::SetEnabled(
            {LabelRyuryoSW, optDO1FlowSWHigh, optDO1FlowSWLow, LabelRyuryoUnit[0], LabelRyuryoUnit[1]}, true);
        // A limit box is usable only while its side is chosen; with neither side checked, both
        // boxes stay disabled.
        DO1_RyuryoText[0]->setEnabled(optDO1FlowSWHigh->isChecked());
        DO1_RyuryoText[1]->setEnabled(optDO1FlowSWLow->isChecked());
        return;
    case Parameters::TotalSwitch:
        SettingsPage::SetEnabled({LabelSekisanSW, DO1_SekisanText, LabelSekisanUnit}, true);
        return;
    case Parameters::EnergyFlowSwitch:
        SettingsPage::SetEnabled(
            {LabelHRyuryoSW, optFLOW_SWITCH_T_HIGH, optFLOW_SWITCH_T_LOW, LabelHRyuryoUnit[0], LabelHRyuryoUnit[1]},
            true);
        H_RyuryoText[0]->setEnabled(optFLOW_SWITCH_T_HIGH->isChecked());
        H_RyuryoText[1]->setEnabled(optFLOW_SWITCH_T_LOW->isChecked());
        return;
    case Parameters::EnergyTotalSwitch:
        SettingsPage::SetEnabled({LabelHSekisanSW, H_TOTALText, LabelHSekisanUnit}, true);
        return;
    case Parameters::None: return;
    }
}

void Form4::SELECT_Check_Click() {
    if (!SELECT_Check->isChecked()) {
        // Unticking disables the channel and function lists together with every parameter control.
        SettingsPage::SetEnabled(QList<QWidget*>{CH_Combo, OUTPUT_DO_1Combo} + ParameterControls(), false);
        return;
    }
    CH_Combo->setEnabled(true);
    // Comes after the list is enabled, so that a one-path instrument disables it again and fixes
    // it at CH1.
    SetChannelFromModel();
    OUTPUT_DO_1Combo->setEnabled(true);
    // Reruns the function rule, so the chosen function's parameters become usable again.
    OUTPUT_DO_1Combo_Click();
}

// The side's limit box is usable, the other side's keeps its text.
void Form4::FlowSide_Click(int side) {
    // Side changes are ignored unless the output is ticked with the flow switch as its function;
    // in every other case the function rule sets the boxes when it runs.
    if (!SELECT_Check->isChecked() || ChosenFunction() != status_output_items::kFlowSwitch) return;
    DO1_RyuryoText[0]->setEnabled(side == status_output_items::kHigh);
    DO1_RyuryoText[1]->setEnabled(side == status_output_items::kLow);
}

void Form4::EnergySide_Click(int side) {
    // Same rule as FlowSide_Click, for the energy flow switch.
    if (!SELECT_Check->isChecked() || ChosenFunction() != status_output_items::kEnergyFlowSwitch) return;
    H_RyuryoText[0]->setEnabled(side == status_output_items::kHigh);
    H_RyuryoText[1]->setEnabled(side == status_output_items::kLow);
}

void Form4::MODE_DO_1_Click() {
    // The contact-action list is usable only while its tick is on.
    MODE_DO_1Combo->setEnabled(MODE_DO_1->isChecked());
}

void Form4::chkCheck_Click() {
    // The all-tick box ticks or unticks the output tick and the contact-action tick together, each
    // of which then runs its own handler.
    controls::TickAll({MODE_DO_1, SELECT_Check}, chkCheck->isChecked());
}

// ---- Units ------------------------------------------------------------------------------------

void Form4::FillUnitNameTables() {
    // The flow and total tables depend on UnitFlag; the heat tables take no argument.
    SetFlowUnitNames(UnitFlag);
    SetTotalUnitNames(UnitFlag);
    SetHeatFlowUnitNames();
    SetHeatTotalUnitNames();
}

// The sequence's output while one runs (see SettingsPage::Selected), else the chosen one.
int Form4::Output() const {
    return helper_.Selected();
}

int Form4::Channel() const {
    // No channel choice (-1) reads as CH1, so the per-channel unit arrays are never indexed at -1.
    return std::max(CH_Combo->currentIndex(), 0);
}

QString Form4::FlowCaption(int channel) const {
    return controls::Bracketed(FlowUnitNames, RangeUnitSel[channel]);
}

QString Form4::RangeCaption(int channel) const {
    // A channel whose range kind is VELOCITY (0) shows a velocity unit; every other kind shows its
    // flow unit.
    if (RangeKindSel[channel] != kVelocityKind) return FlowCaption(channel);
    // UnitFlag 1 gives "[ft/s]", and any other value "[m/s]".
    return UnitFlag == 1 ? QStringLiteral("[ft/s]") : QStringLiteral("[m/s]");
}

QString Form4::TotalCaption(int channel) const {
    return controls::Bracketed(TotalUnitNames, TotalUnitSel[channel]);
}

QString Form4::HeatFlowCaption() const {
    return controls::Bracketed(HeatFlowUnitNames, HeatFlowUnit);
}

QString Form4::HeatTotalCaption() const {
    return controls::Bracketed(HeatTotalUnitNames, HeatTotalUnit);
}

void Form4::ShowUnitLabels() {
    qint16& totalUnit = TotalUnitSel[Channel()];
    // In metric units (UnitFlag 0), a total unit code of 8 is reset to 0 in the stored selection
    // itself, not only in the caption.
    if (UnitFlag == 0 && totalUnit == kMetricTotalUnits) totalUnit = 0;
    for (QLabel* label : LabelRyuryoUnit) label->setText(RangeCaption(Channel()));
    LabelSekisanUnit->setText(TotalCaption(Channel()));
    for (QLabel* label : LabelHRyuryoUnit) label->setText(HeatFlowCaption());
    LabelHSekisanUnit->setText(HeatTotalCaption());
}

// An empty saved caption keeps the label, "0" rebuilds it, any other text is the caption.
void Form4::ApplySavedCaptions() {
    // The tables are refilled first, so that each rebuilt caption reflects the current unit
    // system.
    FillUnitNameTables();
    controls::ApplySavedCaption(LabelRyuryoUnit[0], Prm_STATUS_DO_FLOW_SW_HIGH_Unit, RangeCaption(Channel()));
    controls::ApplySavedCaption(LabelRyuryoUnit[1], Prm_STATUS_DO_FLOW_SW_LOW_Unit, RangeCaption(Channel()));
    controls::ApplySavedCaption(LabelSekisanUnit, Prm_STATUS_DO_TOTAL_SW_Unit, TotalCaption(Channel()));
    controls::ApplySavedCaption(LabelHRyuryoUnit[0], Prm_STATUS_H_FLOW_SW_HIGH_Unit, HeatFlowCaption());
    controls::ApplySavedCaption(LabelHRyuryoUnit[1], Prm_STATUS_H_FLOW_SW_LOW_Unit, HeatFlowCaption());
    controls::ApplySavedCaption(LabelHSekisanUnit, Prm_STATUS_H_TOTAL_SW_Unit, HeatTotalCaption());
}

// ---- Saved page values ----------------------------------------------------------------------

// A saved output outside DO1 to DO4, which only a file edited by hand holds, is DO1.
void Form4::SetteiHannei() {
    // A saved output of 4 or -1 chooses DO1.
    const bool known = Prm_STATUS_DO >= 0 && Prm_STATUS_DO < status_output_items::kOutputCount;
    // ChooseOutput also stores the output it chose in Prm_STATUS_DO, so a value outside DO1 to DO4
    // is replaced.
    ChooseOutput(known ? Prm_STATUS_DO : 0);
    controls::RestoreListChoice(CH_Combo, Prm_STATUS_CH_SELECT);
    controls::RestoreListChoice(OUTPUT_DO_1Combo, Prm_STATUS_DO_OUTPUT_Data);
    controls::RestoreListChoice(DO1_AlarmCombo, Prm_STATUS_DO_ALARM_Data);
    ChooseSide(flowSideGroup_, status_output_items::SideOfSaved(Prm_STATUS_DO_FLOW_SW_Data));
    DO1_RyuryoText[0]->setText(Prm_STATUS_DO_FLOW_SW_HIGH_Data);
    DO1_RyuryoText[1]->setText(Prm_STATUS_DO_FLOW_SW_LOW_Data);
    // Unlike ApplySavedCaptions at activation, a saved empty caption here empties the label.
    RestoreCaption(LabelRyuryoUnit[0], Prm_STATUS_DO_FLOW_SW_HIGH_Unit, FlowCaption(Channel()));
    RestoreCaption(LabelRyuryoUnit[1], Prm_STATUS_DO_FLOW_SW_LOW_Unit, FlowCaption(Channel()));
    DO1_SekisanText->setText(Prm_STATUS_DO_TOTAL_SW_Data);
    RestoreCaption(LabelSekisanUnit, Prm_STATUS_DO_TOTAL_SW_Unit, TotalCaption(Channel()));
    ChooseSide(energySideGroup_, status_output_items::SideOfSaved(Prm_STATUS_H_FLOW_SW_Data));
    H_RyuryoText[0]->setText(Prm_STATUS_H_FLOW_SW_HIGH_Data);
    H_RyuryoText[1]->setText(Prm_STATUS_H_FLOW_SW_LOW_Data);
    RestoreCaption(LabelHRyuryoUnit[0], Prm_STATUS_H_FLOW_SW_HIGH_Unit, HeatFlowCaption());
    RestoreCaption(LabelHRyuryoUnit[1], Prm_STATUS_H_FLOW_SW_LOW_Unit, HeatFlowCaption());
    H_TOTALText->setText(Prm_STATUS_H_TOTAL_SW_Data);
    RestoreCaption(LabelHSekisanUnit, Prm_STATUS_H_TOTAL_SW_Unit, HeatTotalCaption());
    controls::RestoreListChoice(MODE_DO_1Combo, Prm_STATUS_DO_CONTACT_ACTION_Data);
}

void Form4::Taihi_Form4() {
    // Texts are saved trimmed, and a side pair with no choice is saved as "-1".
    Prm_STATUS_CH_SELECT = controls::ListChoiceText(CH_Combo);
    Prm_STATUS_DO_OUTPUT_Data = controls::ListChoiceText(OUTPUT_DO_1Combo);
    Prm_STATUS_DO_ALARM_Data = controls::ListChoiceText(DO1_AlarmCombo);
    Prm_STATUS_DO_FLOW_SW_Data = SideText(flowSideGroup_);
    Prm_STATUS_DO_FLOW_SW_HIGH_Data = DO1_RyuryoText[0]->text().trimmed();
    Prm_STATUS_DO_FLOW_SW_HIGH_Unit = LabelRyuryoUnit[0]->text().trimmed();
    Prm_STATUS_DO_FLOW_SW_LOW_Data = DO1_RyuryoText[1]->text().trimmed();
    Prm_STATUS_DO_FLOW_SW_LOW_Unit = LabelRyuryoUnit[1]->text().trimmed();
    Prm_STATUS_DO_TOTAL_SW_Data = DO1_SekisanText->text().trimmed();
    Prm_STATUS_DO_TOTAL_SW_Unit = LabelSekisanUnit->text().trimmed();
    Prm_STATUS_H_FLOW_SW_Data = SideText(energySideGroup_);
    Prm_STATUS_H_FLOW_SW_HIGH_Data = H_RyuryoText[0]->text().trimmed();
    Prm_STATUS_H_FLOW_SW_HIGH_Unit = LabelHRyuryoUnit[0]->text().trimmed();
    Prm_STATUS_H_FLOW_SW_LOW_Data = H_RyuryoText[1]->text().trimmed();
    Prm_STATUS_H_FLOW_SW_LOW_Unit = LabelHRyuryoUnit[1]->text().trimmed();
    Prm_STATUS_H_TOTAL_SW_Data = H_TOTALText->text().trimmed();
    Prm_STATUS_H_TOTAL_SW_Unit = LabelHSekisanUnit->text().trimmed();
    Prm_STATUS_DO_CONTACT_ACTION_Data = controls::ListChoiceText(MODE_DO_1Combo);
}
