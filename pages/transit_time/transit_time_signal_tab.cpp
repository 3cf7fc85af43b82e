// The RECEIVED SIGNAL tab: the acquisition run, its acquisitions and the waveform CSV file.

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "core/config_file.h"
#include "core/csv_file.h"
#include "core/globals.h"
#include "core/input_lock.h"
#include "core/link.h"
#include "core/requests.h"
#include "core/strings.h"
#include "pages/transit_time/transit_time_page.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

using namespace transit_time_wave;
using transit_time_items::Bank;

namespace {

constexpr int kStringCommFailure = 3950;
constexpr int kStringDisplayStarted = 1390;
constexpr int kStringDisplayEnded = 4690;
constexpr int kStringDisplaying = 4190;
constexpr int kStringNoData = 4120;
constexpr int kStringSaveTitle = 4530;
constexpr int kStringResultHead = 4070;
constexpr int kStringTimeCaption = 4080;
constexpr int kStringKindHead = 2350;
constexpr int kStringCh1 = 182;
constexpr int kStringCh2 = 183;
constexpr int kSeries = 1;
const QString kNoResponse = QStringLiteral("[NO RESPONSE ERROR]");

}  // namespace

// The five waveform kinds in option-number order: element 0 is option 1, so runKind_ - 1 indexes
// this array and Kinds() alike.
std::array<QRadioButton*, 5> Form11::KindOptions() const {
    return {ForwardReceiveOption, ReverseReceiveOption, ForwardFilterOption, ReverseFilterOption, CorrelationCalOption};
}

// The checked option's number from 1 to 5, or 1 when none is checked; with ReverseFilterOption
// checked, the index is 3 and the result is 4.
int Form11::ChosenKind() const {
    const auto options = KindOptions();
    const auto chosen = std::find_if(options.begin(), options.end(), [](auto* option) { return option->isChecked(); });
    return chosen == options.end() ? 1 : int(chosen - options.begin()) + 1;
}

// With method 1, both filter options are enabled and the correlation is disabled, so a checked
// correlation moves the choice to ForwardReceiveOption; with method 0, a checked filter moves it
// instead. The two received-data kinds stay enabled for every code.
void Form11::Set_SyusyuSyubetu(qint16 method) {
    ForwardReceiveOption->setEnabled(true);
    ReverseReceiveOption->setEnabled(true);
    if (method != 0 && method != 1 && method != 2) return;
    const bool filters = method != 0;
    ForwardFilterOption->setEnabled(filters);
    ReverseFilterOption->setEnabled(filters);
    CorrelationCalOption->setEnabled(!filters);
    const bool chosenGoes = filters ? CorrelationCalOption->isChecked()
                                    : ForwardFilterOption->isChecked() || ReverseFilterOption->isChecked();
    if (chosenGoes) ForwardReceiveOption->setChecked(true);
}

// 1024 points at X 0 to 1023, none drawn until a waveform comes.
void Form11::PrepareChart() {
    // Batch mode holds redraws until every point is set. A Y equal to the hole value 1e308 is left
    // undrawn, so the chart starts empty.
    DeltaChart2D1->setBatchMode(true);
    DeltaChart2D1->setSeriesCount(kSeries);
    DeltaChart2D1->setPointCount(kSeries, kSamples);
    DeltaChart2D1->setHoleValue(1e308);
    for (int i = 1; i <= kSamples; ++i) {
        DeltaChart2D1->setX(kSeries, i, i - 1);
        DeltaChart2D1->setY(kSeries, i, 1e308);
    }
    DeltaChart2D1->setFirstShownPoint(kSeries, 1);
    DeltaChart2D1->setLastShownPoint(kSeries, kSamples);
    DeltaChart2D1->setAxisMinimum(Chart2D::Axis::X, 0);
    DeltaChart2D1->setAxisMaximum(Chart2D::Axis::X, kSamples - 1);
    DeltaChart2D1->setAxisMinimum(Chart2D::Axis::Y, -100);
    DeltaChart2D1->setAxisMaximum(Chart2D::Axis::Y, 100);
    DeltaChart2D1->setMarkerColour(Qt::red);
    DeltaChart2D1->setBatchMode(false);
}

