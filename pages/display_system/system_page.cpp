/*
 * Runs the system page's item rules: a ticked check box enables its list or box, the measurement
 * mode decides whether the calculation can be offered and which sources the two analog-output
 * lists hold, and the tick-all box ticks or clears the items as a group. Form_Load fills every
 * list from its code table and only then restores the saved values with SetteiHannei, because
 * restoring a choice needs the list's entries. Form_Activate asks the model again and switches the
 * measurement set-up by ModelFlag. Unloading hands Taihi_Form6 to the helper so the controls are
 * saved back. The memory initialisation writes one command register, then pauses before it
 * reports.
 */
#include "pages/display_system/system_page.h"

#include "core/code_tables.h"
#include "core/globals.h"
#include "core/input_lock.h"
#include "core/link.h"
#include "core/requests.h"
#include "core/saved_values.h"
#include "core/strings.h"
#include "pages/common/controls.h"
#include "pages/display_system/system_items.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

namespace {

// Resource string ids. LoadResString turns them into the texts of the question and result boxes,
// and the helper shows them as status.
constexpr int kStringMemoryInitQuestion = 4501;
constexpr int kStringMemoryInitStarted = 3998;
constexpr int kStringMemoryInitCompleted = 4008;
constexpr int kStringCommFailure = 3950;
// The register and value that CommandMemoryInit_Click writes with a single WriteRegister call.
constexpr int kMemoryInitRegister = 0x0152;
constexpr quint16 kMemoryInitCommand = 100;
// The instrument initialises its memory after the command; the page waits before it says done.
constexpr int kMemoryInitPauseMs = 3000;
// Compared with UserLevel in chkCheck_Click. Only this level gets the SPEC item ticked by the
// tick-all box and keeps its frame visible when the box is cleared.
const QString kHighestUserLevel = QStringLiteral("Pinnace");

// The number of entries each list reads from its code table. Changing a count changes how many
// choices the list offers.
enum ListCount { kLanguages = 5, kUnitSystems = 2, kOperationModes = 2, kMeasurementModes = 3, kCalculations = 4 };

}  // namespace

// ---- Load, activation, deactivation, unload -------------------------------------------------

void Form6::Form_Load() {
    controls::FillList(LANGUAGECombo, CodeTableTexts(20, kLanguages));
    controls::FillList(UNIT_SYSTEMCombo, CodeTableTexts(21, kUnitSystems));
    // The model answer is kept in ChannelCount. It decides which output sources the initial lists
    // offer, and whether MeasureSetup_Enable can enable the calculation.
    ChannelCount = helper_.QueryModelWhenIdle(ChannelCount);
    controls::FillList(MEASUREMENT_MODECombo, CodeTableTexts(40, kMeasurementModes));
    // With no mode recorded, the first rebuild in SubSetAOSourceList does not try to carry a
    // choice over from the initial lists.
    LastMeasureMode = system_items::kNoMode;
    controls::FillList(CALCULATIONCombo, CodeTableTexts(41, kCalculations));
    // Both output lists start with the sources for the channel count. They stay disabled until
    // their own items are ticked.
    for (QComboBox* list : {A01_OUT_SOURCECombo, A02_OUT_SOURCECombo}) {
        FillSources(list, system_items::InitialOutputSources(ChannelCount));
        list->setEnabled(false);
    }
    controls::FillList(SYSTEM_MODECombo, CodeTableTexts(29, kOperationModes));
    // Disabled until a rule enables them. The calculation check depends on the two-pipe mode, the
    // export controls on Read_All_Set_Data, and the text boxes on the tick-all box.
    for (QWidget* control : {static_cast<QWidget*>(CALCULATIONCheck), static_cast<QWidget*>(IDNUM_CONFIGText),
                             static_cast<QWidget*>(Label3), static_cast<QWidget*>(FileName),
                             static_cast<QWidget*>(Save_As), static_cast<QWidget*>(SPEC_Text)})
        control->setEnabled(false);
    for (QLineEdit* box : {IDNUM_CONFIGText, CONTROL_BOARDText, FileName, SPEC_Text})
        box->setFont(controls::ListFont());
    // The ID number and model code take at most four characters, in line with the four-digit
    // values Taihi_Form6 stores.
    controls::LimitTyping(IDNUM_CONFIGText, 4);
    controls::LimitTyping(SPEC_Text, 4);
    chkCheck->setChecked(false);
    // The handler is called directly because setChecked(false) on a box that is already clear
    // emits no signal. It clears every item, disables the text boxes and, for a user below the
    // highest level, hides the SPEC frame.
    chkCheck_Click();
    SetteiHannei();
}

