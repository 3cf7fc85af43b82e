#pragma once
// The CONDITION tab's rules: the 36-word operating-information block of a channel, its 26 rows
// with their decoding, scaling, units and captions, and the lines of the condition CSV file.

#include <QString>
#include <QStringList>
#include <array>
#include <span>

#include "core/register_block.h"

namespace transit_time_condition {

inline constexpr int kBlockAddress = 48;  // CH2 5048
inline constexpr int kBlockWords = 36;
inline constexpr int kRows = 26;

enum class Value { Signed16, Unsigned16, Signed32 };
enum class Unit { Velocity, Angle, Microseconds, Nanoseconds, Percent, None };

struct Row {
    int word;
    Value value;
    int decimals;  // 0: shown whole
    Unit unit;
    int nameId;
    int symbolId;    // 0: none
    int fileNameId;  // rows 1 to 8: the file's own caption; 0: the grid's name and symbol
    bool setValue;   // a set value of the instrument: its grid caption ends in "(CAL .)"
};

std::span<const Row> Rows();

// The row's value in a channel's block, as the grid shows it: a whole number, or the number
// divided by 10^decimals with exactly that many decimals.
QString ValueText(const Row& row, const RegisterBlock& block);

// The grid's caption of row r (1 to 26): name, symbol in brackets, and the set values' padded
// "(CAL .)"; `japanese` chooses the padding of the Japanese texts.
QString GridCaption(int r, bool japanese);
// The file's caption of row r.
QString FileCaption(int r);
// The unit cell of row r; `pageUnits` are the page's velocity, length, temperature and angle
// units.
QString UnitText(int r, const std::array<QString, 4>& pageUnits);
// Whether the unit cell follows the instrument's units (velocity and angle rows).
bool FollowsUnits(int r);

// The texts a file is written from, per row: caption, CH1 value, unit, CH2 value.
struct FileRow {
    QString caption;
    QString ch1;
    QString unit;
    QString ch2;
};

// The condition CSV file's lines; `withCh2` when the CH2 column is shown.
QStringList ConditionCsvLines(const std::array<FileRow, kRows>& rows, const QString& time, bool withCh2);

}  // namespace transit_time_condition
