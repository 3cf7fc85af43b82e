/*
 * Runs the transit-time page: its load, activation and unload, the enabling rules of the
 * signal-detail items, and the Set, Read and store of those items in the instrument's holding
 * registers. A Set turns each of Rows() into an address and word through RowWrite, with the
 * channel's bank taken once, and ends by reading back; a Read fetches the fifteen-word block of
 * the chosen bank and ShowBlock spreads it over the ticked controls. Page values outlive the page
 * in the Prm_SIGDET_ globals: Taihi_Form11 puts them aside on unload and SetteiHannei restores
 * them on load.
 */
#include "pages/transit_time/transit_time_page.h"

#include <QSignalBlocker>

#include "core/globals.h"
#include "core/host_window.h"
#include "core/input_lock.h"
#include "core/link.h"
#include "core/requests.h"
#include "core/saved_values.h"
#include "core/status_line.h"
#include "core/store_settings.h"
#include "core/strings.h"
#include "core/units.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

using namespace transit_time_items;

namespace {

// Resource string ids, looked up with LoadResString for the status line and message boxes.
constexpr int kStringSetStarted = 3990;
constexpr int kStringSetCompleted = 4000;
constexpr int kStringReadStarted = 4010;
constexpr int kStringReadCompleted = 4020;
constexpr int kStringSetUpNotCompleted = 4140;
constexpr int kStringCommFailure = 3950;
constexpr int kStringStoreStarted = 4030;
constexpr int kStringStoreCompleted = 4040;
constexpr int kStringStoreFailed = 3960;
constexpr int kStringMetric = 2260;
constexpr int kStringEnglish = 2270;

// The instrument's display languages, by SystemLangFlag.
constexpr int kLanguageTexts[] = {3890, 2280, 2290, 2300, 2310};

// The list index is the code written and read, so each list's order is its code order: patterns 0
// to 7, methods 0 to 2, which leaves kNoMethod outside.
constexpr int kPatternTexts[] = {3440, 3450, 3460, 3470, 3480, 3490, 3500, 3510};
constexpr int kMethodTexts[] = {3400, 3410, 3420};

QStringList Texts(std::span<const int> ids) {
    QStringList texts;
    for (int id : ids) texts << LoadResString(id);
    return texts;
}

// The saved form of a MANUAL/AUTO choice, and the choice of a saved text: only "1" is MANUAL.
QString PairText(const QRadioButton* autoOption) {
    // Reads the AUTO option only: "0" when AUTO is chosen, "1" otherwise.
    return autoOption->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
}

}  // namespace

// ---- Load, activation, deactivation, unload -------------------------------------------------

void Form11::Form_Load() {
    // Lists are filled before SetteiHannei, so the saved choice texts have entries to match; the
    // send-count list starts with the NORMAL entries and is refilled for the current mode on
    // activation.
    PrepareConditionGrid();
    WaveRing.Clear();
    WaveKindCode = QStringLiteral("0");
    WaveDataReady = 0;
    ProfileStartButton->setEnabled(true);
    ProfileStopButton->setEnabled(false);
    PrepareChart();
    ForwardReceiveOption->setChecked(true);
    controls::FillList(SendPatternCombo, Texts(kPatternTexts));
    controls::FillList(MeasureMethodCombo, Texts(kMethodTexts));
    controls::FillList(ReceivePeakCombo, {"0.125V(1024)", "0.25V (2048)", "0.375V(3072)", "0.5V  (4096)"});
    controls::FillList(SendCountCombo, SendCountEntries(0));
    // Typing limits in characters, e.g. 2 for the trigger level, whose stepper runs 10 to 90.
    const std::pair<QLineEdit*, int> limits[] = {
        {SaturateLevelInput, 3}, {ReceiveBalanceInput, 3}, {TriggerLevelInput, 2}, {txtTRWaitTim, 2},
        {OpenTimeFInput, 5},     {OpenTimeRInput, 5},      {AgcForwardInput, 5},   {AgcReverseInput, 5}};
    for (const auto& [box, length] : limits) {
        box->setFont(controls::ListFont());
        controls::LimitTyping(box, length);
    }
    // AUTO is set first; SetteiHannei then chooses MANUAL where the saved text is "1".
    for (QRadioButton* option : {TriggerLevelCtlAutoOption, WindowTimeCtlAutoOption, AgcCtlAutoOption})
        option->setChecked(true);
    chkCheck->setChecked(false);
    SetteiHannei();
    ApplyEnabling();

    // A language flag outside 0 to 4 leaves the panel as it is.
    if (SystemLangFlag >= 0 && SystemLangFlag < qint16(std::size(kLanguageTexts)))
        StatusPanels[1]->setText(LoadResString(kLanguageTexts[SystemLangFlag]));
    StatusPanels[2]->setText(LoadResString(UnitFlag == 0 ? kStringMetric : kStringEnglish));
    QFont statusFont(UiFontName, 10);
    statusFont.setBold(true);
    StatusBar2->setFont(statusFont);
    SSTab1->setCurrentIndex(1);
}

