#pragma once
// The serial port object: the operations of a classic comm control that the instrument link
// and the main window use, behind one interface so that a real serial device, a
// pseudo-terminal or a simulated instrument in the same process can stand behind it.
//
// Run-time failures are thrown as PortError with a number (the link shows
// "[RECEIVE ERROR(n)]"):
//   380   the settings text is not valid ("9600,O,8,1": speed, N/E/O/M/S, 5 to 8 data bits,
//         1, 1.5 or 2 stop bits)
//   8002  the port number is outside 1 to 10
//   8005  the port number was changed while the port is open
//   8010  the device could not be opened (missing, in use, no access)
//   8012  the operation needs an open port
//   8015  the device refused the settings
//   8020  reading from the device failed
//   8021  writing to the device failed
//   8022  the bytes handed over were not sent in time
//
// A device that fails at run time (unplugged; a pseudo-terminal whose other end closed) is
// closed at once, so its endless read notifications cannot keep the program busy. The failure
// is thrown once, by the operation that found it or else by the next one; reopenAfterFailure
// opens the same port with the same settings, so the link reconnects when the device is back.
// Any opening of that port after such a failure, from the link or from the user, reaches the
// device the way it was reached before, and fails while it is away.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace port {

enum ErrorNumber {
    kInvalidSettings = 380,
    kInvalidPortNumber = 8002,
    kPortAlreadyOpen = 8005,
    kCannotOpenDevice = 8010,
    kPortNotOpen = 8012,
    kCannotApplySettings = 8015,
    kReadFailed = 8020,
    kWriteFailed = 8021,
    kSendTimedOut = 8022,
};

class PortError : public std::runtime_error {
public:
    PortError(int number, const QString& text);
    int number() const { return number_; }

private:
    int number_;
};

enum class Handshaking { None, XonXoff, RtsCts, RtsCtsXonXoff };
enum class InputMode { Text, Binary };

struct SerialSettings {
    int baud = 9600;
    char parity = 'N';  // N, E, O, M or S
    int dataBits = 8;
    int stopBits = 1;  // 1, 2, or 3 for 1.5
};

// "9600,O,8,1" and the like; nullopt when the text does not parse.
std::optional<SerialSettings> ParseSettings(const QString& text);

class PortObject {
public:
    virtual ~PortObject() = default;

    void setCommPort(int number);
    int commPort() const { return commPort_; }
    void setSettings(const QString& text);
    QString settings() const { return settings_; }
    // Opening a port that a failure closed reopens its device as reopenAfterFailure does.
    void setPortOpen(bool open);
    virtual bool portOpen() const = 0;
    // Opens the port again when a failure of its device closed it; does nothing otherwise. A
    // device that is back takes the failure not yet thrown with it: the exchange goes on. While
    // it is away, throws that failure once, the opening's failure after that.
    void reopenAfterFailure();

    void setRTSEnable(bool on) {
        rts_ = on;
        applyModemLines();
    }
    void setDTREnable(bool on) {
        dtr_ = on;
        applyModemLines();
    }
    bool rtsEnable() const { return rts_; }
    bool dtrEnable() const { return dtr_; }
    void setHandshaking(Handshaking h) { handshaking_ = h; }
    Handshaking handshaking() const { return handshaking_; }
    void setNullDiscard(bool on) { nullDiscard_ = on; }
    bool nullDiscard() const { return nullDiscard_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode inputMode() const { return inputMode_; }
    void setInputLen(int length) { inputLen_ = length; }
    int inputLen() const { return inputLen_; }

    // Bytes received and not yet read; setting 0 empties the input buffer.
    int inBufferCount();
    void setInBufferCount(int count);
    // Bytes handed over and not yet sent; setting 0 empties the output buffer.
    int outBufferCount();
    void setOutBufferCount(int count);
    void output(const QByteArray& bytes);
    // Reads up to inputLen() waiting bytes (all when inputLen() is 0).
    QByteArray input();

    // Lets events run for ms milliseconds, or only until more bytes have come in where the
    // device tells of their arrival; a port that cannot tell waits the whole time.
    void runEventsUntilInput(int ms) { waitForArrival(ms); }

    // Blocking waits for a caller without an event loop (the firmware tool's transfer thread).
    // Input: true once bytes are waiting, false when timeoutMs passed first.
    bool waitForInput(int timeoutMs);
    // Output: true once every byte handed over has gone to the device, false when timeoutMs
    // passed first.
    bool waitForOutputSent(int timeoutMs);

protected:
    virtual void openDevice(const SerialSettings& settings) = 0;
    // Opens again the device that a run-time failure closed, found the way it was found before.
    virtual void reopenDevice(const SerialSettings& settings) { openDevice(settings); }
    virtual void closeDevice() = 0;
    virtual void applySettings(const SerialSettings& settings) = 0;
    virtual void applyModemLines() {}
    virtual int bytesWaiting() = 0;
    virtual int bytesUnsent() = 0;
    virtual void clearInput() = 0;
    virtual void clearOutput() = 0;
    virtual void send(const QByteArray& bytes) = 0;
    virtual QByteArray receive(int maxBytes) = 0;
    virtual void waitForArrival(int ms);
    // Defaults for ports whose bytes move without blocking: they look in short sleeps.
    virtual bool blockForInput(int timeoutMs);
    virtual bool blockForOutputSent(int timeoutMs);

    // For implementations whose device failed at run time: closes it for reopenAfterFailure.
    // `unreported` is a failure no operation was there to throw: the next operation throws it.
    void closeFailedDevice(std::optional<PortError> unreported = std::nullopt);

private:
    void requireOpen();
    SerialSettings parsedSettings() const;
    void forgetFailure();

    int commPort_ = 1;
    QString settings_ = QStringLiteral("9600,N,8,1");
    bool rts_ = false;
    bool dtr_ = false;
    Handshaking handshaking_ = Handshaking::None;
    bool nullDiscard_ = false;
    InputMode inputMode_ = InputMode::Text;
    int inputLen_ = 0;
    bool closedByFailure_ = false;
    std::optional<PortError> unreportedFailure_;
};

// The device that port number n (1 to 10) opens: on Linux the link "comN" in the program's
// folder when it exists, else /dev/ttyS<n-1>; on Windows COMn.
QString DevicePathForPort(int number);
// Where a port without its link falls back to: /dev/ttyS<n-1> unless a test names a device of
// its own, so that what a port does while its link is away shows on any machine, whether or not
// it has that device. An empty function restores /dev/ttyS<n-1>.
void SetFallbackDevice(std::function<QString(int number)> device);
// The link "comN" in the program's folder that port number n opens through when it exists;
// empty on Windows, which has no such links.
QString LinkPathForPort(int number);

// Creates the port object the main window uses: a real serial port unless a test or the
// demo installed another factory.
std::unique_ptr<PortObject> CreatePortObject();
void SetPortObjectFactory(std::function<std::unique_ptr<PortObject>()> factory);

}  // namespace port
