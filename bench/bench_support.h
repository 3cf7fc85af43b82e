#pragma once
// What the benchmarks share: the process's CPU time, the figure line scripts/bench reads, the
// simulated instrument on a pseudo-terminal as a process of its own, with the main window's
// port opened on it, and a page opened in the main window.

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "core/globals.h"
#include "mainwindow/main_window.h"
#include "platform/appenv.h"

namespace bench {

inline double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A sequence may take at most this much longer than its floor per request it sends.
inline constexpr double kAllowancePerRequestMs = 1;

// Milliseconds that `bytes` characters take on the line: start, 8 data, parity and stop bit.
inline double WireMs(qsizetype bytes, int speed) {
    return double(bytes) * 11 * 1000 / speed;
}

// The least a successful transaction can take: the pause after sending, or the time the
// request and the reply take on the wire when that is longer, then the frame gap.
inline double TransactionFloorMs(qsizetype bytesOnWire, double pauseMs, int speed) {
    return std::max(pauseMs, WireMs(bytesOnWire, speed)) + FrameGapMs;
}

// One line "name figure floor limit unit", the limit being the largest acceptable figure.
inline void PrintFigure(const QString& name, double figure, double floor, double limit, const char* unit) {
    std::printf("%s %.3f %.3f %.3f %s\n", qPrintable(name), figure, floor, limit, unit);
}

// instrument-sim beside the benchmark, at this speed with odd parity, linked as `link`, with
// further options of its own; it stops with the object.
struct Sim {
    QProcess process;
    bool start(const QString& link, int speed, const QStringList& options = {}) {
        process.start(QDir(QCoreApplication::applicationDirPath()).filePath("instrument-sim"),
                      QStringList{"--link", link, "--speed", QString::number(speed), "--parity", "O"} + options);
        return process.waitForReadyRead(5000);
    }
    ~Sim() {
        process.terminate();
        process.waitForFinished(2000);
    }
};

// Makes `folder` the program's folder, starts `sim` on the link "com1" there at `speed` with
// `simOptions`, and opens the main window's port 1 on it, station 1 without retries; false,
// said on the standard error, when either fails.
inline bool ConnectSim(Sim& sim, const QString& folder, int speed, const QStringList& simOptions = {}) {
    appenv::SetProgramFolder(folder);
    StationNo = "01";
    RetryCount = 0;
    if (!sim.start(QDir(folder).filePath("com1"), speed, simOptions)) {
        std::fprintf(stderr, "instrument-sim did not start\n");
        return false;
    }
    CommSpeed = QString::number(speed);
    CommSettings = CommSpeed + ",O,8,1";
    MDIForm1::instance()->ClosePort();
    if (!MDIForm1::instance()->OpenPort(1, CommSettings)) {
        std::fprintf(stderr, "port did not open\n");
        return false;
    }
    return true;
}

// Shows the main window and opens a page with its button, as the user does.
inline void OpenPageWith(QPushButton* button) {
    MDIForm1::instance()->show();
    button->click();
}

}  // namespace bench
