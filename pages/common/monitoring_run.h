#pragma once
// The cycle of a monitoring page (measurement, process values): one object
// that owns the page's precise cycle timer "CycleTimer", runs the page's tick handler on each
// tick and skips a tick that comes while the handler still waits for the instrument, so a
// cycle never overlaps itself. While its timer runs, the run counts as going on for the input
// lock and for IsMeasureStopped. It stops when told, and when its page goes.

#include <QObject>
#include <QTimer>
#include <functional>

class MonitoringRun : public QObject {
    Q_OBJECT

public:
    // `page` owns the run; `onTick` is its timer handler (CycleTimer_Timer).
    MonitoringRun(QObject* page, std::function<void()> onTick);
    ~MonitoringRun() override;

    // Switches the timer on with this interval; the run counts as going on from now.
    void Start(int intervalMs);
    // Switches the timer off; a handler running now finishes, and no further tick comes.
    void Stop();
    bool IsRunning() const { return CycleTimer->isActive(); }
    // Runs the tick handler at once (a run's first step), unless it is running already.
    // Answers whether it ran.
    bool RunStep();
    bool IsStepRunning() const { return stepRunning_; }

    QTimer* const CycleTimer;

private:
    std::function<void()> onTick_;
    bool stepRunning_ = false;
};
