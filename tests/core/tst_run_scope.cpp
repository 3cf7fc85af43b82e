#include <QtTest>

#include "core/globals.h"
#include "core/link.h"
#include "core/requests.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_host_window.h"
#include "tests/support/sim_instrument.h"

namespace {

const QString kAddressError = QStringLiteral("[ADDRESS ERROR(02H)]");
const QString kNoResponse = QStringLiteral("[NO RESPONSE ERROR]");
const QString kRefused = QStringLiteral("[APPLICATION ERROR]");

bool ReadWord(int address) {
    return requests::ReadRegisters(requests::Table::Holding, address, 1).has_value();
}

// Runs `action` from the event loop, as user input arrives.
void Post(std::function<void()> action) {
    QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

}  // namespace

class RunScopeTest : public QObject {
    Q_OBJECT

    sim::SimInstrument instrument_;
    sim::RecordedMessages messages_;

private slots:
    void initTestCase() {
        sim::RouteMainPortTo(instrument_);
        messages_.install();
        sim::TestHostWindow::instance();
    }

    void init() {
        instrument_ = sim::SimInstrument();
        StationNo = "01";
        CommPortNo = "1";
        CommSpeed = "38400";
        CommSettings = "38400,O,8,1";
        RetryCount = 0;
        QVERIFY(OpenMainPort());
    }

    // Two different failures, then a success that clears CommError: the scope keeps the first.
    void keepsTheFirstFailureOfTheRun() {
        instrument_.injectFault({sim::Fault::Exception, 1, 2});
        instrument_.injectFault({sim::Fault::Silence, 1, 0});
        const CommRunScope run;
        QVERIFY(!ReadWord(0x0100));
        QVERIFY(!ReadWord(0x0102));
        QCOMPARE(CommError, kNoResponse);
        QVERIFY(ReadWord(0x0104));
        QCOMPARE(CommError, QString());
        QCOMPARE(run.FirstFailure(), kAddressError);
    }

    void cleanRunHasNoFailure() {
        const CommRunScope run;
        QVERIFY(ReadWord(0x0100));
        QVERIFY(requests::WriteRegister(0x0100, 3));
        QCOMPARE(run.FirstFailure(), QString());
    }

    // An inner scope's failure is the outer run's too; a closed scope records nothing more.
    void scopesNest() {
        instrument_.injectFault({sim::Fault::Exception, 1, 2});
        instrument_.injectFault({sim::Fault::Silence, 1, 0});
        const CommRunScope outer;
        QString innerFailure;
        {
            const CommRunScope inner;
            QVERIFY(!ReadWord(0x0100));
            innerFailure = inner.FirstFailure();
        }
        const CommRunScope later;
        QVERIFY(!ReadWord(0x0100));
        QCOMPARE(innerFailure, kAddressError);
        QCOMPARE(outer.FirstFailure(), kAddressError);
        QCOMPARE(later.FirstFailure(), kNoResponse);
    }

    // A request made while another waits for its delayed reply is refused before it reaches
    // the line; its failure belongs to the handler's own scope, not to the run waiting.
    void requestWhileAReplyIsDelayedIsRefused() {
        instrument_.setHolding(0x0100, 0x0042);
        instrument_.injectFault({sim::Fault::Delay, 1, 60});
        bool handled = false;
        bool handlerRead = true;
        QString handlerFailure;
        instrument_.onNextRequest(0x03, 0x0100, [&] {
            Post([&] {
                const CommRunScope handlerRun;
                handlerRead = ReadWord(0x0200);
                handlerFailure = handlerRun.FirstFailure();
                handled = true;
            });
        });
        const CommRunScope run;
        const auto word = requests::ReadRegisters(requests::Table::Holding, 0x0100, 1);
        QVERIFY(handled);
        QVERIFY(!handlerRead);
        QCOMPARE(handlerFailure, kRefused);
        QVERIFY(word);
        QCOMPARE(word->bytes(), QByteArray::fromHex("0042"));
        QCOMPARE(instrument_.requests().size(), 1);
        QCOMPARE(CommError, QString());
        QCOMPARE(run.FirstFailure(), QString());
    }

    // A completion text names each failure once, in the order given, and no empty one.
    void completionFailureText_data() {
        QTest::addColumn<QStringList>("failures");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("only empty ones") << QStringList{"", ""} << QString();
        QTest::newRow("in order") << QStringList{kNoResponse, kAddressError} << kNoResponse + ' ' + kAddressError;
        QTest::newRow("each once") << QStringList{kAddressError, "", kAddressError, "CH2: " + kNoResponse}
                                   << kAddressError + " CH2: " + kNoResponse;
    }
    void completionFailureText() {
        QFETCH(QStringList, failures);
        QFETCH(QString, text);
        QCOMPARE(CompletionFailureText(failures), text);
    }
};

QTEST_MAIN(RunScopeTest)
#include "tst_run_scope.moc"
