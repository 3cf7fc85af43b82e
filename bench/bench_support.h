#pragma once
// What the benchmarks share: the process's CPU time, the line each figure prints for
// scripts/bench, and the simulated instrument started as a process on a pseudo-terminal.

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace bench {

inline double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// "name figure floor limit unit", the limit being the largest acceptable figure.
inline void PrintFigure(const QString& name, double figure, double floor, double limit, const char* unit) {
    std::printf("%s %.3f %.3f %.3f %s\n", qPrintable(name), figure, floor, limit, unit);
}

// instrument-sim beside the benchmark, on the link `link` at `speed` baud, odd parity.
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

}  // namespace bench
