#pragma once
// The measurement log's lines: two header lines (the group heads, then the column names with
// their units) and one row per cycle with the time, every value of every channel group and the
// cycle's communication error.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "pages/trend/measure_units.h"
#include "pages/trend/measure_values.h"

namespace measure_log {

// A file holds its two header lines and at most this many rows; the next row begins a new file.
constexpr qint32 kRowsPerFile = 31998;

// The channel groups of a file (CH1 alone, or CH1 to CH3) and whether each group carries the
// nine heat columns besides its eight measured ones.
struct Layout {
    int groups;
    bool heat;
};
// One group for one channel, three otherwise (also for an instrument that did not answer); heat
// columns unless two pipes are measured or the instrument is the smaller model.
Layout LayoutFor(qint32 channelCount, qint16 modelFlag);

// The group heads and the column names, each name with the unit caption of its channel.
QStringList HeaderLines(const Layout& layout, const measure_units::UnitCaptions& units);

// "yyyy/mm/dd hh:nn:ss", every group's values (the status bits behind an apostrophe), each
// followed by a comma, and, when the cycle's last exchange failed, its error text one empty
// column further on.
QString RowLine(const Layout& layout, const QDateTime& when, const measure_values::TrendRow& row,
                const QString& commError);

}  // namespace measure_log
