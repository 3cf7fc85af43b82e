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
        for (qint64 n : {0, 1, 5, 24}) {
            QElapsedTimer timer;
            timer.start();
            clock_ms::WaitMs(n);
            QVERIFY2(timer.nsecsElapsed() > n * 1000000, qPrintable(QString::number(n)));
        }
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
