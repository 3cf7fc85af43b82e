#pragma once
// The installation registers of one channel: the process block (holding registers: pipe,
// lining, fluid and sensor settings), the sensor-spacing block the instrument computes (input
// registers) and the zero-adjustment register; with the encoding of each value both ways.

#include <QByteArray>
#include <QString>
#include <optional>

namespace process_block {

inline constexpr int kChannelBank = 5000;  // CH2's registers lie this far above CH1's
inline constexpr int kBlockAddress = 208;
inline constexpr int kBlockWords = 18;
inline constexpr int kSpacingAddress = 128;
inline constexpr int kSpacingWords = 3;
inline constexpr int kZeroAdjustAddress = 320;

enum class Encoding {
    ListCode,  // one word: the list index
    Length,    // 32-bit: hundredths of a mm (metric), ten-thousandths of an inch (English)
    Velocity,  // one word: the whole number
    Double,    // four words: IEEE double
};

// Words a value of this encoding takes.
int WordsOf(Encoding encoding);

// The register bytes of a typed value; nullopt when the text is not a number or its value
// does not fit the register (it is then never sent, not even wrapped).
std::optional<QByteArray> EncodeText(const QString& text, Encoding encoding, qint16 unitFlag);
QByteArray EncodeListCode(int index);

// The text shown for the value at `address` of a block read from `blockAddress`; nullopt for
// a double that is no finite number, which leaves the box as it is.
std::optional<QString> DecodeText(const QByteArray& block, int blockAddress, int address, Encoding encoding,
                                  qint16 unitFlag);
// The signed word at `address` of the block.
qint32 WordAt(const QByteArray& block, int blockAddress, int address);

// The sensor spacing (hundredths of a mm, or thousandths of an inch) and the second,
// unsigned spacing value.
QString SpacingText(const QByteArray& spacingBlock, qint16 unitFlag);
QString Spacing2Text(const QByteArray& spacingBlock);

}  // namespace process_block