QList<QWidget*> Form11::SequenceControls() const {
    return {ReadInfButton, SaveInfButton, ProfileStartButton, ProfileSaveButton,
            SetParameter,  ReadParameter, SaveParameter,      chkCheck};
}

void Form11::Form_Activate() {
    // When the helper's idle check fails, activation stops here and the channels and send-count
    // list keep their state.
    if (!helper_.EnableWhenIdle(SequenceControls())) return;
    // A stored channel that names none (a hand-edited parameter file) is CH1.
    if (Prm_SIGDET_CHANNEL_DETAIL != 1) DetailChSelect_Click(0);
    DetailChSelect[Prm_SIGDET_CHANNEL_DETAIL]->setChecked(true);
    // -1 is taken as no answer by OfferChannels.
    ChannelCount = helper_.QueryModel();
    OfferChannels(DetailChSelect);
    WaveChSelect[WaveChannel == 1 ? 1 : 0]->setChecked(true);
    OfferChannels(WaveChSelect);

    // The list is refilled for the current operation mode. A text kept at unload is restored once
    // and then cleared; otherwise the earlier index is chosen again, so after a mode change the
    // same position names another count, e.g. index 0 is "8" under NORMAL and "4" under HIGH
    // SPEED.
    const int kept = SendCountCombo->currentIndex();
    Set_SendCountList();
    if (!Prm_SIGDET_SEND_COUNT.isEmpty()) {
        controls::RestoreListChoice(SendCountCombo, Prm_SIGDET_SEND_COUNT);
        Prm_SIGDET_SEND_COUNT.clear();
    } else {
        controls::SelectCode(SendCountCombo, kept);
    }
}

// An instrument with one channel, or none answering, offers CH1 only.
void Form11::OfferChannels(std::array<QRadioButton*, 2>& choice) {
    // When CH2 was chosen, forcing CH1 fires its toggled handler, which records index 0 as the
    // detail or waveform channel.
    const bool oneChannel = ChannelCount == 1 || ChannelCount == -1;
    if (oneChannel) choice[0]->setChecked(true);
    choice[0]->setEnabled(true);
    choice[1]->setEnabled(!oneChannel);
}

void Form11::Form_Deactivate() {
    HostWindow::Current().SetPageButtonHighlighted(QStringLiteral("Command9"), false);
}

// Never refused: the values are put aside and a running acquisition is asked to stop.
void Form11::Form_Unload(bool& cancel) {
    // Clearing cancel first lets the unload go ahead whatever the steps below do.
    cancel = false;
    Taihi_Form11();
    HostWindow::Current().SetStatusLine(QString());
    HostWindow::Current().SetPageButtonHighlighted(QStringLiteral("Command9"), false);
    ProfileStopButton_Click();
}

void Form11::hideForUnload() {
    helper_.CloseFrame();
}

void Form11::SubGetUnitForm11(qint16 unitSystem, qint16 langFlag) {
    PageUnitText = UnitTexts(unitSystem, langFlag);
}

void Form11::ShowPageStatus(const QString& message) {
    StatusPanels[0]->setText(StatusLineText(message));
}

// ---- Item rules -------------------------------------------------------------------------------

