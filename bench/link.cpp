// Timing of the instrument link against the simulated instrument on a pseudo-terminal: for
// each transaction mode and speed, the median time of a one-word read next to the floor its
// fixed waits and the wire time allow, the same for a long block at 9600 baud, and the CPU the
// process uses while transacting.
// Prints one line per figure, "name figure floor limit unit", the limit being the largest
// acceptable figure (scripts/bench makes a table of them); failed transactions go to the
// standard error and make the exit status 1.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench/bench_support.h"
#include "core/globals.h"
#include "core/link.h"
#include "mainwindow/main_window.h"
#include "platform/clock.h"

namespace {

using bench::CpuSeconds;
using bench::PrintFigure;

bool ReadOneWord(CommMode mode) {
    QByteArray tx = QByteArray::fromHex("0103010000010000");
    QByteArray rx;
    return CommTransact(tx, 7, rx, 6, mode);
}

double PauseAfterSending(CommMode mode, int speed) {
    switch (mode) {
    case CommMode::Waveform: return speed == 9600 ? 480 : 24;
    case CommMode::ProcessValue:
    case CommMode::UnitQuery: return 154;
    default: return 24;
    }
}

// The least a successful one-word read can take, with mode 3's extra wait after a first-attempt
// success.
double Floor(CommMode mode, int speed) {
    return bench::TransactionFloorMs(8 + 7, PauseAfterSending(mode, speed), speed) +
           (mode == CommMode::ProcessValue ? 200 : 0);
}
// Waiting on the instrument may cost at most this share of one core.
constexpr double kCpuBudgetPercent = 2;

void ReportFailures(const QString& what, int failures, int attempts) {
    if (failures > 0) std::fprintf(stderr, "%s: %d of %d transactions failed\n", qPrintable(what), failures, attempts);
}

// CPU used while the link transacts for ten seconds, which is mostly waiting on the instrument.
int MeasureCpu() {
    const double cpuStart = CpuSeconds();
    const qint64 wallStart = clock_ms::TickCountMs();
    int transactions = 0, failures = 0;
    while (clock_ms::TickCountMs() - wallStart < 10000) {
        if (!ReadOneWord(CommMode::Normal)) ++failures;
        ++transactions;
    }
    const double cpu = CpuSeconds() - cpuStart;
    const double wall = double(clock_ms::TickCountMs() - wallStart) / 1000.0;
    PrintFigure("cpu_transacting_9600bd", 100.0 * cpu / wall, kCpuBudgetPercent, kCpuBudgetPercent, "%");
    ReportFailures("cpu_transacting_9600bd", failures, transactions);
    return failures;
}

// The median time of a one-word read in one mode at the port's current speed.
int MeasureMode(CommMode mode, int speed) {
    QList<double> times;
    int failures = 0;
    const int repetitions = mode == CommMode::Waveform && speed == 9600 ? 10 : 25;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!ReadOneWord(mode)) ++failures;
        times << double(timer.nsecsElapsed()) / 1e6;
    }
    std::sort(times.begin(), times.end());
    const double floor = Floor(mode, speed);
    const QString name = QStringLiteral("transaction_mode%1_%2bd").arg(int(mode)).arg(speed);
    PrintFigure(name, times[times.size() / 2], floor, floor + bench::kAllowancePerRequestMs, "ms");
    ReportFailures(name, failures, repetitions);
    return failures;
}

// The median time of a read of the heat switch block, 52 words, at 9600 baud: its reply takes
// longer on the wire than the mode's polls for a whole reply, and is taken as soon as it is
// complete. The floor is the wire time of request and reply and the frame gap.
int MeasureLongBlock() {
    constexpr int kWords = 52;
    QList<double> times;
    int failures = 0;
    const int repetitions = 25;
    for (int i = 0; i < repetitions; ++i) {
        QByteArray tx = QByteArray::fromHex("0103043000340000");
        QByteArray rx;
        QElapsedTimer timer;
        timer.start();
        if (!CommTransact(tx, 7, rx, 4 + 2 * kWords, CommMode::Normal)) ++failures;
        times << double(timer.nsecsElapsed()) / 1e6;
    }
    std::sort(times.begin(), times.end());
    const double floor = (8 + 5 + 2 * kWords) * 11 * 1000.0 / 9600 + FrameGapMs;
    PrintFigure("block52_mode0_9600bd", times[times.size() / 2], floor, floor + bench::kAllowancePerRequestMs, "ms");
    ReportFailures("block52_mode0_9600bd", failures, repetitions);
    return failures;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The benchmark never shows a window, so it runs without a display unless told otherwise.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    int failures = 0;
    for (int speed : {9600, 19200, 38400}) {
        bench::Sim sim;
        if (!bench::ConnectSim(sim, folder.path(), speed)) return 1;
        for (CommMode mode :
             {CommMode::Normal, CommMode::Store, CommMode::Waveform, CommMode::ProcessValue, CommMode::UnitQuery})
            failures += MeasureMode(mode, speed);
        if (speed == 9600) {
            failures += MeasureLongBlock();
            failures += MeasureCpu();
        }
    }
    MDIForm1::instance()->ClosePort();
    return failures == 0 ? 0 : 1;
}
