/*
 * Builds the version caption from the application's version numbers and one edition letter, chosen
 * by EditionCode first and then by LangFlag.
 */
#include "mainwindow/version_text.h"

#include "core/globals.h"
#include "platform/appenv.h"

QString VersionText() {
    // H735 wins over the language; otherwise any LangFlag but 0 gives E.
    const QString letter = EditionCode == QLatin1String("H735") ? QStringLiteral("H")
                           : LangFlag != 0                      ? QStringLiteral("E")
                                                                : QStringLiteral("J");
    return QStringLiteral("Version %1.%2.%3")
               .arg(appenv::VersionMajor())
               .arg(appenv::VersionMinor())
               .arg(appenv::VersionRevision()) +
           letter;
}
