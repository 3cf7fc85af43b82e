/*
 * Forms time-stamped CSV names from a chosen path and asks for a log file through the save dialog,
 * turning away the configuration file. It confirms and deletes an existing file before it is
 * replaced, and appends lines in whole-line steps. AppendLines returns a failure description,
 * FailureText puts it into words, and Writer shows the first failure of a run in a box and later
 * ones on the status line.
 */
#include "pages/trend/log_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/strings.h"
#include "platform/dialogs.h"
#include "platform/translations.h"

namespace log_file {

namespace {

constexpr int kStringSaveTitle = 4530;
constexpr int kStringMeasurementData = 4540;
constexpr int kStringAll = 4550;
constexpr int kStringReplaceFile = 4966;

// A name the program formed ends in "_" and 14 digits before its suffix.
const QRegularExpression kEarlierStamp(QStringLiteral("_\\d{14}$"));

}  // namespace

QString Stamp(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyyMMddHHmmss"));
}

// The base name is taken from the file name alone, so a folder named "data.2024" is never cut;
// the folder stays as the user gave it.
QString StampedName(const QString& path, const QDateTime& when) {
    const QString trimmed = path.trimmed();
    const QString fileName = QFileInfo(trimmed).fileName();
    // The folder is the trimmed path's prefix before the file name, and it keeps its trailing
    // separator.
    const QString folder = trimmed.left(trimmed.size() - fileName.size());
    QString base = fileName;
    const qsizetype suffix = base.lastIndexOf('.');
    // Only the last dot is cut: "a.b.txt" gives "a.b", and a name without a dot is kept whole.
    if (suffix >= 0) base.truncate(suffix);
    // Removes one trailing "_" plus 14 digits, so "run_12345678901234.txt" becomes "run" and a
    // restamped name does not pile up stamps.
    base.remove(kEarlierStamp);
    return folder + base + '_' + Stamp(when) + QStringLiteral(".csv");
}

QString FreshName(const QString& path, const QDateTime& when) {
    QDateTime at = when;
    QString name = StampedName(path, at);
    // Each try steps on one second and forms the name again, until it names no existing file.
    while (QFileInfo::exists(name)) {
        at = at.addSecs(1);
        name = StampedName(path, at);
    }
    return name;
}

QString AskLogFile(const QString& currentPath) {
    dialogs::FileDialogRequest request;
    request.title = LoadResString(kStringSaveTitle);
    request.filter = LoadResString(kStringMeasurementData) + QStringLiteral("(*.csv)|*.csv|") +
                     LoadResString(kStringAll) + QStringLiteral("(*.*)|*.*");
    // The dialog starts in the folder of the current path and not at the file itself.
    if (!currentPath.trimmed().isEmpty()) request.initialPath = QFileInfo(currentPath.trimmed()).path();
    const QString chosen = dialogs::ShowSave(request);
    // A choice of blanks counts as no choice.
    if (chosen.trimmed().isEmpty()) return {};
    if (IsConfigurationFile(chosen.trimmed())) {
        RefuseConfigurationFile(dialogs::vbCritical);
        return {};
    }
    return chosen;
}

bool ReplaceExisting(const QString& path) {
    // No file there means no question, and the path may be written.
    if (!QFileInfo::exists(path)) return true;
    const int answer =
        dialogs::MsgBox(LoadResString(kStringReplaceFile), dialogs::vbOKCancel | dialogs::vbCritical, kProductName);
    if (answer != dialogs::vbOK) return false;
    QFile existing(path);
    if (existing.remove()) return true;
    // A file that cannot be deleted gets the Qt error text and answers false, so the caller does
    // not write over it.
    dialogs::MsgBox(FailureText(path, existing.errorString()), dialogs::vbCritical, kProductName);
    return false;
}

// A write that fails half way is cut back to the earlier size, so the file holds whole lines.
QString AppendLines(const QString& path, const QStringList& lines) {
    QFile file(path);
    // If the open fails, nothing has been written and the open error is returned.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return file.errorString();
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    // The size before the write is the point the file is cut back to.
    const qint64 before = file.size();
    // A short write and a failed flush both count as failure.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    // The description is taken before resize and close, which can replace the error text.
    const QString description = file.errorString();
    if (!written) file.resize(before);
    file.close();
    if (!written) return description;
    // Close flushes as well, so an error it records is still reported.
    if (file.error() != QFileDevice::NoError) return file.errorString();
    return {};
}

QString FailureText(const QString& path, const QString& description) {
    // The path is shown with the platform's separators, then the description on its own line.
    return translations::OwnText("The file could not be written: %1").arg(QDir::toNativeSeparators(path)) + '\n' +
           description;
}

Writer::Writer(StatusSink showStatus) : showStatus_(std::move(showStatus)) {}

bool Writer::Append(const QString& path, const QStringList& lines) {
    const QString description = AppendLines(path, lines);
    if (description.isEmpty()) return true;
    const QString text = FailureText(path, description);
    // reported_ stays set until BeginRun, so within a run only the first failure opens a box.
    if (!reported_) {
        reported_ = true;
        dialogs::MsgBox(text, dialogs::vbCritical, kProductName);
    } else {
        // The status line is one line, so the newline becomes a space; the copy leaves text
        // unchanged.
        showStatus_(QString(text).replace('\n', ' '));
    }
    return false;
}

}  // namespace log_file
