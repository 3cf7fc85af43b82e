#pragma once
// The requests the program makes of the instrument, each built and its reply checked here over
// CommTransact: read holding or input registers (03, 04), write registers (16) and write one
// register (06). Registers are addressed by byte address, as the instrument does, and words
// travel most significant byte first. A failed request leaves its text in CommError and is
// recorded in the open run scopes by the link.

#include <QByteArray>
#include <optional>

#include "core/link.h"
#include "core/register_block.h"

namespace requests {

enum class Table : quint8 {
    Holding = 0x03,
    Input = 0x04,
};

// Whom a request asks and with which waits: unless given, the station StationNo names (read
// when the request is made) in the normal mode.
struct Target {
    quint8 station = StationByte();
    CommMode mode = CommMode::Normal;
};

// The `words` words from `address`; nullopt when the transaction failed or the reply does not
// carry 2 x `words` bytes.
std::optional<RegisterBlock> ReadRegisters(Table table, int address, int words, const Target& target = {});

// Writes `data` (two bytes a word) from `address`; true when the reply echoes the word count.
bool WriteRegisters(int address, const QByteArray& data, const Target& target = {});

// Writes one word; true when the reply echoes the value.
bool WriteRegister(int address, quint16 value, const Target& target = {});

// Writes one word to a command register, whose reply need not echo the value written: the
// reply's value field, nullopt when the transaction failed.
std::optional<quint16> WriteRegisterAnswer(int address, quint16 value, const Target& target = {});

}  // namespace requests
