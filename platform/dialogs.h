#pragma once
// Message boxes and file and folder dialogs. Nothing else in the program opens a modal dialog;
// tests install responders that read what would be shown and give the answer.

#include <QString>
#include <functional>

namespace dialogs {

// Message box style: one button set + one icon + one default button.
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageBoxRequest {
    QString prompt;
    int style = vbOKOnly;
    QString title;  // empty: the program's own name
};

// Shows a modal message box and answers the button chosen (a MsgBoxResult).
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});

struct FileDialogRequest {
    enum Kind { Open, Save, Folder };
    Kind kind = Open;
    QString title;
    QString filter;  // "Description|*.ext|Description|*.a;*.b"
    QString initialPath;
    bool fileMustExist = false;    // Open: only an existing file can be chosen
    bool overwritePrompt = false;  // Save: ask before replacing an existing file
    bool createPrompt = false;     // Save: ask before creating a file that does not exist
};

// Each answers the chosen path, or the empty text when the user cancelled.
QString ShowOpen(FileDialogRequest request);
QString ShowSave(FileDialogRequest request);
QString BrowseForFolder(const QString& title, const QString& initialPath = {});

// Responders installed by tests replace the real dialogs; an empty function restores them.
using MessageResponder = std::function<int(const MessageBoxRequest&)>;
using FileResponder = std::function<QString(const FileDialogRequest&)>;
void SetMessageResponder(MessageResponder responder);
void SetFileResponder(FileResponder responder);

// The classic filter text as a Qt name filter: "Initial value(*.ini)|*.ini" gives
// "Initial value(*.ini) (*.ini)".
QString ToQtFilter(const QString& filter);

}  // namespace dialogs
