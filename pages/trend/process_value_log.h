#pragma once
// The process-value log's lines: five header lines naming each station's displays, items and
// units, and one row per sweep with both displays' texts and status bits of every station.
// Rows go into a file of at most kRowsPerFile rows, after which the run begins the next file.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "pages/trend/process_value_station.h"

namespace process_value_log {

constexpr qint32 kRowsPerFile = 31995;

// The unit text display `display` shows in the header for station index `i`.
QString UnitText(const process_value_station::ProcessValueRun& run, int display, int i);

// The five header lines, without line ends.
QStringList HeaderLines(const process_value_station::ProcessValueRun& run);

// One row of the sweep just completed, without its line end.
QString RowLine(const process_value_station::ProcessValueRun& run, const QDateTime& when);

}  // namespace process_value_log
