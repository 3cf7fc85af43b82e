/*
 * Tests the up-down control. With a buddy line edit, a click steps the number in the box between
 * the limits and falls back to the stored position when the box holds no number; without a buddy,
 * a click only emits UpClick or DownClick. In both cases each click emits the signal of the
 * clicked button and not the other. The last test checks that the buttons repeat while held and
 * never take the focus from the box.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <climits>

#include "platform/updown.h"

class UpDownTest : public QObject {
    Q_OBJECT
private slots:
    // A click steps the box's whole number, or the last position where the box holds none, and
    // stops at the limits.
    void stepsTheBox_data() {
        // Each row gives the limits, the stored position and the box's text, names the button
        // clicked, and gives the text the box must show afterwards.
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::newRow("up from the box") << 0 << 100 << 0 << "41"
                                         << "Up"
                                         << "42";
        QTest::newRow("down from the box") << 0 << 100 << 0 << "41"
                                           << "Down"
                                           << "40";
        QTest::newRow("blanks around the number") << 0 << 100 << 0 << " 7 "
                                                  << "Up"
                                                  << "8";
        // At 90 with a maximum of 90, the step up is held back to 90.
        QTest::newRow("stops at the upper limit") << 10 << 90 << 10 << "90"
                                                  << "Up"
                                                  << "90";
        QTest::newRow("stops at the lower limit") << 10 << 90 << 10 << "10"
                                                  << "Down"
                                                  << "10";
        // 95 lies above the maximum, and the expected 90 means the step is taken from 95 and the
        // result is then held within the limits; clamping to 90 first and then stepping down would
        // give 89.
        QTest::newRow("a number beyond the limits") << 10 << 90 << 10 << "95"
                                                    << "Down"
                                                    << "90";
        // An empty box steps from the position: 50 up gives 51.
        QTest::newRow("empty box: from the position") << 10 << 90 << 50 << ""
                                                      << "Up"
                                                      << "51";
        QTest::newRow("letters: from the position") << 10 << 90 << 30 << "abc"
                                                    << "Down"
                                                    << "29";
        // Position 500 is first held at the maximum of 90, then stepped down to 89.
        QTest::newRow("position kept within the limits") << 10 << 90 << 500 << ""
                                                         << "Down"
                                                         << "89";
        // At INT_MAX a step up must neither overflow nor wrap to a negative number, so the box
        // keeps 2147483647.
        QTest::newRow("the integers' end") << 0 << INT_MAX << 0 << "2147483647"
                                           << "Up"
                                           << "2147483647";
    }
    void stepsTheBox() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, position);
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        QLineEdit text;
        updown::UpDown upDown;
        upDown.SetBuddy(&text);
        upDown.SetMin(min);
        upDown.SetMax(max);
        upDown.SetPosition(position);
        text.setText(box);
        // The spies are attached before the click so that its signal is counted.
        QSignalSpy up(&upDown, &updown::UpDown::UpClick);
        QSignalSpy down(&upDown, &updown::UpDown::DownClick);
        // Up and Down are the control's two button widgets, clicked directly with the left mouse
        // button.
        QTest::mouseClick(button == "Up" ? upDown.Up : upDown.Down, Qt::LeftButton);
        QCOMPARE(text.text(), shown);
        // The clicked button signals even when the box was stepped, and the other button's signal
        // never fires.
        QCOMPARE(up.count(), button == "Up" ? 1 : 0);
        QCOMPARE(down.count(), button == "Down" ? 1 : 0);
    }

    // Without a box a click only signals, for the handlers to step.
    void withoutBoxOnlySignals() {
        // No buddy is set, so there is no text to step: two Down clicks give two DownClick signals
        // and no UpClick.
        updown::UpDown upDown;
        QSignalSpy up(&upDown, &updown::UpDown::UpClick);
        QSignalSpy down(&upDown, &updown::UpDown::DownClick);
        QTest::mouseClick(upDown.Down, Qt::LeftButton);
        QTest::mouseClick(upDown.Down, Qt::LeftButton);
        QCOMPARE(up.count(), 0);
        QCOMPARE(down.count(), 2);
    }

    // The buttons repeat while held and are no tab stop: Tab goes from the box to the next box.
    void buttonsTakeNoFocus() {
        // The line edit, the control and the second line edit are created in this order; Qt's
        // default tab order follows creation order, so Tab from the first box would reach the
        // buttons first if they took focus.
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* upDown = new updown::UpDown(&window);
        auto* next = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* control :
             {static_cast<QWidget*>(first), static_cast<QWidget*>(upDown), static_cast<QWidget*>(next)})
            layout->addWidget(control);
        upDown->SetBuddy(first);
        window.show();
        // Focus checks need an active window, because hasFocus stays false in an inactive one.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        QTest::mouseClick(upDown->Up, Qt::LeftButton);
        // Clicking Up must leave the focus in the box.
        QVERIFY(first->hasFocus());
        QTest::keyClick(first, Qt::Key_Tab);
        // Tab from the first box must skip both buttons and land on the next box.
        QVERIFY(next->hasFocus());
        QVERIFY(upDown->Up->autoRepeat() && upDown->Down->autoRepeat());
    }
};

QTEST_MAIN(UpDownTest)
#include "tst_updown.moc"
