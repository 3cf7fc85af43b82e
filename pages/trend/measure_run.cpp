// The measurement page's run: the choice of the log file, Start and Stop, the one-second cycle
// timer, and the measurement log's header and rows.

#include <QCoreApplication>
#include <QFileInfo>

#include "core/globals.h"
#include "core/input_lock.h"
#include "core/monitoring_runs.h"
#include "core/numtext.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/trend/log_file.h"
#include "pages/trend/measure_log.h"
#include "pages/trend/measure_page.h"
#include "pages/trend/trend_rules.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

using namespace measure_values;

namespace {

constexpr int kStringNoFileName = 4060;
constexpr int kStringDataStarted = 1390;
constexpr int kStringDataEnded = 4690;
constexpr int kTickMs = 1000;

// The heat items, whose labels and heads a run without heat values disables.
constexpr int kFirstHeatItem = kMeasuredItems;

}  // namespace

// ---- Log file choice ------------------------------------------------------------------------

// The stamped name is kept even when the user keeps the existing file of that name: the next
// Start then begins a fresh file beside it.
void Form9::SaveCSV_Click() {
    const QString chosen = log_file::AskLogFile(TrendCsvFile);
    if (chosen.isEmpty()) return;
    TrendCsvFile = log_file::StampedName(chosen, QDateTime::currentDateTime());
    TrendRowCount = 0;
    if (!log_file::ReplaceExisting(TrendCsvFile)) return;
    Set_ButtonState(1);
}

// ---- Start ----------------------------------------------------------------------------------

// Another page's sequence, acquisition or collection, or this page's cycle step still waiting
// after a stop: the link is taken.
bool Form9::LinkTaken() const {
    const bool otherRun = monitoring_runs::AnyRunning() && !run_.IsRunning();
    return CommBusy || AcqRunning || otherRun || run_.IsStepRunning();
}

void Form9::Start_Click() {
    if (LinkTaken()) return;
    StopRequest = 0;
    if (TrendCsvFile.trimmed().isEmpty()) {
        dialogs::MsgBox(LoadResString(kStringNoFileName), dialogs::vbCritical, kProductName);
        Set_ButtonState(0);
        return;
    }
    if (QFileInfo::exists(TrendCsvFile)) {
        TrendRowCount = 0;
        TrendCsvFile = log_file::FreshName(TrendCsvFile, QDateTime::currentDateTime());
    }
    if (!helper_.OpenPort()) return;
    runLock_.emplace(this);
    Set_ButtonState(2);
    LockControlsForRun();
    SetUpChartForRun();
    for (const auto& boxes : ValueBox) {
        for (QLineEdit* box : boxes) box->clear();
    }
    starting_ = true;
    const bool unitsRead = ReadRunUnits();
    starting_ = false;
    // The page's closing, or Stop, came while the units were read: the run never begins.
    if (!unitsRead) {
        closedWhileStarting_ = stopWhileStarting_ = false;
        ReleaseRun();
        return;
    }
    if (stopWhileStarting_) {
        stopWhileStarting_ = false;
        Stop_Click();
        return;
    }
    ShowRunUnits();
    const QString failure = CSV_WriteHeader(TrendCsvFile);
    if (!failure.isEmpty()) {
        AbortStart(failure);
        return;
    }
    const trend_rules::ChartItem item =
        trend_rules::ChartItemFor(ChannelCount, CH_Combo->currentIndex(), Flow_Combo->currentIndex());
    Chart2D1->setAxisTitle(Chart2D::Axis::Y, trend_rules::YAxisTitle(item, UnitFlag, ChosenFlowUnitName()));
    SetStatusText(LoadResString(kStringDataStarted));
    BeginCycles();
}

void Form9::LockControlsForRun() {
    for (QWidget* control : std::initializer_list<QWidget*>{Frame6, CH_Combo, lblChannelSelect, Flow_Combo,
                                                            lblFlowSelect, Frame4, Max, Min, Cycle, PointText})
        control->setEnabled(false);
    Stop->setEnabled(true);
    Stop->setFocus();
}

