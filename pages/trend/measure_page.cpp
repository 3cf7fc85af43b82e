/*
 * Handles the measurement page's load, activation and closing, its chart scale fields, and its
 * channel and item lists. Loading sets the fonts, fills in default field texts and then the saved
 * ones, and selects the stored channel and item. Activation asks the instrument for its model only
 * when no run of any page is active. In the lists, a channel change rebuilds the item list. The
 * Select helpers block the combo's signal and then call the handler themselves, so each selection
 * runs the handler exactly once. Closing saves the field texts for the next load.
 */
#include "pages/trend/measure_page.h"

#include <QSignalBlocker>

#include "core/globals.h"
#include "core/host_window.h"
#include "core/input_lock.h"
#include "core/saved_values.h"
#include "core/status_line.h"
#include "core/strings.h"
#include "pages/common/controls.h"
#include "pages/trend/trend_rules.h"
#include "platform/dialogs.h"

using trend_rules::Check;
using trend_rules::Field;

namespace {

constexpr int kStringNotANumber = 3920;
constexpr int kStringOutOfRange = 4480;
constexpr int kStringMetric = 2260;
constexpr int kStringEnglish = 2270;
constexpr int kStringDataEnded = 4690;
constexpr std::array<int, 3> kChannelStrings{182, 183, 184};
constexpr std::array<int, 3> kTrendItemStrings{2220, 2180, 2221};
constexpr std::array<int, 5> kLanguageStrings{3890, 2280, 2290, 2300, 2310};

QFont UiFont(int points, bool bold = false) {
    QFont font(UiFontName, points);
    font.setBold(bold);
    return font;
}

}  // namespace

// helper_ is bound to the page button "Command7", run_ runs CycleTimer_Timer as its step, and log_
// stores its failure messages in logNote_ for the cycle's status text.
Form9::Form9()
    : helper_(this, "Command7"),
      run_(this, [this] { CycleTimer_Timer(); }),
      log_([this](const QString& message) { logNote_ = message; }) {
    // Controls must exist before ConnectHandlers takes their pointers.
    BuildControls();
    ConnectHandlers();
}

void Form9::ConnectHandlers() {
    connect(CH_Combo, &QComboBox::currentIndexChanged, this, [this] { CH_Combo_Click(); });
    connect(Flow_Combo, &QComboBox::currentIndexChanged, this, [this] { Flow_Combo_Click(); });
    connect(SaveCSV, &QPushButton::clicked, this, [this] { SaveCSV_Click(); });
    connect(Start, &QPushButton::clicked, this, [this] { Start_Click(); });
    connect(Stop, &QPushButton::clicked, this, [this] { Stop_Click(); });
    // All four scale fields share one lost-focus check, which receives the field that lost focus.
    for (QLineEdit* field : {Max, Min, Cycle, PointText})
        helper_.OnLostFocus(field, [this, field] { ScaleField_LostFocus(field); });
}

// ---- Load, activation, deactivation, unload -------------------------------------------------

void Form9::Form_Load() {
    for (const auto& boxes : ValueBox) {
        for (QLineEdit* box : boxes) box->setFont(UiFont(12));
    }
    // This comes after the loop above, so the status word boxes end at 10 points while the others
    // stay at 12.
    for (QLineEdit* box : ValueBox[measure_values::StatusWord]) box->setFont(UiFont(10));
    for (QLineEdit* field : {Max, Min, Cycle, PointText}) field->setFont(UiFont(12));
    Set_ButtonState(0);
    Max->setText(trend_rules::DefaultText(Field::Max));
    Min->setText(trend_rules::DefaultText(Field::Min));
    Cycle->setText(trend_rules::DefaultText(Field::Cycle));
    PointText->setText(trend_rules::DefaultText(Field::Point));
    // PointCount is taken from the default text, before Restore_Form9 may replace what the field
    // shows.
    PointCount = PointText->text().toInt();
    Text_Box_Enable();
    // Stops the cycle timer so no step runs before Start.
    run_.Stop();
    for (int c = 0; c < kChannels; ++c) ChannelNames[c] = LoadResString(kChannelStrings[c]);
    for (int i = 0; i < 3; ++i) TrendItemNames[i] = LoadResString(kTrendItemStrings[i]);
    CH_Combo->setFont(UiFont(12));
    Flow_Combo->setFont(UiFont(12));
    // ChannelNames must be loaded first. Filling the list selects a channel, which rebuilds the
    // item list before SelectItem restores the stored item.
    FillChannelList();
    CH_Combo->setEnabled(true);
    SelectItem(TrendFlowItem);
    Flow_Combo->setEnabled(true);
    ShowPanels();
    Restore_Form9();
    SetUpChartAtLoad();
}

