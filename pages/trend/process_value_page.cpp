/*
 * Handles the window side of the process-value page: it loads resource texts into captions and
 * lists, rebuilds the channel and item lists when the page is activated while the program is idle,
 * checks the cycle field, and locks or frees the setting controls for a run. The list handlers
 * write the remembered indexes PvSelCh and PvSelItem. Activation reads them back through
 * SelectEntry, which runs the same handlers as a user's choice. ChannelCount, set by QueryModel,
 * decides whether the channel lists offer one name or all of them and, through FillItemList, which
 * items each display offers. Unload goes through cmdStop_Click before it ends the run.
 */
#include "pages/trend/process_value_page.h"

#include <QSignalBlocker>

#include "core/globals.h"
#include "core/host_window.h"
#include "core/input_lock.h"
#include "core/status_line.h"
#include "core/strings.h"
#include "platform/dialogs.h"

using process_value_rules::CycleCheck;

namespace {

// Resource ids passed to LoadResString; the arrays below are indexed by display, channel list
// entry, language flag and item number.
constexpr int kStringCaption = 1342;
constexpr int kStringSetting = 1650;
constexpr int kStringStart = 1230;
constexpr int kStringStop = 1970;
constexpr int kStringSaveCsv = 180;
constexpr int kStringCycle = 1450;
constexpr int kStringSec = 100;
constexpr std::array<int, 2> kStringDisplay{2100, 2110};
constexpr int kStringNotANumber = 3920;
constexpr int kStringOutOfRange = 4480;
constexpr int kStringMetric = 2260;
constexpr int kStringEnglish = 2270;
constexpr std::array<int, 3> kChannelStrings{182, 183, 184};
constexpr std::array<int, 5> kLanguageStrings{3890, 2280, 2290, 2300, 2310};
// One id per item number, so PvItemNames, built in this order, is indexed by item number and not
// by list entry; FillItemList relies on that.
constexpr std::array<int, process_value_rules::kItemCount> kItemStrings{
    2180, 2220, 2221, 2360, 2380, 2370, 2390, 450, 201, 202, 203, 204, 205, 206, 207, 208, 209};

QFont UiFont(int points, bool bold = false) {
    QFont font(UiFontName, points);
    font.setBold(bold);
    return font;
}

}  // namespace

void C08_PV_FrmInit() {
    Form12::instance();
}

// The run calls CycleTimer_Timer as its step, and the log writer reports its messages in status
// panel 0 through SetStatusText.
Form12::Form12()
    : helper_(this, "Command14"),
      run_(this, [this] { CycleTimer_Timer(); }),
      logWriter_([this](const QString& message) { SetStatusText(message); }) {
    // The widget pointers stay null until BuildControls has run, so the handlers can only be
    // connected after it.
    BuildControls();
    ConnectHandlers();
}

void Form12::ConnectHandlers() {
    // Display 0 is CH_Combo1 with cmbDisp1 and display 1 is CH_Combo2 with cmbDisp2. The activated
    // signal comes only from a user's choice, so choices the page makes itself go through
    // SelectEntry to reach these handlers.
    for (int display = 0; display < 2; ++display) {
        connect(ChannelList(display), &QComboBox::activated, this, [this, display] { ChannelClick(display); });
        connect(ItemList(display), &QComboBox::activated, this, [this, display] { ItemClick(display); });
    }
    connect(chkCheck, &QCheckBox::clicked, this, [this] { chkCheck_Click(); });
    helper_.OnLostFocus(txtCycle, [this] { txtCycle_LostFocus(); });
    connect(cmdSaveCSV, &QPushButton::clicked, this, [this] { cmdSaveCSV_Click(); });
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(FixTimer, &QTimer::timeout, this, [this] { FixTimer_Timer(); });
}

// ---- Load, activation, deactivation, unload -------------------------------------------------

void Form12::Form_Load() {
    SetTexts();
    // After this loop, PvItemNames[n] is the name of item number n, for n from 0 to kItemCount -
    // 1.
    for (int item = 0; item < process_value_rules::kItemCount; ++item) PvItemNames << LoadResString(kItemStrings[item]);
    for (int display = 0; display < 2; ++display) {
        // Until a channel is chosen, each item list holds every item with none selected.
        ItemList(display)->clear();
        ItemList(display)->addItems(PvItemNames);
        ItemList(display)->setCurrentIndex(-1);
    }
    for (int id : kChannelStrings) PvChNames << LoadResString(id);
    // ChannelCount must be known before the channel lists are filled: with 1 only the first name
    // is offered, and any other count, including -1 while the model is unknown, offers all three.
    QueryModel();
    for (int display = 0; display < 2; ++display) {
        ChannelList(display)->addItems(ChannelCount == 1 ? PvChNames.mid(0, 1) : PvChNames);
        ChannelList(display)->setCurrentIndex(-1);
    }
    // No choice is remembered at load, so the first activation selects nothing.
    PvSelCh = {-1, -1};
    PvSelItem = {-1, -1};
    for (QComboBox* list : {CH_Combo1, CH_Combo2, cmbDisp1, cmbDisp2}) list->setFont(UiFont(12));
    // Mode 0 leaves Start and Save CSV on and Stop off, and the run's timer stays stopped until
    // Start.
    Set_ButtonState(0);
    run_.Stop();
    ShowPanels();
}

