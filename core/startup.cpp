/*
 * Starts the program. It refuses to run beside another copy, reads the configuration, sets the
 * language, port settings and unit flags from what was read, and shows the start screen of the
 * edition whose code equals the configured one. When no edition matches, WhyNoEdition traces the
 * file that decided the edition to the first reason it named none; the program logs that reason,
 * shows a message box, and Main returns false.
 */
#include "core/startup.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/strings.h"
#include "platform/appenv.h"
#include "platform/dialogs.h"
#include "platform/translations.h"

namespace {

constexpr int kStringCannotStart = 4960;

// The configuration file whose VLN decided the edition, and whether its read got that far (a
// bad number ends a read early).
struct EditionSource {
    QString file;
    bool readToVln;
};

EditionSource ReadConfiguration() {
    const QString defaultPath = DefaultIniPath();
    const bool defaultRead = ReadSystemIni(defaultPath, 0);
    ReadUnitHistory(IniPath);
    if (IniPath == defaultPath) return {defaultPath, defaultRead};
    // A configuration naming another file of the folder: that file's values replace them all.
    const QString namedPath = IniPath;
    const bool namedRead = ReadSystemIni(namedPath, 0);
    ReadUnitHistory(IniPath);
    // When the default file's read stopped early, the named file is not credited: the default file
    // is reported as not read as far as VLN, since its early stop is the first failure.
    return defaultRead ? EditionSource{namedPath, namedRead} : EditionSource{defaultPath, false};
}

QString KnownEditions(const QList<EditionStart>& editions) {
    QStringList codes;
    for (const EditionStart& start : editions) codes << start.editionCode;
    return codes.join(QStringLiteral(", "));
}

// Which file and key kept the program from starting: the message box does not say.
QString WhyNoEdition(const EditionSource& source, const QList<EditionStart>& editions) {
    const QString file = QDir::toNativeSeparators(source.file);
    // The checks run from a missing file to an unreadable one, a read that stopped before VLN, an
    // empty VLN and an unknown one; the first that holds is the reason given.
    if (!QFileInfo::exists(source.file))
        return QStringLiteral("%1 does not exist; the program needs it, with its edition in [SYSTEM] VLN").arg(file);
    QFile probe(source.file);
    if (!probe.open(QIODevice::ReadOnly)) return QStringLiteral("%1 cannot be read: %2").arg(file, probe.errorString());
    if (!source.readToVln)
        return QStringLiteral(
                   "%1: [SYSTEM] VLN was not read, as a number before it in [COMM] or [SYSTEM] lies "
                   "outside -32768 to 32767 or is no number")
            .arg(file);
    if (EditionCode.isEmpty()) return QStringLiteral("%1: [SYSTEM] VLN is missing or empty").arg(file);
    return QStringLiteral("%1: [SYSTEM] VLN \"%2\" names no edition of the program (%3)")
        .arg(file, EditionCode, KnownEditions(editions));
}

}  // namespace

bool Main(const QList<EditionStart>& editions) {
    if (appenv::AnotherCopyRunning()) return false;
    UserLcid = appenv::UserDefaultLcid();
    PortOpen = false;
    const EditionSource editionSource = ReadConfiguration();
    LangOffset = LangFlag != 0 ? 5000 : 0;
    translations::UseJapanese(LangOffset == 0);
    // With speed 9600, parity N and stop bit 1, this gives 9600,N,8,1; the data bits are always 8.
    CommSettings = CommSpeed + "," + CommParity + ",8," + CommStopBit;
    Form2UnitFlag = UnitFlag;
    Form3UnitFlag = UnitFlag;
    AcqRunning = false;
    for (const EditionStart& start : editions) {
        if (start.editionCode == EditionCode) {
            start.showStartScreen();
            return true;
        }
    }
    qWarning().noquote() << "Can not start:" << WhyNoEdition(editionSource, editions);
    dialogs::MsgBox(LoadResString(kStringCannotStart), dialogs::vbOKOnly, kProductName);
    return false;
}
