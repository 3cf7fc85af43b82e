// The all-settings export as the system page runs it: the file chosen with Save As, written by
// a Read with "Read All Set Data" ticked, never by a Set's read-back, and a failed file named
// in the Read's completion text.

#include <QFile>
#include <QTimer>
#include <QtTest>

#include "core/globals.h"
#include "mainwindow/main_window.h"
#include "pages/display_system/system_page.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"
#include "tests/support/sim_instrument.h"

class Form6ExportTest : public sim::PageTest<Form6> {
    Q_OBJECT

    QString Path(const QString& name) const { return folder_.filePath(name); }

    void OpenPage() { OpenPageWith(Main()->Command6); }

    // Save As answered with `answer` from the file dialog.
    void ChooseFile(const QString& answer) {
        dialogs::SetFileResponder([answer](const dialogs::FileDialogRequest&) { return answer; });
        QTest::mouseClick(Find<QPushButton>("Save_As"), Qt::LeftButton);
        dialogs::SetFileResponder({});
    }

    QStringList FileLines(const QString& path) {
        return QString::fromUtf8(sim::ReadFileBytes(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() { StartPageTests(); }

    void init() {
        PageFixture::init();
        sim::ClearSavedSection("SYSTEMDISP");
    }

    void cleanup() {
        QFile::remove(Path("all.csv"));
        QFile::remove(Path("later.csv"));
        PageFixture::cleanup();
    }

    void readWritesTheChosenFile() {
        OpenPage();
        sim::Tick(Find<QCheckBox>("Read_All_Set_Data"));
        ChooseFile(Path("all.csv"));
        QCOMPARE(Find<QLineEdit>("FileName")->text(), Path("all.csv"));
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        const QStringList lines = FileLines(Path("all.csv"));
        QCOMPARE(lines.size(), 111);  // the demo instrument: full model, one path
        QVERIFY2(lines.first().startsWith("Read All Set Data,DATE:"), qPrintable(lines.first()));
        QVERIFY(sim::RequestBodies(instrument_).contains("00 03 00 C0 00 06"));  // the display section was read
        QCOMPARE(sim::StatusMessage(Main()->StatusLine()), QString("Reading of system was completed "));
        QCOMPARE(messages_.size(), 0);
    }

    // Save As stays usable while the export reads the settings: the file chosen meanwhile is
    // the one the page shows and the one written; the first one is never created, and the
    // completion text tells whether the file shown was written.
    void fileChosenDuringTheExportIsTheOneWritten_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("written");
        QTest::newRow("a file that can be written") << "later.csv" << true;
        QTest::newRow("a file in a missing folder") << "missing/later.csv" << false;
    }

    void fileChosenDuringTheExportIsTheOneWritten() {
        QFETCH(QString, chosen);
        QFETCH(bool, written);
        OpenPage();
        sim::Tick(Find<QCheckBox>("Read_All_Set_Data"));
        ChooseFile(Path("all.csv"));
        const QString later = Path(chosen);
        // The display section's reply is held back; the user chooses another file meanwhile.
        instrument_.onNextRequest(0x03, 0x00C0, [this, later] {
            instrument_.injectFault({sim::Fault::Delay, 1, 60});
            QTimer::singleShot(0, this, [this, later] { ChooseFile(later); });
        });
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);

        QCOMPARE(Find<QLineEdit>("FileName")->text(), later);
        QVERIFY(!QFile::exists(Path("all.csv")));
        const QString status = sim::StatusMessage(Main()->StatusLine());
        if (written) {
            const QStringList lines = FileLines(later);
            QCOMPARE(lines.size(), 111);
            QVERIFY2(lines.first().startsWith("Read All Set Data,DATE:"), qPrintable(lines.first()));
            QCOMPARE(lines.last(), QString("TRANS. WAIT TIME,10,ms,"));
            QCOMPARE(status, QString("Reading of system was completed "));
            QCOMPARE(messages_.size(), 0);
        } else {
            QVERIFY(!QFile::exists(later));
            QVERIFY2(status.startsWith("Reading of system was completed Preservation was not completed "),
                     qPrintable(status));
            QCOMPARE(messages_.size(), 1);
            QVERIFY(messages_.first().style & dialogs::vbCritical);
        }
    }

    void setReadBackWritesNoFile() {
        OpenPage();
        sim::Tick(Find<QCheckBox>("IDNUM_CONFIGCheck"));
        Find<QLineEdit>("IDNUM_CONFIGText")->setText("0042");
        sim::Tick(Find<QCheckBox>("Read_All_Set_Data"));
        ChooseFile(Path("all.csv"));
        QTest::mouseClick(Find<QPushButton>("SetParameter"), Qt::LeftButton);
        QCOMPARE(instrument_.holding(0x0104), quint16(42));
        QVERIFY(!QFile::exists(Path("all.csv")));
    }

    void fileThatCannotBeWrittenIsInTheCompletionText() {
        OpenPage();
        sim::Tick(Find<QCheckBox>("Read_All_Set_Data"));
        Find<QLineEdit>("FileName")->setText(Path("missing/all.csv"));
        QTest::mouseClick(Find<QPushButton>("ReadParameter"), Qt::LeftButton);
        const QString status = sim::StatusMessage(Main()->StatusLine());
        QVERIFY2(status.startsWith("Reading of system was completed Preservation was not completed"),
                 qPrintable(status));
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_.first().style & dialogs::vbCritical);
        QVERIFY(!sim::RequestBodies(instrument_).contains("00 03 00 C0 00 06"));  // no section was read
    }

    void saveAsKeepsTheNameOnCancelAndRefusesTheConfigurationFile() {
        OpenPage();
        sim::Tick(Find<QCheckBox>("Read_All_Set_Data"));
        ChooseFile(Path("all.csv"));
        ChooseFile(QString());
        QCOMPARE(Find<QLineEdit>("FileName")->text(), Path("all.csv"));
        IniPath = Path("QLX.ini");
        ChooseFile(Path("./QLX.ini"));  // the same file, spelt otherwise
        QCOMPARE(Find<QLineEdit>("FileName")->text(), Path("all.csv"));
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_.first().prompt, QString("The loader early stage file can not be updated"));
    }
};

QTEST_MAIN(Form6ExportTest)
#include "tst_system_page_export.moc"
