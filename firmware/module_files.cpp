/*
 * Holds the table of the four firmware modules, reads a module file into an even-length image,
 * checks its ident code, compares a read-back with it and saves a read-back under a time-stamped
 * name.
 */
#include "firmware/module_files.h"

#include <QFile>
#include <QSaveFile>

const std::array<FirmwareModule, 4>& ModuleTable() {
    static const std::array<FirmwareModule, 4> table{{
        {"KRD_CNTL.bin", "KRD_CNTL_KRD1SYS", 0, 3, 0x00030000, "SYSTEM EXECUTION MODULE"},
        {"KRD_BOOT.bin", "KRD_BOOT_KRD1SYS", 0x500, 0, 0x00000000, "BOOT MODULE"},
        {"KRD_UPSYS.bin", "KRDUPSYS_KRD1SYS", 0, 1, 0xFFF80000, "UPDATE MODULE OF SOFTWARE"},
        {"KRD_SPEED.bin", "KRD_SPED_KRD1SYS", 0, 2, 0xFFF80000, "HIGH-SPEED EXECUTION MODULE"},
    }};
    return table;
}

std::optional<ModuleImage> ReadModuleFile(const QString& path, qsizetype maxEvenLength) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // One byte more than allowed is enough to tell a file that is too long, whatever its size.
    ModuleImage image;
    image.bytes = file.read(maxEvenLength + 1);
    // A read that stops short of the end means the file is longer than maxEvenLength + 1 bytes.
    if (file.error() != QFileDevice::NoError || !file.atEnd()) return std::nullopt;
    image.fileLength = image.bytes.size();
    // An odd file gets one 0xFF pad byte: 1001 bytes become 1002, while fileLength stays 1001.
    if (image.fileLength % 2 != 0) image.bytes.append(char(0xFF));
    // Checked after padding, so a file of maxEvenLength + 1 bytes, padded to + 2, is refused, as
    // is an empty one.
    if (image.bytes.isEmpty() || image.bytes.size() > maxEvenLength) return std::nullopt;
    return image;
}

bool CheckIdentCode(int offset, const QByteArray& image, const QByteArray& code) {
    return offset >= 0 && image.size() >= offset + code.size() && image.mid(offset, code.size()) == code;
}

bool VerifyModuleImage(const ModuleImage& image, const QByteArray& readBack) {
    // Only the file's own bytes are compared; the pad byte may come back different.
    return readBack.size() >= image.bytes.size() &&
           readBack.left(image.fileLength) == image.bytes.left(image.fileLength);
}

QString ReadBackFilePath(const QString& saveBase, const QDateTime& localTime) {
    return saveBase + '_' + localTime.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".bin");
}

bool SaveUploadFile(const QString& saveBase, const QByteArray& bytes, QString& error) {
    QSaveFile file(ReadBackFilePath(saveBase, QDateTime::currentDateTime()));
    // QSaveFile writes to a temporary file and puts it in place only when commit succeeds.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    error = QStringLiteral("%1 : %2 (%3)").arg(int(file.error())).arg(file.errorString(), file.fileName());
    // Drops the temporary file so that a failed save leaves nothing behind.
    file.cancelWriting();
    return false;
}
