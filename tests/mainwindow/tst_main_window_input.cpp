#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <optional>

#include "core/globals.h"
#include "core/input_lock.h"
#include "mainwindow/main_window.h"
#include "platform/windowing.h"
#include "tests/support/fixtures.h"
#include "tests/support/sim_instrument.h"

// The main window's own input under the input lock: its menus, its End button and its Close
// item are locked with the rest of the program and come back with it; its page buttons stay
// as they are.
class MainWindowInputTest : public QObject {
    Q_OBJECT

    sim::SimInstrument instrument_;

    static QList<QAction*> Menus(const MDIForm1* main) {
        return {main->ComPort, main->Parameter->menuAction(), main->calcSensorSpacing, main->versionInfo};
    }

    static QList<QPushButton*> PageButtons(const MDIForm1* main) {
        QList<QPushButton*> buttons = main->findChildren<QPushButton*>();
        buttons.removeOne(main->Command13);
        return buttons;
    }

private slots:
    void initTestCase() { sim::RouteMainPortTo(instrument_); }

    void lockSwitchesMenusEndAndCloseItem() {
        MDIForm1* main = MDIForm1::instance();
        QWidget page(main->MdiArea);
        QVERIFY(!PageButtons(main).isEmpty());

        auto lock = std::make_optional<InputLock>(&page);
        QVERIFY(CommBusy);
        for (const QAction* menu : Menus(main)) QVERIFY2(!menu->isEnabled(), qPrintable(menu->objectName()));
        QVERIFY(!main->Command13->isEnabled());
        QVERIFY(windowing::IsSysMenuCloseRemoved(main));
        for (const QPushButton* button : PageButtons(main))
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));

        lock.reset();
        QVERIFY(!CommBusy);
        for (const QAction* menu : Menus(main)) QVERIFY2(menu->isEnabled(), qPrintable(menu->objectName()));
        QVERIFY(main->Command13->isEnabled());
        QVERIFY(!windowing::IsSysMenuCloseRemoved(main));
    }
};

QTEST_MAIN(MainWindowInputTest)
#include "tst_main_window_input.moc"
