/*
 * Checks the page that reads one status word per channel from the simulated instrument and shows
 * its 16 bits as columns of a grid beside a category column. Each test sets the instrument's state
 * (model, measurement mode, status words, refused addresses), opens the page with Command10 and
 * clicks READ. It then checks three things: the status-word requests the instrument recorded, in
 * order (via StatusReads), the grid's cells and widths, and the main status message. The opening
 * test also checks the page's layout before any read.
 */
#include <QMdiSubWindow>
#include <QtTest>

#include "core/globals.h"
#include "mainwindow/main_window.h"
#include "pages/maintenance/error_status_page.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_demo_maintenance.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

namespace {

// The status-word reads among the requests, as "CH1", "CH2", "CH3".
QStringList StatusReads(const sim::SimInstrument& instrument) {
    // Reads keep the order of the requests, so a channel read twice appears twice.
    QStringList reads;
    for (const QString& body : sim::RequestBodies(instrument)) {
        for (int channel = 0; channel < 3; ++channel) {
            const int address = sim::StatusWordAddress(channel);
            // Builds the expected body from the address as two upper-case hex bytes; an address of
            // 0x01AB would give "00 04 01 AB 00 01".
            const QString read = QStringLiteral("00 04 %1 %2 00 01")
                                     .arg(address >> 8, 2, 16, QLatin1Char('0'))
                                     .arg(address & 0xFF, 2, 16, QLatin1Char('0'))
                                     .toUpper();
            if (body == read) reads << QStringLiteral("CH%1").arg(channel + 1);
        }
    }
    return reads;
}

}  // namespace

class Form8Test : public sim::PageTest<Form8> {
    Q_OBJECT

    grid::Grid* Grid() { return Find<grid::Grid>("MSFlexGrid1"); }

    void OpenPage() { OpenPageWith(Main()->Command10); }
    void Read() { QTest::mouseClick(Find<QPushButton>("RASReadParameter"), Qt::LeftButton); }
    // The column's cells of rows 1 to 16, top to bottom.
    QString Column(int column) {
        QString bits;
        // Joins the cells of rows 1 to kBitRows, so a column never filled gives an empty string.
        for (int row = 1; row <= Form8::kBitRows; ++row) bits += Grid()->TextMatrix(row, column);
        return bits;
    }
    // These are the values the page's status-word reads return for CH1, CH2 and CH3.
    void SetStatusWords(quint16 ch1, quint16 ch2, quint16 ch3) {
        instrument_.setInput(sim::StatusWordAddress(0), ch1);
        instrument_.setInput(sim::StatusWordAddress(1), ch2);
        instrument_.setInput(sim::StatusWordAddress(2), ch3);
    }

private slots:
    void initTestCase() { StartPageTests(); }

    void command10OpensThePageWithItsGrid() {
        OpenPage();
        auto* frame = qobject_cast<QMdiSubWindow*>(Page()->parentWidget());
        QVERIFY(frame && frame->isVisible() && frame->isMaximized());
        QVERIFY(MDIForm1::IsHighlighted(Main()->Command10));
        QCOMPARE(Page()->windowTitle(), QString("RAS"));
        QCOMPARE(sim::FindControl<QLabel>(Page(), "LabelRAS")->text(), QString("RAS"));
        QVERIFY(sim::FindControl<QLabel>(Page(), "LabelRAS")->font().bold());
        QCOMPARE(Find<QPushButton>("RASReadParameter")->text(), QString("READ"));
        // 17 rows are the heading row plus the 16 bit rows that Column walks.
        QCOMPARE(Grid()->rowCount(), 17);
        QCOMPARE(Grid()->columnCount(), 4);
        QCOMPARE(Grid()->font().pointSize(), 14);
        const QStringList headings{"CH1", "CH2", "CH3", "CATEGORY"};
        for (int column = 0; column < 4; ++column) QCOMPARE(Grid()->TextMatrix(0, column), headings[column]);
        QCOMPARE(Grid()->TextMatrix(1, 3), QString("E1:DEVICE ERROR 1"));
        QCOMPARE(Grid()->TextMatrix(8, 3), QString("E2:CALCULATIE ERROR"));
        QCOMPARE(Grid()->TextMatrix(10, 3), QString("E1:DEVICE ERROR 3"));
        QCOMPARE(Grid()->TextMatrix(11, 3), QString("E1:DEVICE ERROR 4"));
        QCOMPARE(Grid()->TextMatrix(15, 3), QString("E4:RANGE OVER"));
        QCOMPARE(Grid()->TextMatrix(16, 3), QString("E4:TEMPERATURE ERROR"));
        QCOMPARE(Column(0), QString());
        // Before any read the grid has the wide, three-channel width.
        QCOMPARE(Grid()->WidthTwips(), 6635);
    }

