#pragma once
// The CSV exports: text lines written whole or not at all.

#include <QString>
#include <QStringList>

// Writes the lines, each ended by CR LF, in UTF-8 through a save file: a failed write leaves
// the old file as it was. False when the file could not be written.
bool WriteCsvLines(const QString& path, const QStringList& lines);

// The chosen name of an export with ".csv" added when it has no suffix.
QString WithCsvSuffix(const QString& path);

// Reports in a critical message that the export could not be written.
void ReportCsvNotWritten(const QString& path);
