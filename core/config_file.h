#pragma once
// The configuration file (QLX.ini in the program's folder, or the file its INI_FILENAME names):
// the serial connection (COMM), the program's own settings (SYSTEM) and the unit history
// (RANGE, TOTAL, TEMPERATURE, MEASURE). The readers fill the globals and the writers write
// them; a parameter file begins with the same SYSTEM and COMM sections.

#include <QString>
#include <variant>

// ReadSystemIni modes: the start-up read, and the read of a parameter file opened by the user,
// which leaves the program's language, the user level and (without a VLN value) the edition alone.
constexpr int kIniReadStartup = 0;
constexpr int kIniReadParamFile = 1;

// The default configuration file: QLX.ini in the program's folder.
QString DefaultIniPath();

// True when `file` is the configuration file in use (IniPath), however its path is spelt.
bool IsConfigurationFile(const QString& file);
// Message 4510 titled with the product name: the configuration file cannot be the target of a
// save. `style` is a message-box style of platform/dialogs.h (OK only by default).
void RefuseConfigurationFile(int style = 0);

// Reads COMM and SYSTEM into the connection settings, UnitFlag, SystemLangFlag, LangFlag,
// UserLevel, EditionCode and IniPath. False when a value that is not a 16-bit number ended
// the read early; the later keys are then left unread.
bool ReadSystemIni(const QString& file, int mode);

// Reads the unit selections of the three channels, the energy and temperature units, the
// operation mode and the trend chart scales. False when a bad number ended the read early.
bool ReadUnitHistory(const QString& file);

// The writers answer false when a write failed; the later keys are then not written.
bool WriteCommIni(const QString& file);
bool WriteSystemIni(const QString& file);  // SYSTEM, then COMM; never LANG_FLAG or VLN
bool WriteUnitHistory(const QString& file);

// The text before its first NUL character.
QString CutAtNul(const QString& text);

// `defaultValue` when a profile read copied nothing (length < 1), else the buffer's text.
QString IniValueOrDefault(const QString& buffer, const QString& defaultValue, int length);

// A profile string read through the program's 255-byte buffer: the buffer and the number of
// characters copied (the default's length for a missing key, 0 for an empty value).
struct IniStringRead {
    QString buffer;
    int length = 0;
};
IniStringRead ReadIniString(const QString& section, const QString& key, const QString& readerDefault,
                            const QString& file);

// A global that a key fills: a 16-bit number or a text.
using IniVariable = std::variant<qint16*, QString*>;

// The variable's value as written to a file: a text unchanged, a number as plain decimal digits.
QString IniVariableText(const IniVariable& variable);

// A profile integer read (`defaultValue` for a missing or empty key) into `target`; false, with
// `target` unchanged, when the number does not fit a 16-bit signed integer.
bool ReadIniInt16(const QString& section, const QString& key, qint16 defaultValue, qint16& target, const QString& file);
