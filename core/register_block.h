#pragma once
// The words of one register read, answered by the instrument's byte address. The instrument
// addresses its registers by byte, so a block of N words from address A holds the words at A,
// A + 2, ..., A + 2(N - 1). Each word travels most significant byte first, and a value of
// several words most significant word first.
//
// Asking for a value that does not lie wholly inside the block, or at an address between two
// words, is a programming error: it stops the program, in every build, rather than read bytes
// that were never received.

#include <QByteArray>

class RegisterBlock {
public:
    // `bytes`: two a word, as they came in the reply.
    RegisterBlock(int address, QByteArray bytes);

    int address() const { return address_; }
    int words() const { return int(bytes_.size() / 2); }
    // Whether the `words` words from `address` lie inside the block.
    bool contains(int address, int words = 1) const;

    quint16 word(int address) const;
    qint16 int16(int address) const;
    // Two words.
    qint32 int32(int address) const;
    // Two words, IEEE 754 binary32.
    float single(int address) const;
    // Four words, IEEE 754 binary64.
    double real(int address) const;

    // The words as they came, for callers that keep or show them unchanged: the whole block, or
    // the `words` words from `address`.
    const QByteArray& bytes() const { return bytes_; }
    QByteArray bytes(int address, int words) const;

private:
    // The offset of the `words` words from `address` in the block's bytes.
    int offsetOf(int address, int words) const;

    int address_;
    QByteArray bytes_;
};
