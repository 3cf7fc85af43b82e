#pragma once
// What the settings-page tests share: the fixture of a page test (the simulated instrument on
// the main port, the page opened with its button, the page's fit in a 1024x768 window),
// controls found by object name and worked as the user works them, the requests the simulated
// instrument received, message boxes answered from a queue, and the main window's status text.

#include <QByteArray>
#include <QCheckBox>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include "tests/support/fixtures.h"
#include "tests/support/sim_demo_system.h"
#include "tests/support/sim_instrument.h"

class MDIForm1;
class QLineEdit;
class QPushButton;

namespace sim {

QByteArray Hex(const char* text);
// A request as the instrument received it, without its CRC.
QByteArray Body(const QByteArray& frame);
// Every request body in upper-case hex, bytes separated by blanks ("00 03 00 D0 00 12").
QStringList RequestBodies(const SimInstrument& instrument);
// The register addresses of the write-multiple requests, in the order received.
QList<int> WrittenAddresses(const SimInstrument& instrument);

// The page's control of that object name; the test program stops when there is none.
template <class Control>
Control* FindControl(const QWidget* page, const QString& name) {
    auto* control = page->findChild<Control*>(name);
    if (!control) qFatal("no control %s", qPrintable(name));
    return control;
}

// Clicks an unticked box as the user does; a disabled box stays as it is.
void Tick(QCheckBox* box);
// A click on a check box's tick mark.
void ClickTickMark(QCheckBox* box);
// Ticks or unticks by a click on the tick mark; a disabled box, which cannot be clicked, is
// set as the tick-all box sets it.
void SetTicked(QCheckBox* box, bool ticked);
// "List=code": the list of that name chooses the code.
void Choose(const QWidget* page, const QString& choice);
// An item's value: the code of the list item + "Combo", else the text of item + "Text".
void SetItemValue(const QWidget* page, const QString& item, const QString& value);
// The text the item shows: the list's choice or the box's text.
QString ShownValue(const QWidget* page, const QString& item);
// The text a box shows after the keys are typed into it, enabled and focused.
QString TypedText(QLineEdit* box, const QString& keys);
// Sends the box a loss of focus to another control.
void SendLostFocus(QWidget* box);

// The message of the main window's status line.
QString MainStatusMessage();

// Records every message box and answers it with the next queued answer, OK when none is left.
class AnsweredMessages : public RecordedMessages {
public:
    void install();
    void clear();
    QList<int> answers;
};

// What every page test holds: a temporary program folder, the simulated instrument behind the
// main window's port and the message boxes recorded and answered.
//
// Its init and cleanup are the tests' defaults; a test that needs more does its own part and
// calls these. Each test must leave input unlocked: cleanup fails a test that left a sequence
// running (CommBusy, an input lock), the wait cursor on or the main window's own input locked.
class PageFixture : public QObject {
    Q_OBJECT

protected slots:
    // A fresh demo instrument (ResetForPageTest), no messages or answers, the main port open.
    void init();
    // Checks that input was left unlocked, then unloads every window but the main window,
    // puts every page button back to normal and clears the instrument's faults, so that the
    // next test starts as this one did even after a failure.
    void cleanup();

protected:
    // SetModel's model codes: a model with energy measurement and a smaller one without.
    static constexpr int kFullModel = 101;
    static constexpr int kSmallerModel = 183;
    // SetModel's measurement modes.
    static constexpr int kOnePath = 0;
    static constexpr int kTwoPaths = 1;
    static constexpr int kTwoPipes = 2;

    static MDIForm1* Main();
    // What of the program's input is locked: empty when nothing is.
    static QStringList InputLeftLocked();

    // The program folder, the main port's instrument and the message boxes' answers; for
    // initTestCase.
    void StartPageTests();
    // The model code and the measurement mode the instrument answers.
    void SetModel(int modelCode, int measurementMode);
    // Shows the main window and opens the page with its button, as the user does (a page whose
    // button is highlighted already shows), then forgets the opening's requests.
    void OpenPageWith(QPushButton* button);
    // The write-multiple requests the instrument received, as RequestBodies gives them.
    QStringList Writes() const;

    // The horizontal and vertical scroll range of the page's "PageScrollArea"; (0, 0) when
    // the whole page shows.
    static QSize PageScrollRange(const QWidget* page);
    // The page's scroll range with its frame maximised in a 1024x768 main window, which is
    // maximised again afterwards.
    static QSize PageScrollRangeMaximisedAt1024x768(QWidget* page);

    QTemporaryDir folder_;
    SimInstrument instrument_;
    AnsweredMessages recorded_;
    QList<dialogs::MessageBoxRequest>& messages_ = recorded_.boxes;
    QList<int>& answers_ = recorded_.answers;  // the buttons the next message boxes get; OK after them
};

// The fixture bound to one page class.
template <class Form>
class PageTest : public PageFixture {
protected:
    static Form* Page() { return Form::instance(); }

    template <class Control>
    static Control* Find(const QString& name) {
        return FindControl<Control>(Page(), name);
    }
};

}  // namespace sim
