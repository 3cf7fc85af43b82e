/*
 * Decodes a channel's 36-word operating-information register block into the 26 text rows of the
 * CONDITION grid and its CSV file. kConditionRows gives each row its word offset, value kind,
 * decimals, unit and caption ids. The public functions take rows numbered 1 to 26 and map them to
 * table entries through RowAt. ValueText scales raw integers into decimal text, while GridCaption,
 * FileCaption and UnitText build each row's other cells. ConditionCsvLines joins the cells the
 * page has collected.
 */
#include "pages/transit_time/transit_time_condition.h"

#include "core/strings.h"

namespace transit_time_condition {
namespace {

constexpr int kStringCalibration = 4790;  // "CAL ."
constexpr int kStringMicroseconds = 110;
constexpr int kStringPercent = 10;
constexpr int kStringTransitTime = 2000;
constexpr int kStringCondition = 3540;
constexpr int kStringCh1 = 182;
constexpr int kStringCh2 = 183;
// The set-value rows are exactly the first ten (setValue true), so the padding tables are only
// indexed with r - 1 from 0 to 9.
constexpr int kSetValueRows = 10;

// Blanks between a set value's name and its "(CAL .)", rows 1 to 10.
constexpr int kEnglishPadding[kSetValueRows] = {23, 18, 29, 20, 26, 17, 27, 18, 14, 5};
constexpr int kJapanesePadding[kSetValueRows] = {13, 11, 13, 11, 11, 9, 13, 11, 7, 3};

// Fields: word, value kind, decimals, unit, name id, symbol id, file-name id, set value. 16-bit
// rows take one word and 32-bit rows two (words 10 to 28 step by 2), so the last row, word 35,
// ends the 36-word block.
constexpr Row kConditionRows[kRows] = {
    {0, Value::Signed16, 0, Unit::Velocity, 4810, 0, 600, true},
    {1, Value::Signed16, 1, Unit::Angle, 3550, 0, 3550, true},
    {2, Value::Signed16, 0, Unit::Velocity, 4830, 0, 2050, true},
    {3, Value::Signed16, 1, Unit::Angle, 3560, 0, 3560, true},
    {4, Value::Signed16, 0, Unit::Velocity, 4820, 0, 1100, true},
    {5, Value::Signed16, 1, Unit::Angle, 3570, 0, 3570, true},
    {6, Value::Signed16, 0, Unit::Velocity, 4850, 0, 2200, true},
    {7, Value::Signed16, 1, Unit::Angle, 3640, 0, 3640, true},
    {8, Value::Signed16, 0, Unit::Microseconds, 3580, 3581, 0, true},
    {9, Value::Signed16, 0, Unit::Microseconds, 3590, 3591, 0, true},
    {10, Value::Signed32, 3, Unit::Microseconds, 3600, 3601, 0, false},
    {12, Value::Signed32, 3, Unit::Microseconds, 3610, 3611, 0, false},
    {14, Value::Signed32, 3, Unit::Microseconds, 3580, 3582, 0, false},
    {16, Value::Signed32, 4, Unit::Nanoseconds, 3620, 3621, 0, false},
    {18, Value::Signed32, 3, Unit::Microseconds, 3630, 3631, 0, false},
    {20, Value::Signed32, 3, Unit::Angle, 3640, 3641, 0, false},
    {22, Value::Signed32, 1, Unit::Velocity, 4850, 4851, 0, false},
    {24, Value::Signed32, 0, Unit::None, 3650, 3651, 0, false},
    {26, Value::Signed32, 4, Unit::None, 4720, 4721, 0, false},
    {28, Value::Signed32, 3, Unit::Velocity, 4710, 4711, 0, false},
    {30, Value::Signed16, 2, Unit::Percent, 3660, 3661, 0, false},
    {31, Value::Signed16, 2, Unit::Percent, 3670, 3671, 0, false},
    {32, Value::Unsigned16, 0, Unit::None, 3700, 3701, 0, false},
    {33, Value::Unsigned16, 0, Unit::None, 3710, 3711, 0, false},
    {34, Value::Signed16, 2, Unit::Percent, 3680, 3681, 0, false},
    {35, Value::Signed16, 2, Unit::Percent, 3690, 3691, 0, false},
};

// Each word is two address steps from the block's start, e.g. word 10 reads at address() + 20; a
// Signed32 row leaves the switch and reads int32 there.
qint64 RawValue(const Row& row, const RegisterBlock& block) {
    const int address = block.address() + 2 * row.word;
    switch (row.value) {
    case Value::Signed16: return block.int16(address);
    case Value::Unsigned16: return block.word(address);
    case Value::Signed32: break;
    }
    return block.int32(address);
}

// The name with its symbol in brackets, where the row has one.
QString NameAndSymbol(const Row& row) {
    const QString name = LoadResString(row.nameId);
    return row.symbolId == 0 ? name : name + '(' + LoadResString(row.symbolId) + ')';
}

// No range check: r must be 1 to 26.
const Row& RowAt(int r) {
    return kConditionRows[r - 1];
}

}  // namespace

std::span<const Row> Rows() {
    return kConditionRows;
}

// Whole digits and decimals from the integer, so no rounding of a binary fraction can creep in.
QString ValueText(const Row& row, const RegisterBlock& block) {
    // Sign and magnitude are formatted apart so that small negatives keep their sign. For example,
    // -5 with 2 decimals gives divisor 100, then "-" + "0" + "." + "05" = "-0.05", and 1234 with 3
    // decimals gives "1.234".
    const qint64 value = RawValue(row, block);
    if (row.decimals == 0) return QString::number(value);
    qint64 divisor = 1;
    for (int d = 0; d < row.decimals; ++d) divisor *= 10;
    // The raw value is at most 32 bits, so negating it in qint64 cannot overflow.
    const qint64 magnitude = value < 0 ? -value : value;
    return QStringLiteral("%1%2.%3")
        .arg(value < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / divisor)
        .arg(magnitude % divisor, row.decimals, 10, QLatin1Char('0'));
}

QString GridCaption(int r, bool japanese) {
    const Row& row = RowAt(r);
    if (!row.setValue) return NameAndSymbol(row);
    // For example, English row 3 puts 29 blanks between its name-and-symbol and "(CAL .)".
    const int padding = (japanese ? kJapanesePadding : kEnglishPadding)[r - 1];
    return NameAndSymbol(row) + QString(padding, ' ') + '(' + LoadResString(kStringCalibration) + ')';
}

// Rows 1 to 8 use their file-name id, and the rest reuse the grid's name and symbol without
// padding or "(CAL .)".
QString FileCaption(int r) {
    const Row& row = RowAt(r);
    return row.fileNameId != 0 ? LoadResString(row.fileNameId) : NameAndSymbol(row);
}

// Only pageUnits 0 (velocity) and 3 (angle) are used here. Microseconds and percent units come
// from resources, nanoseconds is a literal, and Unit::None gives an empty cell.
QString UnitText(int r, const std::array<QString, 4>& pageUnits) {
    switch (RowAt(r).unit) {
    case Unit::Velocity: return '[' + pageUnits[0] + ']';
    case Unit::Angle: return '[' + pageUnits[3] + ']';
    case Unit::Microseconds: return LoadResString(kStringMicroseconds);
    case Unit::Nanoseconds: return QStringLiteral("[ns]");
    case Unit::Percent: return LoadResString(kStringPercent);
    case Unit::None: break;
    }
    return {};
}

bool FollowsUnits(int r) {
    const Unit unit = RowAt(r).unit;
    return unit == Unit::Velocity || unit == Unit::Angle;
}

// Three header lines: the bracketed title, "<CONDITION>,time", then an empty first cell with the
// channel tags. Each row line is caption,ch1[,ch2],unit, so the unit comes after the values even
// though FileRow stores it between them.
QStringList ConditionCsvLines(const std::array<FileRow, kRows>& rows, const QString& time, bool withCh2) {
    const QString ch1 = '<' + LoadResString(kStringCh1) + '>';
    const QString ch2 = '<' + LoadResString(kStringCh2) + '>';
    QStringList lines{'[' + LoadResString(kStringTransitTime) + ']',
                      '<' + LoadResString(kStringCondition) + ">," + time, withCh2 ? ',' + ch1 + ',' + ch2 : ',' + ch1};
    for (const FileRow& row : rows) {
        QString line = row.caption + ',' + row.ch1 + ',';
        if (withCh2) line += row.ch2 + ',';
        lines << line + row.unit;
    }
    return lines;
}

}  // namespace transit_time_condition
