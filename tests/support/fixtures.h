#pragma once
// What most tests set up the same way: the main window's port routed to the simulated
// instrument, message boxes recorded and answered, small files written and read back.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "platform/dialogs.h"

namespace sim {

class SimInstrument;
class SimPort;

// Every port object the program creates from now on talks to `instrument`; `latest`, when
// given, follows the port object created last (the main window's).
void RouteMainPortTo(SimInstrument& instrument, SimPort** latest = nullptr);

// Records every message box and answers it with `answer` (OK when there is none).
class RecordedMessages {
public:
    using Answer = std::function<int(const dialogs::MessageBoxRequest&)>;
    void install(Answer answer = {});
    QList<dialogs::MessageBoxRequest> boxes;

private:
    Answer answer_;
};

// A fresh demo instrument at station 1 and the connection and unit globals the page tests
// start from: requests to station 0 at 38400 baud, no retries, English texts, metric units,
// the full model measuring one path.
void ResetForPageTest(SimInstrument& instrument);

// The message of a status line, without the date and time in front of it.
QString StatusMessage(const QString& statusLine);

// Empties every saved page value of one parameter-file section (selectors become 0).
void ClearSavedSection(const QString& section);

QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

}  // namespace sim