void Form11::ShowWaveStatus(const QString& message) {
    ShowPageStatus(message);
}

// While a run holds the port the page's other commands and both channel choices are off; Stop
// is the one command left.
void Form11::LockForRun(bool running) {
    // runLock_ holds an InputLock for the page only while the run lasts; resetting it releases the
    // lock.
    if (running) runLock_.emplace(this);
    else runLock_.reset();
    const QList<QWidget*> controls{ProfileStartButton, ProfileSaveButton, Frame2,        Frame19,
                                   SetParameter,       ReadParameter,     SaveParameter, ReadInfButton,
                                   SaveInfButton,      lblWaveChSelect};
    for (QWidget* control : controls) control->setEnabled(!running);
    ProfileStopButton->setEnabled(running);
    if (running) {
        for (auto* option : {DetailChSelect[0], DetailChSelect[1], WaveChSelect[0], WaveChSelect[1]})
            option->setEnabled(false);
        return;
    }
    // OfferChannels enables only the channels that ChannelCount allows, so the choices are not
    // simply switched back on.
    OfferChannels(DetailChSelect);
    OfferChannels(WaveChSelect);
}

// The run clears a stop request only here: one made at any moment after START, by Stop or by
// closing the page, ends the run at its next look.
void Form11::ProfileStartButton_Click() {
    // WaveDataReady and WaveRing are cleared with the start, so after a run without a complete
    // waveform, Save As CSV reports that there is no data.
    StopRequest = 0;
    WaveCollecting = false;
    AcqRunning = true;
    runKind_ = ChosenKind();
    // runKind_ and WaveKindCode are fixed here for the whole run; a later change of the options or
    // channel does not affect the acquisitions.
    WaveKindCode = QString::number(KindCode(runKind_, WaveChannel));
    const int channel = WaveChannel;
    WaveRing.Clear();
    WaveDataReady = 0;
    DeltaChart2D1->setBatchMode(true);
    for (int i = 1; i <= kSamples; ++i) DeltaChart2D1->setX(kSeries, i, i - 1);
    DeltaChart2D1->setBatchMode(false);
    LockForRun(true);
    // run records the first communication failure of the run, which the final status line reports.
    const CommRunScope run;

    if (!OpenMainPort()) {
        dialogs::MsgBox(LoadResString(kStringCommFailure), dialogs::vbCritical);
        ShowWaveStatus(LoadResString(kStringCommFailure));
        StopRequest = 1;
    }
    const int methodAddress = transit_time_items::kMethodAddress + Bank(channel);
    const auto method = requests::ReadRegisters(requests::Table::Holding, methodAddress, 1);
    if (method) {
        const qint16 m = method->int16(methodAddress);
        controls::SelectCode(MeasureMethodCombo, m);
        WaveMethod = m;
        // Set_SyusyuSyubetu may move the checked option, but runKind_ was taken before this call
        // and keeps the kind the run collects.
        Set_SyusyuSyubetu(m);
    } else {
        WaveMethod = -1;
        dialogs::MsgBox(LoadResString(kStringCommFailure), dialogs::vbCritical);
        ShowWaveStatus(LoadResString(kStringCommFailure));
        StopRequest = 1;
    }
    if (WaveMethod != -1) {
        ShowWaveStatus(LoadResString(Kinds()[runKind_ - 1].captionId) + ' ' + LoadResString(kStringDisplayStarted));
        // DoEvents lets a Stop click or a page close set StopRequest between acquisitions; an
        // acquisition that fails also sets it, which ends the loop.
        for (;;) {
            clock_ms::DoEvents();
            if (StopRequest == 1) break;
            Wave_Acquire();
        }
        // The end command goes out only while the instrument still holds a collection that this
        // page started; when the poll saw the not-running state, it cleared WaveCollecting, so
        // nothing is sent.
        if (WaveCollecting) Wave_EndCollect();
    }

    WaveCollecting = false;
    AcqRunning = false;
    LockForRun(false);
    ShowWaveStatus(LoadResString(kStringDisplayEnded) + ' ' + CompletionFailureText({run.FirstFailure(), CommError}));
    // The option of the run's kind is checked again, even when Set_SyusyuSyubetu moved the choice
    // at START.
    KindOptions()[runKind_ - 1]->setChecked(true);
    // When AppActive has been cleared during the run, the application quits only after the run has
    // released its lock and status.
    if (!AppActive) QCoreApplication::quit();
}