void Form9::ShowPanels() {
    // A SystemLangFlag outside the five entries leaves panel 1 unchanged.
    if (SystemLangFlag >= 0 && SystemLangFlag < qint16(kLanguageStrings.size()))
        StatusPanels[1]->setText(LoadResString(kLanguageStrings[SystemLangFlag]));
    StatusPanels[2]->setText(LoadResString(UnitFlag == 0 ? kStringMetric : kStringEnglish));
    StatusBar2->setFont(UiFont(10, true));
}

// Idle: no sequence and no monitoring run of any page. Only then is the instrument asked.
void Form9::Form_Activate() {
    // While busy, Start, SaveCSV and the channel list are disabled, and the instrument is not
    // queried.
    if (!helper_.IsIdle()) {
        for (QWidget* control : {static_cast<QWidget*>(Start), static_cast<QWidget*>(SaveCSV),
                                 static_cast<QWidget*>(CH_Combo), static_cast<QWidget*>(lblChannelSelect)})
            control->setEnabled(false);
        return;
    }
    Start->setEnabled(true);
    SaveCSV->setEnabled(true);
    // The model's answer decides how many channel entries the refilled list shows.
    ChannelCount = helper_.QueryModel();
    FillChannelList();
    CH_Combo->setEnabled(true);
    lblChannelSelect->setEnabled(true);
    RebuildItemList();
}

// The page stays open behind the page that becomes active, and its run goes on.
void Form9::Form_Deactivate() {
    HostWindow::Current().SetPageButtonHighlighted(QStringLiteral("Command7"), false);
}

// Never refused: a run ends with the page without a further exchange, and the input its run
// locked is unlocked. While Start reads the units, the reads end at the next query and Start
// unlocks once the link is free.
void Form9::Form_Unload(bool& /*cancel*/) {
    for (QWidget* control : {static_cast<QWidget*>(Start), static_cast<QWidget*>(SaveCSV),
                             static_cast<QWidget*>(Frame6), static_cast<QWidget*>(CH_Combo)})
        control->setEnabled(true);
    TrendRunning = 0;
    run_.Stop();
    Flow_Combo->setEnabled(true);
    Text_Box_Enable();
    // While Start is still reading units, the lock stays held. The flag makes Start's reads end,
    // and Start then releases the lock itself.
    if (starting_) closedWhileStarting_ = true;
    else ReleaseRun();
    Set_ButtonState(3);
    SetStatusText(LoadResString(kStringDataEnded) + ' ' + CommError);
    if (IsMeasureStopped(this)) StopRequest = 1;
    // Stores the field texts so Restore_Form9 shows them on the next load.
    Taihi_Form9();
    HostWindow::Current().SetStatusLine(QString());
    HostWindow::Current().SetPageButtonHighlighted(QStringLiteral("Command7"), false);
}

void Form9::hideForUnload() {
    helper_.CloseFrame();
}

// ---- Buttons and fields ---------------------------------------------------------------------

void Form9::Set_ButtonState(qint16 state) {
    // Only state 2 differs from the others: it disables Start and SaveCSV and enables Stop. States
    // 0, 1 and 3 all give the opposite.
    if (state < 0 || state > 3) return;
    const bool running = state == 2;
    Start->setEnabled(!running);
    Stop->setEnabled(running);
    SaveCSV->setEnabled(!running);
}

void Form9::Text_Box_Enable() {
    for (QLineEdit* field : {Max, Min, Cycle, PointText}) field->setEnabled(true);
}

void Form9::Taihi_Form9() {
    Prm_MEASURE_Y_SCALE_MAX = Max->text().trimmed();
    Prm_MEASURE_Y_SCALE_MIN = Min->text().trimmed();
    Prm_MEASURE_X_SCALE_CYCLE = Cycle->text().trimmed();
    Prm_MEASURE_X_SCALE_POINT = PointText->text().trimmed();
}

// Saved values may come from a parameter file: one that fails its field's check shows the
// default instead of reaching the chart.
void Form9::Restore_Form9() {
    const trend_rules::ScaleTexts shown = trend_rules::RestoredTexts(
        {Prm_MEASURE_Y_SCALE_MAX, Prm_MEASURE_Y_SCALE_MIN, Prm_MEASURE_X_SCALE_CYCLE, Prm_MEASURE_X_SCALE_POINT});
    Max->setText(shown.max);
    Min->setText(shown.min);
    Cycle->setText(shown.cycle);
    PointText->setText(shown.point);
}