    // The model's answer decides the channels read and the grid's layout; each word fills its
    // column most significant bit first.
    void readFillsTheChannelsOfTheModel_data() {
        QTest::addColumn<int>("modelCode");
        QTest::addColumn<int>("measurementMode");
        QTest::addColumn<QStringList>("reads");
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<QStringList>("columns");
        const QString ch1 = "1000000000000001";
        const QString ch2 = "1111111111111111";
        const QString ch3 = "0000000000000000";
        // With the most significant bit first, 0x8001 becomes "1000000000000001", 0xFFFF becomes
        // sixteen ones and 0x0000 becomes sixteen zeros. Only the full model in modes 1 or 2 reads
        // all three channels.
        QTest::newRow("smaller model") << kSmallerModel << 0 << QStringList{"CH1"} << 5035 << QStringList{ch1, "", ""};
        QTest::newRow("full model, one path")
            << kFullModel << 0 << QStringList{"CH1"} << 5035 << QStringList{ch1, "", ""};
        QTest::newRow("two paths") << kFullModel << 1 << QStringList{"CH1", "CH2", "CH3"} << 6635
                                   << QStringList{ch1, ch2, ch3};
        QTest::newRow("two pipes") << kFullModel << 2 << QStringList{"CH1", "CH2", "CH3"} << 6635
                                   << QStringList{ch1, ch2, ch3};
    }
    void readFillsTheChannelsOfTheModel() {
        QFETCH(int, modelCode);
        QFETCH(int, measurementMode);
        QFETCH(QStringList, reads);
        QFETCH(int, gridWidth);
        QFETCH(QStringList, columns);
        SetModel(modelCode, measurementMode);
        SetStatusWords(0x8001, 0xFFFF, 0x0000);
        OpenPage();
        Read();
        QCOMPARE(StatusReads(instrument_), reads);
        QCOMPARE(Grid()->WidthTwips(), gridWidth);
        // The narrow width 5035 is 1600 less than 6635, which matches the two 800-wide CH2 and CH3
        // columns set to 0. The category column stays 4000 in both layouts.
        const int hidden = gridWidth == 5035 ? 0 : 800;
        QCOMPARE(Grid()->ColWidth(1), hidden);
        QCOMPARE(Grid()->ColWidth(2), hidden);
        QCOMPARE(Grid()->ColWidth(3), 4000);
        for (int column = 0; column < 3; ++column) QCOMPARE(Column(column), columns[column]);
        QCOMPARE(sim::MainStatusMessage(), QString("Reading of RAS was completed "));
        QVERIFY(recorded_.boxes.isEmpty());
        QVERIFY(Find<QPushButton>("RASReadParameter")->isEnabled());
    }

