#include <QtTest>

#include "core/globals.h"
#include "core/startup.h"
#include "mainwindow/start_screen.h"
#include "platform/forms.h"
#include "tests/support/fixtures.h"
#include "tests/support/sim_instrument.h"

// The editions the program starts as: the codes the configuration may name, in the order the
// start-up's diagnosis lists them, each showing its own start screen.
class EditionsTest : public QObject {
    Q_OBJECT

    sim::SimInstrument instrument_;

    static const EditionStart* Find(const QString& code) {
        for (const EditionStart& start : EditionStarts()) {
            if (start.editionCode == code) return &start;
        }
        return nullptr;
    }

private slots:
    void initTestCase() { sim::RouteMainPortTo(instrument_); }

    void editionCodes() {
        QStringList codes;
        for (const EditionStart& start : EditionStarts()) codes << start.editionCode;
        QCOMPARE(codes, QStringList({"Q426", "H735", "V518"}));
    }

    // The start-up waits for the event loop, which this test never runs: the screen only shows.
    void eachEditionShowsItsStartScreen_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("Q426") << "Q426";
        QTest::newRow("H735") << "H735";
        QTest::newRow("V518") << "V518";
    }
    void eachEditionShowsItsStartScreen() {
        QFETCH(QString, code);
        const EditionStart* start = Find(code);
        QVERIFY(start);
        EditionCode = code;
        start->showStartScreen();
        QWidget* screen = CurrentStartScreen();
        QVERIFY(screen->isVisible());
        QVERIFY(forms::Unload(screen));
    }
};

QTEST_MAIN(EditionsTest)
#include "tst_editions.moc"
