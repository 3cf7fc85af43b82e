#pragma once
// The simulated instrument: a Modbus RTU slave with sparse register maps at byte addresses,
// the store-settings register, fault injection and a log of what went over the line. It only
// turns request frames into reply frames; the transports (SimPort in process, instrument-sim
// on a pseudo-terminal) cut frames and keep time.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace sim {

// CRC-16/MODBUS (init 0xFFFF, reflected polynomial 0xA001).
quint16 Crc16(const QByteArray& bytes);
// `body` followed by its CRC, low byte first, as it goes on the wire.
QByteArray WithCrc(const QByteArray& body);

struct Fault {
    enum Kind {
        None,            // an answer as usual: lets requests pass before the next queued fault
        Silence,         // no reply
        BadCrc,          // the correct reply with its CRC damaged
        ShortReply,      // the reply less `param` bytes at its end (0: cut to half)
        Exception,       // an exception reply with code `param`, the request not carried out
        Delay,           // the reply held back `param` ms
        WrongStation,    // the reply with station byte + 1, CRC valid
        GarbageFirst,    // `param` garbage bytes (0: 3) before the reply
        WrongEcho,       // a write reply echoing the value (06) or the word count (16) plus one, CRC valid
        WrongByteCount,  // a read reply whose byte count is 2 more than the words it carries, CRC valid
    };
    Kind kind = None;
    int times = 1;  // requests it applies to; -1 until clearFaults()
    int param = 0;
};

class SimInstrument {
public:
    struct Reply {
        QByteArray bytes;  // empty: no reply
        int delayMs = 0;   // how long the transport holds the reply back
    };

    static constexpr int kStoreSettingsAddress = 0x0150;
    // Test mode: 1 written to the switch forces the outputs until 0 is written to the switch or
    // to the release register; the release register reads 1 while test mode holds.
    static constexpr int kTestModeAddress = 0x015C;
    static constexpr int kTestReleaseAddress = 0x0166;
    static constexpr int kMaxWords = 125;

    // 1 to 247; requests to station 0 are answered too, with station byte 0.
    void setStation(int station);
    int station() const { return station_; }

    // Another instrument on the same RS-485 line, answering requests that carry `station` with
    // its own registers and faults (created on first use). This instrument keeps the line's
    // log: requests() and replies() hold every frame, whoever answered it. A station that
    // neither this instrument nor another one on the line has stays silent.
    SimInstrument& stationOnLine(int station);
    // The station numbers of the other instruments, in ascending order.
    QList<int> stationsOnLine() const;

    // Words at byte addresses; unset words read 0. Multi-word values go most significant
    // word first: a 32-bit integer or float in 2 words, a double in 4 (IEEE big-endian).
    void setHolding(int address, quint16 value) { holding_[address] = value; }
    quint16 holding(int address) const;
    void setHoldingInt32(int address, qint32 value);
    qint32 holdingInt32(int address) const;
    void setHoldingFloat(int address, float value);
    float holdingFloat(int address) const;
    void setHoldingDouble(int address, double value);
    double holdingDouble(int address) const;
    // Words from `address` on holding `bytes`, two a word, the high byte first: a bit pattern
    // that no number setter gives (a NaN with its payload).
    void setHoldingBytes(int address, const QByteArray& bytes);

    void setInput(int address, quint16 value) { input_[address] = value; }
    quint16 input(int address) const;
    void setInputInt32(int address, qint32 value);
    qint32 inputInt32(int address) const;
    void setInputFloat(int address, float value);
    float inputFloat(int address) const;
    void setInputDouble(int address, double value);
    double inputDouble(int address) const;

    // Requests that touch a byte in from..to (inclusive) get exception 02.
    void refuseAddresses(int from, int to) { refused_.emplace_back(from, to); }

    // After a store is started the next `polls` reads of the store-settings register answer 1,
    // then it reads 0; a negative count keeps it at 1.
    void setStoreBusyPolls(int polls) { storeBusyPolls_ = polls; }
    int storeBusyPolls() const { return storeBusyPolls_; }
    // The store-settings register reads `value` whatever happens; nullopt ends that.
    void setStoreRegisterStuck(std::optional<quint16> value) { storeStuck_ = value; }
    int storesStarted() const { return storesStarted_; }

