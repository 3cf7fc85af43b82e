#include "core/startup.h"

#include <QList>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/strings.h"
#include "mainwindow/mdiform1.h"
#include "mainwindow/start_screen.h"
#include "platform/appenv.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

namespace {

constexpr int kStringCannotStart = 4960;

void ReadConfiguration() {
    const QString defaultPath = DefaultIniPath();
    ReadSystemIni(defaultPath, 0);
    ReadUnitHistory(IniPath);
    // A configuration naming another file of the folder: that file's values replace them all.
    if (IniPath != defaultPath) {
        ReadSystemIni(IniPath, 0);
        ReadUnitHistory(IniPath);
    }
}

}  // namespace

QList<EditionStart>& EditionStarts() {
    static QList<EditionStart> starts{
        {QStringLiteral("Q426"), [] { frmSplash_Q426::instance()->show(); }},
        {QStringLiteral("H735"), [] { frmSplash::instance()->show(); }},
        {QStringLiteral("V518"), [] { frmSplash_V518::instance()->show(); }},
    };
    return starts;
}

bool Main() {
    if (appenv::AnotherCopyRunning()) return false;
    UserLcid = appenv::UserDefaultLcid();
    PortOpen = false;
    ReadConfiguration();
    LangOffset = LangFlag != 0 ? 5000 : 0;
    CommSettings = CommSpeed + "," + CommParity + ",8," + CommStopBit;
    Form2UnitFlag = UnitFlag;
    Form3UnitFlag = UnitFlag;
    AcqRunning = false;
    for (const EditionStart& start : EditionStarts()) {
        if (start.editionCode == EditionCode) {
            start.showStartScreen();
            return true;
        }
    }
    dialogs::MsgBox(LoadResString(kStringCannotStart), dialogs::vbOKOnly, kProductName);
    return false;
}

void UnloadAllForms() {
    // The main window calls this from its own closing, which goes on once this returns.
    for (QWidget* form : forms::LoadedForms()) {
        if (!qobject_cast<MDIForm1*>(form)) forms::Unload(form);
    }
    if (MDIForm1::isLoaded()) MDIForm1::instance()->ClosePort();
}
