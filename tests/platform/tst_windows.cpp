/*
 * Tests the window helpers: forms with one default instance created on first use and unloaded on
 * request, the rule that ends the program when an unload leaves no window shown, the removable
 * close item, the wait cursor, and message and file dialogs that a test responder can answer in
 * place of a real dialog. The SampleForm counters are shared by all the tests, so each test
 * unloads what it loaded and puts refuseUnload and the quit rule back. The exit-code tests run
 * QCoreApplication::exec with a timer that exits with 3, so 0 means the quit rule ended the loop
 * and 3 means it did not.
 */
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/windowing.h"

namespace {
// loads counts Form_Load calls across all the tests; refuseUnload is the answer Form_Unload gives.
int loads = 0;
bool refuseUnload = false;
}  // namespace

class SampleForm : public forms::DefaultForm<SampleForm> {
protected:
    void Form_Load() override { ++loads; }
    // Setting cancel to true makes both unload and close refuse.
    void Form_Unload(bool& cancel) override { cancel = refuseUnload; }
};

// Counts the activations its handler saw.
class ActivatedForm : public forms::DefaultForm<ActivatedForm> {
public:
    int activations = 0;

protected:
    // Counts every activation change that reaches this window, before the base class handles it.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange) ++activations;
        DefaultForm::changeEvent(event);
    }
};

namespace {
// Presses OK on the message box shown, once there is one.
void PressOkWhenShown() {
    // Polls every 10 ms until a message box is the active modal widget, then presses its OK
    // button.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
        QTimer::singleShot(10, PressOkWhenShown);
        return;
    }
    box->button(QMessageBox::Ok)->click();
}
}  // namespace

class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void defaultInstanceIsCreatedOnceAndReloadedAfterUnload() {
        // The first instance() creates and loads the form, a second call returns the same object,
        // and Form_Load has run once.
        QVERIFY(!SampleForm::isLoaded());
        SampleForm* first = SampleForm::instance();
        QCOMPARE(SampleForm::instance(), first);
        QCOMPARE(loads, 1);
        QVERIFY(forms::LoadedForms().contains(first));
        first->show();

        QPointer<SampleForm> guard(first);
        QVERIFY(SampleForm::unload());
        QVERIFY(!SampleForm::isLoaded());
        QVERIFY(!first->isVisible());
        QVERIFY(guard);  // deleted later, not while a handler may still run
        QVERIFY(!forms::LoadedForms().contains(first));
        // Lets events run until the deferred deletion has removed the window.
        QTRY_VERIFY(guard.isNull());

