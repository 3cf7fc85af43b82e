// One received-signal capture of the transit-time page against the simulated instrument on a
// pseudo-terminal, at 9600 and 38400 baud: the time from START to the first waveform kept, next
// to the floor of its waits and wire time, and the longest stall of the event loop meanwhile
// (the window must repaint throughout). Prints "name figure floor limit unit" lines.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "bench/bench_support.h"
#include "core/globals.h"
#include "mainwindow/main_window.h"
#include "pages/transit_time/transit_time_page.h"
#include "tests/support/sim_demo_wave.h"

namespace {

constexpr int kBitsPerByte = 11;  // start, 8 data, parity, stop
constexpr int kNormalPauseMs = 24;
constexpr double kAllowedShare = 1.05;  // within 5 % of the floor
constexpr double kStallLimitMs = 100;

// The least a transaction of `bytes` on the wire (request and reply) takes: the pause after
// sending, or the wire time when longer, rounded up to the link's 5 ms polls, and the frame gap.
double TransactionFloor(int bytes, int pauseMs, int speed) {
    const double wire = bytes * kBitsPerByte * 1000.0 / speed;
    const double reply = wire <= pauseMs ? pauseMs : pauseMs + std::ceil((wire - pauseMs) / 5) * 5;
    return reply + FrameGapMs;
}

// START to the first waveform kept: the method read, the start write, the polls after their
// 50 ms waits, and the 32 sample blocks in the long-reply mode.
double CaptureFloor(int speed) {
    const int blockPause = speed == 9600 ? 480 : kNormalPauseMs;
    const int polls = sim::kWaveBusyPolls + 1;
    return TransactionFloor(8 + 7, kNormalPauseMs, speed) + TransactionFloor(8 + 8, kNormalPauseMs, speed) +
           polls * (50 + TransactionFloor(8 + 7, kNormalPauseMs, speed)) +
           32 * TransactionFloor(8 + 5 + 128, blockPause, speed);
}

// One run, stopped once its first waveform is kept; false when none was.
bool MeasureCapture(int speed) {
    Form11* page = Form11::instance();
    QElapsedTimer elapsed;
    double firstWaveformMs = 0;
    double longestStallMs = 0;
    qint64 lastTick = 0;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 now = elapsed.nsecsElapsed();
        longestStallMs = std::max(longestStallMs, double(now - lastTick) / 1e6);
        lastTick = now;
        if (page->WaveDataReady == 1 && firstWaveformMs == 0) {
            firstWaveformMs = double(now) / 1e6;
            page->ProfileStopButton_Click();
        }
    });
    watch.start(1);
    elapsed.start();
    page->ProfileStartButton_Click();
    watch.stop();
    if (firstWaveformMs == 0) {
        std::fprintf(stderr, "capture at %d baud kept no waveform: %s\n", speed, qPrintable(CommError));
        return false;
    }
    const double floor = CaptureFloor(speed);
    bench::PrintFigure(QStringLiteral("capture_%1bd").arg(speed), firstWaveformMs, floor, floor * kAllowedShare, "ms");
    bench::PrintFigure(QStringLiteral("capture_stall_%1bd").arg(speed), longestStallMs, 1, kStallLimitMs, "ms");
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    LangOffset = 5000;
    bool ok = true;
    for (int speed : {9600, 38400}) {
        bench::Sim sim;
        if (!bench::ConnectSim(sim, folder.path(), speed)) return 1;
        ok = MeasureCapture(speed) && ok;
    }
    Form11::unload();
    MDIForm1::instance()->ClosePort();
    return ok ? 0 : 1;
}
