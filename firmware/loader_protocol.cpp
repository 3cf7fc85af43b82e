/*
 * Builds the loader's frames from a command letter and its fields, wrapping them in STX, check
 * text and trailer, and judges replies and pulls the loader's text out of them.
 */
#include "firmware/loader_protocol.h"

namespace loader {

namespace {

constexpr char kTrailer[] = {'E', 'd', '\r', '\n'};

quint8 Xor(const QByteArray& bytes) {
    quint8 check = 0;
    for (const char byte : bytes) check ^= quint8(byte);
    return check;
}

void AppendBigEndian(QByteArray& frame, quint32 value) {
    // Most significant byte first: 0x00030000 becomes 00 03 00 00.
    for (int shift = 24; shift >= 0; shift -= 8) frame.append(char((value >> shift) & 0xFF));
}

// STX, the checked part, its check and the trailer.
QByteArray Frame(const QByteArray& checked) {
    QByteArray frame;
    // Seven bytes beyond the checked part: STX, two check characters and the four-byte trailer.
    frame.reserve(checked.size() + 7);
    frame.append(kStx);
    frame.append(checked);
    frame.append(CheckText(checked));
    frame.append(kTrailer, sizeof kTrailer);
    return frame;
}

}  // namespace

QByteArray CheckText(const QByteArray& checkedBytes) {
    // A XOR of 0x0A gives "a", upper-cased to "A" and padded to "0A"; an empty input gives "00".
    return QByteArray::number(Xor(checkedBytes), 16).toUpper().rightJustified(2, '0');
}

QByteArray StartFrame(quint8 moduleCode, quint8 moduleNumber, quint32 dataLength, quint32 loadAddress) {
    QByteArray checked;
    checked.append('A');
    checked.append(char(moduleCode));
    checked.append(char(moduleNumber));
    AppendBigEndian(checked, dataLength);
    AppendBigEndian(checked, loadAddress);
    // Four spaces bring the checked part to 15 bytes (letter, code, number, two 4-byte fields,
    // padding); with the 7 that Frame adds that makes 22.
    checked.append("    ", 4);
    return Frame(checked);
}

QByteArray DataFrame(const QByteArray& image) {
    QByteArray checked;
    checked.reserve(image.size() + 1);
    checked.append('B');
    checked.append(image);
    return Frame(checked);
}

QByteArray ReadRequestFrame() {
    return Frame(QByteArrayLiteral("B"));
}

QByteArray EndFrame(quint8 moduleCode) {
    QByteArray checked;
    checked.append('C');
    checked.append(char(moduleCode));
    return Frame(checked);
}

ReplyVerdict JudgeReply(const QByteArray& reply, const ReplyRule& rule) {
    // An empty reply, one that never came, is refused without being an error reply.
    if (reply.isEmpty()) return {};
    if (rule.finalLf && reply.back() != '\n') return {};
    const bool isData = rule.announcedLength >= 0 && reply.size() == rule.announcedLength;
    if (!isData && reply.size() > 1 && reply[1] == kErrorLetter) return {false, true, ErrorText(reply)};
    return {true, false, {}};
}

QString ErrorText(const QByteArray& reply) {
    QByteArray text = reply.mid(2, kMaxErrorTextBytes);
    const qsizetype end = text.indexOf(kErrorTextEnd);
    // A 0x0C ends the text before any NUL is looked for, so whichever comes first ends it.
    if (end >= 0) text.truncate(end);
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0) text.truncate(nul);
    return LoaderText(text);
}

QString LoaderText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const QChar c = QChar::fromLatin1(byte);
        if (c.category() != QChar::Other_Control) text.append(c);
    }
    return text;
}

}  // namespace loader
