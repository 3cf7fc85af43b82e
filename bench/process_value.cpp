// The process-value page's sweep against simulated instruments on a pseudo-terminal at 9600
// baud: the time of one sweep of 31 answering stations and of 31 silent ones, each beside the
// floor the sweep's order allows (1 ms more per station allowed), and the CPU the process uses
// while it polls. Prints one line per figure, "name figure floor limit unit"
// (scripts/bench makes a table of them).

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "bench/bench_support.h"
#include "core/globals.h"
#include "mainwindow/main_window.h"
#include "pages/trend/process_value_page.h"
#include "platform/appenv.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

namespace {

using bench::CpuSeconds;
using bench::PrintFigure;

constexpr int kSpeed = 9600;
constexpr double kSweepTickMs = 100;
constexpr double kProcessValuePauseMs = 154;  // mode 3's wait after sending
constexpr double kProcessValueExtraMs = 200;  // mode 3's pause after a first-attempt success
constexpr double kReplyWindowMs = 10;         // mode 3's wait for a reply after its pause
constexpr double kCpuBudgetPercent = 2;

// One measured-block read: for an answering station the pause (the request and the 43-byte
// reply fit inside it at 9600 baud), the frame gap and mode 3's extra pause; for a silent one
// the pause, the reply window and the frame gap (mode 3 makes one attempt).
double ReadFloorMs(bool answering) {
    if (answering) return bench::TransactionFloorMs(8 + 43, kProcessValuePauseMs, kSpeed) + kProcessValueExtraMs;
    return kProcessValuePauseMs + kReplyWindowMs + FrameGapMs;
}

// The sweep reads the first station and then starts its 100 ms tick. Each further station is
// read at the first tick after the read before it has ended, and the displays and the log row
// come at the first tick after the last read.
double SweepFloorMs(int stations, bool answering) {
    const double read = ReadFloorMs(answering);
    const double ticksPerRead = std::floor(read / kSweepTickMs) + 1;
    return read + kSweepTickMs + (stations - 1) * ticksPerRead * kSweepTickMs;
}

void WaitUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    poll.start(50);
    if (!done()) loop.exec();
}

// Display 1 FLOW RATE on CH1, all 31 stations, a 16 s cycle; answers the time of the run's
// first sweep and prints the CPU used during it.
bool MeasureSweep(const QString& folder, const QString& name, bool answering) {
    Form12* page = Form12::instance();
    page->CH_Combo1->setCurrentIndex(0);
    emit page->CH_Combo1->activated(0);
    page->cmbDisp1->setCurrentIndex(1);
    emit page->cmbDisp1->activated(1);
    for (QCheckBox* box : page->chkStationNo) box->setChecked(true);
    page->txtCycle->setText("16");
    page->PvLogFile = QDir(folder).filePath(name + "_20240101000000.csv");
    page->cmdStart->click();
    if (page->State() != Form12::RunState::Running) {
        std::fprintf(stderr, "%s: the run did not start\n", qPrintable(name));
        return false;
    }
    // The first station is read inside Start; the CPU is counted from the second on.
    const double cpuStart = CpuSeconds();
    const qint64 wallStart = clock_ms::TickCountMs();
    WaitUntil([page] { return !page->FixTimer->isActive(); });
    const double cpu = CpuSeconds() - cpuStart;
    const double wall = double(clock_ms::TickCountMs() - wallStart) / 1000.0;
    const double floor = SweepFloorMs(Form12::kStations, answering);
    PrintFigure("pv_sweep_" + name, double(page->LastSweepMs()), floor,
                floor + Form12::kStations * bench::kAllowancePerRequestMs, "ms");
    PrintFigure("pv_cpu_" + name, 100.0 * cpu / wall, kCpuBudgetPercent, kCpuBudgetPercent, "%");
    Form12::unload();
    QCoreApplication::processEvents();
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    dialogs::SetMessageResponder([](const dialogs::MessageBoxRequest& request) {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.prompt));
        return int(dialogs::vbOK);
    });
    CommPortNo = "1";
    LangOffset = 5000;
    QStringList others;
    for (int station = 2; station <= 31; ++station) others << QString::number(station);
    bool ok = true;
    const struct {
        const char* name;
        QStringList options;
        bool answering;
    } lines[] = {
        {"31_answering_9600bd", {"--station", "1", "--stations", others.join(',')}, true},
        {"31_silent_9600bd", {"--station", "32"}, false},
    };
    for (const auto& line : lines) {
        bench::Sim sim;
        if (!bench::ConnectSim(sim, folder.path(), kSpeed, line.options)) return 1;
        RetryCount = 3;
        ok = MeasureSweep(folder.path(), line.name, line.answering) && ok;
    }
    MDIForm1::instance()->ClosePort();
    return ok ? 0 : 1;
}
