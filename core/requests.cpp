/*
 * Builds each request as station, function and byte address followed by the function's own fields.
 * Transact adds room for the CRC and sizes the reply buffer. The caller then checks the reply: the
 * byte count of a read, the echoed word count of a multi-word write, or the echoed value of a
 * single write.
 */
#include "core/requests.h"

#include "core/convert.h"

namespace requests {
namespace {

constexpr quint8 kWriteRegisters = 0x10;
constexpr quint8 kWriteRegister = 0x06;

// Station, function and the address: the head every request starts with.
QByteArray RequestHead(const Target& target, quint8 function, int address) {
    QByteArray tx(4, '\0');
    tx[0] = char(target.station);
    tx[1] = char(function);
    AddressToBytes(address, tx, 2);
    return tx;
}

QByteArray Word(quint16 value) {
    QByteArray word(2, '\0');
    IntToBytes(value, word);
    return word;
}

// `tx` with room for its CRC, sent; on success `rx` holds the reply of rxLast + 1 bytes.
bool Transact(QByteArray tx, QByteArray& rx, qint16 rxLast, const Target& target) {
    tx += QByteArray(2, '\0');
    rx = QByteArray(rxLast + 1, '\0');
    return CommTransact(tx, qint16(tx.size() - 1), rx, rxLast, target.mode);
}

}  // namespace

std::optional<RegisterBlock> ReadRegisters(Table table, int address, int words, const Target& target) {
    // The reply is station, function, byte count, 2 x words data bytes and two CRC bytes; for 3
    // words that is 11 bytes, with last index 10.
    const qint16 rxLast = qint16(4 + 2 * words);
    QByteArray rx;
    if (!Transact(RequestHead(target, quint8(table), address) + Word(quint16(words)), rx, rxLast, target))
        return std::nullopt;
    // A count byte other than 2 x words means the reply does not match the request, even though
    // the transaction itself succeeded.
    if (quint8(rx.at(2)) != 2 * words) return std::nullopt;
    return RegisterBlock(address, rx.mid(3, 2 * words));
}

bool WriteRegisters(int address, const QByteArray& data, const Target& target) {
    const int words = int(data.size() / 2);
    QByteArray tx = RequestHead(target, kWriteRegisters, address) + Word(quint16(words));
    tx += char(data.size());
    tx += data;
    QByteArray rx;
    return Transact(tx, rx, 7, target) && CheckEchoInt(rx, words);
}

bool WriteRegister(int address, quint16 value, const Target& target) {
    const std::optional<quint16> answer = WriteRegisterAnswer(address, value, target);
    return answer && *answer == value;
}

std::optional<quint16> WriteRegisterAnswer(int address, quint16 value, const Target& target) {
    QByteArray rx;
    if (!Transact(RequestHead(target, kWriteRegister, address) + Word(value), rx, 7, target)) return std::nullopt;
    // Both write replies are taken as 8 bytes (last index 7), and the value field sits at bytes 4
    // and 5.
    return quint16(BytesToUInt(quint8(rx.at(4)), quint8(rx.at(5))));
}

}  // namespace requests
