/*
 * Builds the text lines of the process-value log from a ProcessValueRun. HeaderLines gives the
 * five header lines, and RowLine gives one line per sweep. Both walk stations 0 to LastStation and
 * use the same per-station column layout, so a row lines up with its header. UnitText picks each
 * display's unit from the display's item code and the station's stored unit codes.
 */
#include "pages/trend/process_value_log.h"

#include "core/code_tables.h"
#include "core/strings.h"

using process_value_station::ChannelValues;
using process_value_station::DisplayField;
using process_value_station::Field;
using process_value_station::ProcessValueRun;
using process_value_station::StationUnits;

namespace process_value_log {
namespace {

constexpr int kStringPvRead = 1343;
constexpr int kStringStationNo = 700;
constexpr int kStringTime = 991;
constexpr int kStringError = 1965;
constexpr int kStringUnitError = 1966;
constexpr int kStringPulse = 130;
constexpr std::array<int, 2> kStringDisplay{2100, 2110};
constexpr qint16 kItemTable = 30;
constexpr qint16 kMetricFlowTable = 31;
constexpr qint16 kEnglishFlowTable = 32;
constexpr qint16 kMetricTotalTable = 33;
constexpr qint16 kEnglishTotalTable = 34;
constexpr qint16 kChannelTable = 43;

QString ChannelText(qint32 channel) {
    return GetCodeText(kChannelTable, channel);
}

// A flow or totalizer unit in the station's unit system; a system that is neither metric (0)
// nor English (1), as after a failed read, has no unit.
QString SystemUnit(qint32 system, qint16 metricTable, qint16 englishTable, qint32 code) {
    if (system == 0) return GetCodeText(metricTable, code);
    if (system == 1) return GetCodeText(englishTable, code);
    return LoadResString(kStringUnitError);
}

qint32 ChannelCode(const std::array<qint32, process_value_station::kChannels>& codes, qint32 channel) {
    // A channel outside the station's code array gives -1, which is still passed to the table
    // lookup.
    return channel >= 0 && channel < qint32(codes.size()) ? codes[channel] : -1;
}

QString DisplayHeader(const ProcessValueRun& run, int display, int i) {
    // Four commas per station, matching the four columns that the station, column-head and row
    // lines also give each station.
    return LoadResString(kStringDisplay[display]) + ',' + ChannelText(run.PvDispCh[display]) + ",'" +
           GetCodeText(kItemTable, run.PvDispItem[display]) + ',' + UnitText(run, display, i) + ',';
}

QString FieldText(const ProcessValueRun& run, int display, int i) {
    const ChannelValues* values = run.ValuesOf(display, i);
    // A station or display with no values gives an empty field, which keeps the columns aligned.
    return values ? DisplayField(*values, run.PvDispItem[display]).text : QString();
}

QString BitsText(const ProcessValueRun& run, int display, int i) {
    const ChannelValues* values = run.ValuesOf(display, i);
    // The ",'" prefix is written even when no values exist, so the bits column is always present.
    return QStringLiteral(",'") + (values ? values->rasBits : QString());
}

}  // namespace

QString UnitText(const ProcessValueRun& run, int display, int i) {
    const StationUnits& units = run.PvUnits[i];
    const qint32 channel = run.PvDispCh[display];
    // The switch is on the display's item code. Codes -1 and 7 have no unit, and a flow or total
    // unit also depends on the station's unit system.
    switch (run.PvDispItem[display]) {
    case -1:
    case 7: return {};
    case 0:
        return units.system == 0   ? QStringLiteral("m/s")
               : units.system == 1 ? QStringLiteral("ft/s")
                                   : LoadResString(kStringUnitError);
    case 1: return SystemUnit(units.system, kMetricFlowTable, kEnglishFlowTable, ChannelCode(units.flow, channel));
    case 3:
    case 5: return SystemUnit(units.system, kMetricTotalTable, kEnglishTotalTable, ChannelCode(units.total, channel));
    case 2:
    case 13: return QStringLiteral("%");
    case 4:
    case 6:
    case 9:
    // The first and last characters of the resource text are dropped, so a caption written in
    // brackets loses them.
    case 11: return LoadResString(kStringPulse).chopped(1).mid(1);
    case 8:
    case 10: return GetCodeText(kCodeHeatTotalUnit, units.heatTotal);
    case 12: return GetCodeText(kCodeHeatFlowUnit, units.heatFlow);
    case 14:
    case 15:
    case 16: return GetCodeText(kCodeTempUnit, units.temp);
    // Any item code not listed gives the unit-error text.
    default: return LoadResString(kStringUnitError);
    }
}

QStringList HeaderLines(const ProcessValueRun& run) {
    QString stations = QStringLiteral(",");
    QString display1 = QStringLiteral(",");
    QString display2 = QStringLiteral(",");
    // The column-head line starts with the time column, while the other header lines start with an
    // empty first column.
    QString heads = LoadResString(kStringTime) + ',';
    const QString error = LoadResString(kStringError);
    // The range is inclusive: LastStation is the index of the last station logged.
    for (int i = 0; i <= run.LastStation(); ++i) {
        stations += LoadResString(kStringStationNo) + ' ' + QString::number(run.PvStations[i]) + ",,,,";
        display1 += DisplayHeader(run, 0, i);
        display2 += DisplayHeader(run, 1, i);
        heads += LoadResString(kStringDisplay[0]) + ',' + LoadResString(kStringDisplay[1]) + ',';
        // Each station has two error columns, one per display, each naming that display's channel.
        for (int display = 0; display < 2; ++display) heads += error + '(' + ChannelText(run.PvDispCh[display]) + "),";
    }
    // The order is: the title in angle brackets, then station numbers, display 1 settings, display
    // 2 settings and the column heads.
    return {'<' + LoadResString(kStringPvRead) + '>', stations, display1, display2, heads};
}

QString RowLine(const ProcessValueRun& run, const QDateTime& when) {
    // The same time stamp heads the row's first column, under the time heading.
    QString row = when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    for (int i = 0; i <= run.LastStation(); ++i) {
        row += ',' + FieldText(run, 0, i) + ',' + FieldText(run, 1, i);
        row += BitsText(run, 0, i) + BitsText(run, 1, i);
    }
    return row;
}

}  // namespace process_value_log
