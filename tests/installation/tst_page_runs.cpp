// Runs of a settings page against the simulated instrument: the completion text of a run with
// several failures, and user input that arrives while a reply is on its way.

#include <QtTest>

#include "core/globals.h"
#include "mainwindow/main_window.h"
#include "mainwindow/page_links.h"
#include "pages/installation/installation_page.h"
#include "platform/forms.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_instrument.h"

namespace {

constexpr quint8 kReadHolding = 0x03;
constexpr int kProcessBlock = 0x00D0;

// The requests of a Read of the process page with a length item ticked: the process block, the
// unit system (before the first length shown) and the sensor spacing.
const QStringList kReadRequests{"00 03 00 D0 00 12", "00 03 01 00 00 01", "00 04 00 80 00 03"};

// A page of its own for a second page button.
class OtherPage : public forms::DefaultForm<OtherPage> {};

}  // namespace

Q_DECLARE_METATYPE(QList<sim::Fault>)

class PageRunsTest : public sim::PageTest<Form10> {
    Q_OBJECT

    QWidget* PageFrame() { return Page()->parentWidget(); }

    void OpenPage() { OpenPageWith(Main()->Command1); }

    void TickWithText(const QString& item, const QString& text) {
        QTest::mouseClick(Find<QCheckBox>(item), Qt::LeftButton);
        Find<QLineEdit>(item + "Text")->setText(text);
    }

    void Click(const QString& button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

    QStringList RequestBodies() { return sim::RequestBodies(instrument_); }
    QString StatusMessage() { return sim::MainStatusMessage(); }

    void VerifyInputUnlocked() {
        QVERIFY(!CommBusy);
        QVERIFY(!windowing::IsWaitCursor());
        QVERIFY(Find<QPushButton>("SetParameter")->isEnabled());
        QVERIFY(Find<QPushButton>("ReadParameter")->isEnabled());
        QVERIFY(Main()->Command13->isEnabled());
        QVERIFY(Main()->ComPort->isEnabled());
        QVERIFY(!windowing::IsSysMenuCloseRemoved(Main()));
    }

private slots:
    void initTestCase() {
        StartPageTests();
        PageLinks().insert("Command2", {true, [] {}, [] { return static_cast<QWidget*>(OtherPage::instance()); },
                                        [] { return OtherPage::isLoaded(); }});
    }
    void cleanupTestCase() { PageLinks().remove("Command2"); }

    void init() {
        PageFixture::init();
        EditionCode = "Q426";
        sim::ClearSavedSection("PROCESS SETTING");
    }

    // The faults apply to the run's requests in order; the completion text names the first
    // failure, whichever request it came from, also when a later request succeeds.
    void completionShowsTheFirstFailure_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<sim::Fault>>("faults");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("status");
        const sim::Fault pass{sim::Fault::None, 1, 0};
        QTest::newRow("Set: exception on the item, then silence on the read-back")
            << "SetParameter" << QList<sim::Fault>{{sim::Fault::Exception, 1, 2}, {sim::Fault::Silence, -1, 0}}
            << QStringList{"00 10 00 D2 00 02 04 00 00 27 10", "00 03 00 D0 00 12", "00 04 00 80 00 03"}
            << "Setting of process setting was completed [ADDRESS ERROR(02H)]";
        QTest::newRow("Read: silence on the block, then exception on the spacing")
            << "ReadParameter" << QList<sim::Fault>{{sim::Fault::Silence, 1, 0}, {sim::Fault::Exception, 1, 3}}
            << QStringList{"00 03 00 D0 00 12", "00 04 00 80 00 03"}
            << "Reading of process setting was completed [NO RESPONSE ERROR]";
        QTest::newRow("Read: the unit query fails between two good blocks")
            << "ReadParameter" << QList<sim::Fault>{pass, {sim::Fault::Exception, 1, 2}} << kReadRequests
            << "Reading of process setting was completed [ADDRESS ERROR(02H)]";
    }
    void completionShowsTheFirstFailure() {
        QFETCH(QString, button);
        QFETCH(QList<sim::Fault>, faults);
        QFETCH(QStringList, requests);
        QFETCH(QString, status);
        OpenPage();
        TickWithText("OUTER_DIAMETER", "100");
        for (const sim::Fault& fault : faults) instrument_.injectFault(fault);
        Click(button);
        QCOMPARE(RequestBodies(), requests);
        QCOMPARE(StatusMessage(), status);
        VerifyInputUnlocked();
    }

    // What the user does while the process block's reply is delayed: nothing of it reaches the
    // line or ends the page; the run completes on the same page and unlocks input.
    void inputWhileAReplyIsDelayed_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("closing the page") << "close page";
        QTest::newRow("End") << "End";
        QTest::newRow("closing the main window") << "close main window";
        QTest::newRow("the page's own button") << "Command1";
        QTest::newRow("another page button") << "Command2";
        QTest::newRow("Set again") << "SetParameter";
        QTest::newRow("Read again") << "ReadParameter";
    }
    void inputWhileAReplyIsDelayed() {
        QFETCH(QString, input);
        OpenPage();
        Form10* page = Form10::instance();
        const QPointer<QWidget> frame = PageFrame();
        TickWithText("OUTER_DIAMETER", "7.77");
        instrument_.setHoldingInt32(218, 11430);
        instrument_.injectFault({sim::Fault::Delay, 1, 60});
        int bytesWaitingWhenActed = -1;
        instrument_.onNextRequest(kReadHolding, kProcessBlock, [&] {
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                bytesWaitingWhenActed = Main()->Port().inBufferCount();
                if (input == "close page") frame->close();
                else if (input == "End") QTest::mouseClick(Main()->Command13, Qt::LeftButton);
                else if (input == "close main window") Main()->close();
                else if (input.startsWith("Command"))
                    QTest::mouseClick(Main()->findChild<QPushButton*>(input), Qt::LeftButton);
                else Click(input);
                },
                Qt::QueuedConnection);
        });
        Click("ReadParameter");
        QCOMPARE(bytesWaitingWhenActed, 0);
        QCOMPARE(RequestBodies(), kReadRequests);
        QVERIFY(Form10::isLoaded());
        QCOMPARE(Form10::instance(), page);
        QVERIFY(frame && frame->isVisible());
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command1));
        QVERIFY(!OtherPage::isLoaded());
        QVERIFY(MDIForm1::isLoaded() && Main()->isVisible());
        QCOMPARE(Find<QLineEdit>("OUTER_DIAMETERText")->text(), QString("114.30"));
        QCOMPARE(StatusMessage(), QString("Reading of process setting was completed "));
        QVERIFY(messages_.isEmpty());
        VerifyInputUnlocked();
    }
};

QTEST_MAIN(PageRunsTest)
#include "tst_page_runs.moc"
