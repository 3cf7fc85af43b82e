// The measurement page's cycle step against the simulated instrument on a pseudo-terminal at
// 9600 baud, parity odd: for the smaller model, one path, two pipes and two paths with heat,
// the median time of one step next to the floor of its reads' waits and wire time (1 ms more
// per read allowed); over a 30 s measurement run with its log on the shown page, the CPU the
// process uses, and over a further 10 s run the longest the window's thread kept the page from
// reacting (its longest event handler or paint). Prints one line per figure, "name figure floor limit unit"
// (scripts/bench makes a table of them); a step whose reads failed goes to the standard error
// and makes the exit status 1.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "bench/bench_support.h"
#include "bench/handler_probe.h"
#include "core/globals.h"
#include "core/requests.h"
#include "core/units.h"
#include "mainwindow/main_window.h"
#include "pages/trend/measure_page.h"
#include "platform/clock.h"

namespace {

using bench::CpuSeconds;
using bench::PrintFigure;

constexpr int kSpeed = 9600;
constexpr int kModelRegister = 0x0148;
constexpr int kMeasurementModeRegister = 0x03E8;
// The instrument restarts when its model code changes and answers nothing meanwhile; the
// system page waits this long before it reads the code back.
constexpr int kRestartPauseMs = 3000;
// The normal mode's pause after sending.
constexpr double kPauseMs = 24;
constexpr int kRequestBytes = 8;
// Read replies: station, function, count, the words, CRC.
constexpr int kMeasuredReplyBytes = 5 + 2 * 19;
constexpr int kHeatReplyBytes = 5 + 2 * 28;
constexpr double kCpuBudgetPercent = 2;
constexpr double kLongestHandlerLimitMs = 50;
constexpr int kRunSeconds = 30;
constexpr int kProbedRunSeconds = 10;

struct Configuration {
    const char* name;
    quint16 modelCode;
    quint16 measurementMode;
    int measuredReads;
    int heatReads;
};

const Configuration kConfigurations[] = {
    {"smaller_model", 183, 0, 1, 0},
    {"one_path", 101, 0, 1, 1},
    {"two_pipes", 101, 2, 3, 0},
    {"two_paths_heat", 101, 1, 3, 3},
};

double ReadFloorMs(int replyBytes) {
    return bench::TransactionFloorMs(kRequestBytes + replyBytes, kPauseMs, kSpeed);
}

double StepFloorMs(const Configuration& configuration) {
    return configuration.measuredReads * ReadFloorMs(kMeasuredReplyBytes) +
           configuration.heatReads * ReadFloorMs(kHeatReplyBytes);
}

double StepLimitMs(const Configuration& configuration) {
    const int reads = configuration.measuredReads + configuration.heatReads;
    return StepFloorMs(configuration) + reads * bench::kAllowancePerRequestMs;
}

// A new model code makes the instrument restart instead of answering. As the system page does,
// an unanswered write is confirmed by reading the code back once the instrument is up again.
bool WriteModel(quint16 code) {
    if (requests::WriteRegister(kModelRegister, code)) return true;
    if (CommError != QLatin1String("[NO RESPONSE ERROR]")) return false;
    clock_ms::WaitMs(kRestartPauseMs);
    const auto readBack = requests::ReadRegisters(requests::Table::Holding, kModelRegister, 1);
    return readBack && readBack->word(kModelRegister) == code;
}

// The instrument's model and measurement mode, written as the system page would.
bool Configure(const Configuration& configuration) {
    return WriteModel(configuration.modelCode) &&
           requests::WriteRegister(kMeasurementModeRegister, configuration.measurementMode);
}

// The median of 15 steps of one configuration.
int MeasureStep(Form9* page, const Configuration& configuration) {
    if (!Configure(configuration)) {
        std::fprintf(stderr, "%s: the instrument did not take its model: %s\n", configuration.name,
                     qPrintable(CommError));
        return 1;
    }
    page->ChannelCount = GetModelType();
    page->SetUpChartForRun();
    QList<double> times;
    int failures = 0;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer timer;
        timer.start();
        page->Cycle_Measure();
        times << double(timer.nsecsElapsed()) / 1e6;
        if (!CommError.isEmpty()) ++failures;
    }
    std::sort(times.begin(), times.end());
    PrintFigure(QStringLiteral("measure_step_%1").arg(configuration.name), times[times.size() / 2],
                StepFloorMs(configuration), StepLimitMs(configuration), "ms");
    if (failures > 0) std::fprintf(stderr, "%s: %d of 15 steps failed\n", configuration.name, failures);
    return failures;
}

// A run of the largest configuration with its log for `seconds`, started and stopped as the
// user does; false, with the reason on the standard error, when it did not log a row a second.
bool Run(Form9* page, const QString& logFile, int seconds) {
    page->TrendCsvFile = logFile;
    page->TrendRowCount = 0;
    page->Start_Click();
    if (page->TrendRunning != 1) {
        std::fprintf(stderr, "the run did not start\n");
        return false;
    }
    clock_ms::WaitMs(seconds * 1000);
    page->Stop_Click();
    if (page->TrendRowCount < seconds - 1) {
        std::fprintf(stderr, "the run logged %d rows in %d s\n", int(page->TrendRowCount), seconds);
        return false;
    }
    return true;
}

// The CPU of the whole process over a run, waiting included, then the longest handler of a
// second run: the probe reads the scheduler's statistics at every event, which would count in
// the CPU figure.
int MeasureRun(Form9* page, const QString& logFile) {
    const double cpuStart = CpuSeconds();
    const qint64 wallStart = clock_ms::TickCountMs();
    if (!Run(page, logFile, kRunSeconds)) return 1;
    const double cpu = CpuSeconds() - cpuStart;
    const double wall = double(clock_ms::TickCountMs() - wallStart) / 1000.0;
    PrintFigure(QStringLiteral("cpu_measure_run_%1s").arg(kRunSeconds), 100.0 * cpu / wall, kCpuBudgetPercent,
                kCpuBudgetPercent, "%");
    bench::LongestHandlerProbe probe(page);
    page->update();
    if (!probe.WaitForFirstPaint() || !Run(page, logFile, kProbedRunSeconds)) return 1;
    PrintFigure("measure_run_longest_handler", probe.LongestMs(), 0, kLongestHandlerLimitMs, "ms");
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The benchmark never shows a window, so it runs without a display unless told otherwise.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    LangOffset = 5000;
    bench::Sim sim;
    if (!bench::ConnectSim(sim, folder.path(), kSpeed)) return 1;
    CommPortNo = QStringLiteral("1");
    bench::OpenPageWith(MDIForm1::instance()->Command7);
    Form9* page = Form9::instance();
    int failures = 0;
    for (const Configuration& configuration : kConfigurations) failures += MeasureStep(page, configuration);
    failures += MeasureRun(page, folder.filePath("run.csv"));
    Form9::unload();
    MDIForm1::instance()->ClosePort();
    return failures == 0 ? 0 : 1;
}
