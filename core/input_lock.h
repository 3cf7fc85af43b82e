#pragma once
// The lock of user input while a sequence talks to the instrument, and the checks a page makes
// before it starts one.

#include <QPointer>
#include <QString>
#include <QWidget>

// User input locked for a sequence run by `form` for as long as the lock lives: the command
// buttons and tick-all boxes of every loaded window but the main window, the main window's
// menus, End button and Close item, and the form's own Close item when it is a window of its
// own; CommBusy is set meanwhile. Locks nest: only the last one to end unlocks input, so a
// short lock taken during a run (a page's model query) never frees the run's input. A lock
// whose form is a window of its own gives that window its Close item back when it ends, unless
// another lock of the same form lives on.
class InputLock {
public:
    explicit InputLock(QWidget* form);
    ~InputLock();
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

private:
    QPointer<QWidget> form_;
};

// True while an InputLock lives.
bool IsInputLocked();

// Switches the command buttons (but the stop and export buttons that stay usable during a run)
// and the tick-all box "chkCheck" of one window.
void EnableFormControls(QWidget* form, bool enable);

// True when the page has a ticked, enabled item check box, or an enabled, selected option
// button that is not one of the pages' selectors.
bool IsAnySelected(QWidget* form);

// False while a monitoring run (measurement, process-value collection) has its cycle timer on
// or a waveform acquisition runs (AcqRunning).
bool IsMeasureStopped(QWidget* form);

// 1 for an empty text, -1 when the text is not a number, 0 when it is: a sign only in front,
// one "." or "," after the first character, at least one digit.
int CheckNumText(const QString& text, qint32 length);

// The control's own Enabled setting, whatever the state of the container it sits in.
bool IsOwnEnabled(const QWidget* control);

// A control's name without its array index: "Frame8(3)" gives "Frame8".
QString ControlBaseName(const QString& objectName);