QList<QCheckBox*> Form11::ItemChecks() const {
    // The ten item checks, in the order tick-all and AnyTicked walk them; each is also connected
    // to ApplyEnabling.
    return {SendPatternCheck,    SendCountCheck,   TriggerLevelCheck, MeasureMethodCheck, SaturateLevelCheck,
            ReceiveBalanceCheck, ReceivePeakCheck, WindowTimeCheck,   AgcCheck,           chkTRWaitTim};
}

QRadioButton* Form11::ManualOption(Group group) const {
    // Group::None yields nullptr; RowWrite calls these only for AutoManual and manualOnly rows,
    // and every such row in kRows names a group.
    switch (group) {
    case Group::Trigger: return TriggerLevelCtlManualOption;
    case Group::Window: return WindowTimeCtlManualOption;
    case Group::Agc: return AgcCtlManualOption;
    case Group::None: break;
    }
    return nullptr;
}

QRadioButton* Form11::AutoOption(Group group) const {
    switch (group) {
    case Group::Trigger: return TriggerLevelCtlAutoOption;
    case Group::Window: return WindowTimeCtlAutoOption;
    case Group::Agc: return AgcCtlAutoOption;
    case Group::None: break;
    }
    return nullptr;
}

// Every value control follows its item's tick and, in a group, the MANUAL choice; whatever
// ticked or chose (the user, tick-all, a restore or a Read) the same state results.
void Form11::ApplyEnabling() {
    // A list, text box or stepper outside a group is usable exactly when its item is ticked.
    for (const auto& [check, list] : {std::pair{SendPatternCheck, SendPatternCombo},
                                      {SendCountCheck, SendCountCombo},
                                      {MeasureMethodCheck, MeasureMethodCombo},
                                      {ReceivePeakCheck, ReceivePeakCombo}})
        list->setEnabled(check->isChecked());
    SaturateLevelInput->setEnabled(SaturateLevelCheck->isChecked());
    SaturateLevelUpDown->setEnabled(SaturateLevelCheck->isChecked());
    ReceiveBalanceInput->setEnabled(ReceiveBalanceCheck->isChecked());
    ReceiveBalanceUpDown->setEnabled(ReceiveBalanceCheck->isChecked());
    txtTRWaitTim->setEnabled(chkTRWaitTim->isChecked());

    const struct {
        QCheckBox* check;
        Group group;
        QList<QWidget*> values;
    } groups[] = {
        {TriggerLevelCheck, Group::Trigger, {TriggerLevelInput, TriggerLevelUpDown}},
        {WindowTimeCheck, Group::Window, {OpenTimeFInput, OpenTimeRInput}},
        {AgcCheck, Group::Agc, {AgcForwardInput, AgcReverseInput}},
    };
    for (const auto& [check, group, values] : groups) {
        // Example: AGC ticked under AUTO leaves both options usable and greys both AGC boxes;
        // choosing MANUAL re-runs this and frees them.
        const Enabling enabling = GroupEnabling(check->isChecked(), ManualOption(group)->isChecked());
        AutoOption(group)->setEnabled(enabling.pair);
        ManualOption(group)->setEnabled(enabling.pair);
        for (QWidget* value : values) value->setEnabled(enabling.values);
    }
}

void Form11::chkCheck_Click() {
    // The explicit call covers a tick-all that changes no tick and so emits no toggled.
    controls::TickAll(ItemChecks(), chkCheck->isChecked());
    ApplyEnabling();
}

void Form11::Set_SendCountList() {
    controls::FillList(SendCountCombo, SendCountEntries(OperationMode));
    // The refilled list is enabled by the same tick rule as in ApplyEnabling.
    SendCountCombo->setEnabled(SendCountCheck->isChecked());
}

void Form11::DetailChSelect_Click(int index) {
    // The index is stored as the channel, 0 for CH1 and 1 for CH2, which Bank turns into the
    // register offset.
    Prm_SIGDET_CHANNEL_DETAIL = qint16(index);
}

// The waveform kinds follow the channel's method. While a sequence holds the port the method
// is not read: the link would refuse the exchange and the answer would be no method.
void Form11::WaveChSelect_Click(int index) {
    WaveChannel = qint16(index);
    if (CommBusy) return;
    Set_SyusyuSyubetu(Read_HoushikiCH(WaveChannel));
}

