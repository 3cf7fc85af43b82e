#pragma once
// What the benchmarks share: the simulated instrument as a process on a pseudo-terminal, and
// the figure lines they print ("name figure floor limit unit", the limit being the largest
// acceptable figure; scripts/bench makes a table of them).

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <cstdio>

#include "core/globals.h"
#include "mainwindow/mdiform1.h"

// instrument-sim from the benchmark's own folder, on `link`, until it goes out of scope.
struct Sim {
    QProcess process;
    bool start(const QString& link, int speed) {
        process.start(QDir(QCoreApplication::applicationDirPath()).filePath("instrument-sim"),
                      {"--link", link, "--speed", QString::number(speed), "--parity", "O"});
        return process.waitForReadyRead(5000);
    }
    ~Sim() {
        process.terminate();
        process.waitForFinished(2000);
    }
};

inline void PrintFigure(const QString& name, double figure, double floor, double limit, const char* unit) {
    std::printf("%s %.3f %.3f %.3f %s\n", qPrintable(name), figure, floor, limit, unit);
}

// The simulated instrument started on `link` at `speed` and the main window's port opened on it
// with that speed; false, the reason on the standard error, when either fails.
inline bool ConnectAt(Sim& sim, const QString& link, int speed) {
    if (!sim.start(link, speed)) {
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
