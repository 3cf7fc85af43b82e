#pragma once

#include <QString>

// "Version " and the program's major.minor.revision with the edition letter: "H" for edition
// H735 in both languages, otherwise "J" in Japanese and "E" in English ("Version 4.0.0E").
QString VersionText();
