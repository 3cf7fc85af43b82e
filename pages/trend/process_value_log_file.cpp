// The process-value log: the choice of its file, the header at Start, a row per sweep and the
// change to a new file after kRowsPerFile rows.

#include <QDateTime>
#include <QFileInfo>

#include "pages/trend/log_file.h"
#include "pages/trend/process_value_log.h"
#include "pages/trend/process_value_page.h"
#include "platform/windowing.h"

void Form12::cmdSaveCSV_Click() {
    windowing::SetWaitCursor(true);
    const QString chosen = log_file::AskLogFile(PvLogFile);
    windowing::SetWaitCursor(false);
    if (chosen.isEmpty()) return;
    PvLogFile = log_file::StampedName(chosen, QDateTime::currentDateTime());
    TrendRowCount = 0;
    if (!log_file::ReplaceExisting(PvLogFile)) return;
    Set_ButtonState(1);
}

// A file of an earlier run is never appended to: the run begins a fresh one.
void Form12::BeginLog() {
    if (QFileInfo::exists(PvLogFile)) {
        TrendRowCount = 0;
        PvLogFile = log_file::FreshName(PvLogFile, QDateTime::currentDateTime());
    }
    logWriter_.BeginRun();
    CSV_WritePvHeader(PvLogFile);
}

void Form12::CSV_WritePvHeader(const QString& file) {
    if (file.trimmed().isEmpty()) return;
    logWriter_.Append(file, process_value_log::HeaderLines(PvRun));
}

void Form12::CSV_WritePv(const QString& file) {
    if (file.trimmed().isEmpty()) return;
    if (!logWriter_.Append(file, {process_value_log::RowLine(PvRun, QDateTime::currentDateTime())})) return;
    if (++TrendRowCount < process_value_log::kRowsPerFile) return;
    TrendRowCount = 0;
    PvLogFile = log_file::FreshName(PvLogFile, QDateTime::currentDateTime());
    CSV_WritePvHeader(PvLogFile);
}
