/*
 * Carries out File > Save and File > Open for parameter files and reports their failures in
 * critical message boxes. Both close every window but the main one, start the dialog at the main
 * window's CurParamFile and store the chosen path there before any check. Open reads the file only
 * after CheckParamFile accepts it, and refreshes the forms only after LoadParamFile succeeds.
 */
#include "mainwindow/file_menu.h"

#include <QDir>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/param_file.h"
#include "core/strings.h"
#include "mainwindow/main_window.h"
#include "mainwindow/page_links.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/translations.h"

namespace {

// Description and pattern are joined by "|", and both dialogs offer only .ini files.
const QString kParamFileFilter = QStringLiteral("Initial value(*.ini)|*.ini");
// A failure with a file: one of the program's own texts, with the file's name for %1.
void ReportFailure(const char* text, const QString& file) {
    // The path is shown with the platform's separators, so "C:/data/a.ini" appears as
    // "C:\data\a.ini" on Windows.
    dialogs::MsgBox(translations::OwnText(text).arg(QDir::toNativeSeparators(file)), dialogs::vbCritical, kProductName);
}

void ReportProblem(ParamFileProblem problem, const QString& file) {
    if (problem == ParamFileProblem::TooLarge) ReportFailure("The file is too large for a parameter file: %1", file);
    else ReportFailure("The file is not a parameter file: %1", file);
}

}  // namespace

QString AskParameterFileToSave(const QString& initialPath) {
    dialogs::FileDialogRequest request;
    request.filter = kParamFileFilter;
    request.initialPath = initialPath;
    request.createPrompt = true;
    return dialogs::ShowSave(request);
}

QString AskParameterFileToOpen(const QString& initialPath) {
    dialogs::FileDialogRequest request;
    request.filter = kParamFileFilter;
    request.initialPath = initialPath;
    request.fileMustExist = true;
    return dialogs::ShowOpen(request);
}

void ReportFileNotWritten(const QString& file) {
    ReportFailure("The file could not be written: %1", file);
}

void WriteParameterFile(const QString& file) {
    // The || stops at the first failed write, so SaveParamFile is skipped when WriteSystemIni
    // fails, and one message is shown either way.
    if (!WriteSystemIni(file) || !SaveParamFile(file)) ReportFileNotWritten(file);
}

void CloseAllButMainWindow() {
    for (QWidget* form : forms::LoadedForms()) {
        // Only the MDIForm1 window stays loaded.
        if (!qobject_cast<MDIForm1*>(form)) forms::Unload(form);
    }
}

void SaveParameterFile() {
    MDIForm1* main = MDIForm1::instance();
    CloseAllButMainWindow();
    const QString file = AskParameterFileToSave(main->CurParamFile);
    if (file.isEmpty()) return;
    main->CurParamFile = file;
    Taihi_AllForms();
    // A configuration file chosen here is not written; RefuseConfigurationFile is called instead.
    if (IsConfigurationFile(file)) RefuseConfigurationFile();
    else WriteParameterFile(file);
}

void OpenParameterFile() {
    MDIForm1* main = MDIForm1::instance();
    CloseAllButMainWindow();
    const QString file = AskParameterFileToOpen(main->CurParamFile);
    if (file.isEmpty()) return;
    // Stored before the check, so a refused file is still where the next dialog starts.
    main->CurParamFile = file;
    if (const ParamFileProblem problem = CheckParamFile(file); problem != ParamFileProblem::None) {
        ReportProblem(problem, file);
        return;
    }
    ReadSystemIni(file, kIniReadParamFile);
    if (!LoadParamFile(file)) {
        ReportFailure("The file holds a value out of range: %1", file);
        return;
    }
    SetteiHannei_AllForms();
    main->StatusPanels[2]->setText(LoadResString(UnitFlag != 0 ? 2270 : 2260));
}
