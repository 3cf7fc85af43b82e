#pragma once
// Private-profile (INI) files: the operations the configuration and parameter files use.
//
// Sections and keys are matched without regard to case; section names may hold blanks and
// keys may hold ":", "-" and blanks. A file is read as UTF-8, or as the Japanese Windows code
// page when it is not valid UTF-8; a file holding NUL bytes or one that cannot be read reads
// as if it were missing. Writes keep every other line of the file as it was.

#include <QString>
#include <QStringList>
#include <functional>

namespace profile {

// Reads section/key of file into `value` and answers the number of characters copied:
// a missing file or key copies `defaultValue` and answers its length, a key present with an
// empty value copies nothing and answers 0, a longer value is cut to bufferSize - 1 bytes.
int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue, QString& value,
                            int bufferSize, const QString& file);

// The value's leading number (optional blanks, optional sign, decimal digits; no digits gives 0),
// or `defaultValue` when the file or key is missing or the value is empty.
qint64 GetPrivateProfileInt(const QString& section, const QString& key, qint64 defaultValue, const QString& file);

// The names of the file's sections in file order; none for a missing or unreadable file.
QStringList GetPrivateProfileSectionNames(const QString& file);

// Writes section/key = value. Creates the file, section or key when missing; otherwise replaces
// the value in place. A line break in the value is written as a blank and a NUL is left out, so
// the file stays readable; a value with blanks at its ends is written in quotes, so that it reads
// back unchanged. Answers false when the file cannot be written.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value, const QString& file);

// A test's check before each write: answering false makes the write fail, as on a file that
// cannot be written, without touching the file. So what a caller does when one write of several
// fails shows on any machine. An empty check (the default) lets every write through.
using WriteCheck = std::function<bool(const QString& section, const QString& key, const QString& file)>;
void SetWriteCheck(WriteCheck check);

}  // namespace profile
