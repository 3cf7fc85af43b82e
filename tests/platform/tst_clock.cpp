/*
 * Tests clock_ms waiting. WaitMs must run queued events while it waits, last longer than its
 * argument, and stop early once a WaitEnd is signalled. SleepMs must block without running events,
 * leaving them for DoEvents.
 */
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include "platform/clock.h"

class ClockTest : public QObject {
    Q_OBJECT
private slots:
    void waitLetsQueuedEventsRun() {
        bool ran = false;
        QTimer::singleShot(5, [&] { ran = true; });
        clock_ms::WaitMs(30);
        QVERIFY(ran);
    }

    void waitReturnsAfterMoreThanN() {
        // Zero is included: the check is strictly greater, so even a zero wait must take some
        // measurable time.
        for (qint64 n : {0, 1, 5, 24}) {
            QElapsedTimer timer;
            timer.start();
            clock_ms::WaitMs(n);
            QVERIFY2(timer.nsecsElapsed() > n * 1000000, qPrintable(QString::number(n)));
        }
    }

    // An event handler run during the wait ends it, also one of the events run first.
    void waitEndsWhenAHandlerSaysSo_data() {
        QTest::addColumn<int>("handlerAfterMs");
        // With a 0 ms timer the handler is already queued when WaitMs starts, so the wait must
        // also check its end after running pending events.
        QTest::newRow("pending at the start") << 0;
        QTest::newRow("during the wait") << 5;
    }
    void waitEndsWhenAHandlerSaysSo() {
        QFETCH(int, handlerAfterMs);
        clock_ms::WaitEnd end;
        QTimer::singleShot(handlerAfterMs, [&end] { end.Now(); });
        QElapsedTimer timer;
        timer.start();
        // The 10 s limit is far above either handler delay, so finishing under it shows that the
        // end cut the wait short.
        clock_ms::WaitMs(10000, end);
        QVERIFY(end.Reached());
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }

    void sleepRunsNoEvents() {
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        clock_ms::SleepMs(10);
        QVERIFY(!ran);
        clock_ms::DoEvents();
        QVERIFY(ran);
    }
};

QTEST_GUILESS_MAIN(ClockTest)
#include "tst_clock.moc"
