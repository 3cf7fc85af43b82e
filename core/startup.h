#pragma once
// The program's start and end.

#include <QString>
#include <functional>

// Reads the configuration, sets the language and serial settings and shows the edition's start
// screen. Answers false when the program is to end at once (another copy runs, or the edition
// code is unknown and "Can not start." was shown).
bool Main();

// Unloads every loaded window but the main window (whose closing calls this), each by its own
// rule, then closes the serial port.
void UnloadAllForms();

// The start screen shown for each edition code; a test may replace one.
struct EditionStart {
    QString editionCode;
    std::function<void()> showStartScreen;
};
QList<EditionStart>& EditionStarts();
