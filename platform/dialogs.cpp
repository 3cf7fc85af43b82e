/*
 * Routes every message box and file or folder dialog either to a responder installed by tests or
 * to a real Qt dialog. MsgBox and the Show and Browse functions build a request, and MessageHook
 * or FileHook decides who answers. Each hook is a function-local static that holds an empty
 * function until one is set. Real dialogs are parented to the active window and run inside a
 * forms::NestedLoop, so windows unloaded while one is open are deleted only after the outermost
 * loop ends.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "platform/forms.h"
#include "platform/translations.h"
#include "platform/windowing.h"

namespace dialogs {
namespace {

MessageResponder& MessageHook() {
    static MessageResponder responder;
    return responder;
}

FileResponder& FileHook() {
    static FileResponder responder;
    return responder;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int result;
};

// The low three bits choose the button set, listed in the order the default-button number counts
// them. For example, vbYesNo | vbExclamation is 52, and 52 & 7 gives 4: Yes, then No. Any value
// above 5 falls back to OK alone.
QList<ButtonSpec> ButtonsOf(int style) {
    switch (style & 7) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}

// Bits 4 to 6 choose the icon. For example, 52 & 0x70 is 48, vbExclamation, which shows a warning
// icon; 80 and 112 match no case and show none.
QMessageBox::Icon IconOf(int style) {
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int ShowMessageBox(const MessageBoxRequest& request) {
    QMessageBox box(IconOf(request.style),
                    request.title.isEmpty() ? QCoreApplication::applicationName() : request.title, request.prompt,
                    QMessageBox::NoButton, QApplication::activeWindow());
    // Plain text, so a prompt holding markup characters is shown exactly as typed.
    box.setTextFormat(Qt::PlainText);
    const QList<ButtonSpec> buttons = ButtonsOf(request.style);
    for (const ButtonSpec& spec : buttons) box.addButton(spec.button);
    // Bits 8 and 9 give the default button's index, clamped to the last button: vbYesNo |
    // vbDefaultButton3 gives index 2, clamped to 1, so No is the default.
    const int defaultIndex = std::min<int>((request.style >> 8) & 3, int(buttons.size()) - 1);
    box.setDefaultButton(buttons[defaultIndex].button);
    const forms::NestedLoop nested;
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonSpec& spec : buttons)
        if (spec.button == clicked) return spec.result;
    // Closed without a button (Escape): the box's cancel answer, as the classic box does.
    return buttons.size() == 1 ? buttons[0].result : buttons.last().result;
}

QString ShowFileDialog(const FileDialogRequest& request) {
    QFileDialog::Options options;
    // Qt asks before overwriting unless told otherwise, so the flag turns that prompt off unless
    // the request wants it.
    if (!request.overwritePrompt) options |= QFileDialog::DontConfirmOverwrite;
    QWidget* parent = QApplication::activeWindow();
    const forms::NestedLoop nested;
    // A folder request uses neither the filter nor the options.
    if (request.kind == FileDialogRequest::Folder)
        return QFileDialog::getExistingDirectory(parent, request.title, request.initialPath);
    if (request.kind == FileDialogRequest::Open)
        return QFileDialog::getOpenFileName(parent, request.title, request.initialPath, ToQtFilter(request.filter),
                                            nullptr, options);
    const QString path = QFileDialog::getSaveFileName(parent, request.title, request.initialPath,
                                                      ToQtFilter(request.filter), nullptr, options);
    // The create prompt goes through MsgBox, so an installed message responder answers it too; any
    // answer but Yes discards the chosen path, just as a cancel would.
    if (!path.isEmpty() && request.createPrompt && !QFileInfo::exists(path) &&
        MsgBox(translations::OwnText("%1\nThis file does not exist.\nCreate the file?").arg(path),
               vbYesNo | vbExclamation, request.title) != vbYes) {
        return {};
    }
    return path;
}

QString RunFileDialog(const FileDialogRequest& request) {
    // A responder gets the request unchanged and its answer is returned as it is, so the create
    // prompt never runs for it.
    if (FileHook()) return FileHook()(request);
    return ShowFileDialog(request);
}

}  // namespace

// The hourglass gives way to the normal cursor while the box waits for an answer, and comes
// back after it for the sequence that goes on.
int MsgBox(const QString& prompt, int style, const QString& title) {
    const MessageBoxRequest request{prompt, style, title};
    const bool waitCursor = windowing::IsWaitCursor();
    if (waitCursor) windowing::SetWaitCursor(false);
    const int answer = MessageHook() ? MessageHook()(request) : ShowMessageBox(request);
    if (waitCursor) windowing::SetWaitCursor(true);
    return answer;
}

QString ShowOpen(FileDialogRequest request) {
    request.kind = FileDialogRequest::Open;
    return RunFileDialog(request);
}

QString ShowSave(FileDialogRequest request) {
    request.kind = FileDialogRequest::Save;
    return RunFileDialog(request);
}

QString BrowseForFolder(const QString& title, const QString& initialPath) {
    FileDialogRequest request;
    request.kind = FileDialogRequest::Folder;
    request.title = title;
    request.initialPath = initialPath;
    return RunFileDialog(request);
}

void SetMessageResponder(MessageResponder responder) {
    MessageHook() = std::move(responder);
}

void SetFileResponder(FileResponder responder) {
    FileHook() = std::move(responder);
}

QString ToQtFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList entries;
    // Texts are read in description and pattern pairs. A trailing description with no pattern is
    // dropped, an empty filter gives the empty text, and semicolons become spaces, so
    // "Text|*.a;*.b" gives "Text (*.a *.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return entries.join(";;");
}

}  // namespace dialogs
