// One received-signal capture of the transit-time page against the simulated instrument on a
// pseudo-terminal, at 9600 and 38400 baud: the time from START to the first waveform kept, next
// to the floor of its waits and wire time, and the longest the window's thread kept the shown
// page from reacting meanwhile (its longest event handler or paint; the window must repaint
// throughout). Prints "name figure floor limit unit" lines.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/handler_probe.h"
#include "core/globals.h"
#include "mainwindow/main_window.h"
#include "pages/transit_time/transit_time_page.h"
#include "tests/support/sim_demo_wave.h"

namespace {

using bench::TransactionFloorMs;

constexpr int kNormalPauseMs = 24;
constexpr double kLongestHandlerLimitMs = 50;
// The state polls until the capture is ready, and the sample blocks.
constexpr int kPolls = sim::kWaveBusyPolls + 1;
constexpr int kBlocks = 32;
// The method read and the start write come first.
constexpr int kRequests = 2 + kPolls + kBlocks;

// START to the first waveform kept: the method read, the start write, the polls after their
// 50 ms waits, and the sample blocks in the long-reply mode.
double CaptureFloor(int speed) {
    const int blockPause = speed == 9600 ? 480 : kNormalPauseMs;
    return TransactionFloorMs(8 + 7, kNormalPauseMs, speed) + TransactionFloorMs(8 + 8, kNormalPauseMs, speed) +
           kPolls * (50 + TransactionFloorMs(8 + 7, kNormalPauseMs, speed)) +
           kBlocks * TransactionFloorMs(8 + 5 + 128, blockPause, speed);
}

// The moment the first waveform is kept: the first event the application delivers after it.
// The page's run lets events run as soon as it has kept the waveform, and the first of them is
// the paint it asked for, so a timer would only see the waveform after that paint. The watch
// starts once the run has put aside the waveform of an earlier run.
class KeptWatch : public QObject {
public:
    explicit KeptWatch(const Form11* page) : page_(page) {
        elapsed_.start();
        qApp->installEventFilter(this);
    }
    double KeptMs() const { return keptMs_; }

protected:
    bool eventFilter(QObject*, QEvent*) override {
        if (!started_) started_ = page_->WaveDataReady == 0;
        else if (keptMs_ == 0 && page_->WaveDataReady == 1) keptMs_ = double(elapsed_.nsecsElapsed()) / 1e6;
        return false;
    }

private:
    const Form11* page_;
    QElapsedTimer elapsed_;
    bool started_ = false;
    double keptMs_ = 0;
};

// One run of the shown page, stopped once its first waveform is kept; false when none was.
bool MeasureCapture(int speed) {
    Form11* page = Form11::instance();
    bench::LongestHandlerProbe probe(page);
    page->update();
    if (!probe.WaitForFirstPaint()) return false;
    QTimer stopWhenKept;
    QObject::connect(&stopWhenKept, &QTimer::timeout, [page] {
        if (page->WaveDataReady == 1) page->ProfileStopButton_Click();
    });
    stopWhenKept.start(1);
    const KeptWatch watch(page);
    page->ProfileStartButton_Click();
    stopWhenKept.stop();
    const double firstWaveformMs = watch.KeptMs();
    if (firstWaveformMs == 0) {
        std::fprintf(stderr, "capture at %d baud kept no waveform: %s\n", speed, qPrintable(CommError));
        return false;
    }
    const double floor = CaptureFloor(speed);
    bench::PrintFigure(QStringLiteral("capture_%1bd").arg(speed), firstWaveformMs, floor,
                       floor + kRequests * bench::kAllowancePerRequestMs, "ms");
    bench::PrintFigure(QStringLiteral("capture_longest_handler_%1bd").arg(speed), probe.LongestMs(), 0,
                       kLongestHandlerLimitMs, "ms");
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
        if (!Form11::isLoaded()) bench::OpenPageWith(MDIForm1::instance()->Command9);
        ok = MeasureCapture(speed) && ok;
    }
    Form11::unload();
    MDIForm1::instance()->ClosePort();
    return ok ? 0 : 1;
}