    bool testModeOn() const { return holding(kTestModeAddress) != 0; }
    // An instrument that refuses to leave test mode: writes of 0 release nothing.
    void setTestModeStuck(bool stuck) { testModeStuck_ = stuck; }

    // Runs after a request has stored a holding word, with the word's value before: the
    // instrument's reactions to its commands (a memory initialisation, a restart).
    using WriteReaction = std::function<void(SimInstrument&, int address, quint16 before, quint16 value)>;
    void addWriteReaction(WriteReaction reaction) { writeReactions_.push_back(std::move(reaction)); }
    // The instrument restarts: it answers nothing for `ms` milliseconds from now, not even the
    // request that made it restart, and carries out no request meanwhile.
    void restart(int ms) { restartEnds_ = QDeadlineTimer(ms); }
    bool restarting() const { return !restartEnds_.hasExpired(); }
    // A holding register that acts, as a command register does: `onWrite` gets each value
    // written and answers the value the write reply carries; `onRead` answers each read. An
    // empty function leaves that side to the register map.
    struct ActiveRegister {
        std::function<quint16(quint16 written)> onWrite;
        std::function<quint16()> onRead;
    };
    void setActiveRegister(int address, ActiveRegister behaviour) { active_[address] = std::move(behaviour); }

    void injectFault(const Fault& fault);
    void clearFaults() { faults_.clear(); }

    // Runs `action` when the next request of `function` for `address` arrives, before it is
    // answered: the moment a user acts while the reply is on its way. The action runs inside
    // the transport's handling of the request; one that stands for user input posts it, so the
    // program's own event processing delivers it.
    void onNextRequest(quint8 function, int address, std::function<void()> action);

    // Every complete frame received (ignored ones too) and every reply sent, faults applied.
    const QList<QByteArray>& requests() const { return requests_; }
    const QList<QByteArray>& replies() const { return replies_; }
    // Empties both logs.
    void clearRequests() {
        requests_.clear();
        replies_.clear();
    }

    // Processes one complete request frame.
    Reply handle(const QByteArray& frame);

    // The full length of the request frame that begins with `partial`: -1 while its first bytes
    // do not tell yet, 0 for an unknown function (the frame ends when the line goes quiet).
    static int expectedRequestLength(const QByteArray& partial);

private:
    using WordMap = std::map<int, quint16>;
    struct Request;

    bool isAnswered(const QByteArray& frame) const;
    QByteArray answer(const Request& request);
    std::optional<quint8> refusal(const Request& request) const;
    bool touchesRefusedAddress(const Request& request) const;
    QByteArray readWords(const Request& request);
    QByteArray writeOneWord(const Request& request);
    QByteArray writeWords(const Request& request);
    quint16 readHoldingWord(int address);
    // Answers the value a write reply echoes.
    quint16 writeHoldingWord(int address, quint16 value);
    void startStore();
    void switchTestMode(bool on);
    Fault takeFault();
    void runRequestHooks(const QByteArray& frame);

    struct RequestHook {
        quint8 function;
        int address;
        std::function<void()> action;
    };

    int station_ = 1;
    std::map<int, std::shared_ptr<SimInstrument>> others_;
    WordMap holding_;
    WordMap input_;
    std::deque<std::pair<int, int>> refused_;
    std::map<int, ActiveRegister> active_;
    int storeBusyPolls_ = 2;
    int storeBusyLeft_ = 0;
    std::optional<quint16> storeStuck_;
    int storesStarted_ = 0;
    bool testModeStuck_ = false;
    std::deque<Fault> faults_;
    QList<WriteReaction> writeReactions_;
    QDeadlineTimer restartEnds_{0};
    QList<RequestHook> requestHooks_;
    QList<QByteArray> requests_;
    QList<QByteArray> replies_;
};

}  // namespace sim
