/*
 * Reads the configuration file into globals and writes those globals back, through profile-style
 * calls. ReadSystemIni reads COMM and then SYSTEM. ReadUnitHistory and WriteUnitHistory walk
 * kUnitHistory in order, so that one table sets which keys are read and written and in what order.
 * Every reader and writer stops at the first key that fails, leaving the later keys untouched.
 * String reads go through a 255-character buffer, and IniValueOrDefault turns a read that copied
 * nothing into a default. IsConfigurationFile compares canonical paths so that callers can refuse
 * to save over the file in use.
 */
#include "core/config_file.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <limits>

#include "core/globals.h"
#include "core/numtext.h"
#include "core/saved_values.h"
#include "core/strings.h"
#include "platform/appenv.h"
#include "platform/dialogs.h"
#include "platform/profile.h"

namespace {

const QString kComm = QStringLiteral("COMM");
const QString kSystem = QStringLiteral("SYSTEM");
const QString kDefaultIniName = QStringLiteral("QLX.ini");
const QString kDefaultPort = QStringLiteral("00");
const QString kStandardLevel = QStringLiteral("Standard");
// The buffer size handed to GetPrivateProfileString on every string read.
constexpr int kIniBufferSize = 255;
// A PORT number above this leaves CommPortNo as it was, with no error.
constexpr qint16 kHighestPort = 10;

// One unit-history key: the section and key it lives under, and the global it fills. The variant's
// alternative decides whether the value is read as a number or as a text.
struct HistoryKey {
    const char* section;
    const char* key;
    IniVariable variable;
};

// The unit history in file order; CH1, CH2 and CH3 are the _Data, _Data2 and _Data3 keys.
// TEMPERATURE reuses the RANGE and TOTAL key names for the energy units.
const HistoryKey kUnitHistory[] = {
    {"RANGE", "RANGE_KIND_Data", &RangeKindSel[0]},           {"RANGE", "RANGE_KIND_Data2", &RangeKindSel[1]},
    {"RANGE", "RANGE_KIND_Data3", &RangeKindSel[2]},          {"RANGE", "RANGE_UNIT_Data", &RangeUnitSel[0]},
    {"RANGE", "RANGE_UNIT_Data2", &RangeUnitSel[1]},          {"RANGE", "RANGE_UNIT_Data3", &RangeUnitSel[2]},
    {"RANGE", "OPERATION_MODE_Data", &OperationMode},         {"TOTAL", "TOTAL_UNIT_Data", &TotalUnitSel[0]},
    {"TOTAL", "TOTAL_UNIT_Data2", &TotalUnitSel[1]},          {"TOTAL", "TOTAL_UNIT_Data3", &TotalUnitSel[2]},
    {"TEMPERATURE", "TEMPERATURE_UNIT_Data", &TempUnit},      {"TEMPERATURE", "RANGE_UNIT_Data", &HeatFlowUnit},
    {"TEMPERATURE", "TOTAL_UNIT_Data", &HeatTotalUnit},       {"MEASURE", "Y-SCALE MAX", &Prm_MEASURE_Y_SCALE_MAX},
    {"MEASURE", "Y-SCALE MIN", &Prm_MEASURE_Y_SCALE_MIN},     {"MEASURE", "X-SCALE CYCLE", &Prm_MEASURE_X_SCALE_CYCLE},
    {"MEASURE", "X-SCALE POINT", &Prm_MEASURE_X_SCALE_POINT},
};

struct KeyText {
    QString key;
    QString text;
};

// A text key taken unchanged: its value, or the default when the key is missing or empty.
QString ReadPlainText(const QString& section, const QString& key, const QString& defaultValue, const QString& file) {
    // The same default is given to the reader for a missing key, and to IniValueOrDefault for an
    // empty value (length 0), so both cases give the default.
    const IniStringRead read = ReadIniString(section, key, defaultValue, file);
    return IniValueOrDefault(read.buffer, defaultValue, read.length);
}

// PORT: numbers up to 10 become the port number's text ("03" gives "3", a missing key "0");
// a larger number keeps the current port; an empty value gives "00" unchanged.
bool ReadPort(const QString& file) {
    // A missing key copies "00" (length 2) and reaches TextToInt16 as 0, giving "0". Only an empty
    // value takes the early branch. For example, "12" keeps the current port, while a non-number
    // returns false and stops the COMM read.
    const IniStringRead read = ReadIniString(kComm, "PORT", kDefaultPort, file);
    if (read.length < 1) {
        CommPortNo = kDefaultPort;
        return true;
    }
    const auto number = TextToInt16(CutAtNul(read.buffer));
    if (!number) return false;
    if (*number <= kHighestPort) CommPortNo = QString::number(*number);
    return true;
}

QString KnownUserLevel(const QString& value) {
    // Any value not in this list becomes "Standard".
    static const QStringList levels{QStringLiteral("Kestrel"), kStandardLevel, QStringLiteral("Pinnace")};
    return levels.contains(value) ? value : kStandardLevel;
}

// Only a bare file name is taken, so the configuration file always lies in the program's
// folder: separators, drives and dot-only names ("." and "..") could reach elsewhere.
bool IsBareFileName(const QString& name) {
    // The separators of both platforms and the drive colon are refused, whichever platform runs.
    if (name.contains('/') || name.contains('\\') || name.contains(':')) return false;
    // True unless every character is a dot: ".." has two dots in two characters and is refused,
    // while "a.ini" has one dot in five and passes. An empty name also fails, since 0 equals 0.
    return name.count('.') != name.size();
}

QString ProgramFolderFile(const QString& name) {
    return QDir(appenv::ProgramFolder()).filePath(name);
}

QString ConfigFilePath(const QString& iniFileName) {
    // A refused name falls back to QLX.ini in the program's folder rather than failing the read.
    return IsBareFileName(iniFileName) ? ProgramFolderFile(iniFileName) : DefaultIniPath();
}

// The part of a path after its last separator, of either platform.
QString FileNamePart(const QString& path) {
    // lastIndexOf gives -1 when there is no separator, so mid(0) returns the whole path;
    // "C:\dir\x.ini" gives "x.ini".
    return path.mid(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

bool ReadCommKeys(const QString& file) {
    // PORT is read first, so a bad port stops the read before any other COMM key.
    if (!ReadPort(file)) return false;
    CommSpeed = ReadPlainText(kComm, "SPEED", "9600", file);
    CommParity = ReadPlainText(kComm, "PARITY", "O", file);
    CommStopBit = ReadPlainText(kComm, "STOP_BIT", "1", file);
    CommTransMethod = ReadPlainText(kComm, "TRANS_METHOD", "RS232C", file);
    StationNo = ReadPlainText(kComm, "STATION_NO", "00", file);
    // The text keys cannot fail, so only RETRY_NO can make this read false once PORT has passed.
    return ReadIniInt16(kComm, "RETRY_NO", 3, RetryCount, file);
}

bool ReadSystemKeys(const QString& file, int mode) {
    // A parameter file leaves the program's language and the user level (an access right)
    // alone, and changes the edition only when it names one.
    const bool paramFile = mode == kIniReadParamFile;
    if (!ReadIniInt16(kSystem, "UNIT_FLAG", 0, UnitFlag, file)) return false;
    if (!ReadIniInt16(kSystem, "SYSTEM_LANG_FLAG", 0, SystemLangFlag, file)) return false;
    if (!paramFile && !ReadIniInt16(kSystem, "LANG_FLAG", 0, LangFlag, file)) return false;
    if (!paramFile) UserLevel = KnownUserLevel(ReadPlainText(kSystem, "USER_INFO", kStandardLevel, file));
    const QString edition = ReadPlainText(kSystem, "VLN", QString(), file);
    // In start-up mode an empty VLN clears EditionCode; a parameter file keeps the current edition
    // unless it names one.
    if (!paramFile || !edition.isEmpty()) EditionCode = edition;
    // IniPath is reset in both modes, and always through ConfigFilePath.
    IniPath = ConfigFilePath(ReadPlainText(kSystem, "INI_FILENAME", kDefaultIniName, file));
    return true;
}

bool ReadHistoryKey(const HistoryKey& item, const QString& file) {
    const IniStringRead read = ReadIniString(item.section, item.key, QString(), file);
    if (QString* const* text = std::get_if<QString*>(&item.variable)) {
        **text = IniValueOrDefault(read.buffer, QString(), read.length);
        return true;
    }
    // Numbers default to "0", so a missing or empty key stores 0. A non-number leaves the global
    // unchanged and stops ReadUnitHistory at this key.
    const auto number = TextToInt16(IniValueOrDefault(read.buffer, QStringLiteral("0"), read.length));
    if (number) *std::get<qint16*>(item.variable) = *number;
    return number.has_value();
}

bool WriteKeys(const QString& section, const QList<KeyText>& keys, const QString& file) {
    for (const KeyText& item : keys) {
        if (!profile::WritePrivateProfileString(section, item.key, item.text, file)) return false;
    }
    return true;
}

}  // namespace

QString DefaultIniPath() {
    return ProgramFolderFile(kDefaultIniName);
}

QString CutAtNul(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString IniValueOrDefault(const QString& buffer, const QString& defaultValue, int length) {
    // Decides by the copied length, not by the buffer's contents.
    return length < 1 ? defaultValue : CutAtNul(buffer);
}

IniStringRead ReadIniString(const QString& section, const QString& key, const QString& readerDefault,
                            const QString& file) {
    IniStringRead read;
    read.length = profile::GetPrivateProfileString(section, key, readerDefault, read.buffer, kIniBufferSize, file);
    return read;
}

bool ReadIniInt16(const QString& section, const QString& key, qint16 defaultValue, qint16& target,
                  const QString& file) {
    // Read as 64 bits so that an out-of-range value is caught before it is narrowed: 40000 returns
    // false and leaves target as it was.
    const qint64 value = profile::GetPrivateProfileInt(section, key, defaultValue, file);
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max()) return false;
    target = qint16(value);
    return true;
}

QString IniVariableText(const IniVariable& variable) {
    if (QString* const* text = std::get_if<QString*>(&variable)) return **text;
    return QString::number(*std::get<qint16*>(variable));
}

bool ReadSystemIni(const QString& file, int mode) {
    // Short-circuits, so SYSTEM is left unread when COMM fails.
    return ReadCommKeys(file) && ReadSystemKeys(file, mode);
}

bool ReadUnitHistory(const QString& file) {
    for (const HistoryKey& item : kUnitHistory) {
        if (!ReadHistoryKey(item, file)) return false;
    }
    return true;
}

bool WriteCommIni(const QString& file) {
    // RETRY_NO is written as decimal digits so that ReadIniInt16 reads it back. SETTINGS is
    // written here but ReadCommKeys never reads it.
    return WriteKeys(kComm,
                     {{"PORT", CommPortNo},
                      {"SETTINGS", CommSettings},
                      {"SPEED", CommSpeed},
                      {"PARITY", CommParity},
                      {"STOP_BIT", CommStopBit},
                      {"TRANS_METHOD", CommTransMethod},
                      {"STATION_NO", StationNo},
                      {"RETRY_NO", QString::number(RetryCount)}},
                     file);
}

bool WriteSystemIni(const QString& file) {
    const bool systemWritten = WriteKeys(kSystem,
                                         {{"UNIT_FLAG", QString::number(UnitFlag)},
                                          {"SYSTEM_LANG_FLAG", QString::number(SystemLangFlag)},
                                          {"USER_INFO", UserLevel},
                                          {"INI_FILENAME", FileNamePart(IniPath)}},
                                         file);
    // COMM is written only after every SYSTEM key was written.
    return systemWritten && WriteCommIni(file);
}

bool WriteUnitHistory(const QString& file) {
    for (const HistoryKey& item : kUnitHistory) {
        // Walks the same table as ReadUnitHistory, so each key is written in the form its reader
        // expects back.
        if (!profile::WritePrivateProfileString(item.section, item.key, IniVariableText(item.variable), file)) {
            return false;
        }
    }
    return true;
}

namespace {

constexpr int kStringConfigurationRefused = 4510;

QString CanonicalPath(const QString& path) {
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist; the cleaned absolute path lets a
    // file not yet created still match IniPath by spelling.
    return resolved.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : resolved;
}

}  // namespace

bool IsConfigurationFile(const QString& file) {
    return CanonicalPath(file) == CanonicalPath(IniPath);
}

void RefuseConfigurationFile(int style) {
    dialogs::MsgBox(LoadResString(kStringConfigurationRefused), style, kProductName);
}
