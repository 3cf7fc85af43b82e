/*
 * Wraps the data bytes of one register reply and decodes values from them by byte address: every
 * accessor goes through offsetOf, which first checks with contains that the words asked for sit on
 * a word boundary wholly inside the bytes.
 */
#include "core/register_block.h"

#include <QtGlobal>
#include <utility>

#include "core/convert.h"

RegisterBlock::RegisterBlock(int address, QByteArray bytes) : address_(address), bytes_(std::move(bytes)) {}

bool RegisterBlock::contains(int address, int words) const {
    const int offset = address - address_;
    // For a block at 100 holding 4 bytes, contains(102) gives offset 2, and 2 + 2 <= 4 holds, so
    // it is true. contains(101) fails on the odd offset, and contains(102, 2) needs 6 bytes, so it
    // fails too.
    return offset >= 0 && offset % 2 == 0 && words >= 0 && offset + 2 * words <= bytes_.size();
}

int RegisterBlock::offsetOf(int address, int words) const {
    if (!contains(address, words))
        qFatal("register block of %d words from %d holds no %d words from %d", this->words(), address_, words, address);
    return address - address_;
}

quint16 RegisterBlock::word(int address) const {
    const int at = offsetOf(address, 1);
    return quint16(BytesToUInt(quint8(bytes_.at(at)), quint8(bytes_.at(at + 1))));
}

qint16 RegisterBlock::int16(int address) const {
    // The same 16 bits read as signed, so 0xFFFF gives -1.
    return qint16(word(address));
}

qint32 RegisterBlock::int32(int address) const {
    const int at = offsetOf(address, 2);
    return BytesToLng(quint8(bytes_.at(at)), quint8(bytes_.at(at + 1)), quint8(bytes_.at(at + 2)),
                      quint8(bytes_.at(at + 3)));
}

float RegisterBlock::single(int address) const {
    float value = 0;
    BytesToSng(bytes_, offsetOf(address, 2), value);
    return value;
}

double RegisterBlock::real(int address) const {
    double value = 0;
    BytesToDbl(bytes_, offsetOf(address, 4), value);
    return value;
}

QByteArray RegisterBlock::bytes(int address, int words) const {
    return bytes_.mid(offsetOf(address, words), 2 * words);
}