void Form12::SetTexts() {
    setWindowTitle(LoadResString(kStringCaption));
    frmSetting->setTitle(LoadResString(kStringSetting));
    frmSetting->setFont(UiFont(12, true));
    const std::array<std::pair<QPushButton*, int>, 3> buttons{
        {{cmdStart, kStringStart}, {cmdStop, kStringStop}, {cmdSaveCSV, kStringSaveCsv}}};
    for (const auto& [button, id] : buttons) {
        button->setText(LoadResString(id));
        button->setFont(UiFont(12, true));
    }
    for (int display = 0; display < 2; ++display) {
        QLabel* head = display == 0 ? lblDisp1 : lblDisp2;
        head->setText(LoadResString(kStringDisplay[display]));
        head->setFont(UiFont(12));
    }
    lblCycle->setText(LoadResString(kStringCycle));
    lblCycle->setFont(UiFont(12));
    txtCycle->setFont(UiFont(12));
    // Box i is station i + 1; StartChecksPass numbers the ticked stations the same way.
    for (int i = 0; i < kStations; ++i) {
        chkStationNo[i]->setText(QStringLiteral("ST%1").arg(i + 1));
        chkStationNo[i]->setFont(UiFont(10, true));
    }
    chkCheck->setText(QStringLiteral("Check ON/OFF"));
    chkCheck->setFont(UiFont(10, true));
    lblSec->setText(LoadResString(kStringSec));
    lblSec->setFont(UiFont(10));
    for (int display = 0; display < 2; ++display) {
        for (QLineEdit* box : DisplayBoxes(display)) {
            box->setFont(UiFont(10));
            // The display boxes are written only by the run's refresh, never by the user.
            box->setReadOnly(true);
        }
    }
}

// Only while idle: another page's run or sequence owns the link and the input lock then, and
// the model stays unknown (-1) until an activation finds the program idle.
void Form12::QueryModel() {
    ChannelCount = helper_.QueryModelWhenIdle(-1);
}

void Form12::ShowPanels() {
    // A language flag outside the table leaves panel 1 as it was; any unit flag other than 0 shows
    // the English text.
    if (SystemLangFlag >= 0 && SystemLangFlag < qint16(kLanguageStrings.size()))
        StatusPanels[1]->setText(LoadResString(kLanguageStrings[SystemLangFlag]));
    StatusPanels[2]->setText(LoadResString(UnitFlag == 0 ? kStringMetric : kStringEnglish));
    StatusBar2->setFont(UiFont(10, true));
}

// Idle: no sequence and no monitoring run of any page, this page's own included. Only then is
// the instrument asked and the lists rebuilt from the remembered choices.
void Form12::Form_Activate() {
    // Start, Save CSV and tick-all follow the idle state at every activation, while Stop is left
    // as the run set it.
    const bool idle = helper_.IsIdle();
    for (QWidget* control :
         {static_cast<QWidget*>(cmdStart), static_cast<QWidget*>(cmdSaveCSV), static_cast<QWidget*>(chkCheck)})
        control->setEnabled(idle);
    if (!idle) return;
    QueryModel();
    for (int display = 0; display < 2; ++display) {
        QComboBox* channels = ChannelList(display);
        {
            // The refill itself runs no handler, and the remembered choices are applied after it.
            const QSignalBlocker quiet(channels);
            channels->clear();
            channels->addItems(ChannelCount == 1 ? PvChNames.mid(0, 1) : PvChNames);
            channels->setCurrentIndex(-1);
        }
        // With one channel, CH1 is reselected only when it was the remembered choice, and the item
        // list is refilled directly without ChannelClick, so PvSelCh keeps its value.
        if (ChannelCount == 1) {
            if (PvSelCh[display] == 0) channels->setCurrentIndex(0);
            FillItemList(display);
        } else {
            // SelectEntry runs ChannelClick, which refills the item list; only when no channel
            // could be chosen is the list refilled here.
            SelectEntry(channels, PvSelCh[display]);
            if (channels->currentIndex() < 0) FillItemList(display);
        }
    }
    // Items are restored after the channels because each ChannelClick refill clears the item
    // selection.
    for (int display = 0; display < 2; ++display) SelectEntry(ItemList(display), PvSelItem[display]);
}

// The page stays open behind the page that becomes active, and its run goes on.
void Form12::Form_Deactivate() {
    // Only the page button loses its highlight; the timers and the run are untouched.
    HostWindow::Current().SetPageButtonHighlighted(QStringLiteral("Command14"), false);
}

// Never refused: a run ends with the page, so its timers stop and the input it locked is free.
// While Start reads the units the run ends once the read under way is answered, so that input
// stays locked until the link is free.
void Form12::Form_Unload(bool& /*cancel*/) {
    // Stop comes first, so that a Running run becomes Stopping and the branch below ends it at
    // once instead of after the sweep. A Starting run keeps its state and only sets the flag that
    // the unit reads check.
    cmdStop_Click();
    if (state_ == RunState::Starting) closedWhileStarting_ = true;
    else if (state_ != RunState::Idle) EndRun();
    if (IsMeasureStopped(this)) StopRequest = 1;
    HostWindow::Current().SetStatusLine(QString());
    HostWindow::Current().SetPageButtonHighlighted(QStringLiteral("Command14"), false);
}

