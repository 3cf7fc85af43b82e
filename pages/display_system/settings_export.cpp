#include "pages/display_system/settings_export.h"

#include <QFile>
#include <QSaveFile>
#include <memory>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/link.h"
#include "core/strings.h"
#include "platform/dialogs.h"

namespace {

constexpr int kPreservationCompleted = 4040;
constexpr int kPreservationNotCompleted = 3960;
constexpr int kCsvFilterName = 4050;
constexpr int kConfigurationRefused = 4510;

void ShowFileFailure(const QString& failure) {
    dialogs::MsgBox(failure, dialogs::vbCritical, kProductName);
}

// The file system's own text for a file without a name.
QString NoNameText() {
    QFile unnamed;
    unnamed.open(QIODevice::WriteOnly);
    return unnamed.errorString();
}

bool UsesTwoChannelLayout() {
    return ModelFlag == 0 && (VariantReg == 1 || VariantReg == 2);
}

// Every line in UTF-8 with CR LF; the file replaces the old one only when all is written.
bool WriteLines(QSaveFile& file, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    return file.write(bytes) == bytes.size() && file.commit();
}

// The save file of the export, open for writing; none, with the failure shown and kept in
// `outcome`, for the configuration file, an empty name or a file that cannot be created.
std::unique_ptr<QSaveFile> OpenExportFile(const QString& fileName, SettingsExportOutcome& outcome) {
    if (IsConfigurationFile(fileName)) {
        RefuseConfigurationFile();
        outcome.failure = LoadResString(kConfigurationRefused);
        return nullptr;
    }
    auto file = std::make_unique<QSaveFile>(fileName);
    // A save file without a name would open and only fail at the end, after every request.
    if (fileName.isEmpty() || !file->open(QIODevice::WriteOnly)) {
        outcome.failure = fileName.isEmpty() ? NoNameText() : file->errorString();
        ShowFileFailure(outcome.failure);
        return nullptr;
    }
    return file;
}

}  // namespace

SettingsExportOutcome ExportAllSettings(const std::function<QString()>& fileName) {
    SettingsExportOutcome outcome;
    const QString firstName = fileName();
    std::unique_ptr<QSaveFile> file = OpenExportFile(firstName, outcome);
    if (!file) return outcome;

    AllSettings all;
    all.AllModelFlag = ModelFlag == 1 ? 1 : 0;
    {
        CommRunScope scope;
        ReadAllSettings(all);
        outcome.firstCommFailure = scope.FirstFailure();
    }
    // Save As stays usable while the settings are read: the file written is the one the page
    // shows now. Dropping the first save file leaves that file as it was.
    if (const QString shownName = fileName(); shownName != firstName) {
        file = OpenExportFile(shownName, outcome);
        if (!file) return outcome;
    }
    const QDateTime now = QDateTime::currentDateTime();
    outcome.written = WriteLines(*file, UsesTwoChannelLayout() ? ALL_FileSave(all, now) : ALL_FileSave_1Path(all, now));
    if (!outcome.written) {
        outcome.failure = file->errorString();
        ShowFileFailure(outcome.failure);
    }
    return outcome;
}

QString ExportCompletionText(const SettingsExportOutcome& outcome) {
    const QString text = LoadResString(outcome.written ? kPreservationCompleted : kPreservationNotCompleted);
    const QString failures = CompletionFailureText({outcome.failure, outcome.firstCommFailure});
    return failures.isEmpty() ? text : text + QLatin1Char(' ') + failures;
}

QString ChooseExportFile(const QString& lastChosen) {
    dialogs::FileDialogRequest request;
    request.kind = dialogs::FileDialogRequest::Save;
    request.filter = LoadResString(kCsvFilterName) + QLatin1String("(*.csv)|*.csv");
    request.initialPath = lastChosen;
    request.createPrompt = true;
    const QString chosen = dialogs::ShowSave(request);
    if (chosen.isEmpty()) return {};
    if (IsConfigurationFile(chosen)) {
        RefuseConfigurationFile();
        return {};
    }
    return chosen;
}
