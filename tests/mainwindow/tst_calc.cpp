/*
 * Tests the sensor spacing calculation window, frmCalc, through its controls as a user would: list
 * choices by keyboard, typing by key clicks and focus moves by Tab. The window is a single
 * instance reached through frmCalc::instance(). cleanup unloads it after each test, so the next
 * Find builds a fresh one, and the UnitFlag and EditionCode values set before that first Find
 * decide the units, limits and sensor list shown. Every message box goes to a responder installed
 * in initTestCase, which records the prompt in messages_ and answers OK, so tests check what was
 * reported without a dialog blocking.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/globals.h"
#include "core/input_lock.h"
#include "mainwindow/frmcalc.h"
#include "mainwindow/main_window.h"
#include "platform/dialogs.h"

using Typed = QList<QPair<QString, QString>>;  // box name, text
using Chosen = QList<QPair<QString, int>>;     // list name, code
Q_DECLARE_METATYPE(Typed)
Q_DECLARE_METATYPE(Chosen)

namespace {

// Prompts expected from the window's checks, compared verbatim with what the responder records.
const QString kNotNumber = QStringLiteral("Any data other than a number is not allowed");
const QString kOutOfRange = QStringLiteral("The value is outside of range");

template <class T>
T* Find(const QString& name) {
    // Every lookup goes through frmCalc::instance(), which brings up a new window after an unload,
    // as closingDiscardsTheInputs shows. A missing control stops the whole run with qFatal rather
    // than failing one test.
    T* control = frmCalc::instance()->findChild<T*>(name);
    if (!control) qFatal("no control %s", qPrintable(name));
    return control;
}

QLineEdit* Box(const QString& name) {
    return Find<QLineEdit>(name);
}

// Chooses a list item with the keyboard, as a user would.
void Choose(const QString& listName, int code) {
    QComboBox* list = Find<QComboBox>(listName);
    // Home selects item 0 and each Down moves one item, so code is the index from the top. The
    // item changes through key input as a user's would, not through setCurrentIndex.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < code; ++i) QTest::keyClick(list, Qt::Key_Down);
}

void Type(const QString& boxName, const QString& text) {
    QLineEdit* box = Box(boxName);
    // Focus comes first, so the box that had it is left and its check runs. The old text is then
    // selected and deleted and the new text typed key by key: an empty text leaves the box empty,
    // and a read-only box takes none of it.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void Fill(const Chosen& chosen, const Typed& typed) {
    // Lists are chosen before boxes are typed, because a choice can unlock a box that the typing
    // needs; typing into a locked box changes nothing.
    for (const auto& [list, code] : chosen) Choose(list, code);
    for (const auto& [box, text] : typed) Type(box, text);
}

void ClickExecute() {
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("ExecuteCalc")), Qt::LeftButton);
}

// The reference pipe: carbon steel, 114.3 mm, wall 6.0 mm, no lining, water, V mounting.
const Typed kReferencePipe{{"OUTER_DIAMETERText", "114.3"}, {"WALL_THICKNESSText", "6.0"}};
// Index 4 of the sensor list; with the reference pipe and V mounting it gives the spacing 65.47.
const Chosen kSensor4{{"SENSOR_TYPECombo", 4}};

}  // namespace

// messages_ holds the prompt of each message box raised since init, in order.
class CalcWindowTest : public QObject {
    Q_OBJECT

    QStringList messages_;

    // A fresh, shown and active window.
    static frmCalc* Open() {
        // Shows and activates the window and waits until it really is active, since the focus
        // checks depend on that. If it never becomes active, the run stops.
        frmCalc* form = frmCalc::instance();
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form)) qFatal("the window did not become active");
        return form;
    }

private slots:
    void initTestCase() {
        // Set once for the run. The US English locale reads and writes numbers with a decimal
        // point, as the expected results such as 65.47 use.
        LangFlag = 1;
        LangOffset = 5000;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Every message box is answered OK at once, and only its prompt is kept.
        dialogs::SetMessageResponder([this](const dialogs::MessageBoxRequest& request) {
            messages_ << request.prompt;
            return int(dialogs::vbOK);
        });
    }
    void cleanupTestCase() { dialogs::SetMessageResponder({}); }

    void init() {
        // Metric units and edition Q426 are where each test starts; rows needing others set them
        // before the window is first reached.
        UnitFlag = 0;
        EditionCode = QStringLiteral("Q426");
        messages_.clear();
    }
    // Unloading gives the next test a new window with no typed text.
    void cleanup() { frmCalc::unload(); }

    void freshWindowShowsTheFirstItems() {
        Open();
        const QList<QPair<QString, QString>> firstItems{{"PIPE_MATERIALCombo", "CARBON STEEL"},
                                                        {"LINING_MATERIALCombo", "NO LINING"},
                                                        {"KIND_OF_FLUIDCombo", "WATER"},
                                                        {"SENSOR_MOUNTCombo", "V METHOD"},
                                                        {"SENSOR_TYPECombo", "RESERVE"}};
        for (const auto& [list, text] : firstItems) QCOMPARE(Find<QComboBox>(list)->currentText(), text);
        // The three sound-velocity boxes and the lining thickness start read-only, matching the
        // first items chosen above: a listed pipe, no lining and water.
        for (const char* locked : {"TRANS_FREQUENCYText", "LINING_S_VText", "LINING_THICKNESSText", "FLUID_S_VText"})
            QVERIFY2(Box(locked)->isReadOnly(), locked);
        for (const char* open : {"OUTER_DIAMETERText", "WALL_THICKNESSText"}) QVERIFY2(!Box(open)->isReadOnly(), open);
        for (const char* empty : {"OUTER_DIAMETERText", "txtResult1Text", "txtResult2Text"})
            QVERIFY2(Box(empty)->text().isEmpty(), empty);
        // With 13 pipe materials the user item sits at index 12, and the fluid user item FLUID
        // S.V. is at 17; these are the codes listsLockTheBoxes uses.
        QCOMPARE(Find<QComboBox>("PIPE_MATERIALCombo")->count(), 13);
        QCOMPARE(Find<QComboBox>("KIND_OF_FLUIDCombo")->itemText(17), QStringLiteral("FLUID S.V."));
        QCOMPARE(Find<QComboBox>("SENSOR_MOUNTCombo")->count(), 2);
        QCOMPARE(Find<QLabel>("MOUNT_SIZE2")->text(), QStringLiteral("SENSOR SPACING2"));
        QCOMPARE(Find<QLabel>("lblInputRequired")->text(), QStringLiteral("* : INPUT"));
        QCOMPARE(frmCalc::instance()->windowTitle(), QStringLiteral("Sensor Spacing Calculation"));
    }

    void unitsAndLimitsFollowTheUnitSystem_data() {
        QTest::addColumn<qint16>("unitFlag");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // Range captions join the two limits and the unit. The metric diameter range
        // 6.00-6200.00mm is the one leavingABoxChecksIt tests.
        QTest::newRow("outer diameter") << qint16(0) << "OUTER_DIAMETER_RANGE"
                                        << "6.00-6200.00mm";
        QTest::newRow("fluid S.V.") << qint16(0) << "FLUID_S_V_RANGE"
                                    << "300-2500m/s";
        QTest::newRow("lining S.V.") << qint16(0) << "LINING_S_V_RANGE"
                                     << "1000-3700m/s";
        QTest::newRow("result unit") << qint16(0) << "Label4"
                                     << "[mm]";
        QTest::newRow("pipe S.V. unit") << qint16(0) << "Label12(0)"
                                        << "[m/s]";
        QTest::newRow("English outer diameter") << qint16(1) << "OUTER_DIAMETER_RANGE"
                                                << "0.2362-244.100inch";
        QTest::newRow("English pipe S.V.") << qint16(1) << "TRANS_FREQUENCY_RANGE"
                                           << "3280-12140ft/s";
        QTest::newRow("English lining thickness") << qint16(1) << "LINING_THICKNESS_RANGE"
                                                  << "0.0003-3.9380inch";
        QTest::newRow("English wall unit") << qint16(1) << "Label8(1)"
                                           << "[inch]";
        QTest::newRow("English fluid S.V. unit") << qint16(1) << "Label1(1)"
                                                 << "[ft/s]";
    }

    void unitsAndLimitsFollowTheUnitSystem() {
        QFETCH(qint16, unitFlag);
        QFETCH(QString, label);
        QFETCH(QString, text);
        // UnitFlag is set before the first Find creates the window, so the captions are built for
        // that system: 0 is metric, 1 is inch and ft/s.
        UnitFlag = unitFlag;
        QCOMPARE(Find<QLabel>(label)->text(), text);
    }

    void maximumLengthsFollowTheUnitSystem_data() {
        QTest::addColumn<qint16>("unitFlag");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("maxLength");
        // The pipe S.V. box allows 4 characters in metric and 5 in English units, the same as its
        // 3280-12140 ft/s range needs.
        QTest::newRow("pipe S.V.") << qint16(0) << "TRANS_FREQUENCYText" << 4;
        QTest::newRow("English pipe S.V.") << qint16(1) << "TRANS_FREQUENCYText" << 5;
        QTest::newRow("English lining S.V.") << qint16(1) << "LINING_S_VText" << 5;
        QTest::newRow("English fluid S.V.") << qint16(1) << "FLUID_S_VText" << 4;
        QTest::newRow("outer diameter") << qint16(0) << "OUTER_DIAMETERText" << 7;
    }

    void maximumLengthsFollowTheUnitSystem() {
        QFETCH(qint16, unitFlag);
        QFETCH(QString, box);
        QFETCH(int, maxLength);
        UnitFlag = unitFlag;
        QCOMPARE(Box(box)->maxLength(), maxLength);
    }

    void sensorListFollowsTheEdition_data() {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("stepSensor");
        QTest::addColumn<QString>("stepSensorNames");
        QTest::newRow("H735") << "H735"
                              << "KQ3A"
                              << "(KQ3A,KQ3B)";
        QTest::newRow("Q426") << "Q426"
                              << "NVXA/NVXG"
                              << "(NVXA/NVXG,PLM_12/PLM_22)";
        // A lower-case edition code gets the Q426 list, so the edition is matched
        // case-sensitively.
        QTest::newRow("case counts") << "h735"
                                     << "NVXA/NVXG"
                                     << "(NVXA/NVXG,PLM_12/PLM_22)";
    }

    void sensorListFollowsTheEdition() {
        QFETCH(QString, edition);
        QFETCH(QString, stepSensor);
        QFETCH(QString, stepSensorNames);
        // Both editions keep 12 sensors and differ only at index 2 and in the step-sensor caption.
        EditionCode = edition;
        QCOMPARE(Find<QComboBox>("SENSOR_TYPECombo")->itemText(2), stepSensor);
        QCOMPARE(Find<QComboBox>("SENSOR_TYPECombo")->count(), 12);
        QCOMPARE(Find<QLabel>("lblMount2Sensor")->text(), stepSensorNames);
    }

    // The user item of a list unlocks its sound-velocity box and marks it as required.
    void listsLockTheBoxes_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("mark");
        QTest::addColumn<bool>("unlocked");
        // mark is n in lblRequired(n) for the box. Lining item 6 opens the thickness but item 3
        // keeps the S.V. locked, and item 0, no lining, locks the thickness.
        QTest::newRow("user pipe S.V.") << "PIPE_MATERIALCombo" << 12 << "TRANS_FREQUENCYText" << 2 << true;
        QTest::newRow("listed pipe") << "PIPE_MATERIALCombo" << 11 << "TRANS_FREQUENCYText" << 2 << false;
        QTest::newRow("user lining S.V.") << "LINING_MATERIALCombo" << 7 << "LINING_S_VText" << 7 << true;
        QTest::newRow("user lining thickness") << "LINING_MATERIALCombo" << 7 << "LINING_THICKNESSText" << 8 << true;
        QTest::newRow("listed lining S.V.") << "LINING_MATERIALCombo" << 3 << "LINING_S_VText" << 7 << false;
        QTest::newRow("listed lining thickness") << "LINING_MATERIALCombo" << 6 << "LINING_THICKNESSText" << 8 << true;
        QTest::newRow("no lining thickness") << "LINING_MATERIALCombo" << 0 << "LINING_THICKNESSText" << 8 << false;
        QTest::newRow("user fluid S.V.") << "KIND_OF_FLUIDCombo" << 17 << "FLUID_S_VText" << 10 << true;
        QTest::newRow("listed fluid") << "KIND_OF_FLUIDCombo" << 16 << "FLUID_S_VText" << 10 << false;
    }

    void listsLockTheBoxes() {
        QFETCH(QString, list);
        QFETCH(int, code);
        QFETCH(QString, box);
        QFETCH(int, mark);
        QFETCH(bool, unlocked);
        Open();
        // From the opposite state: the first item locks, the last (the user item) unlocks.
        Choose(list, unlocked ? 0 : Find<QComboBox>(list)->count() - 1);
        Choose(list, code);

        QCOMPARE(Box(box)->isReadOnly(), !unlocked);
        // The required mark is enabled exactly when its box is open. An open box gets the Base
        // background and a locked one takes the Button colour.
        QCOMPARE(Find<QLabel>(QStringLiteral("lblRequired(%1)").arg(mark))->isEnabled(), unlocked);
        const QPalette::ColorRole background = unlocked ? QPalette::Base : QPalette::Button;
        QCOMPARE(Box(box)->palette().color(QPalette::Base), QApplication::palette().color(background));
        // Typing proves the lock: a read-only box stays empty.
        Type(box, "1500");
        QCOMPARE(Box(box)->text(), unlocked ? QStringLiteral("1500") : QString());
    }

    void lockedBoxKeepsItsText() {
        Open();
        // While the pipe user item is chosen the box takes 3000. Switching back to item 0 locks
        // the box but leaves the text in place.
        Choose("PIPE_MATERIALCombo", spacing::kPipeUserCode);
        Type("TRANS_FREQUENCYText", "3000");
        Choose("PIPE_MATERIALCombo", 0);
        QVERIFY(Box("TRANS_FREQUENCYText")->isReadOnly());
        QCOMPARE(Box("TRANS_FREQUENCYText")->text(), QStringLiteral("3000"));
    }

    void calculates_data() {
        QTest::addColumn<qint16>("unitFlag");
        QTest::addColumn<Chosen>("chosen");
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("steps");

        // Rows give the unit system, the list choices, the typed texts and both expected results;
        // only the step sensor fills the second result.
        QTest::newRow("V mounting") << qint16(0) << kSensor4 << kReferencePipe << "65.47"
                                    << "";
        QTest::newRow("Z mounting") << qint16(0) << (kSensor4 + Chosen{{"SENSOR_MOUNTCombo", 1}}) << kReferencePipe
                                    << "22.84"
                                    << "";
        QTest::newRow("rubber lining") << qint16(0) << (kSensor4 + Chosen{{"LINING_MATERIALCombo", 3}})
                                       << (kReferencePipe + Typed{{"LINING_THICKNESSText", "2.0"}}) << "63.90"
                                       << "";
        // A user fluid S.V. of 1440 gives the same 65.47 as water.
        QTest::newRow("user fluid S.V.") << qint16(0) << (kSensor4 + Chosen{{"KIND_OF_FLUIDCombo", 17}})
                                         << (kReferencePipe + Typed{{"FLUID_S_VText", "1440"}}) << "65.47"
                                         << "";
        // The sensor at index 2 on pipe item 1 gives 54 in the first result and 18 in the second.
        QTest::newRow("step sensor") << qint16(0) << Chosen{{"PIPE_MATERIALCombo", 1}, {"SENSOR_TYPECombo", 2}}
                                     << Typed{{"OUTER_DIAMETERText", "60.5"}, {"WALL_THICKNESSText", "3.9"}} << "54"
                                     << "18";
        // In inch units the reference pipe is 4.5 and 0.236, and the spacing shows three decimals,
        // 2.577.
        QTest::newRow("English") << qint16(1) << kSensor4
                                 << Typed{{"OUTER_DIAMETERText", "4.5"}, {"WALL_THICKNESSText", "0.236"}} << "2.577"
                                 << "";
    }

    void calculates() {
        QFETCH(qint16, unitFlag);
        QFETCH(Chosen, chosen);
        QFETCH(Typed, typed);
        QFETCH(QString, spacing);
        QFETCH(QString, steps);
        UnitFlag = unitFlag;
        Open();
        Fill(chosen, typed);
        ClickExecute();
        QCOMPARE(Box("txtResult1Text")->text(), spacing);
        QCOMPARE(Box("txtResult2Text")->text(), steps);
        // A good calculation raises no message box.
        QCOMPARE(messages_, QStringList());
    }

    // Leaving a box checks its text; an empty box and the limits themselves pass.
    void leavingABoxChecksIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << "12a" << kNotNumber;
        QTest::newRow("below") << "5.99" << kOutOfRange;
        QTest::newRow("above") << "6200.01" << kOutOfRange;
        // 6.00 and 6200.00 are accepted, so both limits are inclusive, and an empty box passes
        // too.
        QTest::newRow("lower limit") << "6.00"
                                     << "";
        QTest::newRow("upper limit") << "6200.00"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void leavingABoxChecksIt() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        Open();
        Type("OUTER_DIAMETERText", text);
        QTest::keyClick(Box("OUTER_DIAMETERText"), Qt::Key_Tab);
        QCoreApplication::processEvents();  // the check runs once the focus has moved

        // When accepted, the focus moves on to the pipe material list, next in the tab order. When
        // refused, it returns to the box with the whole text selected. The text itself is never
        // changed.
        if (message.isEmpty()) {
            QCOMPARE(messages_, QStringList());
            QCOMPARE(QApplication::focusWidget(), Find<QWidget>("PIPE_MATERIALCombo"));
        } else {
            QCOMPARE(messages_, QStringList{message});
            QCOMPARE(QApplication::focusWidget(), Box("OUTER_DIAMETERText"));
            QCOMPARE(Box("OUTER_DIAMETERText")->selectedText(), text);
        }
        QCOMPARE(Box("OUTER_DIAMETERText")->text(), text);
    }

    // Two refused boxes do not hand the focus back and forth.
    void twoRefusedBoxesReportOnce() {
        Open();
        Type("WALL_THICKNESSText", "x");
        QCoreApplication::processEvents();
        Type("OUTER_DIAMETERText", "y");  // leaves the wall box: its check takes the focus back
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();  // a check of the box left on the way back would run now
        QCOMPARE(messages_, QStringList{kNotNumber});
        QCOMPARE(QApplication::focusWidget(), Box("WALL_THICKNESSText"));
    }

    // A refused calculation reports the field's fault, puts the focus on it and keeps the results.
    void refusedCalculationKeepsTheResults_data() {
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("not a number") << Typed{{"OUTER_DIAMETERText", "12a"}} << kNotNumber << "OUTER_DIAMETERText";
        // An emptied required box is reported as out of range, not as not a number.
        QTest::newRow("empty required box") << Typed{{"WALL_THICKNESSText", ""}} << kOutOfRange << "WALL_THICKNESSText";
        QTest::newRow("out of range") << Typed{{"OUTER_DIAMETERText", "6200.1"}} << kOutOfRange << "OUTER_DIAMETERText";
        // 10 and 1.0 each pass their own limits, but with sensor 4 the pipe is refused and the
        // diameter box gets the focus.
        QTest::newRow("pipe too small for the sensor")
            << Typed{{"OUTER_DIAMETERText", "10"}, {"WALL_THICKNESSText", "1.0"}} << kOutOfRange
            << "OUTER_DIAMETERText";
    }

    void refusedCalculationKeepsTheResults() {
        QFETCH(Typed, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Open();
        // A first good calculation fills the result that the refused one must leave alone.
        Fill(kSensor4, kReferencePipe);
        ClickExecute();
        QCOMPARE(Box("txtResult1Text")->text(), QStringLiteral("65.47"));

        // Typed without leaving the box, so only the calculation reports.
        for (const auto& [box, text] : typed) Box(box)->setText(text);
        ClickExecute();
        QCOMPARE(messages_, QStringList{message});
        QCOMPARE(QApplication::focusWidget(), Box(focus));
        QCOMPARE(Box("txtResult1Text")->text(), QStringLiteral("65.47"));
    }

    void inputLockDisablesTheButton() {
        Open();
        QWidget page;  // a window that runs a sequence
        page.setObjectName(QStringLiteral("Form2"));
        MDIForm1::instance();  // the frame the lock switches too
        {
            // While this lock on a window named Form2 lives, the Execute button is disabled; its
            // destruction at the end of the block enables the button again.
            const InputLock lock(&page);
            QVERIFY(!Find<QPushButton>("ExecuteCalc")->isEnabled());
        }
        QVERIFY(Find<QPushButton>("ExecuteCalc")->isEnabled());
    }

    void closingDiscardsTheInputs() {
        Open();
        Type("OUTER_DIAMETERText", "114.3");
        // Closing unloads the window, so the next Box call reaches a new instance whose diameter
        // box is empty.
        frmCalc::instance()->close();
        QVERIFY(!frmCalc::isLoaded());
        QVERIFY(Box("OUTER_DIAMETERText")->text().isEmpty());
    }
};

QTEST_MAIN(CalcWindowTest)
#include "tst_calc.moc"