    // A channel whose read fails shows no earlier bits, and the completion names it; an
    // unknown model leaves CH2 and CH3 unread and empty.
    void failedReadsEmptyTheirColumns_data() {
        QTest::addColumn<int>("refused");
        QTest::addColumn<QStringList>("reads");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("failures");
        const QString error = "[ADDRESS ERROR(02H)]";
        // The second read uses 0x0004 and 0x0003 ("…100" and "…011"). The refused channel's column
        // is empty instead of keeping the sixteen ones from the first read.
        QTest::newRow("CH2 fails") << sim::StatusWordAddress(1) << QStringList{"CH1", "CH2", "CH3"}
                                   << QStringList{"0000000000000100", "", "0000000000000011"} << "CH2: " + error;
        QTest::newRow("CH1 fails") << sim::StatusWordAddress(0) << QStringList{"CH1", "CH2", "CH3"}
                                   << QStringList{"", "0000000000000010", "0000000000000011"} << "CH1: " + error;
        // When the model register is refused, only CH1 is read, and the failure text carries no
        // channel prefix.
        QTest::newRow("no model answer") << sim::kModelCodeRegister << QStringList{"CH1"}
                                         << QStringList{"0000000000000100", "", ""} << error;
    }
    void failedReadsEmptyTheirColumns() {
        QFETCH(int, refused);
        QFETCH(QStringList, reads);
        QFETCH(QStringList, columns);
        QFETCH(QString, failures);
        // Mode 1 makes the first read fill all three columns. Because of that, the check below
        // shows that CH2 held sixteen ones before the failing read emptied it.
        instrument_.setHolding(sim::kMeasurementModeRegister, 1);
        SetStatusWords(0xFFFF, 0xFFFF, 0xFFFF);
        OpenPage();
        Read();
        QCOMPARE(Column(1), QString(16, '1'));
        SetStatusWords(0x0004, 0x0002, 0x0003);
        // Refuses the range from the chosen address up to the next one, so only the second read
        // meets the refusal.
        instrument_.refuseAddresses(refused, refused + 1);
        // Clears the first read's requests so that StatusReads sees only the second read.
        instrument_.clearRequests();
        Read();
        QCOMPARE(StatusReads(instrument_), reads);
        for (int column = 0; column < 3; ++column) QCOMPARE(Column(column), columns[column]);
        QCOMPARE(sim::MainStatusMessage(), "Reading of RAS was completed " + failures);
    }

    void portFailureReadsNothing() {
        OpenPage();
        // The port is closed first so that READ has to open it again, and that open is then made
        // to fail.
        QVERIFY(Main()->ClosePort());
        static_cast<sim::SimPort*>(Main()->objMSComm.get())->failOpen(8002);
        Read();
        // After the failed open, no status word is requested. The user gets one OK-only box, and
        // the same text appears as the status message.
        QCOMPARE(StatusReads(instrument_), QStringList());
        QCOMPARE(recorded_.boxes.size(), 1);
        QCOMPARE(recorded_.boxes[0].prompt, QString("The error occurred at the time of communication"));
        QCOMPARE(recorded_.boxes[0].style, int(dialogs::vbOKOnly));
        QCOMPARE(sim::MainStatusMessage(), QString("The error occurred at the time of communication"));
    }

    void activationWhileBusyDisablesRead() {
        OpenPage();
        MDIForm1::SetHighlighted(Main()->Command10, true);
        // While CommBusy is set, activation disables READ, and unload returns false. CommBusy is a
        // global, so it is cleared again before the final activation.
        CommBusy = true;
        Page()->Form_Activate();
        QVERIFY(!Find<QPushButton>("RASReadParameter")->isEnabled());
        bool refused = !Form8::unload();
        QVERIFY(refused);
        CommBusy = false;
        Page()->Form_Activate();
        QVERIFY(Find<QPushButton>("RASReadParameter")->isEnabled());
    }

    // Another page becoming active hides this one and gives its button the normal colour.
    void anotherPageHidesIt() {
        OpenPage();
        // Command1 brings another page forward: this page's frame is hidden and its button loses
        // the highlight, but Form8 stays loaded.
        QTest::mouseClick(Main()->Command1, Qt::LeftButton);
        QVERIFY(!Page()->parentWidget()->isVisible());
        QVERIFY(!MDIForm1::IsHighlighted(Main()->Command10));
        QVERIFY(Form8::isLoaded());
    }

    void pageFitsMaximisedAt1024x768() {
        OpenPage();
        // A zero scroll range means that, maximised at 1024x768, the page needs no scrolling in
        // either direction.
        QCOMPARE(PageScrollRangeMaximisedAt1024x768(Page()), QSize(0, 0));
    }
};

QTEST_MAIN(Form8Test)
#include "tst_error_status_page.moc"
