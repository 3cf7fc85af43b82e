// The process-value log: the choice of its file, the header at Start, a row per sweep and the
// change to a new file after kRowsPerFile rows.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/config_file.h"
#include "core/globals.h"
#include "core/strings.h"
#include "pages/trend/process_value_log.h"
#include "pages/trend/process_value_page.h"
#include "platform/dialogs.h"
#include "platform/windowing.h"

namespace {

constexpr int kStringSaveTitle = 4530;
constexpr int kStringMeasurementData = 4540;
constexpr int kStringAll = 4550;
constexpr int kStringOverwrite = 4966;

// The chosen file's base name, "_" and the local time as 14 digits, in the chosen folder.
QString StampedName(const QString& chosen, const QDateTime& when) {
    const QFileInfo file(chosen);
    return QDir(file.path())
        .filePath(file.completeBaseName() + '_' + when.toString(QStringLiteral("yyyyMMddHHmmss")) +
                  QStringLiteral(".csv"));
}

// A stamped name with a fresh stamp: the 14 digits before ".csv" replaced.
QString Restamped(const QString& stamped, const QDateTime& when) {
    const QFileInfo file(stamped);
    const QString base = file.completeBaseName();
    return QDir(file.path())
        .filePath(base.chopped(std::min<qsizetype>(14, base.size())) + when.toString(QStringLiteral("yyyyMMddHHmmss")) +
                  QStringLiteral(".csv"));
}

}  // namespace

void Form12::cmdSaveCSV_Click() {
    windowing::SetWaitCursor(true);
    const QString filter = LoadResString(kStringMeasurementData) + QStringLiteral("(*.csv)|*.csv|") +
                           LoadResString(kStringAll) + QStringLiteral("(*.*)|*.*");
    const QString chosen = dialogs::ShowSave(
        {dialogs::FileDialogRequest::Save, LoadResString(kStringSaveTitle), filter, QFileInfo(PvLogFile).path()});
    windowing::SetWaitCursor(false);
    if (chosen.trimmed().isEmpty()) return;
    if (IsConfigurationFile(chosen)) {
        RefuseConfigurationFile(dialogs::vbCritical);
        return;
    }
    PvLogFile = StampedName(chosen.trimmed(), QDateTime::currentDateTime());
    TrendRowCount = 0;
    if (QFileInfo::exists(PvLogFile)) {
        if (dialogs::MsgBox(LoadResString(kStringOverwrite), dialogs::vbOKCancel | dialogs::vbCritical, kProductName) !=
            dialogs::vbOK)
            return;
        QFile::remove(PvLogFile);
    }
    Set_ButtonState(1);
}

// A file of an earlier run is never appended to: the run begins a fresh one.
void Form12::BeginLog() {
    if (QFileInfo::exists(PvLogFile)) {
        TrendRowCount = 0;
        PvLogFile = Restamped(PvLogFile, QDateTime::currentDateTime());
    }
    logFailureShown_ = false;
    CSV_WritePvHeader(PvLogFile);
}

void Form12::CSV_WritePvHeader(const QString& file) {
    AppendLogLines(file, process_value_log::HeaderLines(PvRun));
}

void Form12::CSV_WritePv(const QString& file) {
    if (!AppendLogLines(file, {process_value_log::RowLine(PvRun, QDateTime::currentDateTime())})) return;
    if (++TrendRowCount < process_value_log::kRowsPerFile) return;
    TrendRowCount = 0;
    PvLogFile = Restamped(PvLogFile, QDateTime::currentDateTime());
    CSV_WritePvHeader(PvLogFile);
}

// UTF-8 lines ended by CR LF. A failed write is reported once per run; the run goes on.
bool Form12::AppendLogLines(const QString& file, const QStringList& lines) {
    if (file.trimmed().isEmpty()) return false;
    QFile log(file);
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    if (log.open(QIODevice::WriteOnly | QIODevice::Append) && log.write(bytes) == bytes.size() && log.flush())
        return true;
    if (!logFailureShown_) {
        logFailureShown_ = true;
        dialogs::MsgBox(log.errorString(), dialogs::vbCritical, kProductName);
    }
    return false;
}
