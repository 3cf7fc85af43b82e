/*
 * Simulates a Modbus RTU slave for tests. handle records each request frame and runs any one-shot
 * hook, then either forwards the frame to another station on the same line or checks its length,
 * CRC and station before building a reply from the holding and input maps. Addresses are byte
 * addresses with words 2 apart, and multi-word values are stored most significant word first. One
 * injected fault is taken per answered request and changes either the body before the CRC or the
 * wire after it. Active registers, write reactions, the store-settings register and the test-mode
 * registers intercept reads and writes, and a restarting instrument stays silent.
 */
#include "tests/support/sim_instrument.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <type_traits>

namespace sim {

namespace {

// These are the only functions answered; any other code earns an illegal-function exception.
enum Function : quint8 {
    kReadHolding = 0x03,
    kReadInput = 0x04,
    kWriteOne = 0x06,
    kWriteMany = 0x10,
};

enum ExceptionCode : quint8 {
    kIllegalFunction = 0x01,
    kIllegalAddress = 0x02,
    kIllegalValue = 0x03,
};

// A request whose last word lies beyond this address is refused; for example, address 0xFFFE with
// a count of 2 ends at 0x10000.
constexpr int kMaxAddress = 0xFFFF;
constexpr int kShortestFrame = 4;  // station, function, CRC
constexpr int kDefaultGarbageBytes = 3;
constexpr char kGarbageByte = char(0xA5);

// Casting to unsigned keeps bytes of 0x80 and above from sign-extending when they are shifted into
// words.
quint8 ByteAt(const QByteArray& bytes, int index) {
    return quint8(bytes[index]);
}

// Big-endian order: the bytes 0x12 0x34 give 0x1234.
quint16 WordAt(const QByteArray& bytes, int index) {
    return quint16(ByteAt(bytes, index) << 8 | ByteAt(bytes, index + 1));
}

void AppendWord(QByteArray& bytes, quint16 word) {
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
}

// Uses find, not operator[], so reading an unset word gives 0 without adding it to the map.
quint16 MapWord(const std::map<int, quint16>& map, int address) {
    const auto found = map.find(address);
    return found == map.end() ? 0 : found->second;
}

// Multi-word values: the bits of an integer, float or double, most significant word first.
template <typename T>
using BitsOf = std::conditional_t<sizeof(T) == 8, quint64, quint32>;

// A double fills address, +2, +4 and +6; the int32 0x00012345 puts 0x0001 at address and 0x2345 at
// address + 2.
template <typename T>
void PutValue(std::map<int, quint16>& map, int address, T value) {
    const auto bits = std::bit_cast<BitsOf<T>>(value);
    constexpr int words = sizeof(T) / 2;
    for (int i = 0; i < words; ++i) map[address + 2 * i] = quint16(bits >> (16 * (words - 1 - i)));
}

// Words are shifted in highest first, and any unset word contributes 0 bits.
template <typename T>
T GetValue(const std::map<int, quint16>& map, int address) {
    BitsOf<T> bits = 0;
    for (int i = 0; i < int(sizeof(T) / 2); ++i) bits = bits << 16 | MapWord(map, address + 2 * i);
    return std::bit_cast<T>(bits);
}

// Write replies echo the address and then the value (06) or the word count (16) in bytes 4, 5.
bool IsWriteReply(const QByteArray& body) {
    const quint8 function = ByteAt(body, 1);
    return (function == kWriteOne || function == kWriteMany) && body.size() >= 6;
}

bool IsReadReply(const QByteArray& body) {
    const quint8 function = ByteAt(body, 1);
    return (function == kReadHolding || function == kReadInput) && body.size() >= 3;
}

void SetWordAt(QByteArray& bytes, int index, quint16 word) {
    bytes[index] = char(word >> 8);
    bytes[index + 1] = char(word & 0xFF);
}

// Carries no CRC; WithCrc adds it along with every other body.
QByteArray ExceptionBody(quint8 station, quint8 function, quint8 code) {
    QByteArray body;
    body.append(char(station));
    body.append(char(function | 0x80));
    body.append(char(code));
    return body;
}

// The reply as the line carries it with the fault applied (the station byte is changed earlier,
// before the CRC is worked out).
SimInstrument::Reply Transmitted(const Fault& fault, QByteArray wire) {
    switch (fault.kind) {
    case Fault::Silence: return {};
    case Fault::BadCrc: wire.back() = char(wire.back() ^ 0xFF); break;
    case Fault::ShortReply:
        wire.chop(fault.param > 0 ? std::min<qsizetype>(fault.param, wire.size()) : wire.size() / 2);
        break;
    case Fault::GarbageFirst:
        wire.prepend(QByteArray(fault.param > 0 ? fault.param : kDefaultGarbageBytes, kGarbageByte));
        break;
    default: break;
    }
    return {wire, fault.kind == Fault::Delay ? fault.param : 0};
}

}  // namespace

// The Modbus CRC-16: starts at 0xFFFF and processes each byte bit by bit with the reflected
// polynomial 0xA001.
quint16 Crc16(const QByteArray& bytes) {
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// The CRC goes low byte first: a CRC of 0x1234 appends 0x34 and then 0x12.
QByteArray WithCrc(const QByteArray& body) {
    const quint16 crc = Crc16(body);
    QByteArray frame = body;
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

// A request frame taken apart; only the fields its function has are filled.
struct SimInstrument::Request {
    quint8 station = 0;
    quint8 function = 0;
    int address = 0;
    int count = 0;  // words read or written
    // This is only read for write-many; refusal compares it with 2 * count before writeWords
    // trusts data to hold count words.
    int byteCount = 0;
    QByteArray data;  // the words written, as on the wire

    // Reads bytes without checking the frame size, so handle builds a Request only after
    // isAnswered has confirmed the length.
    explicit Request(const QByteArray& frame) : station(ByteAt(frame, 0)), function(ByteAt(frame, 1)) {
        if (function != kReadHolding && function != kReadInput && function != kWriteOne && function != kWriteMany)
            return;
        address = WordAt(frame, 2);
        if (function == kWriteOne) {
            count = 1;
            data = frame.mid(4, 2);
            return;
        }
        count = WordAt(frame, 4);
        if (function == kWriteMany) {
            byteCount = ByteAt(frame, 6);
            data = frame.mid(7, byteCount);
        }
    }

    // Replies start with the request's own station byte, so a station-0 request is answered with
    // station 0.
    QByteArray head() const {
        QByteArray bytes;
        bytes.append(char(station));
        bytes.append(char(function));
        return bytes;
    }
};

void SimInstrument::setStation(int station) {
    if (station < 1 || station > 247) throw std::invalid_argument("station must be 1 to 247");
    station_ = station;
}

// Other stations are created on first use and keep their registers from then on; asking for the
// own station returns this instrument.
SimInstrument& SimInstrument::stationOnLine(int station) {
    if (station == station_) return *this;
    std::shared_ptr<SimInstrument>& other = others_[station];
    if (!other) {
        other = std::make_shared<SimInstrument>();
        other->setStation(station);
    }
    return *other;
}

QList<int> SimInstrument::stationsOnLine() const {
    QList<int> stations;
    for (const auto& entry : others_) stations << entry.first;
    return stations;
}

// Reads the raw map, bypassing active registers and the store-status countdown that
// readHoldingWord applies.
quint16 SimInstrument::holding(int address) const {
    return MapWord(holding_, address);
}
quint16 SimInstrument::input(int address) const {
    return MapWord(input_, address);
}

void SimInstrument::setHoldingInt32(int address, qint32 value) {
    PutValue(holding_, address, value);
}
qint32 SimInstrument::holdingInt32(int address) const {
    return GetValue<qint32>(holding_, address);
}
void SimInstrument::setHoldingFloat(int address, float value) {
    PutValue(holding_, address, value);
}
float SimInstrument::holdingFloat(int address) const {
    return GetValue<float>(holding_, address);
}
void SimInstrument::setHoldingDouble(int address, double value) {
    PutValue(holding_, address, value);
}
double SimInstrument::holdingDouble(int address) const {
    return GetValue<double>(holding_, address);
}
// Packs two bytes per word, high byte first; a trailing odd byte is dropped.
void SimInstrument::setHoldingBytes(int address, const QByteArray& bytes) {
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        holding_[address + int(i)] = quint16((quint8(bytes[i]) << 8) | quint8(bytes[i + 1]));
}

void SimInstrument::setInputInt32(int address, qint32 value) {
    PutValue(input_, address, value);
}
qint32 SimInstrument::inputInt32(int address) const {
    return GetValue<qint32>(input_, address);
}
void SimInstrument::setInputFloat(int address, float value) {
    PutValue(input_, address, value);
}
float SimInstrument::inputFloat(int address) const {
    return GetValue<float>(input_, address);
}
void SimInstrument::setInputDouble(int address, double value) {
    PutValue(input_, address, value);
}
double SimInstrument::inputDouble(int address) const {
    return GetValue<double>(input_, address);
}

// A fault with times 0 is discarded. A positive count is used up by takeFault, and a negative one
// is never removed, so it stays in front of any fault queued after it.
void SimInstrument::injectFault(const Fault& fault) {
    if (fault.times != 0) faults_.push_back(fault);
}

void SimInstrument::onNextRequest(quint8 function, int address, std::function<void()> action) {
    requestHooks_.append({function, address, std::move(action)});
}

// A hook is taken off before its action runs, so an action that leads to another request
// cannot run it twice.
void SimInstrument::runRequestHooks(const QByteArray& frame) {
    // Only the first hook matching the function and address runs per request. Hooks run before the
    // station and CRC checks, so even a frame that gets no answer triggers them.
    if (frame.size() < 4) return;
    for (qsizetype i = 0; i < requestHooks_.size(); ++i) {
        const RequestHook& hook = requestHooks_[i];
        if (hook.function != ByteAt(frame, 1) || hook.address != WordAt(frame, 2)) continue;
        const std::function<void()> action = requestHooks_.takeAt(i).action;
        action();
        return;
    }
}

// Returns -1 while too few bytes have arrived to tell, and 0 for an unknown function. Write-many
// needs 9 bytes plus the data: with two words the byte count is 4, giving 13.
int SimInstrument::expectedRequestLength(const QByteArray& partial) {
    if (partial.size() < 2) return -1;
    switch (ByteAt(partial, 1)) {
    case kReadHolding:
    case kReadInput:
    case kWriteOne: return 8;
    case kWriteMany: return partial.size() < 7 ? -1 : 9 + ByteAt(partial, 6);
    default: return 0;
    }
}

SimInstrument::Reply SimInstrument::handle(const QByteArray& frame) {
    // Every frame on the line is recorded here, including frames forwarded to other stations,
    // whose replies also go into this instrument's replies_.
    requests_.append(frame);
    runRequestHooks(frame);
    if (!frame.isEmpty() && ByteAt(frame, 0) != station_) {
        const auto other = others_.find(ByteAt(frame, 0));
        if (other != others_.end()) {
            const Reply reply = other->second->handle(frame);
            if (!reply.bytes.isEmpty()) replies_.append(reply.bytes);
            return reply;
        }
    }
    // A frame for a station nobody holds fails isAnswered here and gets silence.
    if (!isAnswered(frame) || restarting()) return {};

    const Request request(frame);
    // A fault is only used up by frames that will be answered, so ignored frames never consume
    // one.
    const Fault fault = takeFault();
    // An Exception fault skips answer, so a faulted write is never applied.
    QByteArray body = fault.kind == Fault::Exception
                          ? ExceptionBody(request.station, request.function, quint8(fault.param))
                          : answer(request);
    // The station is changed before the CRC is added, so the reply passes its CRC check but names
    // the wrong station.
    if (fault.kind == Fault::WrongStation) body[0] = char(request.station + 1);
    if (fault.kind == Fault::WrongEcho && IsWriteReply(body)) SetWordAt(body, 4, quint16(WordAt(body, 4) + 1));
    if (fault.kind == Fault::WrongByteCount && IsReadReply(body)) body[2] = char(ByteAt(body, 2) + 2);

    if (restarting()) return {};  // the request made the instrument restart
    const Reply reply = Transmitted(fault, WithCrc(body));
    if (reply.bytes.isEmpty()) return {};
    replies_.append(reply.bytes);
    return reply;
}

// A frame is answered when it is whole, its CRC holds and it is for our station or station 0.
bool SimInstrument::isAnswered(const QByteArray& frame) const {
    if (frame.size() < kShortestFrame) return false;
    const int expected = expectedRequestLength(frame);
    // An unknown function skips the length check so it can still earn illegal-function; a
    // write-many frame shorter than 7 bytes gives -1 and is dropped.
    if (expected != 0 && expected != frame.size()) return false;
    if (WithCrc(frame.chopped(2)) != frame) return false;
    const int station = ByteAt(frame, 0);
    return station == station_ || station == 0;
}

Fault SimInstrument::takeFault() {
    if (faults_.empty()) return {};
    const Fault current = faults_.front();
    if (faults_.front().times > 0 && --faults_.front().times == 0) faults_.pop_front();
    return current;
}

// refusal runs first, so a refused request writes nothing.
QByteArray SimInstrument::answer(const Request& request) {
    if (const auto code = refusal(request)) return ExceptionBody(request.station, request.function, *code);
    switch (request.function) {
    case kWriteOne: return writeOneWord(request);
    case kWriteMany: return writeWords(request);
    default: return readWords(request);
    }
}

// The exception a request earns, checked in the order a Modbus slave checks: function, then
// the count, then the addresses.
std::optional<quint8> SimInstrument::refusal(const Request& request) const {
    switch (request.function) {
    case kReadHolding:
    case kReadInput:
    case kWriteOne:
    case kWriteMany: break;
    default: return kIllegalFunction;
    }
    // count comes from the frame for reads and write-many, and is fixed at 1 for write-one.
    if (request.count < 1 || request.count > kMaxWords) return kIllegalValue;
    if (request.function == kWriteMany && request.byteCount != 2 * request.count) return kIllegalValue;
    if (touchesRefusedAddress(request)) return kIllegalAddress;
    return std::nullopt;
}

bool SimInstrument::touchesRefusedAddress(const Request& request) const {
    // The request covers the bytes from address to lastWord + 1. For example, address 100 with a
    // count of 3 ends at byte 105 and collides with a refused range of 105 to 110.
    const int lastWord = request.address + 2 * (request.count - 1);
    if (lastWord > kMaxAddress) return true;
    const int lastByte = lastWord + 1;
    for (const auto& [from, to] : refused_)
        if (request.address <= to && from <= lastByte) return true;
    return false;
}

QByteArray SimInstrument::readWords(const Request& request) {
    QByteArray body = request.head();
    body.append(char(2 * request.count));
    for (int i = 0; i < request.count; ++i) {
        const int address = request.address + 2 * i;
        // Holding reads go through readHoldingWord, so each read of the store register within a
        // multi-word read counts one poll; input reads come straight from the map.
        AppendWord(body, request.function == kReadHolding ? readHoldingWord(address) : input(address));
    }
    return body;
}

QByteArray SimInstrument::writeOneWord(const Request& request) {
    // The echo is whatever writeHoldingWord returns, so an active register can answer something
    // other than the value written.
    const quint16 echoed = writeHoldingWord(request.address, WordAt(request.data, 0));
    QByteArray body = request.head();
    AppendWord(body, quint16(request.address));
    AppendWord(body, echoed);
    return body;
}

QByteArray SimInstrument::writeWords(const Request& request) {
    // Words are written from the lowest address up, each running its own reactions; active
    // registers' returned values are not echoed here.
    for (int i = 0; i < request.count; ++i) writeHoldingWord(request.address + 2 * i, WordAt(request.data, 2 * i));
    QByteArray body = request.head();
    AppendWord(body, quint16(request.address));
    AppendWord(body, quint16(request.count));
    return body;
}

// The store-settings register answers the store's progress, an active register its own
// answer; every other word is the map's.
quint16 SimInstrument::readHoldingWord(int address) {
    // An active read handler wins even over the store-settings and stuck status.
    if (const auto active = active_.find(address); active != active_.end() && active->second.onRead)
        return active->second.onRead();
    if (address != kStoreSettingsAddress) return holding(address);
    if (storeStuck_) return *storeStuck_;
    const quint16 status = holding(address);
    // With two busy polls the register reads 1, then 1 again while being cleared, then 0.
    if (storeBusyLeft_ > 0 && --storeBusyLeft_ == 0) holding_[address] = 0;
    return status;
}

// Writing 1 to the store-settings register starts a store; other values there change nothing.
// The test-mode switch and its release register hold or end test mode.
quint16 SimInstrument::writeHoldingWord(int address, quint16 value) {
    if (const auto active = active_.find(address); active != active_.end() && active->second.onWrite)
        return active->second.onWrite(value);
    if (address == kStoreSettingsAddress) {
        if (value == 1) startStore();
    } else if (address == kTestModeAddress) {
        switchTestMode(value != 0);
    } else if (address == kTestReleaseAddress) {
        if (value == 0) switchTestMode(false);
    } else {
        const quint16 before = holding(address);
        holding_[address] = value;
        // Reactions run after the new value is stored, so a reaction that reads the register sees
        // the new value; they also receive the old value.
        for (const WriteReaction& reaction : std::as_const(writeReactions_)) reaction(*this, address, before, value);
    }
    return value;
}

void SimInstrument::switchTestMode(bool on) {
    // While testModeStuck_ is set, turning test mode off is ignored and both registers stay at 1.
    if (!on && testModeStuck_) return;
    holding_[kTestModeAddress] = on ? 1 : 0;
    holding_[kTestReleaseAddress] = on ? 1 : 0;
}

void SimInstrument::startStore() {
    ++storesStarted_;
    storeBusyLeft_ = storeBusyPolls_;
    // With zero busy polls the store finishes at once and the register reads 0; storesStarted_
    // counts every start, including those while a store is still busy.
    holding_[kStoreSettingsAddress] = storeBusyPolls_ == 0 ? 0 : 1;
}

}  // namespace sim
