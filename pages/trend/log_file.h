#pragma once
// The log files of the monitoring pages: the save dialog that chooses one, the time-stamped
// names formed from the chosen file, and the writer that appends lines and reports a failed
// write once. Every write opens the file for appending, writes whole lines and closes it, so no
// file stays open between cycles and a run can end at any moment.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace log_file {

// The 14 digits of a local time: year, month, day, hour, minute, second.
QString Stamp(const QDateTime& when);

// The chosen path, trimmed, in its folder with its base name (without its last suffix and
// without an earlier "_" and stamp), "_", the stamp of `when` and ".csv". Dots in folder names
// and further dots in the file name stay.
QString StampedName(const QString& path, const QDateTime& when);

// The stamped name of `path` for a file that does not exist yet: at `when`, or, when a file of
// that name exists already (a new file within the same second), the next free second.
QString FreshName(const QString& path, const QDateTime& when);

// The save dialog of a log file: title 4530, the measurement-data filter then all files,
// starting in the folder of `currentPath` when there is one. The configuration file is refused
// with message 4510. Answers the chosen path as typed, or the empty text when nothing was
// chosen or the choice was refused.
QString AskLogFile(const QString& currentPath);

// When `path` exists: the critical OK/Cancel question 4966; OK deletes the file. Answers whether
// `path` may now be written as a new file (true too when no file was there). A file that cannot
// be deleted is reported and answers false.
bool ReplaceExisting(const QString& path);

// Appends the lines to the file (created when missing), each as UTF-8 ended by CR LF. Answers
// the empty text, or the description of the failure; the file then keeps exactly what it held.
QString AppendLines(const QString& path, const QStringList& lines);

// The failure text of a log write: the file and the description of the failure.
QString FailureText(const QString& path, const QString& description);

// A run's appending writer: the first failure of a run is shown in a critical message box,
// later ones only on the page's status line, so a failing file never floods the user with a
// box every cycle.
class Writer {
public:
    using StatusSink = std::function<void(const QString& message)>;
    explicit Writer(StatusSink showStatus);

    // A new run: its first failure is shown in a message box again.
    void BeginRun() { reported_ = false; }
    // Appends the lines; false, reported, when the write failed.
    bool Append(const QString& path, const QStringList& lines);

private:
    StatusSink showStatus_;
    bool reported_ = false;
};

}  // namespace log_file