void Form6::Form_Activate() {
    // While the helper is not idle, the page keeps its state and the model is not queried again.
    if (!helper_.EnableWhenIdle(SequenceControls())) return;
    ChannelCount = helper_.QueryModel();
    // ModelFlag 1 switches the measurement set-up off and clears its ticks. Any other value
    // switches it on.
    MeasureSetup_Enable(ModelFlag != 1);
}

void Form6::Form_Deactivate() {
    helper_.Deactivate();
}

void Form6::Form_Unload(bool& cancel) {
    // The helper decides whether unloading goes ahead; Taihi_Form6 is the step that saves the
    // controls into the page's values.
    helper_.Unload(cancel, [this] { Taihi_Form6(); });
}

void Form6::hideForUnload() {
    helper_.CloseFrame();
}

// ---- Item rules -------------------------------------------------------------------------------

void Form6::ListItem_Click(QCheckBox* item, QComboBox* list) {
    list->setEnabled(item->isChecked());
}

// The CH3 calculation applies to two pipes only.
void Form6::OfferCalculation() {
    const bool twoPipes = MEASUREMENT_MODECombo->currentIndex() == system_items::kTwoPipes;
    CALCULATIONCheck->setEnabled(twoPipes);
    // The list needs both the two-pipe mode and its own tick. The check box needs only the mode.
    CALCULATIONCombo->setEnabled(twoPipes && CALCULATIONCheck->isChecked());
}

void Form6::MEASUREMENT_MODECheck_Click() {
    if (!MEASUREMENT_MODECheck->isChecked()) {
        MEASUREMENT_MODECombo->setEnabled(false);
        // The calculation is still judged by the mode list's current index, even though the mode
        // item is unticked.
        OfferCalculation();
        return;
    }
    MEASUREMENT_MODECombo->setEnabled(true);
    // In any other mode the calculation controls are left as they are.
    if (MEASUREMENT_MODECombo->currentIndex() == system_items::kTwoPipes) OfferCalculation();
    // The mode is recorded before the rebuild, so even the first rebuild after load carries each
    // list's choice over.
    LastMeasureMode = qint16(MEASUREMENT_MODECombo->currentIndex());
    SubSetAOSourceList();
}

void Form6::MEASUREMENT_MODECombo_Click() {
    OfferCalculation();
    SubSetAOSourceList();
}

void Form6::CALCULATIONCheck_Click() {
    // Ticking enables the list only in the two-pipe mode. Unticking always disables it.
    if (!CALCULATIONCheck->isChecked()) CALCULATIONCombo->setEnabled(false);
    else if (MEASUREMENT_MODECombo->currentIndex() == system_items::kTwoPipes) CALCULATIONCombo->setEnabled(true);
}

void Form6::Read_All_Set_Data_Click() {
    const bool ticked = Read_All_Set_Data->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(Label3), static_cast<QWidget*>(FileName), static_cast<QWidget*>(Save_As)})
        control->setEnabled(ticked);
}

void Form6::Text_Box_Enable() {
    for (QLineEdit* box : {IDNUM_CONFIGText, FileName, SPEC_Text}) box->setEnabled(true);
}

void Form6::Text_Box_Able() {
    for (QLineEdit* box : {IDNUM_CONFIGText, FileName, SPEC_Text}) box->setEnabled(false);
}

