#pragma once
// The instrument's four firmware modules and their files: the module table, reading a module
// file into its image, its identification check and the file of a module read back.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

struct FirmwareModule {
    const char* fileName;   // in the job's folder
    const char* identCode;  // 16 characters that stand in the file at codeOffset
    int codeOffset;
    quint8 number;  // the loader's module number
    quint32 loadAddress;
    const char* title;  // the wait dialog's title
};

// In the order the tool always handles them; the index is that of the module's boxes and cells.
const std::array<FirmwareModule, 4>& ModuleTable();

// A module file in memory, made even with one 0xFF after an odd file: the bytes that are
// checked, sent and compared.
struct ModuleImage {
    QByteArray bytes;
    qsizetype fileLength = 0;
};

// The file's image, or nothing when it cannot be read, is empty, or its even length exceeds
// maxEvenLength.
std::optional<ModuleImage> ReadModuleFile(const QString& path, qsizetype maxEvenLength);

// True when the 16 bytes of the image from offset are the code, case counting.
bool CheckIdentCode(int offset, const QByteArray& image, const QByteArray& code);

// True when the bytes read back hold the whole announced image and equal the file's bytes
// (the 0xFF added to an odd file is not compared).
bool VerifyModuleImage(const ModuleImage& image, const QByteArray& readBack);

// "<save base>_yyyymmddhhmmss.bin".
QString ReadBackFilePath(const QString& saveBase, const QDateTime& localTime);

// Writes the bytes read back to a new time-stamped file; on failure `error` holds the error's
// number and reason.
bool SaveUploadFile(const QString& saveBase, const QByteArray& bytes, QString& error);
