#pragma once
// The program's start.

#include <QList>
#include <QString>
#include <functional>

// An edition the program knows, with the start screen it shows.
struct EditionStart {
    QString editionCode;
    std::function<void()> showStartScreen;
};

// Reads the configuration, sets the language and serial settings and shows the start screen of
// the edition in `editions` whose code the configuration names. Answers false when the program
// is to end at once (another copy runs, or the edition code is none of `editions` and "Can not
// start." was shown).
bool Main(const QList<EditionStart>& editions);