        // After the unload, instance() builds a new form and Form_Load runs a second time.
        SampleForm::instance();
        QCOMPARE(loads, 2);
        SampleForm::unload();
    }

    void refusedUnloadKeepsTheWindow() {
        SampleForm* form = SampleForm::instance();
        form->show();
        refuseUnload = true;
        // With refuseUnload set, both unload and close fail, and the window stays loaded and
        // shown.
        QVERIFY(!SampleForm::unload());
        QVERIFY(!form->close());
        QVERIFY(SampleForm::isLoaded());
        QVERIFY(form->isVisible());
        refuseUnload = false;
        // Either close succeeds or the form is already unloaded; in both cases it must end up
        // unloaded.
        QVERIFY(form->close() || !SampleForm::isLoaded());
        QVERIFY(!SampleForm::isLoaded());
    }

    void programEndsWhenAnUnloadLeavesNoWindow() {
        forms::SetQuitWhenNoWindowShows(true);
        SampleForm::instance()->show();
        // The unload runs inside the event loop after 10 ms; with the quit rule on and no window
        // left shown, the loop must end with 0 before the 3 s timer gives 3.
        QTimer::singleShot(10, [] { SampleForm::unload(); });
        QTimer::singleShot(3000, [] { QCoreApplication::exit(3); });
        const int exitCode = QCoreApplication::exec();
        forms::SetQuitWhenNoWindowShows(false);
        QCOMPARE(exitCode, 0);
    }

    void anotherShownWindowKeepsTheProgram() {
        forms::SetQuitWhenNoWindowShows(true);
        // A second shown main window must keep the loop running after the form's unload, so only
        // the 300 ms timer ends it, with 3.
        QMainWindow other;
        other.show();
        SampleForm::instance()->show();
        QTimer::singleShot(10, [] { SampleForm::unload(); });
        QTimer::singleShot(300, [] { QCoreApplication::exit(3); });
        const int exitCode = QCoreApplication::exec();
        forms::SetQuitWhenNoWindowShows(false);
        QCOMPARE(exitCode, 3);
    }

    // The start screen is a splash window, which Qt's quit-on-last-window rule does not count.
    void messageBoxOverAStartScreenKeepsTheProgram() {
        forms::SetQuitWhenNoWindowShows(true);
        // The splash window is the only shown window, and a message box shown and closed over it
        // must not end the program.
        QWidget startScreen(nullptr, Qt::SplashScreen);
        startScreen.show();
        QTimer::singleShot(10, [] {
            // Without a window manager the start screen is never active: the box has no owner.
            QApplication::setActiveWindow(nullptr);
            // PressOkWhenShown is started before MsgBox blocks, and it presses OK from within the
            // box's event loop.
            PressOkWhenShown();
            dialogs::MsgBox("Set in the communication", dialogs::vbInformation);
            QTimer::singleShot(200, [] { QCoreApplication::exit(3); });
        });
        const int exitCode = QCoreApplication::exec();
        forms::SetQuitWhenNoWindowShows(false);
        QCOMPARE(exitCode, 3);
    }

    // A handler that lets events run twice, the window being unloaded during the first wait
    // (a click on its Cancel button, say): the window outlives the handler.
    void windowUnloadedDuringAWaitOutlivesTheHandler() {
        SampleForm* form = SampleForm::instance();
        form->show();
        QPointer<SampleForm> guard(form);
        // The unload is queued, so it runs during the first DoEvents, as a click handled during a
        // wait would.
        QMetaObject::invokeMethod(
            qApp, [] { SampleForm::unload(); }, Qt::QueuedConnection);
        clock_ms::DoEvents();
        QVERIFY(!SampleForm::isLoaded());
        clock_ms::DoEvents();
        // After the second wait the form object still exists; its deletion waits for a later turn
        // of the event loop.
        QVERIFY(guard);
        QTRY_VERIFY(guard.isNull());
    }

    // An activation the window system sends after the unload (no window manager) runs no handler.
    void unloadedWindowIgnoresActivation() {
        ActivatedForm* form = ActivatedForm::instance();
        form->show();
        QPointer<ActivatedForm> guard(form);
        QApplication::setActiveWindow(form);
        QTRY_VERIFY(form->activations > 0);
        const int before = form->activations;
        QVERIFY(ActivatedForm::unload());
        // Activating the window after the unload and then clearing the active window must not
        // reach its handler.
        QApplication::setActiveWindow(form);
        QApplication::setActiveWindow(nullptr);
        QCOMPARE(form->activations, before);
        QTRY_VERIFY(guard.isNull());
    }

    void closeItemRemovedRefusesClosing() {
        QMainWindow window;
        window.show();
        // The native handle and geometry are recorded so that the checks at the end can show the
        // window was neither re-created nor moved.
        const WId nativeWindow = window.winId();
        const QRect geometry = window.geometry();
        windowing::RemoveSysMenuClose(&window);
        windowing::RemoveSysMenuClose(&window);  // a second removal changes nothing
        QVERIFY(windowing::IsSysMenuCloseRemoved(&window));
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        windowing::RestoreSysMenuClose(&window);
        QVERIFY(!windowing::IsSysMenuCloseRemoved(&window));
        QVERIFY(window.isVisible());
        // The same native window in the same place: locking input never re-creates it.
        QCOMPARE(window.winId(), nativeWindow);
        QCOMPARE(window.geometry(), geometry);
        QVERIFY(window.close());
    }

    void waitCursor() {
        // Two calls with true and one with false leave no wait cursor, so the calls do not nest,
        // and no override cursor stays on the application.
        windowing::SetWaitCursor(true);
        windowing::SetWaitCursor(true);
        QVERIFY(windowing::IsWaitCursor());
        windowing::SetWaitCursor(false);
        QVERIFY(!windowing::IsWaitCursor());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The hourglass gives way to the normal cursor while a box waits, and comes back after it.
    void normalCursorOverMessageBoxes_data() {
        QTest::addColumn<bool>("waitBefore");
        QTest::newRow("during a sequence") << true;
        QTest::newRow("no sequence") << false;
    }
    void normalCursorOverMessageBoxes() {
        QFETCH(bool, waitBefore);
        windowing::SetWaitCursor(waitBefore);
        bool overrideWhileShown = true;
        dialogs::SetMessageResponder([&](const dialogs::MessageBoxRequest&) {
            // The responder runs where the box would show and records whether any override cursor
            // is set at that moment.
            overrideWhileShown = QApplication::overrideCursor() != nullptr;
            return int(dialogs::vbOK);
        });
        dialogs::MsgBox("The error occurred at the time of communication", dialogs::vbCritical);
        dialogs::SetMessageResponder({});
        QVERIFY(!overrideWhileShown);
        // After the box, the wait-cursor state is back to what it was before.
        QCOMPARE(windowing::IsWaitCursor(), waitBefore);
        windowing::SetWaitCursor(false);
    }

    void messageResponderSeesTheBox() {
        dialogs::MessageBoxRequest seen;
        dialogs::SetMessageResponder([&](const dialogs::MessageBoxRequest& r) {
            seen = r;
            return int(dialogs::vbNo);
        });
        const int answer = dialogs::MsgBox(
            "Save?", dialogs::vbYesNo | dialogs::vbInformation | dialogs::vbDefaultButton2, "Veltrane3");
        dialogs::SetMessageResponder({});
        QCOMPARE(answer, int(dialogs::vbNo));
        QCOMPARE(seen.prompt, QString("Save?"));
        QCOMPARE(seen.title, QString("Veltrane3"));
        // The style is the sum of the flags passed: vbYesNo 4, vbInformation 64 and
        // vbDefaultButton2 256.
        QCOMPARE(seen.style, 4 + 64 + 256);
    }

    void fileResponderAnswersDialogs() {
        dialogs::SetFileResponder([](const dialogs::FileDialogRequest& r) {
            // Save requests are answered with a path and open requests with nothing, so each call
            // returns that answer without a real dialog.
            return r.kind == dialogs::FileDialogRequest::Save ? QString("/tmp/a.ini") : QString();
        });
        dialogs::FileDialogRequest request;
        request.filter = "Initial value(*.ini)|*.ini";
        QCOMPARE(dialogs::ShowSave(request), QString("/tmp/a.ini"));
        QCOMPARE(dialogs::ShowOpen(request), QString());
        dialogs::SetFileResponder({});
    }

    void filterText() {
        // A "description|pattern" filter becomes "description (pattern)"; pairs are joined by
        // ";;", and a ";" between patterns becomes a space.
        QCOMPARE(dialogs::ToQtFilter("Initial value(*.ini)|*.ini"), QString("Initial value(*.ini) (*.ini)"));
        QCOMPARE(dialogs::ToQtFilter("CSV|*.csv|All|*.*;*"), QString("CSV (*.csv);;All (*.* *)"));
    }
};

QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
