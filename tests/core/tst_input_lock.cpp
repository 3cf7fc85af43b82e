/*
 * Exercises InputLock and the page checks of core/input_lock.h with a host window and three page
 * types built from one template. Creating an InputLock on a window locks input program-wide: it
 * sets CommBusy, disables chosen controls on loaded pages, blocks the host's frame input and, when
 * taken on a dialog, removes that dialog's close item; ending the last lock undoes this. Locks
 * nest, so slots hold them in std::optional or a scope to end them at a chosen point. cleanup
 * unloads all three page types, so each slot starts with new, empty windows.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>
#include <optional>

#include "core/globals.h"
#include "core/input_lock.h"
#include "core/monitoring_runs.h"
#include "platform/forms.h"
#include "platform/windowing.h"
#include "tests/support/fixtures_host_window.h"

// Stand-ins for pages: windows with the controls the lock and the checks look at.
template <int N>
class TestPage : public forms::DefaultForm<TestPage<N>> {
public:
    // Creates a control of type T parented to this page, so the page owns and deletes it, and
    // names it so the lock and Child can find it.
    template <class T>
    T* Add(const QString& name) {
        auto* control = new T(this);
        control->setObjectName(name);
        return control;
    }
};
using PageA = TestPage<1>;
using PageB = TestPage<2>;
using DialogC = TestPage<3>;

class InputLockTest : public QObject {
    Q_OBJECT

    static QWidget* Child(QWidget* form, const QString& name) { return form->findChild<QWidget*>(name); }
    static sim::TestHostWindow* Host() { return sim::TestHostWindow::instance(); }

private slots:
    // Host() is called so the host window exists before any lock is taken; the flags are reset so
    // no slot starts with state left by another.
    void init() {
        Host();
        CommBusy = false;
        AcqRunning = false;
    }
    // After unloading, the next instance() of each type builds a new window with none of the
    // earlier controls.
    void cleanup() {
        PageA::unload();
        PageB::unload();
        DialogC::unload();
    }

    void lockSwitchesExactlyTheNamedControls() {
        PageA* page = PageA::instance();
        page->setObjectName("Form2");
        // The same Stop name is used on both pages: the lock disables it on this one and leaves it
        // enabled on Form9.
        page->setParent(Host());  // a child window of the main window
        page->Add<QPushButton>("SetParameter");
        page->Add<QPushButton>("Stop");  // "Stop" is left alone only on the measurement page
        page->Add<QCheckBox>("chkCheck");
        page->Add<QCheckBox>("chkCheckHeat");
        page->Add<QCheckBox>("FULL_SCALE1")->setChecked(true);
        page->Add<QRadioButton>("ChannelSelect(0)");
        page->Add<QLineEdit>("FULL_SCALE1Text");

        PageB* measure = PageB::instance();
        measure->setObjectName("Form9");
        measure->Add<QPushButton>("Stop");
        measure->Add<QPushButton>("Start");
        auto* tickAll = measure->Add<QCheckBox>("chkCheck");
        // Starts disabled, so the check after unlocking shows the unlock enables it whatever its
        // earlier state.
        tickAll->setEnabled(false);

        // Parented to the host but owned by the unique_ptr, which deletes it at the end of the
        // slot.
        const std::unique_ptr<QPushButton> pageButton(new QPushButton(Host()));
        pageButton->setObjectName("Command2");

        // Held in an optional so reset() ends the lock here and the unlocked state can be checked
        // in the same slot.
        auto lock = std::make_optional<InputLock>(page);
        QVERIFY(IsInputLocked());
        QVERIFY(CommBusy);
        QVERIFY(!Child(page, "SetParameter")->isEnabled());
        QVERIFY(!Child(page, "Stop")->isEnabled());
        QVERIFY(!Child(page, "chkCheck")->isEnabled());
        QVERIFY(Child(page, "chkCheckHeat")->isEnabled());
        QVERIFY(Child(page, "FULL_SCALE1")->isEnabled());
        QVERIFY(Child(page, "ChannelSelect(0)")->isEnabled());
        QVERIFY(Child(page, "FULL_SCALE1Text")->isEnabled());
        QVERIFY(Child(measure, "Stop")->isEnabled());
        QVERIFY(!Child(measure, "Start")->isEnabled());
        QVERIFY(!Host()->FrameInputEnabled());
        QVERIFY(pageButton->isEnabled());  // the main window's page buttons stay as they are
        // Unlike a lock taken on a dialog, this page keeps its close item.
        QVERIFY(!windowing::IsSysMenuCloseRemoved(page));

        lock.reset();
        QVERIFY(!IsInputLocked());
        QVERIFY(!CommBusy);
        QVERIFY(Child(page, "SetParameter")->isEnabled());
        QVERIFY(tickAll->isEnabled());  // unlocking enables every tick-all box
        QVERIFY(Host()->FrameInputEnabled());
    }

    void lockFromADialogRemovesItsCloseItemToo() {
        DialogC* dialog = DialogC::instance();
        dialog->setObjectName("FrmCSet");
        dialog->show();
        {
            const InputLock lock(dialog);
            QVERIFY(windowing::IsSysMenuCloseRemoved(dialog));
            QVERIFY(!Host()->FrameInputEnabled());
            // While the lock lasts the dialog refuses close().
            QVERIFY(!dialog->close());
        }
        QVERIFY(!windowing::IsSysMenuCloseRemoved(dialog));
    }

    void windowLoadedDuringTheLockIsEnabledAtTheUnlock() {
        PageA* page = PageA::instance();
        PageB* late = nullptr;
        QPushButton* button = nullptr;
        {
            const InputLock lock(page);
            // PageB is loaded only after the lock is taken and its button starts enabled;
            // disabling it by hand shows that unlocking also enables controls of windows loaded
            // during the lock.
            late = PageB::instance();
            button = late->Add<QPushButton>("SetParameter");
            QVERIFY(button->isEnabled());
            button->setEnabled(false);
        }
        QVERIFY(button->isEnabled());
    }

    // A short lock taken during a long one (a page's model query while a run goes on) ends
    // without unlocking: input stays locked until the long one ends, whichever window took
    // the short one.
    void innerLockEndsWithoutUnlocking_data() {
        QTest::addColumn<QString>("inner");
        QTest::newRow("the same page") << "page";
        QTest::newRow("another page") << "other";
        QTest::newRow("a dialog") << "dialog";
    }
    void innerLockEndsWithoutUnlocking() {
        QFETCH(QString, inner);
        PageA* page = PageA::instance();
        auto* set = page->Add<QPushButton>("SetParameter");
        PageB* other = PageB::instance();
        auto* read = other->Add<QPushButton>("ReadParameter");
        DialogC* dialog = DialogC::instance();
        dialog->show();
        // The inner lock is taken on the outer lock's page, on another page or on the shown
        // dialog, per row.
        QWidget* innerForm = inner == "page" ? page : inner == "other" ? static_cast<QWidget*>(other) : dialog;
        auto outer = std::make_optional<InputLock>(page);
        {
            const InputLock innerLock(innerForm);
            // Only an inner lock taken on the dialog removes its close item.
            QVERIFY(windowing::IsSysMenuCloseRemoved(dialog) == (inner == "dialog"));
        }
        QVERIFY(IsInputLocked());
        QVERIFY(CommBusy);
        QVERIFY(!set->isEnabled());
        QVERIFY(!read->isEnabled());
        QVERIFY(!Host()->FrameInputEnabled());
        QVERIFY(!windowing::IsSysMenuCloseRemoved(dialog));  // the dialog's own lock has ended
        outer.reset();
        QVERIFY(!IsInputLocked());
        QVERIFY(!CommBusy);
        QVERIFY(set->isEnabled());
        QVERIFY(read->isEnabled());
        QVERIFY(Host()->FrameInputEnabled());
    }

    // The last lock to end unlocks, also when it is not the one taken first.
    void locksEndingOutOfOrderUnlockAtTheLast() {
        PageA* page = PageA::instance();
        PageB* other = PageB::instance();
        auto first = std::make_optional<InputLock>(page);
        auto second = std::make_optional<InputLock>(other);
        first.reset();
        QVERIFY(IsInputLocked());
        QVERIFY(CommBusy);
        QVERIFY(!Host()->FrameInputEnabled());
        second.reset();
        QVERIFY(!IsInputLocked());
        QVERIFY(!CommBusy);
        QVERIFY(Host()->FrameInputEnabled());
    }

    // A lock whose window has gone meanwhile still unlocks the rest of the program.
    void lockOfAWindowThatWentStillUnlocks() {
        PageB* other = PageB::instance();
        auto* read = other->Add<QPushButton>("ReadParameter");
        auto lock = std::make_optional<InputLock>(PageA::instance());
        // The page goes through a deferred delete; sending the posted DeferredDelete events
        // destroys it now, so the lock ends with its window gone.
        PageA::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!PageA::isLoaded());
        lock.reset();
        QVERIFY(!CommBusy);
        QVERIFY(read->isEnabled());
        QVERIFY(Host()->FrameInputEnabled());
    }

    void isAnySelected_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("selected");
        QTest::newRow("one ticked enabled item") << "tick" << true;
        QTest::newRow("ticked but disabled item") << "tick-disabled" << false;
        QTest::newRow("ticked item in a disabled frame") << "tick-in-disabled-frame" << true;
        QTest::newRow("only the tick-all box") << "tick-all" << false;
        QTest::newRow("grey state") << "grey" << false;
        QTest::newRow("only selector options") << "selectors" << false;
        QTest::newRow("selected value option") << "option" << true;
        QTest::newRow("selected but disabled option") << "option-disabled" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void isAnySelected() {
        QFETCH(QString, setup);
        QFETCH(bool, selected);
        PageA* page = PageA::instance();
        // The item sits in a frame so a row can disable the frame alone; Qt then reports the item
        // disabled through isEnabled(), yet that row expects it to count, so the item's own
        // enabled setting is what decides.
        auto* frame = page->Add<QWidget>("Frame1");
        auto* item = new QCheckBox(frame);
        item->setObjectName("FULL_SCALE1");
        auto* tickAll = page->Add<QCheckBox>("chkCheck");
        auto* channel = page->Add<QRadioButton>("ChannelSelect(1)");
        auto* wave = page->Add<QRadioButton>("WaveChSelect(0)");
        auto* value = page->Add<QRadioButton>("OPERATION_MODEOption(1)");
        // All radio buttons share the page as parent; with auto-exclusivity on, checking one would
        // uncheck the others, and the selectors row needs two checked at once.
        value->setAutoExclusive(false);
        channel->setAutoExclusive(false);
        wave->setAutoExclusive(false);
        // A ticked item or a selected value option counts; a disabled one, the tick-all box, a
        // partly ticked box and the channel and waveform selectors do not.
        if (setup.startsWith("tick")) item->setChecked(true);
        if (setup == "tick-disabled") item->setEnabled(false);
        if (setup == "tick-in-disabled-frame") frame->setEnabled(false);
        if (setup == "tick-all") item->setChecked(false), tickAll->setChecked(true);
        if (setup == "grey") item->setTristate(true), item->setCheckState(Qt::PartiallyChecked);
        if (setup == "selectors") channel->setChecked(true), wave->setChecked(true);
        if (setup.startsWith("option")) value->setChecked(true);
        if (setup == "option-disabled") value->setEnabled(false);
        QCOMPARE(IsAnySelected(page), selected);
    }

    void isMeasureStopped() {
        QVERIFY(IsMeasureStopped(nullptr));
        AcqRunning = true;  // counts even when the transit-time page is not loaded
        QVERIFY(!IsMeasureStopped(nullptr));
        AcqRunning = false;
        const int run = 0;
        // A monitoring run is keyed by an address; marking this one running makes the measurement
        // count as not stopped, and clearing it gives true again.
        monitoring_runs::SetRunning(&run, true);
        QVERIFY(!IsMeasureStopped(nullptr));
        monitoring_runs::SetRunning(&run, false);
        QVERIFY(IsMeasureStopped(nullptr));
    }

    void checkNumText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("answer");
        // Answers: 1 for empty text, 0 for a number, -1 otherwise. A sign is allowed only in front
        // and must be followed by more (-.5 passes, a lone + fails); a point or a comma may appear
        // once but not first; blanks, exponents, letters and digits outside 0-9 are refused.
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("123") << "123" << 0;
        QTest::newRow("-12.5") << "-12.5" << 0;
        QTest::newRow("+3") << "+3" << 0;
        QTest::newRow("1,5") << "1,5" << 0;
        QTest::newRow("-.5") << "-.5" << 0;
        QTest::newRow("lone minus") << "-" << -1;
        QTest::newRow("lone point") << "." << -1;
        QTest::newRow("lone comma") << "," << -1;
        QTest::newRow("lone plus is no number") << "+" << -1;
        QTest::newRow("two separators") << "1.2.3" << -1;
        QTest::newRow("leading point") << ".5" << -1;
        QTest::newRow("sign behind") << "1-" << -1;
        QTest::newRow("leading blank") << " 1" << -1;
        QTest::newRow("exponent") << "1e3" << -1;
        QTest::newRow("letter") << "12a" << -1;
        QTest::newRow("full-width digit") << QString::fromUtf8("１2") << -1;
    }
    void checkNumText() {
        QFETCH(QString, text);
        QFETCH(int, answer);
        // The length goes in separately; here it is the whole text.
        QCOMPARE(CheckNumText(text, qint32(text.size())), answer);
    }
};

// QTEST_MAIN creates a QApplication, which the widget pages need.
QTEST_MAIN(InputLockTest)
#include "tst_input_lock.moc"