// Checking one option unchecks the other through the pair's button group.
void Form11::ChooseManual(QRadioButton* autoOption, QRadioButton* manualOption, bool manual) {
    (manual ? manualOption : autoOption)->setChecked(true);
}

// ---- Set, Read, store -------------------------------------------------------------------------

bool Form11::DetailChannelAvailable() const {
    // A stored channel other than 1 looks at CH1's option; the option's enabled state comes from
    // OfferChannels.
    return IsOwnEnabled(DetailChSelect[Prm_SIGDET_CHANNEL_DETAIL == 1 ? 1 : 0]);
}

// A row writes when its item is ticked, a group's value only under MANUAL, a list with a choice
// and a box with a text; a text that is no number or does not fit a word is refused.
settings_page::ItemWrite Form11::RowWrite(const Row& row, int bank) const {
    using settings_page::ItemWrite;
    // The names in the Row must match the object names given in BuildItemFrame; both trigger rows
    // share one check.
    auto* check = findChild<QCheckBox*>(QLatin1String(row.check));
    if (!check->isChecked()) return {};
    if (row.manualOnly && !ManualOption(row.group)->isChecked()) return {};
    // Words are two address units apart: e.g. ReceiveBalance, word 8, in bank 0 goes to 262 + 16 =
    // 278.
    const int address = kBlockAddress + 2 * row.word + bank;
    switch (row.encoding) {
    case Encoding::ListIndex:
    case Encoding::CountCode: {
        const int index = findChild<QComboBox*>(QLatin1String(row.value))->currentIndex();
        if (index < 0) return {};
        // Example: NORMAL index 2 ("32") is written as code 3.
        const int code = row.encoding == Encoding::CountCode ? SendCountCode(index, OperationMode) : index;
        return {ItemWrite::Write, address, EncodeCode(code)};
    }
    case Encoding::AutoManual:
        // The pair's own row is written under AUTO as well: 0 for AUTO, 1 for MANUAL.
        return {ItemWrite::Write, address, EncodeCode(AutoOption(row.group)->isChecked() ? 0 : 1)};
    case Encoding::Whole:
    case Encoding::Hundredths: break;
    }
    const QString text = findChild<QLineEdit*>(QLatin1String(row.value))->text();
    // A blank box is skipped, not refused; refusal is kept for text that does not encode.
    if (text.trimmed().isEmpty()) return {};
    const std::optional<QByteArray> data = EncodeText(row.encoding, text);
    if (!data) return {ItemWrite::Refused, address, {}};
    return {ItemWrite::Write, address, *data};
}

// The bank is taken once, so that a channel chosen during the run does not split it.
void Form11::SetParameter_Click() {
    const int bank = Bank(Prm_SIGDET_CHANNEL_DETAIL);
    QList<settings_page::SetItem> items;
    // Each lambda holds a reference into the static table from Rows(), which stays valid whenever
    // the helper calls it.
    for (const Row& row : Rows()) items.append({row.captionId, [this, &row, bank] { return RowWrite(row, bank); }});
    // The last argument runs ReadParameter_Click, the Read that shows the instrument's block in
    // the controls.
    helper_.RunSet({kStringSetStarted, kStringSetCompleted, kStringSetUpNotCompleted},
                   controls::AnyTicked(ItemChecks()), DetailChannelAvailable(), items,
                   [this] { ReadParameter_Click(); });
}

void Form11::ReadParameter_Click() {
    StopRequest = 0;
    helper_.RunRead({kStringReadStarted, kStringReadCompleted}, controls::AnyTicked(ItemChecks()),
                    DetailChannelAvailable(), [this] {
                        // Unlike the Set, the bank is taken when the read runs, from the channel
                        // stored at that moment.
                        const auto block = requests::ReadRegisters(
                            requests::Table::Holding, kBlockAddress + Bank(Prm_SIGDET_CHANNEL_DETAIL), kBlockWords);
                        if (block) ShowBlock(*block);
                    });
}

