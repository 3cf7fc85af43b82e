#pragma once
// The firmware loader's frames and reply rules. Every frame is STX, a command letter, its
// parameters or data, an XOR check over the letter and what follows it (two upper-case hex
// characters) and the trailer 'E' 'd' CR LF. Pure functions: no port, no state.

#include <QByteArray>
#include <QString>

namespace loader {

constexpr char kStx = 0x02;
constexpr char kErrorLetter = 'E';
constexpr char kErrorTextEnd = 0x0C;
constexpr int kMaxErrorTextBytes = 48;

// One read call takes at most this many bytes, the largest module image.
constexpr int kMaxReplyBytes = 983040;
// A module read back is at most a whole reply long.
constexpr int kMaxReadBackLength = kMaxReplyBytes;
// The loader takes a data frame (length + 8 bytes) of at most 983,041 bytes.
constexpr int kMaxDownloadLength = 983032;

constexpr quint8 kVersionCode = 0xEB;
constexpr int kVersionLength = 20;

// Module code of a transfer: writing module n (0 to 3) or reading it back.
constexpr quint8 DownloadCode(int moduleNumber) {
    return quint8(0xFF - moduleNumber);
}
constexpr quint8 ReadBackCode(int moduleNumber) {
    return quint8(0xEF - moduleNumber);
}

// The XOR of the bytes as two upper-case hex characters, high digit first.
QByteArray CheckText(const QByteArray& checkedBytes);

// Start command 'A' (22 bytes): module code, module number, announced length, load address.
QByteArray StartFrame(quint8 moduleCode, quint8 moduleNumber, quint32 dataLength, quint32 loadAddress);
// Data command 'B': the whole image in one frame (image length + 8 bytes).
QByteArray DataFrame(const QByteArray& image);
// Read request 'B' (8 bytes): asks for the data the start command announced.
QByteArray ReadRequestFrame();
// End command 'C' (9 bytes).
QByteArray EndFrame(quint8 moduleCode);

// What a reply must look like for its command to succeed.
struct ReplyRule {
    bool finalLf = true;       // the last byte must be LF (downloads and the version)
    int announcedLength = -1;  // a read request's length: a reply of exactly this length is
                               // data, even when its second byte is 'E'
};

struct ReplyVerdict {
    bool accepted = false;
    bool errorReply = false;  // the loader refused; errorText is its reason
    QString errorText;
};

ReplyVerdict JudgeReply(const QByteArray& reply, const ReplyRule& rule);

// The text of an error reply: from byte 2 up to the first 0x0C or NUL, at most 48 bytes,
// without control characters.
QString ErrorText(const QByteArray& reply);

// Bytes from the loader as plain text: one character per byte, control characters left out,
// so that nothing the loader sends can reshape what the tool shows or writes.
QString LoaderText(const QByteArray& bytes);

}  // namespace loader
