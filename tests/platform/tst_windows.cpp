#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QtTest>

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/windowing.h"

namespace {
int loads = 0;
bool refuseUnload = false;
}  // namespace

class SampleForm : public forms::DefaultForm<SampleForm> {
protected:
    void Form_Load() override { ++loads; }
    void Form_Unload(bool& cancel) override { cancel = refuseUnload; }
};

class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void defaultInstanceIsCreatedOnceAndReloadedAfterUnload() {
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
        QTRY_VERIFY(guard.isNull());

        SampleForm::instance();
        QCOMPARE(loads, 2);
        SampleForm::unload();
    }

    void refusedUnloadKeepsTheWindow() {
        SampleForm* form = SampleForm::instance();
        form->show();
        refuseUnload = true;
        QVERIFY(!SampleForm::unload());
        QVERIFY(!form->close());
        QVERIFY(SampleForm::isLoaded());
        QVERIFY(form->isVisible());
        refuseUnload = false;
        QVERIFY(form->close() || !SampleForm::isLoaded());
        QVERIFY(!SampleForm::isLoaded());
    }

    void programEndsWhenAnUnloadLeavesNoWindow() {
        forms::SetQuitWhenNoWindowShows(true);
        SampleForm::instance()->show();
        QTimer::singleShot(10, [] { SampleForm::unload(); });
        QTimer::singleShot(3000, [] { QCoreApplication::exit(3); });
        const int exitCode = QCoreApplication::exec();
        forms::SetQuitWhenNoWindowShows(false);
        QCOMPARE(exitCode, 0);
    }

    void anotherShownWindowKeepsTheProgram() {
        forms::SetQuitWhenNoWindowShows(true);
        QMainWindow other;
        other.show();
        SampleForm::instance()->show();
        QTimer::singleShot(10, [] { SampleForm::unload(); });
        QTimer::singleShot(300, [] { QCoreApplication::exit(3); });
        const int exitCode = QCoreApplication::exec();
        forms::SetQuitWhenNoWindowShows(false);
        QCOMPARE(exitCode, 3);
    }

    void closeItemRemovedRefusesClosing() {
        QMainWindow window;
        window.show();
        windowing::RemoveSysMenuClose(&window);
        windowing::RemoveSysMenuClose(&window);  // a second removal changes nothing
        QVERIFY(windowing::IsSysMenuCloseRemoved(&window));
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        windowing::RestoreSysMenuClose(&window);
        QVERIFY(!windowing::IsSysMenuCloseRemoved(&window));
        QVERIFY(window.isVisible());
        QVERIFY(window.close());
    }

    void waitCursor() {
        windowing::SetWaitCursor(true);
        windowing::SetWaitCursor(true);
        QVERIFY(windowing::IsWaitCursor());
        windowing::SetWaitCursor(false);
        QVERIFY(!windowing::IsWaitCursor());
        QVERIFY(!QApplication::overrideCursor());
    }

    void messageResponderSeesTheBox() {
        dialogs::MessageBoxRequest seen;
        dialogs::SetMessageResponder([&](const dialogs::MessageBoxRequest& r) {
            seen = r;
            return int(dialogs::vbNo);
        });
        const int answer = dialogs::MsgBox("Save?", dialogs::vbYesNo | dialogs::vbInformation | dialogs::vbDefaultButton2,
                                           "Veltrane3");
        dialogs::SetMessageResponder({});
        QCOMPARE(answer, int(dialogs::vbNo));
        QCOMPARE(seen.prompt, QString("Save?"));
        QCOMPARE(seen.title, QString("Veltrane3"));
        QCOMPARE(seen.style, 4 + 64 + 256);
    }

    void fileResponderAnswersDialogs() {
        dialogs::SetFileResponder([](const dialogs::FileDialogRequest& r) {
            return r.kind == dialogs::FileDialogRequest::Save ? QString("/tmp/a.ini") : QString();
        });
        dialogs::FileDialogRequest request;
        request.filter = "Initial value(*.ini)|*.ini";
        QCOMPARE(dialogs::ShowSave(request), QString("/tmp/a.ini"));
        QCOMPARE(dialogs::ShowOpen(request), QString());
        dialogs::SetFileResponder({});
    }

    void filterText() {
        QCOMPARE(dialogs::ToQtFilter("Initial value(*.ini)|*.ini"), QString("Initial value(*.ini) (*.ini)"));
        QCOMPARE(dialogs::ToQtFilter("CSV|*.csv|All|*.*;*"), QString("CSV (*.csv);;All (*.* *)"));
    }
};

QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
