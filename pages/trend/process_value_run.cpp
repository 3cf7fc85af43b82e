// The process-value page's run: Start with its checks and the unit reads behind the wait
// dialog, the cycle step, the sweep that reads one station per tick, Stop and the run's end;
// the station reads and the display refresh; the log's header and rows.

#include <QCoreApplication>
#include <QFileInfo>
#include <functional>

#include "core/globals.h"
#include "core/host_window.h"
#include "core/link.h"
#include "core/requests.h"
#include "core/strings.h"
#include "core/units.h"
#include "pages/trend/process_value_log.h"
#include "pages/trend/process_value_page.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

using process_value_rules::StartCheck;
using process_value_station::ChannelValues;
using process_value_station::Field;

namespace {

constexpr int kStringChooseChannel = 4505;
constexpr int kStringChooseDisplay = 4502;
constexpr int kStringChooseStation = 4503;
constexpr int kStringOutOfRange = 4480;
constexpr int kStringTooManyStations = 4504;
constexpr int kStringCommFailure = 3950;
constexpr int kStringDataStarted = 1390;
constexpr int kStringDataEnded = 4690;
constexpr int kStringAcquiring = 4190;
constexpr int kStringNoFileName = 4060;
constexpr int kStringSweepLonger = 4987;
constexpr int kCycleTickMs = 250;
constexpr int kSweepTickMs = 100;
// A sweep is due this long before the cycle has passed: the cycle step counts in 250 ms ticks.
constexpr int kCycleLeadMs = 400;
constexpr int kUnitReadPauseMs = 10;
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);

int StartMessage(StartCheck check) {
    switch (check) {
    case StartCheck::NoChannel: return kStringChooseChannel;
    case StartCheck::NoItem: return kStringChooseDisplay;
    case StartCheck::NoStation: return kStringChooseStation;
    case StartCheck::BadCycle: return kStringOutOfRange;
    case StartCheck::TooManyStations: return kStringTooManyStations;
    case StartCheck::Ok: break;
    }
    return 0;
}

void ShowInBox(QLineEdit* box, const QString& text, const QColor& colour, Qt::Alignment alignment, int points) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
    box->setAlignment(alignment | Qt::AlignVCenter);
    box->setFont(QFont(UiFontName, points));
    box->setText(text);
}

}  // namespace

// ---- Start ----------------------------------------------------------------------------------

void Form12::cmdStart_Click() {
    if (state_ != RunState::Idle) return;
    state_ = RunState::Starting;
    closedWhileStarting_ = false;
    StopRequest = 0;
    AcqRunning = true;
    PvStepBusy = false;
    HostWindow::Current().SetStatusLine(QString());
    Disable_Settings();
    QList<qint32> stations;
    if (!StartChecksPass(stations)) return;
    if (!OpenMainPort()) {
        dialogs::MsgBox(LoadResString(kStringCommFailure), dialogs::vbCritical);
        windowing::SetWaitCursor(false);
        HostWindow::Current().SetStatusLine(LoadResString(kStringCommFailure));
        EndStart(RunState::Idle);
        return;
    }
    ClearDisplays();
    PvRun.Size(stations);
    TakeDisplayChoice();
    SetStatusText(LoadResString(kStringDataStarted));
    if (!ReadUnits()) return;
    Set_ButtonState(2);
    CloseWaitDialog();
    if (PvLogFile.isEmpty()) {
        dialogs::MsgBox(LoadResString(kStringNoFileName), dialogs::vbCritical, kProductName);
        EndStart(RunState::Idle);
        return;
    }
    BeginLog();
    state_ = RunState::Running;
    cmdStop->setEnabled(true);
    // Every run starts its first sweep at once, whatever the previous run left counted.
    PvCycleLimitMs = process_value_rules::CycleMs(txtCycle->text()) - kCycleLeadMs;
    PvElapsedMs = PvCycleLimitMs;
    run_.Start(kCycleTickMs);
    run_.RunStep();
}

bool Form12::StartChecksPass(QList<qint32>& stations) {
    for (int i = 0; i < kStations; ++i) {
        if (chkStationNo[i]->isChecked()) stations << i + 1;
    }
    const StartCheck check =
        process_value_rules::CheckStart({CH_Combo1->currentIndex(), CH_Combo2->currentIndex(), cmbDisp1->currentIndex(),
                                         cmbDisp2->currentIndex(), int(stations.size()), txtCycle->text()});
    if (check == StartCheck::Ok) return true;
    dialogs::MsgBox(LoadResString(StartMessage(check)), dialogs::vbCritical);
    EndStart(RunState::Idle);
    return false;
}

