/*
 * Exports text lines as CSV through a save file, gives an export name the CSV suffix when it has
 * none, and reports a failed write in a critical message.
 */
#include "core/csv_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/translations.h"

bool WriteCsvLines(const QString& path, const QStringList& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (const QString& line : lines) {
        // Returning before commit drops the save file, so the old file stays as it was.
        if (file.write((line + QStringLiteral("\r\n")).toUtf8()) < 0) return false;
    }
    return file.commit();
}

QString WithCsvSuffix(const QString& path) {
    // An empty name stays empty; "data" becomes "data.csv", while "data.txt" stays as it is.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + QStringLiteral(".csv");
}

void ReportCsvNotWritten(const QString& path) {
    dialogs::MsgBox(translations::OwnText("The file could not be written: %1").arg(QDir::toNativeSeparators(path)),
                    dialogs::vbCritical, kProductName);
}