// The ticked items, in the page's order of reading. A code outside its list shows no choice;
// a value outside a stepper's range leaves the stepper at the end of its range.
void Form11::ShowBlock(const RegisterBlock& block) {
    // word(k) reads the signed word k positions into the block, with the same two-unit spacing as
    // RowWrite.
    const auto word = [&block](int k) { return block.int16(block.address() + 2 * k); };
    if (SendCountCheck->isChecked()) {
        // A failed mode read, a negative result, falls back to NORMAL; the list is refilled before
        // the code becomes an index, so the index names an entry of the current mode.
        if (ReadOperationMode() < 0) OperationMode = 0;
        Set_SendCountList();
        controls::SelectCode(SendCountCombo, SendCountIndex(word(0), OperationMode));
    }
    const auto showGroup = [&](QCheckBox* check, Group group, int controlWord,
                               std::initializer_list<std::pair<QLineEdit*, int>> values, Encoding encoding) {
        if (!check->isChecked()) return;
        // Any nonzero control word chooses MANUAL, not only 1.
        ChooseManual(AutoOption(group), ManualOption(group), word(controlWord) != 0);
        for (const auto& [box, k] : values) box->setText(WordText(encoding, word(k)));
    };
    showGroup(TriggerLevelCheck, Group::Trigger, 1, {{TriggerLevelInput, 2}}, Encoding::Whole);
    // showGroup sets texts only, so the stepper position is set apart.
    if (TriggerLevelCheck->isChecked()) TriggerLevelUpDown->SetPosition(word(2));
    showGroup(WindowTimeCheck, Group::Window, 3, {{OpenTimeFInput, 4}, {OpenTimeRInput, 5}}, Encoding::Whole);
    if (SaturateLevelCheck->isChecked()) {
        SaturateLevelInput->setText(WordText(Encoding::Whole, word(6)));
        SaturateLevelUpDown->SetPosition(word(6));
    }
    if (MeasureMethodCheck->isChecked()) {
        controls::SelectCode(MeasureMethodCombo, word(7));
        // The method read here also goes to Set_SyusyuSyubetu, as the method reads in
        // WaveChSelect_Click and SaveParameter_Click do.
        Set_SyusyuSyubetu(qint16(word(7)));
    }
    if (ReceiveBalanceCheck->isChecked()) {
        ReceiveBalanceInput->setText(WordText(Encoding::Whole, word(8)));
        ReceiveBalanceUpDown->SetPosition(word(8));
    }
    if (SendPatternCheck->isChecked()) controls::SelectCode(SendPatternCombo, word(9));
    // AGC words are hundredths, e.g. 150 shows as 1.50.
    showGroup(AgcCheck, Group::Agc, 10, {{AgcForwardInput, 11}, {AgcReverseInput, 12}}, Encoding::Hundredths);
    if (ReceivePeakCheck->isChecked()) controls::SelectCode(ReceivePeakCombo, word(13));
    if (chkTRWaitTim->isChecked()) txtTRWaitTim->setText(WordText(Encoding::Whole, word(14)));
}

// The store is instrument-wide: no tick and no channel are looked at. A failed store keeps
// its start text on the status line.
void Form11::SaveParameter_Click() {
    // run lives through the whole store and is handed to Finish on success.
    const CommRunScope run;
    helper_.Lock(kStringStoreStarted);
    // On failure the cursor goes back to normal before the message, and input is unlocked without
    // Finish.
    if (!SaveDeviceParams()) {
        windowing::SetWaitCursor(false);
        dialogs::MsgBox(LoadResString(kStringStoreFailed), dialogs::vbCritical, kProductName);
        helper_.Unlock();
        return;
    }
    // After a store, the method of the detail channel is read.
    Set_SyusyuSyubetu(Read_Houshiki());
    helper_.Finish(kStringStoreCompleted, run);
}

qint16 Form11::Read_Houshiki() {
    return Read_HoushikiCH(Prm_SIGDET_CHANNEL_DETAIL);
}

// Neither locks input nor shows the hourglass. A port that cannot be opened is reported on the
// main window's status line.
qint16 Form11::Read_HoushikiCH(qint32 channel) {
    // A port that does not open and a failed read both answer kNoMethod, outside the method codes.
    if (!OpenMainPort()) {
        ReportPortFailure();
        return kNoMethod;
    }
    const int address = kMethodAddress + Bank(channel);
    const auto word = requests::ReadRegisters(requests::Table::Holding, address, 1);
    // The single word read is looked up by its own address.
    return word ? word->int16(address) : kNoMethod;
}