// The unit system, the model and every unit the run shows and logs, each query followed by the
// unit names and captions that follow from its answer. False when the page was closed
// meanwhile: the queries not yet begun are left, so the link is free when this answers.
bool Form9::ReadRunUnits() {
    QList<std::function<void()>> systemAndModel;
    systemAndModel << [] {
        ReadUnitSystem();
        ClearProcessUnitTexts();
    } << [this] {
        ChannelCount = GetModelType();
        ShowChannelHeads();
    };
    if (!ReadWhileOpen(systemAndModel)) return false;
    const qint16 lastUnitChannel = ModelFlag == 0 && ChannelCount != 1 ? 2 : 0;
    QList<std::function<void()>> reads;
    for (qint16 c = 0; c <= lastUnitChannel; ++c) {
        reads << [c] {
            ReadChFlowUnitReg(c);
            SetFlowUnitNames(UnitFlag);
            ClearFlowUnitTexts();
        };
    }
    for (qint16 c = 0; c <= lastUnitChannel; ++c) {
        reads << [c] {
            ReadChTotalUnitReg(c);
            SetTotalUnitNames(UnitFlag);
            ClearTotalUnitTexts();
        };
    }
    if (ModelFlag == 0) {
        reads << [] {
            ReadHeatFlowUnit();
            SetHeatFlowUnitNames();
            ClearHeatFlowUnitTexts();
        } << [] {
            ReadHeatTotalUnit();
            SetHeatTotalUnitNames();
            ClearHeatTotalUnitTexts();
        } << [] {
            ReadTempUnit();
            SetTempUnitNames();
            ClearTempUnitTexts();
        };
    }
    return ReadWhileOpen(reads);
}

// Runs the reads in order while the page stays open.
bool Form9::ReadWhileOpen(const QList<std::function<void()>>& reads) const {
    for (const auto& read : reads) {
        if (closedWhileStarting_) return false;
        read();
    }
    return !closedWhileStarting_;
}

void Form9::ShowChannelHeads() {
    const bool oneChannel = ChannelCount == 1;
    for (QLabel* head : {lblCh2[0], lblCh2[1], lblCh3[0], lblCh3[1]}) head->setEnabled(!oneChannel);
    for (QLabel* head : lblCh1) head->setEnabled(true);
}

// The unit labels of the units just read; those of channels and heat values the run does not
// read are disabled.
void Form9::ShowRunUnits() {
    UnitCaptions = measure_units::CurrentUnitCaptions();
    ShowUnitCaptions();
    if (ChannelCount == 1) {
        for (int item : {Velocity, FlowRate, FlowPercent, ForwardTotal, ReverseTotal}) {
            UnitLabel[item][1]->setEnabled(false);
            UnitLabel[item][2]->setEnabled(false);
        }
    }
    if (HeatCondition()) return;
    for (int item = kFirstHeatItem; item < kItemCount; ++item) {
        ItemLabel[item]->setEnabled(false);
        UnitLabel[item][0]->setEnabled(false);
    }
    for (QLabel* head : {lblCh1[1], lblCh2[1], lblCh3[1]}) head->setEnabled(false);
}

QString Form9::ChosenFlowUnitName() const {
    const int channel = std::clamp<int>(TrendChannel, 0, kChannels - 1);
    return FlowUnitNames.value(RangeUnitSel[channel]);
}

// A log that cannot take its header would lose every row: the run does not begin.
void Form9::AbortStart(const QString& failure) {
    ReleaseRun();
    RestoreControls();
    Set_ButtonState(1);
    dialogs::MsgBox(log_file::FailureText(TrendCsvFile, failure), dialogs::vbCritical, kProductName);
}

// The first step at once (its tick is the one that completes the cycle); the timer then
// counts the seconds to the next one.
void Form9::BeginCycles() {
    TrendRunning = 1;
    log_.BeginRun();
    TrendCycleSec = CycleSeconds();
    TrendSecCount = qint16(TrendCycleSec - 1);
    lastStep_.invalidate();
    run_.RunStep();
    if (!runLock_) return;
    run_.Start(kTickMs);
}

