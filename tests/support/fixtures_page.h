#pragma once
// What the settings-page tests share: controls found by object name and worked as the user
// works them, the requests the simulated instrument received, message boxes answered from a
// queue, and the main window's status text.

#include <QByteArray>
#include <QCheckBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "tests/support/fixtures.h"

namespace sim {

// The holding register of the instrument's model code, which a page asks on activation.
inline constexpr int kModelCodeRegister = 0x0148;

class SimInstrument;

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

}  // namespace sim
