// Time of a whole all-settings export (the full model's 40 requests and the file) at 9600 baud
// against the simulated instrument on a pseudo-terminal, next to the floor that the requests'
// fixed waits and wire time allow: per request the pause after sending or, when longer, the
// request's and the reply's time on the wire, then the frame gap; it may take 1 ms more per
// request. Prints "name figure floor limit unit" like the other benchmarks; a failed export
// makes the exit status 1.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench/bench_support.h"
#include "core/globals.h"
#include "core/link.h"
#include "core/units.h"
#include "mainwindow/main_window.h"
#include "pages/display_system/settings_export.h"
#include "platform/appenv.h"

namespace {

constexpr int kSpeed = 9600;
constexpr double kPauseAfterSendingMs = 24;

// The request frames the simulated instrument logged, one line of hex each.
QList<QByteArray> LoggedRequests(const QString& log) {
    QFile file(log);
    QList<QByteArray> requests;
    if (!file.open(QIODevice::ReadOnly)) return requests;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty()) requests << QByteArray::fromHex(line);
    return requests;
}

// Each request a read of holding or input registers: its reply is 5 bytes and 2 per word.
double Floor(const QList<QByteArray>& requests) {
    double floor = 0;
    for (const QByteArray& request : requests) {
        const int words = quint8(request.at(4)) << 8 | quint8(request.at(5));
        floor += bench::TransactionFloorMs(request.size() + 5 + 2 * words, kPauseAfterSendingMs, kSpeed);
    }
    return floor;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    appenv::SetProgramFolder(folder.path());
    const QString log = folder.filePath("requests.log");
    QProcess sim;
    sim.start(QDir(QCoreApplication::applicationDirPath()).filePath("instrument-sim"),
              {"--link", folder.filePath("com1"), "--speed", QString::number(kSpeed), "--parity", "O", "--log", log});
    if (!sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "instrument-sim did not start\n");
        return 1;
    }
    StationNo = "01";
    RetryCount = 0;
    CommSpeed = QString::number(kSpeed);
    CommParity = "O";
    CommStopBit = "1";
    CommSettings = CommSpeed + ",O,8,1";
    int failures = 0;
    if (!MDIForm1::instance()->OpenPort(1, CommSettings) || GetModelType() != 1) ++failures;

    QList<double> times;
    double floor = 0;
    qsizetype requestCount = 0;
    for (int run = 0; run < 3 && failures == 0; ++run) {
        const qsizetype before = LoggedRequests(log).size();
        QElapsedTimer timer;
        timer.start();
        const QString file = folder.filePath("all.csv");
        const SettingsExportOutcome outcome = ExportAllSettings([&file] { return file; });
        times << double(timer.nsecsElapsed()) / 1e6;
        const QList<QByteArray> requests = LoggedRequests(log).mid(before);
        if (!outcome.written || !outcome.firstCommFailure.isEmpty() || requests.size() != 40) {
            std::fprintf(stderr, "export failed: %s %s, %d requests\n", qPrintable(outcome.failure),
                         qPrintable(outcome.firstCommFailure), int(requests.size()));
            ++failures;
        }
        floor = Floor(requests);
        requestCount = requests.size();
    }
    MDIForm1::instance()->ClosePort();
    sim.terminate();
    sim.waitForFinished(2000);
    if (failures > 0) return 1;
    std::sort(times.begin(), times.end());
    bench::PrintFigure("settings_export_9600bd", times[times.size() / 2], floor,
                       floor + double(requestCount) * bench::kAllowancePerRequestMs, "ms");
    return 0;
}