// The Cycle field's number rounded to a whole number of seconds; the field holds 1 to 3600.
qint16 Form9::CycleSeconds() const {
    return qint16(std::clamp(RoundHalfEven(LeadingNumber(Cycle->text())), 1.0, 32767.0));
}

// ---- Stop -----------------------------------------------------------------------------------

// A Stop that comes while Start still reads the units is carried out when those reads end, so
// input stays locked while they go on. The model is asked again only when the link is free: a
// cycle step still waiting on the instrument keeps the model of the run.
void Form9::Stop_Click() {
    if (starting_) {
        stopWhileStarting_ = true;
        return;
    }
    if (!AcqRunning) StopRequest = 1;
    TrendRunning = 0;
    const bool linkFree = !run_.IsStepRunning() && !AcqRunning;
    ReleaseRun();
    Frame6->setEnabled(true);
    if (linkFree) ChannelCount = helper_.QueryModel();
    FillChannelList();
    RestoreControls();
    Set_ButtonState(3);
    SetStatusText(LoadResString(kStringDataEnded) + ' ' + CommError);
    Text_Box_Enable();
}

// Unlocks the input this page's run locked, and only that.
void Form9::ReleaseRun() {
    runLock_.reset();
}

void Form9::RestoreControls() {
    QList<QWidget*> controls{Frame6, CH_Combo, Flow_Combo, lblChannelSelect, lblFlowSelect, Frame5, Frame4,
                             Max,    Min,      Cycle,      PointText};
    for (const auto& heads : {lblCh1, lblCh2, lblCh3}) controls << heads[0] << heads[1];
    for (int item = 0; item < kItemCount; ++item) {
        controls << ItemLabel[item];
        for (QLabel* unit : UnitLabel[item]) {
            if (unit) controls << unit;
        }
    }
    helper_.SetEnabled(controls, true);
}

// ---- Cycle timer ----------------------------------------------------------------------------

// Every second while a run is on: a step each TrendCycleSec seconds. Ticks that come while a
// slow step waits on the instrument are skipped, so the seconds are also taken from a steady
// clock since the last step began, and a skipped tick never stretches the cycle. After a stop
// the next tick switches the timer off, and ends the program when the main window has gone.
void Form9::CycleTimer_Timer() {
    if (TrendRunning == 1) {
        const qint64 seconds = lastStep_.isValid() ? (lastStep_.elapsed() + kTickMs / 2) / kTickMs : 0;
        TrendSecCount = qint16(std::min<qint64>(std::max<qint64>(TrendSecCount + 1, seconds), 32767));
        if (TrendSecCount < TrendCycleSec) return;
        TrendSecCount = 0;
        lastStep_.start();
        Cycle_Measure();
        return;
    }
    run_.Stop();
    SetStatusText(LoadResString(kStringDataEnded) + ' ' + CommError);
    if (!AppActive) QCoreApplication::quit();
}

// ---- Measurement log ------------------------------------------------------------------------

QString Form9::CSV_WriteHeader(const QString& path) {
    if (path.trimmed().isEmpty()) return {};
    const measure_log::Layout layout = measure_log::LayoutFor(ChannelCount, ModelFlag);
    return log_file::AppendLines(path, measure_log::HeaderLines(layout, UnitCaptions));
}

// A row that cannot be written is lost and the run goes on; after the last row of a file the
// next rows go to a fresh file with its own header.
void Form9::CSV_WriteData(QString& path, const QDateTime& when, const measure_values::TrendRow& row,
                          const QString& commError) {
    if (path.trimmed().isEmpty()) return;
    const measure_log::Layout layout = measure_log::LayoutFor(ChannelCount, ModelFlag);
    if (!log_.Append(path, {measure_log::RowLine(layout, when, row, commError)})) return;
    if (++TrendRowCount < measure_log::kRowsPerFile) return;
    TrendRowCount = 0;
    path = log_file::FreshName(path, QDateTime::currentDateTime());
    log_.Append(path, measure_log::HeaderLines(layout, UnitCaptions));
}