void Form12::hideForUnload() {
    helper_.CloseFrame();
}

// ---- Lists, tick-all and the cycle field ----------------------------------------------------

// A choice made by the page runs the list's handler as the user's choice does; an index
// beyond the list chooses nothing.
void Form12::SelectEntry(QComboBox* list, int index) {
    {
        // An index outside the list, such as a remembered 2 on a one-entry list, selects nothing.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    }
    // With nothing selected no handler runs, so a remembered -1 leaves the stored choice
    // unchanged.
    if (list->currentIndex() < 0) return;
    // The handler is found by comparing the list with each display's lists; any other list runs
    // none.
    for (int display = 0; display < 2; ++display) {
        if (list == ChannelList(display)) ChannelClick(display);
        if (list == ItemList(display)) ItemClick(display);
    }
}

void Form12::FillItemList(int display) {
    QComboBox* items = ItemList(display);
    const QSignalBlocker quiet(items);
    items->clear();
    // Entries are item numbers, which equal the list index except on CH3 of a three-channel model,
    // whose list starts at item 1.
    for (int item : process_value_rules::ItemListEntries(ChannelCount, ChannelList(display)->currentIndex(), ModelFlag))
        items->addItem(PvItemNames[item]);
    items->setCurrentIndex(-1);
}

void Form12::ChannelClick(int display) {
    // The refill clears the item selection but not PvSelItem, so the remembered item can still be
    // restored afterwards.
    FillItemList(display);
    const int channel = ChannelList(display)->currentIndex();
    PvSelCh[display] = qint16(channel);
    // CH3 of three channels lists items 1 to 7 at indexes 0 to 6, so a remembered index below 7 is
    // selected again; on other channels the item list is left with no selection.
    if (ChannelCount == 3 && channel == 2 && PvSelItem[display] < 7) SelectEntry(ItemList(display), PvSelItem[display]);
}

void Form12::ItemClick(int display) {
    // This stores the list index; TakeDisplayChoice turns it into an item number at Start.
    PvSelItem[display] = qint16(ItemList(display)->currentIndex());
}

// A grey (partly ticked) box counts as not ticked: it clears every station.
void Form12::chkCheck_Click() {
    const bool ticked = chkCheck->checkState() == Qt::Checked;
    for (QCheckBox* box : chkStationNo) box->setChecked(ticked);
}

void Form12::txtCycle_LostFocus() {
    // An Ok text returns without touching the focus, and every other result ends by putting the
    // focus back in the field. An empty field has nothing to select, so only the message is shown.
    switch (process_value_rules::CheckCycleText(txtCycle->text())) {
    case CycleCheck::Ok: return;
    case CycleCheck::Empty: dialogs::MsgBox(LoadResString(kStringNotANumber), dialogs::vbOKOnly); break;
    case CycleCheck::NotANumber:
        txtCycle->selectAll();
        dialogs::MsgBox(LoadResString(kStringNotANumber), dialogs::vbOKOnly);
        break;
    case CycleCheck::OutOfRange:
        txtCycle->selectAll();
        dialogs::MsgBox(LoadResString(kStringOutOfRange), dialogs::vbCritical, kProductName);
        break;
    }
    txtCycle->setFocus();
}

// ---- Settings and buttons -------------------------------------------------------------------

QList<QWidget*> Form12::SettingControls() const {
    // Stop is in the list as well, so Disable_Settings greys it too; Start enables it again once
    // the run is under way.
    QList<QWidget*> controls{cmdStart, cmdStop,  cmdSaveCSV, chkCheck,  frmSetting,
                             cmbDisp1, cmbDisp2, CH_Combo1,  CH_Combo2, txtCycle};
    for (QCheckBox* box : chkStationNo) controls << box;
    return controls;
}

void Form12::Disable_Settings() {
    // The input lock is taken once per run, and a second call keeps the lock already held.
    if (!settingsLock_) settingsLock_.emplace(this);
    settings_page::SettingsPage::SetEnabled(SettingControls(), false);
}

void Form12::Enable_Settings() {
    // Releasing the lock when none is held does nothing, and the controls are enabled either way.
    settingsLock_.reset();
    settings_page::SettingsPage::SetEnabled(SettingControls(), true);
}

void Form12::Set_ButtonState(qint16 mode) {
    // Of the valid modes only 2 turns Start and Save CSV off and Stop on, so 0, 1 and 3 all give
    // the idle pattern.
    if (mode < 0 || mode > 3) return;
    const bool running = mode == 2;
    cmdStart->setEnabled(!running);
    cmdStop->setEnabled(running);
    cmdSaveCSV->setEnabled(!running);
}

void Form12::SetStatusText(const QString& message) {
    StatusPanels[0]->setText(StatusLineText(message));
}
