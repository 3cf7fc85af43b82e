#include "pages/common/monitoring_run.h"

#include "core/monitoring_runs.h"

MonitoringRun::MonitoringRun(QObject* page, std::function<void()> onTick)
    : QObject(page), CycleTimer(new QTimer(page)), onTick_(std::move(onTick)) {
    CycleTimer->setObjectName(QStringLiteral("CycleTimer"));
    // A coarse timer may fire up to 5 % early, and two steps of a one-second cycle could then
    // fall into the same second.
    CycleTimer->setTimerType(Qt::PreciseTimer);
    connect(CycleTimer, &QTimer::timeout, this, [this] { RunStep(); });
}

MonitoringRun::~MonitoringRun() {
    monitoring_runs::SetRunning(this, false);
}

void MonitoringRun::Start(int intervalMs) {
    CycleTimer->start(intervalMs);
    monitoring_runs::SetRunning(this, true);
}

void MonitoringRun::Stop() {
    CycleTimer->stop();
    monitoring_runs::SetRunning(this, false);
}

// The handler's waits let events run, and with them this timer's next tick: that tick is
// dropped rather than started inside the running one.
bool MonitoringRun::RunStep() {
    if (stepRunning_) return false;
    stepRunning_ = true;
    onTick_();
    stepRunning_ = false;
    return true;
}
