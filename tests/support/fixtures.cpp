/*
 * Shared test setup: sending every newly created port object to a simulated instrument, recording
 * and answering message boxes, resetting the globals the page tests start from, and small helpers
 * for status lines, parameter-file sections and files.
 */
#include "tests/support/fixtures.h"

#include <QFile>

#include "core/globals.h"
#include "core/param_file.h"
#include "tests/support/sim_demo_registers.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

namespace sim {

void RouteMainPortTo(SimInstrument& instrument, SimPort** latest) {
    // The factory holds a reference to instrument, which must outlive every port it makes; latest
    // is overwritten with each new port.
    port::SetPortObjectFactory([&instrument, latest] {
        auto port = std::make_unique<SimPort>(instrument);
        if (latest) *latest = port.get();
        return port;
    });
}

void RecordedMessages::install(Answer answer) {
    answer_ = std::move(answer);
    // The responder captures this, so the RecordedMessages object must stay alive while its
    // responder is installed.
    dialogs::SetMessageResponder([this](const dialogs::MessageBoxRequest& request) {
        boxes << request;
        return answer_ ? answer_(request) : int(dialogs::vbOK);
    });
}

void ResetForPageTest(SimInstrument& instrument) {
    // The instrument is replaced by a default one before the demo registers and the station are
    // set on it.
    instrument = SimInstrument();
    LoadDemoRegisters(instrument);
    instrument.setStation(1);
    StationNo = "00";
    CommPortNo = "1";
    CommSpeed = "38400";
    CommSettings = "38400,O,8,1";
    RetryCount = 0;
    LangOffset = 5000;
    UiFontName = "Arial";
    UnitFlag = 0;
    TempUnit = 0;
    ModelFlag = 0;
    VariantReg = 0;
}

QString StatusMessage(const QString& statusLine) {
    // The message follows the first blank after the time.
    const qsizetype time = statusLine.indexOf(':');
    // With no ':' the search for a blank starts at the beginning of the line, and with no blank
    // after it indexOf gives -1, so mid(0) returns the whole line.
    return statusLine.mid(statusLine.indexOf(' ', time) + 1);
}

void ClearSavedSection(const QString& section) {
    for (const ParamKey& key : ParamFileKeys()) {
        if (QLatin1String(key.section) != section) continue;
        // Text values are cleared and numeric values are set to 0.
        if (auto* text = std::get_if<QString*>(&key.variable)) (*text)->clear();
        else *std::get<qint16*>(key.variable) = 0;
    }
}

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failure to open or write is ignored.
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

}  // namespace sim
