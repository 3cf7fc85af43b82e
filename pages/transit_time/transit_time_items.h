#pragma once
// The transit-time page's signal-detail items as data, and their pure rules: the fifteen words
// of a channel's signal-detail block, the Set's rows with their encodings, the send-count list
// of each operation mode, the enabling of the value controls and the page's unit texts.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <span>

namespace transit_time_items {

inline constexpr int kBlockAddress = 262;  // CH1's first signal-detail word
inline constexpr int kBlockWords = 15;
inline constexpr int kMethodAddress = 276;
// What the method reads answer when they get no method: outside the method codes 0 to 2.
inline constexpr qint16 kNoMethod = 3;

// The register bank of a detail channel: CH2 for 1, CH1 for any other value (a parameter file
// may hold one that names no channel).
int Bank(qint32 channel);

// ---- Send count -------------------------------------------------------------------------------
// HIGH SPEED offers the counts 4 to 128 (codes 0 to 5); every other operation mode the NORMAL
// counts 8 to 256 (codes 1 to 6). The Set and the Read use this one rule both ways.
bool IsHighSpeed(qint16 operationMode);
QStringList SendCountEntries(qint16 operationMode);
int SendCountCode(int listIndex, qint16 operationMode);
int SendCountIndex(int code, qint16 operationMode);

// ---- Items -------------------------------------------------------------------------------------
enum class Encoding {
    ListIndex,   // the list index
    CountCode,   // the send-count code of the list index
    AutoManual,  // 0 AUTO, 1 MANUAL
    Whole,       // a signed whole number, cut towards zero
    Hundredths,  // hundredths of the number, cut to two decimals
};

// The three items that tick a MANUAL/AUTO choice with its values.
enum class Group { None, Trigger, Window, Agc };

// One row of the Set, in the page's write order.
struct Row {
    int captionId;
    const char* check;  // the item's check box
    const char* value;  // list, text box, or the MANUAL option of a group's choice
    int word;           // position in the signal-detail block
    Encoding encoding;
    Group group = Group::None;
    bool manualOnly = false;  // a group's value: written only while MANUAL is chosen
};
std::span<const Row> Rows();

// The register word of a typed value; nullopt when the text is not a number or its value does
// not fit a signed word: it is refused, never wrapped.
std::optional<QByteArray> EncodeText(Encoding encoding, const QString& text);
// One word: high byte 0, low byte the code.
QByteArray EncodeCode(int code);
// The text a box shows for a word: a whole number, or hundredths with two decimals.
QString WordText(Encoding encoding, qint32 value);

// ---- Enabling ----------------------------------------------------------------------------------
// A value control is usable exactly when its item is ticked and, for a group's values, MANUAL
// is chosen; a group's MANUAL/AUTO pair exactly when its item is ticked.
struct Enabling {
    bool pair;
    bool values;
};
Enabling GroupEnabling(bool ticked, bool manual);

// ---- Units ---------------------------------------------------------------------------------------
// The page's velocity, length, temperature and angle units: the unit system chooses the
// units, the language whether temperature and angle are signs or letters.
std::array<QString, 4> UnitTexts(qint16 unitFlag, qint16 langFlag);

}  // namespace transit_time_items
