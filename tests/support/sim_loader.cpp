/*
 * Plays the instrument's side of the firmware loader protocol. takeFrame drops bytes before an STX
 * and cuts one frame, whose length expectedFrameLength reads from the command letter; handle then
 * checks the frame and hands it to start, data, end or a read-back. A start command records the
 * module code, module number and announced data length. Until a data frame has come in a download,
 * a 'B' frame is data of that length; otherwise it is a read request. Downloaded bytes wait in
 * pending_ and reach modules_ only when the matching end command arrives. A fault set by failNext
 * is used up by the next frame that carries its command letter.
 */
#include "tests/support/sim_loader.h"

#include "firmware/loader_protocol.h"

namespace sim {

namespace {

constexpr char kStx = 0x02;
// Whole frame lengths in bytes, the STX included, for a start, an end and a read request. A data
// frame has no fixed length: it follows the length the start announced.
constexpr qsizetype kStartLength = 22;
constexpr qsizetype kEndLength = 9;
constexpr qsizetype kReadRequestLength = 8;

// Codes of 0xFC and above count as downloads. In such a transfer a 'B' frame carries data; in any
// other it asks for a read-back.
bool IsDownloadCode(quint8 code) {
    return code >= 0xFC;
}

// Reads four bytes from `at` on, most significant first: bytes 12 34 56 78 give 0x12345678. The
// caller must make sure those four bytes exist.
quint32 BigEndian32(const QByteArray& bytes, int at) {
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | quint8(bytes[at + i]);
    return value;
}

}  // namespace

// The text a read-back of the version code answers, until setVersion replaces it.
SimLoader::SimLoader() : version_("KRD1 LOADER V2.31 \r\n") {}

QByteArray SimLoader::Acknowledge(char command) {
    QByteArray reply(1, kStx);
    reply.append(command);
    // The check covers the command letter alone. That is the span frameIsSound checks in a
    // request: everything between the STX and the check.
    reply.append(loader::CheckText(QByteArray(1, command)));
    reply.append("Ed\r\n");
    return reply;
}

QByteArray SimLoader::ErrorReply(const QByteArray& text) {
    QByteArray checked = "E" + text + char(0x0C);
    // The check covers "E", the text and the closing 0x0C, so the reply passes the same test
    // frameIsSound applies to requests.
    return char(kStx) + checked + loader::CheckText(checked) + "Ed\r\n";
}

void SimLoader::failNext(char command, Fault fault, const QByteArray& errorText) {
    // Only one fault waits at a time: a second call replaces the first, even for another command
    // letter.
    faultCommand_ = command;
    fault_ = fault;
    faultText_ = errorText;
}

qsizetype SimLoader::expectedFrameLength(const QByteArray& received) const {
    // The command letter is the second byte, so with fewer bytes the length cannot be known yet.
    if (received.size() < 2) return 0;
    switch (received[1]) {
    case 'A': return kStartLength;
    case 'C': return kEndLength;
    // A data frame is the announced length plus 8 bytes of framing (STX, letter, 2 check bytes, 4
    // trailer bytes); a start announcing 100 bytes makes the next 'B' frame 108 bytes long. Once
    // data has come, or outside a download, 'B' is an 8-byte read request.
    case 'B': return IsDownloadCode(moduleCode_) && !dataSeen_ ? qsizetype(dataLength_) + 8 : kReadRequestLength;
    default: return 2;  // an unknown command: its two bytes are answered with an error
    }
}

QByteArray SimLoader::takeFrame(QByteArray& received) const {
    const qsizetype stx = received.indexOf(kStx);
    // With no STX anywhere nothing received can start a frame, so all of it is dropped.
    if (stx < 0) {
        received.clear();
        return {};
    }
    // The bytes before the STX go first, so the length is read from this frame's own command byte.
    received.remove(0, stx);
    const qsizetype length = expectedFrameLength(received);
    // An incomplete frame stays in `received`, so the next call can complete it.
    if (length == 0 || received.size() < length) return {};
    const QByteArray frame = received.left(length);
    received.remove(0, length);
    return frame;
}

bool SimLoader::frameIsSound(const QByteArray& frame) const {
    // Seven bytes are the least a frame can have: STX, a 2-byte check and the 4-byte trailer, with
    // nothing to check.
    if (frame.size() < 7 || !frame.endsWith("Ed\r\n")) return false;
    const QByteArray checked = frame.mid(1, frame.size() - 7);
    return frame.mid(frame.size() - 6, 2) == loader::CheckText(checked);
}

QByteArray SimLoader::handle(const QByteArray& frame) {
    // Every frame is logged, including frames that are later refused or met with silence.
    frames_ << frame;
    const char command = frame.size() > 1 ? frame[1] : 0;
    Fault fault = Fault::None;
    // The fault is taken before the frame is checked, so it meets exactly one frame with that
    // letter, sound or not.
    if (command == faultCommand_) {
        fault = std::exchange(fault_, Fault::None);
        faultCommand_ = 0;
    }
    // Silence and a forced error reply come before the check, so they apply even to a damaged
    // frame.
    if (fault == Fault::Silent) return {};
    if (fault == Fault::ErrorReply) return ErrorReply(faultText_);
    if (!frameIsSound(frame)) return ErrorReply("CHECK ERROR");

    // A read-back is answered with the raw bytes alone, without STX, check or trailer; that is why
    // NoFinalLf never reaches it.
    const bool isData = command == 'B' && IsDownloadCode(moduleCode_) && !dataSeen_;
    if (command == 'B' && !isData) {
        QByteArray bytes = readBack();
        if (fault == Fault::ShortReadBack) bytes.chop(2);
        // The bits of the first byte are flipped, and an empty read-back is left as it is.
        if (fault == Fault::WrongByteReadBack && !bytes.isEmpty()) bytes[0] = char(bytes[0] ^ 0x55);
        return bytes;
    }
    QByteArray reply = command == 'A'   ? start(frame)
                       : isData         ? data(frame)
                       : command == 'C' ? end(frame)
                                        : ErrorReply("COMMAND ERROR");
    // Drops the trailer's last byte, the LF.
    if (fault == Fault::NoFinalLf) reply.chop(1);
    return reply;
}

QByteArray SimLoader::start(const QByteArray& frame) {
    const quint8 code = quint8(frame[2]);
    const quint8 number = quint8(frame[3]);
    // The start is accepted for the version code with module number 0. It is also accepted for a
    // download or read-back code that belongs to module number 0 to 3.
    const bool known = code == loader::kVersionCode ? number == 0
                                                    : number <= 3 && (code == loader::DownloadCode(number) ||
                                                                      code == loader::ReadBackCode(number));
    if (!known) return ErrorReply("MODULE ERROR");
    moduleCode_ = code;
    moduleNumber_ = number;
    // The announced length is in bytes 4 to 7, most significant first.
    dataLength_ = BigEndian32(frame, 4);
    dataSeen_ = false;
    // A new start discards the data of a download that was never ended.
    pending_.clear();
    return Acknowledge('A');
}

QByteArray SimLoader::data(const QByteArray& frame) {
    // The data starts after the STX and the letter. expectedFrameLength made the frame the data
    // length plus 8, so the slice is complete.
    pending_ = frame.mid(2, qsizetype(dataLength_));
    dataSeen_ = true;
    return Acknowledge('B');
}

QByteArray SimLoader::end(const QByteArray& frame) {
    // An end whose code differs from the transfer the last start opened is refused, and the
    // transfer stays open.
    if (quint8(frame[2]) != moduleCode_) return ErrorReply("SEQUENCE ERROR");
    // A download ended without a data frame leaves the module as it was.
    if (IsDownloadCode(moduleCode_) && dataSeen_) modules_[moduleNumber_] = pending_;
    // Resetting the code closes the transfer, so a following 'B' frame counts as a read request.
    moduleCode_ = 0;
    dataSeen_ = false;
    return Acknowledge('C');
}

// An erased flash reads 0xFF where the loader holds nothing.
QByteArray SimLoader::readBack() const {
    // The version text is answered whole, whatever length the start announced.
    if (moduleCode_ == loader::kVersionCode) return version_;
    // The answer has exactly the announced length: a longer module is cut, and a shorter one is
    // padded. For example, 10 stored bytes read with length 16 give those 10 bytes and six 0xFF.
    QByteArray bytes = modules_[moduleNumber_].left(qsizetype(dataLength_));
    bytes.append(QByteArray(qsizetype(dataLength_) - bytes.size(), char(0xFF)));
    return bytes;
}

}  // namespace sim
