#include <QElapsedTimer>
#include <QtTest>

#include "core/input_lock.h"
#include "pages/common/monitoring_run.h"
#include "platform/clock.h"

class MonitoringRunTest : public QObject {
    Q_OBJECT

private slots:
    // A step that waits for longer than the tick interval lets ticks come meanwhile: they are
    // skipped, never run inside the waiting step, the run's first step included, which runs at
    // once with the timer already going (a timer never fires inside its own tick, but it does
    // inside that step).
    void aTickDuringAStepIsSkipped() {
        QObject page;
        int depth = 0;
        int deepest = 0;
        int steps = 0;
        MonitoringRun run(&page, [&] {
            ++steps;
            deepest = std::max(deepest, ++depth);
            clock_ms::WaitMs(60);
            --depth;
        });
        run.Start(10);
        QVERIFY(run.RunStep());
        QTRY_VERIFY_WITH_TIMEOUT(steps >= 3, 20000);
        run.Stop();
        QCOMPARE(deepest, 1);
        QVERIFY(IsMeasureStopped(nullptr));
    }

    void aStopDuringAStepEndsTheRun() {
        QObject page;
        int steps = 0;
        MonitoringRun* run = nullptr;
        run = new MonitoringRun(&page, [&] {
            ++steps;
            clock_ms::WaitMs(30);
            run->Stop();
        });
        run->Start(10);
        QVERIFY(!IsMeasureStopped(nullptr));
        QTRY_COMPARE_WITH_TIMEOUT(steps, 1, 10000);
        QTest::qWait(80);
        QCOMPARE(steps, 1);
        QVERIFY(!run->IsRunning());
        QVERIFY(IsMeasureStopped(nullptr));
    }

    // The run counts as going on while its timer runs; a page that goes takes its run with it.
    void runCountsWhileItsTimerRuns() {
        auto* page = new QObject;
        auto* run = new MonitoringRun(page, [] {});
        QVERIFY(IsMeasureStopped(nullptr));
        run->Start(1000);
        QVERIFY(!IsMeasureStopped(nullptr));
        run->Stop();
        QVERIFY(IsMeasureStopped(nullptr));
        run->Start(1000);
        delete page;
        QVERIFY(IsMeasureStopped(nullptr));
    }

    // A coarse timer may fire up to 5 % early: the cycle keeps its interval.
    void cycleTimerIsPrecise() {
        QObject page;
        MonitoringRun run(&page, [] {});
        QCOMPARE(run.CycleTimer->timerType(), Qt::PreciseTimer);
    }

    void firstStepRunsAtOnce() {
        QObject page;
        int steps = 0;
        MonitoringRun run(&page, [&] { ++steps; });
        QVERIFY(run.RunStep());
        QCOMPARE(steps, 1);
        QCOMPARE(run.CycleTimer->objectName(), QString("CycleTimer"));
        QCOMPARE(run.CycleTimer->parent(), &page);
    }
};

QTEST_MAIN(MonitoringRunTest)
#include "tst_monitoring_run.moc"