void Form9::ScaleField_LostFocus(QLineEdit* field) {
    // Any field other than Max, Min or Cycle is treated as Point.
    const Field which = field == Max     ? Field::Max
                        : field == Min   ? Field::Min
                        : field == Cycle ? Field::Cycle
                                         : Field::Point;
    // Max is checked against Min's text and Min against Max's; Cycle and Point get no partner.
    const QString partner = which == Field::Max ? Min->text() : which == Field::Min ? Max->text() : QString();
    switch (trend_rules::CheckField(which, field->text(), partner)) {
    case Check::Ok: return;
    // An empty field shows the not-a-number message without selecting the text. An out-of-range
    // value selects the text only for Cycle and Point.
    case Check::Empty: dialogs::MsgBox(LoadResString(kStringNotANumber), dialogs::vbOKOnly); break;
    case Check::NotANumber:
        field->selectAll();
        dialogs::MsgBox(LoadResString(kStringNotANumber), dialogs::vbOKOnly);
        break;
    case Check::OutOfRange:
        dialogs::MsgBox(LoadResString(kStringOutOfRange), dialogs::vbCritical, kProductName);
        if (which == Field::Cycle || which == Field::Point) field->selectAll();
        break;
    }
    // Focus goes back to the field after every failed check, because Ok has already returned.
    field->setFocus();
}

// ---- Lists ----------------------------------------------------------------------------------

// The page's own selections run the list's handler as a user's choice does, also when the
// index does not change.
void Form9::SelectChannel(int index) {
    {
        const QSignalBlocker quiet(CH_Combo);
        // An index outside the list sets -1, meaning no selection; the handler then stores 0.
        CH_Combo->setCurrentIndex(index >= 0 && index < CH_Combo->count() ? index : -1);
    }
    // The blocker's scope has ended, so this direct call is the handler's only run.
    CH_Combo_Click();
}

void Form9::SelectItem(int index) {
    {
        const QSignalBlocker quiet(Flow_Combo);
        Flow_Combo->setCurrentIndex(index >= 0 && index < Flow_Combo->count() ? index : -1);
    }
    Flow_Combo_Click();
}

void Form9::FillChannelList() {
    // Filling under the blocker keeps the handler from running once per added entry.
    const int entries = trend_rules::ChannelEntryCount(ChannelCount);
    {
        const QSignalBlocker quiet(CH_Combo);
        CH_Combo->clear();
        for (int c = 0; c < entries; ++c) CH_Combo->addItem(ChannelNames[c]);
    }
    // A single entry forces index 0. Otherwise the stored TrendChannel is used, and if it is past
    // the list's end the channel is stored as 0.
    SelectChannel(entries == 1 ? 0 : TrendChannel);
}

void Form9::RebuildItemList() {
    // Read before clear(), because clearing the list drops the index.
    const int kept = Flow_Combo->currentIndex();
    const QList<int> entries = trend_rules::ItemEntries(ChannelCount, CH_Combo->currentIndex());
    {
        const QSignalBlocker quiet(Flow_Combo);
        Flow_Combo->clear();
        for (int id : entries) Flow_Combo->addItem(LoadResString(id));
        Flow_Combo->setCurrentIndex(-1);
    }
    const int index = trend_rules::RebuiltItemIndex(kept, int(entries.size()));
    // When RebuiltItemIndex answers a negative index, the list is left with no selection and
    // TrendFlowItem keeps its value.
    if (index >= 0) SelectItem(index);
}

void Form9::CH_Combo_Click() {
    // A list with no selection gives -1, which is stored as 0.
    TrendChannel = qint16(std::max(CH_Combo->currentIndex(), 0));
    RebuildItemList();
}

void Form9::Flow_Combo_Click() {
    TrendFlowItem = qint16(std::max(Flow_Combo->currentIndex(), 0));
}

// ---- Status line and units ------------------------------------------------------------------

void Form9::SetStatusText(const QString& message) {
    StatusPanels[0]->setText(StatusLineText(message));
}

void Form9::ShowUnitCaptions() {
    for (int item = 0; item < measure_values::kItemCount; ++item) {
        for (int c = 0; c < kChannels; ++c) {
            // Null labels are skipped, such as the status word's, which has no unit label.
            if (QLabel* label = UnitLabel[item][c]) label->setText(UnitCaptions[item][c]);
        }
    }
}