// The SPEC item (the model code) is for users of the highest level only: the tick-all box ticks it for
// them alone, and clearing the tick-all box hides it from everyone else for good.
void Form6::chkCheck_Click() {
    // The always group is ticked unconditionally. The measurement items are ticked only where
    // their own check box is enabled, so items switched off by MeasureSetup_Enable or
    // OfferCalculation stay clear.
    const QList<QCheckBox*> always{LANGUAGE, UNIT_SYSTEM, IDNUM_CONFIGCheck, chkVersionInfo, SYSTEM_MODECheck};
    const QList<QCheckBox*> measureSetup{MEASUREMENT_MODECheck, CALCULATIONCheck, A01_OUT_SOURCE, A02_OUT_SOURCE};
    const bool highest = UserLevel == kHighestUserLevel;
    if (chkCheck->isChecked()) {
        controls::TickAll(always, true);
        for (QCheckBox* item : measureSetup) {
            if (IsOwnEnabled(item)) item->setChecked(true);
        }
        // Users below the highest level get SPEC cleared rather than ticked.
        SPEC->setChecked(highest);
        Text_Box_Enable();
        return;
    }
    // Clearing unticks both groups, whether or not their check boxes are enabled.
    controls::TickAll(always + measureSetup, false);
    if (highest) SPEC->setChecked(false);
    else FrameSiyou[7]->setVisible(false);
    // The all-settings export choice is cleared with the rest.
    Read_All_Set_Data->setChecked(false);
    Text_Box_Able();
}

// The measurement set-up follows the instrument: the smaller model has none.
void Form6::MeasureSetup_Enable(bool flag) {
    // Frame8[6] and Frame8[7] are the MEASURE SETUP and AO-source frames, switched together with
    // their items.
    const QList<QWidget*> group{Frame8[6],      MEASUREMENT_MODECheck, MEASUREMENT_MODECombo, Frame8[7],
                                A01_OUT_SOURCE, A02_OUT_SOURCE,        A01_OUT_SOURCECombo,   A02_OUT_SOURCECombo};
    settings_page::SettingsPage::SetEnabled(group, flag);
    // The calculation needs the set-up on and a three-channel model. For example, ChannelCount 2
    // leaves both calculation controls disabled whatever flag is.
    const bool calculation = flag && ChannelCount == 3;
    CALCULATIONCheck->setEnabled(calculation);
    CALCULATIONCombo->setEnabled(calculation);
    // Turning the set-up off also clears its ticks, so switched-off items are not left ticked.
    if (flag) return;
    for (QCheckBox* item : {MEASUREMENT_MODECheck, CALCULATIONCheck, A01_OUT_SOURCE, A02_OUT_SOURCE})
        item->setChecked(false);
}

// Both output-source lists rebuilt for the measurement mode shown; each keeps the source it
// showed where the new list offers it.
void Form6::SubSetAOSourceList() {
    const int mode = MEASUREMENT_MODECombo->currentIndex();
    const QList<int> sources = system_items::OutputSources(mode);
    for (QComboBox* list : {A01_OUT_SOURCECombo, A02_OUT_SOURCECombo}) {
        QList<int> before;
        // The source codes the list held, from the item data FillSources stored. CarriedIndex
        // looks for the old choice's code among the new sources.
        for (int i = 0; i < list->count(); ++i) before << list->itemData(i).toInt();
        const int index = list->currentIndex();
        // The enabled state is taken before the refill and put back after it, so a rebuild does
        // not change whether the user can pick a source.
        const bool enabled = list->isEnabled();
        FillSources(list, sources);
        list->setEnabled(enabled);
        // Before any mode has been recorded, the refilled list keeps whatever choice the fill
        // left.
        if (LastMeasureMode != system_items::kNoMode)
            list->setCurrentIndex(system_items::CarriedIndex(before, index, sources));
    }
    LastMeasureMode = qint16(mode);
}

// Each entry keeps its source code, which a Set writes and a Read finds.
void Form6::FillSources(QComboBox* list, const QList<int>& sources) {
    // The texts are indexed by source code. QStringList::value gives an empty entry for a code
    // outside the table.
    const QStringList texts = CodeTableTexts(42, system_items::kSourceCount);
    QStringList entries;
    for (int source : sources) entries << texts.value(source);
    controls::FillList(list, entries);
    // Entry i keeps its source code as item data, so the code survives a rebuild in a different
    // order.
    for (int i = 0; i < int(sources.size()); ++i) list->setItemData(i, sources[i]);
}

void Form6::IDNUM_CONFIGText_LostFocus() {
    controls::CheckNumber(IDNUM_CONFIGText);
}

void Form6::SPEC_Text_LostFocus() {
    controls::CheckNumber(SPEC_Text);
}

// ---- Memory initialisation --------------------------------------------------------------------

