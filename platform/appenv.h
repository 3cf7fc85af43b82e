#pragma once
// What the program asks of its surroundings: its folder, its version, the user's locale and
// whether another copy already runs.

#include <QString>

namespace appenv {

// The folder the program runs from; tests point it elsewhere with SetProgramFolder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

int VersionMajor();
int VersionMinor();
int VersionRevision();

// The user's default locale identifier: 1041 for a Japanese locale, 1033 otherwise.
int UserDefaultLcid();

// Takes the single-instance lock of the program's folder for the rest of the process's life;
// true when another copy started from that folder holds it already.
bool AnotherCopyRunning();

}  // namespace appenv