// Start ended without a run: settings free, Stop off, no acquisition.
void Form12::EndStart(RunState next) {
    state_ = next;
    Enable_Settings();
    cmdStop->setEnabled(false);
    AcqRunning = false;
}

void Form12::ClearDisplays() {
    for (int display = 0; display < 2; ++display) {
        for (QLineEdit* box : DisplayBoxes(display)) ShowInBox(box, QString(), kBlack, Qt::AlignRight, 10);
    }
}

void Form12::TakeDisplayChoice() {
    for (int display = 0; display < 2; ++display) {
        const int channel = ChannelList(display)->currentIndex();
        PvRun.PvDispCh[display] = channel;
        PvRun.PvDispItem[display] =
            process_value_rules::ItemNumber(ItemList(display)->currentIndex(), ChannelCount, channel);
    }
}

// The units of every station behind the wait dialog. False when the run does not go on: a
// cancel, or the page closed meanwhile; both end the start here.
bool Form12::ReadUnits() {
    WaitCancel = 0;
    WaitDialog = new frmWait(this);
    WaitDialog->lblMssg->setText(QStringLiteral("Wait ...... Get Unit"));
    WaitDialog->pbWait->setRange(0, int(PvRun.PvStations.size()));
    WaitDialog->pbWait->setValue(0);
    WaitDialog->show();
    for (int k = 0; k < PvRun.PvStations.size(); ++k) {
        ReadStationUnits(k);
        if (closedWhileStarting_) {
            EndRun();
            return false;
        }
        WaitDialog->pbWait->setValue(k + 1);
        if (WaitCancel == 1) {
            CloseWaitDialog();
            EndStart(RunState::Idle);
            SetStatusText(LoadResString(kStringDataEnded));
            return false;
        }
    }
    return true;
}

// The smaller model has one channel and no energy measurement: three reads; the full model ten.
// A closing of the page leaves the reads that have not begun.
void Form12::ReadStationUnits(int k) {
    const qint32 s = PvRun.PvStations[k];
    process_value_station::StationUnits& units = PvRun.PvUnits[k];
    const bool fullModel = ModelFlag == 0;
    const int channels = fullModel ? process_value_station::kChannels : 1;
    QList<std::pair<qint32*, std::function<qint32()>>> reads{{&units.system, [s] { return GetUnitSystem(s); }}};
    for (int c = 0; c < channels; ++c) reads.append({&units.flow[c], [s, c] { return GetChFlowUnit(s, qint16(c)); }});
    for (int c = 0; c < channels; ++c) reads.append({&units.total[c], [s, c] { return GetChTotalUnit(s, qint16(c)); }});
    if (fullModel) {
        reads.append({&units.temp, [s] { return GetTempUnit(s); }});
        reads.append({&units.heatFlow, [s] { return GetHeatFlowUnit(s); }});
        reads.append({&units.heatTotal, [s] { return GetHeatTotalUnit(s); }});
    }
    for (const auto& [target, read] : reads) {
        if (closedWhileStarting_) return;
        *target = read();
        WaitMs(kUnitReadPauseMs);
    }
}

void Form12::CloseWaitDialog() {
    if (!WaitDialog) return;
    WaitDialog->hide();
    WaitDialog->deleteLater();
    WaitDialog = nullptr;
}

// ---- Cycle, sweep, stop ---------------------------------------------------------------------

void Form12::CycleTimer_Timer() {
    if (state_ != RunState::Running) {
        if (!FixTimer->isActive()) EndRun();
        return;
    }
    PvElapsedMs += kCycleTickMs;
    if (PvElapsedMs >= PvCycleLimitMs && !FixTimer->isActive()) {
        SetStatusText(LoadResString(kStringAcquiring));
        Start_Sweep();
        PvElapsedMs = 0;
    }
}

// The first station is read at once; the sweep timer starts after it, so that its first tick
// comes a whole interval after that read. A closing during the read ends the run instead.
void Form12::Start_Sweep() {
    PvSweepIndex = 0;
    sweepStartedMs_ = clock_ms::TickCountMs();
    FixTimer_Timer();
    if (state_ != RunState::Idle) FixTimer->start(kSweepTickMs);
}

