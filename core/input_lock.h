#pragma once
// The lock of user input while a sequence talks to the instrument, and the checks a page makes
// before it starts one.

#include <QString>

class QWidget;

// Locks (enable false) or unlocks (true) user input for a sequence run by `form`: the command
// buttons and tick-all boxes of every loaded window but the main window, the main window's
// menus, End button and Close item, and the form's own Close item when it is a window of its
// own. Sets CommBusy. A flag, not a counter: one unlock ends any number of locks.
void EnableUserInput(QWidget* form, bool enable);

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