void Form11::ProfileStopButton_Click() {
    // This only sets the flag; the run ends at its next look, either in the loop of
    // ProfileStartButton_Click or in PollCollection.
    StopRequest = 1;
}

void Form11::StopWithFailStatus() {
    ProfileStopButton_Click();
    ShowWaveStatus(LoadResString(kStringDisplayEnded) + ' ' + CommError);
}

// Polls the control register until the collection is complete; false when the run stops.
bool Form11::PollCollection() {
    // The loop reads the control register at most kMaxPolls times, waiting kPollIntervalMs before
    // each read. A complete state returns true even if a stop was asked during the same pass.
    for (int poll = 1; poll <= kMaxPolls; ++poll) {
        clock_ms::WaitMs(kPollIntervalMs);
        const auto state = requests::ReadRegisters(requests::Table::Holding, kControlAddress, 1);
        if (!state) {
            StopWithFailStatus();
            return false;
        }
        const quint16 value = state->word(kControlAddress);
        if (value == kComplete) return true;
        if (value == kNotRunning) {
            WaveCollecting = false;
            CommError = kNoResponse;
            ProfileStopButton_Click();
            return false;
        }
        if (StopRequest == 1) break;
    }
    // Running out of polls and a stop request both end here: the run is stopped and the status
    // shows CommError.
    StopWithFailStatus();
    return false;
}

// A waveform is kept and drawn only when all its blocks arrived; after a failed block the
// collection is ended and the run goes on, unless the end command fails too.
void Form11::Wave_Acquire() {
    WaveCollecting = false;
    const Kind& kind = Kinds()[runKind_ - 1];
    const int code = WaveKindCode.toInt();
    double marker = 0;
    // The information area is read only for the kinds and method that ReadsInformation selects;
    // otherwise the marker line stays at 0. Codes above 5 read the second bank.
    if (ReadsInformation(runKind_, WaveMethod)) {
        const auto info =
            requests::ReadRegisters(requests::Table::Input, kInfoAddress + Bank(code > 5 ? 1 : 0), kInfoWords);
        if (!info) {
            StopWithFailStatus();
            return;
        }
        marker = TriggerMarker(kind, *info);
    }
    // Writing the kind code to the control register starts a collection, and the instrument must
    // answer kStartAnswer. Any other answer stops the run without an end command, because
    // WaveCollecting is still false.
    const auto answer = requests::WriteRegisterAnswer(kControlAddress, quint16(code));
    if (!answer) {
        StopWithFailStatus();
        return;
    }
    if (qint16(*answer) != kStartAnswer) {
        CommError = kNoResponse;
        ProfileStopButton_Click();
        return;
    }
    WaveCollecting = true;
    if (!PollCollection()) return;

    Waveform samples{};
    // On a failed block, a successful end command lets the loop try again; a failed one stops the
    // run with WaveCollecting still true, so START's end command is tried once more.
    if (Wave_ReadBlocks(samples) != 0) {
        if (Wave_EndCollect()) WaveCollecting = false;
        else ProfileStopButton_Click();
        return;
    }
    WaveDataReady = 1;
    WaveRing.Store(samples, QDateTime::currentDateTime());
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    // The Y axis spans 10% beyond the largest magnitude among the samples and the marker, with a
    // floor of 1. For example, a minimum of -40, a maximum of 60 and a marker of 0 give a reach of
    // 66, so the axis runs from -66 to 66.
    const double reach = std::max({1.0, std::abs(double(*low)), std::abs(double(*high)), std::abs(marker)}) * 1.1;
    DeltaChart2D1->setBatchMode(true);
    DeltaChart2D1->setAxisMinimum(Chart2D::Axis::Y, -reach);
    DeltaChart2D1->setAxisMaximum(Chart2D::Axis::Y, reach);
    DeltaChart2D1->setMarkerLine(marker);
    DeltaChart2D1->loadY(kSeries, QVector<qint32>(samples.begin(), samples.end()));
    DeltaChart2D1->setBatchMode(false);
    ShowWaveStatus(LoadResString(kStringDisplaying) + ' ' + CommError);
}