// One station per tick; a tick that comes while a read waits does nothing. After the last
// station the displays, the log row, and a word when the sweep took longer than the cycle.
void Form12::FixTimer_Timer() {
    if (PvStepBusy || state_ == RunState::Idle) return;
    if (PvSweepIndex <= PvRun.LastStation()) {
        for (const auto& read : process_value_rules::StationReads(PvRun.PvDispCh[0], PvRun.PvDispItem[0],
                                                                  PvRun.PvDispCh[1], PvRun.PvDispItem[1])) {
            if (read.heat) Read_StationHeat(read.channel);
            else Read_StationData(read.channel);
            if (state_ == RunState::Idle) return;
        }
        ++PvSweepIndex;
        return;
    }
    FixTimer->stop();
    if (PvRun.PvDispCh[0] >= 0) Show_Display1();
    if (PvRun.PvDispCh[1] >= 0) Show_Display2();
    CSV_WritePv(PvLogFile);
    lastSweepMs_ = clock_ms::TickCountMs() - sweepStartedMs_;
    if (lastSweepMs_ > PvCycleLimitMs + kCycleLeadMs)
        SetStatusText(LoadResString(kStringAcquiring) + ' ' +
                      LoadResString(kStringSweepLonger).arg(lastSweepMs_ / 1000.0, 0, 'f', 1));
}

// The run ends at the next cycle step without a sweep under way: a sweep in progress is
// completed first, with its displays and its log row. START stays off until then.
void Form12::cmdStop_Click() {
    if (!AcqRunning) StopRequest = 1;
    if (state_ == RunState::Running) {
        state_ = RunState::Stopping;
        cmdStop->setEnabled(false);
        return;
    }
    if (state_ == RunState::Idle) Set_ButtonState(3);
}

void Form12::EndRun() {
    run_.Stop();
    FixTimer->stop();
    CloseWaitDialog();
    PvStepBusy = false;
    EndStart(RunState::Idle);
    SetStatusText(LoadResString(kStringDataEnded));
    if (!AppActive) QCoreApplication::quit();
}

// ---- Station reads and displays -------------------------------------------------------------

void Form12::Read_StationData(int channel) {
    ReadBlock(channel, false);
}

void Form12::Read_StationHeat(int channel) {
    ReadBlock(channel, true);
}

// One transaction in the process-value mode to the station of this tick; a failure marks the
// block and leaves the unit codes read at Start as they are.
bool Form12::ReadBlock(int channel, bool heat) {
    PvStepBusy = true;
    const int i = PvSweepIndex;
    const requests::Target target{quint8(PvRun.PvStations[i]), CommMode::ProcessValue};
    const auto data = heat ? requests::ReadRegisters(requests::Table::Input, measure_values::kHeatAddress[channel],
                                                     measure_values::kHeatWords, target)
                           : requests::ReadRegisters(requests::Table::Input, measure_values::kMeasuredAddress[channel],
                                                     measure_values::kMeasuredWords, target);
    ChannelValues& values = PvRun.PvValues[channel][i];
    if (heat) data ? process_value_station::StoreHeat(values, *data) : process_value_station::MarkHeatFailed(values);
    else data ? process_value_station::StoreMeasured(values, *data) : process_value_station::MarkMeasuredFailed(values);
    PvStepBusy = false;
    return data.has_value();
}

void Form12::ShowDisplay(int display) {
    PvStepBusy = true;
    for (int i = 0; i <= PvRun.LastStation(); ++i) {
        if (const ChannelValues* values = PvRun.ValuesOf(display, i))
            ShowField(DisplayBoxes(display)[PvRun.PvStations[i] - 1], *values, PvRun.PvDispItem[display]);
    }
    PvStepBusy = false;
}

// Colour and alignment are set also when the text stays (no item chosen).
void Form12::ShowField(QLineEdit* box, const ChannelValues& values, int item) {
    const Field field = process_value_station::DisplayField(values, item);
    const QColor colour = field.red ? kRed : kBlack;
    switch (field.kind) {
    case Field::Failed:
    case Field::Status: ShowInBox(box, field.text, colour, Qt::AlignLeft, 10); break;
    case Field::Value: ShowInBox(box, field.text, colour, Qt::AlignRight, 11); break;
    case Field::NoItem: ShowInBox(box, box->text(), colour, Qt::AlignRight, 11); break;
    }
}
