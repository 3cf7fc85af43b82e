// Every settings page opened with its button shows its Save, READ and Setting buttons with
// the string table's captions in the heading font: 12 points, bold, the interface font.

#include <QPushButton>
#include <QtTest>

#include "core/globals.h"
#include "mainwindow/main_window.h"
#include "platform/forms.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_page.h"

// Each data row opens one settings page with its button in the main window. init and cleanup put
// the window back between rows.
class CommandCaptionsTest : public sim::PageFixture {
    Q_OBJECT

    QPushButton* PageButton(const QString& name) { return Main()->findChild<QPushButton*>(name); }

private slots:
    void initTestCase() { StartPageTests(); }

    void init() {
        // Each row starts from a reset instrument and recorder, with port 1 opened before the page
        // button is clicked.
        sim::ResetForPageTest(instrument_);
        recorded_.clear();
        QVERIFY(Main()->OpenPort(1, CommSettings));
    }

    void cleanup() {
        // cleanup fetches the row's own data to unload that row's page by object name and to clear
        // its button highlight. It also releases CommBusy and the wait cursor, so the next row's
        // page opens from rest.
        QFETCH(QString, form);
        if (QWidget* page = Main()->findChild<QWidget*>(form)) forms::Unload(page);
        QFETCH(QString, pageButton);
        MDIForm1::SetHighlighted(PageButton(pageButton), false);
        CommBusy = false;
        windowing::SetWaitCursor(false);
    }

    // The buttons in threes: Save, Read, Setting.
    void captionsAndFont_data() {
        QTest::addColumn<QString>("pageButton");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("buttons");
        const QStringList plain{"SaveParameter", "ReadParameter", "SetParameter"};
        // The installation page has a second set of buttons for heat, so its row lists six names.
        QTest::newRow("installation") << "Command1"
                                      << "Form10"
                                      << plain +
                                             QStringList{"SaveParameterHeat", "ReadParameterHeat", "SetParameterHeat"};
        QTest::newRow("range") << "Command2"
                               << "Form2" << plain;
        QTest::newRow("totalizer") << "Command3"
                                   << "Form3" << plain;
        QTest::newRow("display") << "Command4"
                                 << "Form5" << plain;
        QTest::newRow("status output") << "Command5"
                                       << "Form4" << plain;
        QTest::newRow("system") << "Command6"
                                << "Form6" << plain;
        QTest::newRow("transit time") << "Command9"
                                      << "Form11" << plain;
        QTest::newRow("maintenance") << "Command11"
                                     << "Form7" << plain;
    }
    void captionsAndFont() {
        QFETCH(QString, pageButton);
        QFETCH(QString, form);
        QFETCH(QStringList, buttons);
        OpenPageWith(PageButton(pageButton));
        const auto* page = Main()->findChild<QWidget*>(form);
        QVERIFY(page);
        const QStringList captions{"Save", "READ", "Setting"};
        // i % 3 maps each button to Save, READ or Setting, so the sixth name, SetParameterHeat,
        // gets Setting.
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const auto* button = sim::FindControl<QPushButton>(page, buttons.at(i));
            QCOMPARE(button->text(), captions.at(i % 3));
            QCOMPARE(button->font().family(), QString("Arial"));
            QCOMPARE(button->font().pointSize(), 12);
            // The button's name goes into the failure message, because a row checks several
            // buttons.
            QVERIFY2(button->font().bold(), qPrintable(buttons.at(i)));
        }
    }
};

QTEST_MAIN(CommandCaptionsTest)
#include "tst_command_captions.moc"