qint32 Form11::Wave_ReadBlocks(Waveform& samples) {
    // The block reads use the Waveform communication mode.
    const requests::Target longReplies{StationByte(), CommMode::Waveform};
    for (int k = 0; k < kBlocks; ++k) {
        clock_ms::DoEvents();
        // Each block reads kBlockWords words, and its address moves by 2 * kBlockWords per block.
        // The block yields kBlockWords / 2 samples, so block k fills samples from index k *
        // kBlockWords / 2 onward.
        const auto block = requests::ReadRegisters(requests::Table::Input, kWaveAreaAddress + 2 * kBlockWords * k,
                                                   kBlockWords, longReplies);
        // The caller only tests for a non-zero result; nothing is kept from a partly read
        // waveform.
        if (!block) return -7000;
        for (int p = 0; p < kBlockWords / 2; ++p) samples[kBlockWords / 2 * k + p] = SampleOf(*block, p);
    }
    return 0;
}

bool Form11::Wave_EndCollect() {
    const auto answer = requests::WriteRegisterAnswer(kControlAddress, kEndCollection);
    // The end succeeds only when the instrument echoes kEndCollection back.
    return answer && *answer == kEndCollection;
}

// ---- Save As CSV ------------------------------------------------------------------------------

// The save dialog of both CSV files: it opens in the folder of the last file chosen on the
// page, asks before replacing a file and adds ".csv" to a name without a suffix. Empty when
// cancelled or when the name is the configuration file (refused with its message).
QString Form11::AskCsvFile(int titleId) {
    // The wait cursor is shown while the dialog is open and is cleared before any early return.
    windowing::SetWaitCursor(true);
    dialogs::FileDialogRequest request;
    request.kind = dialogs::FileDialogRequest::Save;
    request.title = LoadResString(titleId);
    request.filter =
        LoadResString(4540) + QStringLiteral("(*.csv)|*.csv|") + LoadResString(4550) + QStringLiteral("(*.*)|*.*");
    if (!DiagSavePath.isEmpty()) request.initialPath = QFileInfo(DiagSavePath).absolutePath();
    request.overwritePrompt = true;
    const QString file = WithCsvSuffix(dialogs::ShowSave(request));
    windowing::SetWaitCursor(false);
    if (file.isEmpty()) return {};
    if (IsConfigurationFile(file)) {
        RefuseConfigurationFile(dialogs::vbCritical);
        return {};
    }
    // The chosen file becomes the starting folder for the next save dialog of either tab.
    DiagSavePath = file;
    return file;
}

void Form11::ProfileSaveButton_Click() {
    if (WaveDataReady != 1) {
        dialogs::MsgBox(LoadResString(kStringNoData), dialogs::vbCritical, kProductName);
        return;
    }
    const QString file = AskCsvFile(kStringSaveTitle);
    if (!file.isEmpty() && !CSV_WriteWave(file)) ReportCsvNotWritten(file);
}

bool Form11::CSV_WriteWave(const QString& path) {
    // KindOfCode may give no kind for the stored code, for example "0" before any run; the kind
    // caption is then empty. The channel caption follows WaveChannel at the moment of saving.
    const Kind* kind = KindOfCode(WaveKindCode.toInt());
    return WriteCsvLines(
        path, WaveCsvLines(WaveRing, LoadResString(kStringResultHead),
                           LoadResString(WaveChannel == 1 ? kStringCh2 : kStringCh1), LoadResString(kStringTimeCaption),
                           LoadResString(kStringKindHead), kind ? LoadResString(kind->captionId) : QString()));
}