// The instrument's answer is checked: a failed command is reported with its communication
// failure, never as completed. The pause lets the instrument initialise with input locked while
// the windows go on painting.
void Form6::CommandMemoryInit_Click() {
    // Anything but OK leaves the instrument untouched.
    if (dialogs::MsgBox(LoadResString(kStringMemoryInitQuestion), dialogs::vbOKCancel | dialogs::vbQuestion,
                        kProductName) != dialogs::vbOK)
        return;
    helper_.Lock(kStringMemoryInitStarted);
    // The page stops here if the port cannot be opened.
    if (!helper_.OpenPort(dialogs::vbOKOnly)) return;
    // On a failed write the cursor is restored before the box, and the communication error text is
    // shown and passed to the helper with the failure status.
    if (!requests::WriteRegister(kMemoryInitRegister, kMemoryInitCommand)) {
        windowing::SetWaitCursor(false);
        dialogs::MsgBox(LoadResString(kStringCommFailure) + QStringLiteral("\r\n") + CommError, dialogs::vbCritical,
                        kProductName);
        helper_.FinishWith(kStringCommFailure, CommError);
        return;
    }
    // The completion box appears only after the pause.
    WaitMs(kMemoryInitPauseMs);
    windowing::SetWaitCursor(false);
    dialogs::MsgBox(LoadResString(kStringMemoryInitCompleted), dialogs::vbInformation);
    helper_.FinishWith(kStringMemoryInitCompleted, QString());
}

// ---- Saved page values ------------------------------------------------------------------------

void Form6::Taihi_Form6() {
    using controls::ListChoiceText;
    Prm_SYSTEMDISP_LANG_FLAG = ListChoiceText(LANGUAGECombo);
    Prm_SYSTEMDISP_UNIT_FLAG = ListChoiceText(UNIT_SYSTEMCombo);
    Prm_SYSTEMDISP_TYPE = txtType->text().trimmed();
    Prm_SYSTEMDISP_VERSION = CONTROL_BOARDText->text().trimmed();
    // Both number boxes are trimmed and then stored through FourDigits, not as typed.
    Prm_SYSTEMDISP_ID_NO = system_items::FourDigits(IDNUM_CONFIGText->text().trimmed());
    Prm_SYSTEMDISP_SPEC_NO = system_items::FourDigits(SPEC_Text->text().trimmed());
    Prm_SYSTEMDISP_OPE_MODE = ListChoiceText(SYSTEM_MODECombo);
    Prm_SYSTEMDISP_SOKUTEI_MODE = ListChoiceText(MEASUREMENT_MODECombo);
    Prm_SYSTEMDISP_CH3ENZAN = ListChoiceText(CALCULATIONCombo);
    Prm_SYSTEMDISP_AO1 = ListChoiceText(A01_OUT_SOURCECombo);
    Prm_SYSTEMDISP_AO2 = ListChoiceText(A02_OUT_SOURCECombo);
}

// The measurement mode's choice rebuilds the output-source lists before their saved choices are
// applied. A saved index the list does not hold shows no choice.
void Form6::SetteiHannei() {
    using controls::RestoreListChoice;
    // Each list's choice is restored from its saved text. The text boxes get their saved strings
    // directly.
    RestoreListChoice(LANGUAGECombo, Prm_SYSTEMDISP_LANG_FLAG);
    RestoreListChoice(UNIT_SYSTEMCombo, Prm_SYSTEMDISP_UNIT_FLAG);
    CONTROL_BOARDText->setText(Prm_SYSTEMDISP_VERSION);
    txtType->setText(Prm_SYSTEMDISP_TYPE);
    IDNUM_CONFIGText->setText(Prm_SYSTEMDISP_ID_NO);
    SPEC_Text->setText(Prm_SYSTEMDISP_SPEC_NO);
    RestoreListChoice(SYSTEM_MODECombo, Prm_SYSTEMDISP_OPE_MODE);
    RestoreListChoice(MEASUREMENT_MODECombo, Prm_SYSTEMDISP_SOKUTEI_MODE);
    RestoreListChoice(CALCULATIONCombo, Prm_SYSTEMDISP_CH3ENZAN);
    RestoreListChoice(A01_OUT_SOURCECombo, Prm_SYSTEMDISP_AO1);
    RestoreListChoice(A02_OUT_SOURCECombo, Prm_SYSTEMDISP_AO2);
}