// The port failure of a read: the message, the normal pointer and the main window's status line.
void Form11::ReportPortFailure() {
    dialogs::MsgBox(LoadResString(kStringCommFailure), dialogs::vbCritical);
    windowing::SetWaitCursor(false);
    HostWindow::Current().SetStatusLine(LoadResString(kStringCommFailure));
}

// ---- Saved page values ----------------------------------------------------------------------

void Form11::Taihi_Form11() {
    // Lists are saved as their choice texts and restored by text, boxes as trimmed texts, pairs as
    // "0" or "1".
    Prm_SIGDET_SEND_PATTERN = controls::ListChoiceText(SendPatternCombo);
    Prm_SIGDET_SEND_COUNT = controls::ListChoiceText(SendCountCombo);
    Prm_SIGDET_MEASURE_METHOD = controls::ListChoiceText(MeasureMethodCombo);
    Prm_SIGDET_SATURATE_LEVEL = SaturateLevelInput->text().trimmed();
    Prm_SIGDET_RECEIVE_BALANCE = ReceiveBalanceInput->text().trimmed();
    Prm_SIGDET_SIGNAL_PEEK = controls::ListChoiceText(ReceivePeakCombo);
    Prm_SIGDET_TRIGGER_LEVEL_CTL = PairText(TriggerLevelCtlAutoOption);
    Prm_SIGDET_TRIGGER_LEVEL = TriggerLevelInput->text().trimmed();
    Prm_SIGDET_WINDOW_CTL = PairText(WindowTimeCtlAutoOption);
    Prm_SIGDET_U_OPEN_TIME = OpenTimeFInput->text().trimmed();
    Prm_SIGDET_D_OPEN_TIME = OpenTimeRInput->text().trimmed();
    Prm_SIGDET_AGC_CTL = PairText(AgcCtlAutoOption);
    Prm_SIGDET_U_AGC = AgcForwardInput->text().trimmed();
    Prm_SIGDET_D_AGC = AgcReverseInput->text().trimmed();
    Prm_SIGDET_SEND_WAIT_TIME = txtTRWaitTim->text().trimmed();
}

// The ticks stay as they are; the value controls follow the enabling rules.
void Form11::SetteiHannei() {
    // Nothing here ticks an item; the pair choices fire toggled and so ApplyEnabling, and the call
    // at the end covers a restore that changes no choice.
    controls::RestoreListChoice(SendPatternCombo, Prm_SIGDET_SEND_PATTERN);
    controls::RestoreListChoice(SendCountCombo, Prm_SIGDET_SEND_COUNT);
    controls::RestoreListChoice(MeasureMethodCombo, Prm_SIGDET_MEASURE_METHOD);
    SaturateLevelInput->setText(Prm_SIGDET_SATURATE_LEVEL);
    ReceiveBalanceInput->setText(Prm_SIGDET_RECEIVE_BALANCE);
    controls::RestoreListChoice(ReceivePeakCombo, Prm_SIGDET_SIGNAL_PEEK);
    const auto manual = [](const QString& saved) { return saved == QLatin1String("1"); };
    ChooseManual(TriggerLevelCtlAutoOption, TriggerLevelCtlManualOption, manual(Prm_SIGDET_TRIGGER_LEVEL_CTL));
    TriggerLevelInput->setText(Prm_SIGDET_TRIGGER_LEVEL);
    ChooseManual(WindowTimeCtlAutoOption, WindowTimeCtlManualOption, manual(Prm_SIGDET_WINDOW_CTL));
    OpenTimeFInput->setText(Prm_SIGDET_U_OPEN_TIME);
    OpenTimeRInput->setText(Prm_SIGDET_D_OPEN_TIME);
    ChooseManual(AgcCtlAutoOption, AgcCtlManualOption, manual(Prm_SIGDET_AGC_CTL));
    AgcForwardInput->setText(Prm_SIGDET_U_AGC);
    AgcReverseInput->setText(Prm_SIGDET_D_AGC);
    txtTRWaitTim->setText(Prm_SIGDET_SEND_WAIT_TIME);
    ApplyEnabling();
}
