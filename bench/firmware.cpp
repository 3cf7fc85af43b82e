// The firmware transfer against the simulated loader (tools/loader-sim, another process) at
// 38400 baud with line time: the largest module the loader takes is downloaded and verified
// through the tool's window, with the program's own time-outs and waits. Each job's time is
// printed next to the protocol's limit (the wire time of every frame and reply plus the read
// interval after each reply that ends by silence, the step waits and the flash wait), as is
// the longest the window's thread kept the window from reacting meanwhile (its longest event
// handler or paint). Lines: name figure floor limit
// unit; a job may take the protocol's limit divided by 0.95 (95 % of the protocol's speed).

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "bench/handler_probe.h"
#include "core/globals.h"
#include "firmware/frmmaint_main.h"
#include "firmware/loader_port.h"
#include "firmware/loader_protocol.h"
#include "firmware/module_files.h"
#include "platform/appenv.h"
#include "platform/dialogs.h"
#include "tests/support/demo_modules.h"
#include "tests/support/sim_loader.h"

namespace {

constexpr int kBaud = 38400;
constexpr int kModuleLength = loader::kMaxDownloadLength;
constexpr int kStartFrame = 22, kEndFrame = 9, kReadRequest = 8;
const int kAcknowledge = int(sim::SimLoader::Acknowledge('A').size());

double WireMs(qint64 bytes) {
    return double(bytes) * 10 * 1000 / kBaud;
}

// A reply shorter than the largest one ends only when the line has been quiet for the interval.
double ReplyMs(qint64 bytes, const loader::Timing& t) {
    return WireMs(bytes) + (bytes < loader::kMaxReplyBytes ? t.readIntervalMs : 0);
}

double DownloadLimitMs(const loader::Timing& t) {
    return WireMs(kStartFrame) + ReplyMs(kAcknowledge, t) + t.stepWaitMs + WireMs(kModuleLength + 8) +
           ReplyMs(kAcknowledge, t) + t.stepWaitMs + WireMs(kEndFrame) + ReplyMs(kAcknowledge, t) + t.flashWaitMs;
}

double VerifyLimitMs(const loader::Timing& t) {
    return WireMs(kStartFrame) + ReplyMs(kAcknowledge, t) + t.stepWaitMs + WireMs(kReadRequest) +
           ReplyMs(kModuleLength, t) + t.stepWaitMs + WireMs(kEndFrame) + ReplyMs(kAcknowledge, t) + t.flashWaitMs;
}

// Runs the job of the window's current tab in the window's event loop and answers its time in
// ms; the job has ended when the status bar shows its completion.
double RunJob(frmMaint_MAIN* tool) {
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!tool->StatusPanel1->text().isEmpty()) loop.quit();
    });
    QElapsedTimer timer;
    timer.start();
    tool->cmdEXE->click();
    poll.start();
    loop.exec();
    return double(timer.nsecsElapsed()) / 1e6;
}

// False, said on the standard error, when the job did not succeed.
bool PrintJob(const char* name, double ms, double limitMs, const QString& result) {
    std::printf("firmware_%s_time %.1f %.1f %.1f s\n", name, ms / 1000, limitMs / 1000, limitMs / 1000 / 0.95);
    if (result == QLatin1String("SUCCESS")) return true;
    std::fprintf(stderr, "firmware_%s failed: %s\n", name, qPrintable(result));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure shows as soon as it is known
    QApplication app(argc, argv);
    QTemporaryDir folder;
    appenv::SetProgramFolder(folder.path());
    dialogs::SetMessageResponder([](const dialogs::MessageBoxRequest&) { return int(dialogs::vbOK); });

    QProcess sim;
    sim.start(QDir(QCoreApplication::applicationDirPath()).filePath("loader-sim"),
              {"--link", folder.filePath("com1"), "--speed", QString::number(kBaud)});
    if (!sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "loader-sim did not start\n");
        return 1;
    }

    const QByteArray image = sim::DemoModuleBytes(0, kModuleLength);
    QFile file(QDir(folder.path()).filePath(ModuleTable()[0].fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != kModuleLength) return 1;
    file.close();

    CommPortNo = "1";
    frmMaint_MAIN* tool = frmMaint_MAIN::instance();
    bench::LongestHandlerProbe probe(tool);
    tool->show();
    if (!probe.WaitForFirstPaint()) return 1;
    tool->txtDown->setText(folder.path());
    tool->txtUp->setText(folder.path());
    tool->chkModule[0]->setChecked(true);
    tool->chkModule_up[0]->setChecked(true);

    const loader::Timing& timing = loader::TimingInUse();
    const double downloadMs = RunJob(tool);
    bool ok = PrintJob("download_983032", downloadMs, DownloadLimitMs(timing), tool->txtDL_Result[0]->text());
    tool->SSTab1->setCurrentIndex(1);
    const double verifyMs = RunJob(tool);
    ok = PrintJob("verify_983032", verifyMs, VerifyLimitMs(timing), tool->txtResult[0]->text()) && ok;
    std::printf("firmware_longest_handler %.1f 0 50 ms\n", probe.LongestMs());

    frmMaint_MAIN::unload();
    sim.terminate();
    sim.waitForFinished(2000);
    return ok ? 0 : 1;
}
