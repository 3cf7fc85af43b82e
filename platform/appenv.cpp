/*
 * Answers the program's questions about its surroundings: the folder it runs from, or the folder a
 * test set, the version numbers given at build time, a locale identifier picked from the system
 * language, and whether another copy started from the same folder already holds its
 * single-instance lock.
 */
#include "platform/appenv.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocale>
#include <QLockFile>
#include <memory>

namespace appenv {
namespace {
QString& FolderOverride() {
    // Function-local static set by SetProgramFolder; an empty string means no override.
    static QString folder;
    return folder;
}
}  // namespace

QString ProgramFolder() {
    if (!FolderOverride().isEmpty()) return FolderOverride();
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString& folder) {
    FolderOverride() = folder;
}

int VersionMajor() {
    return VELTRANE_VERSION_MAJOR;
}
int VersionMinor() {
    return VELTRANE_VERSION_MINOR;
}
int VersionRevision() {
    return VELTRANE_VERSION_REVISION;
}

int UserDefaultLcid() {
    return QLocale::system().language() == QLocale::Japanese ? 1041 : 1033;
}

bool AnotherCopyRunning() {
    static std::unique_ptr<QLockFile> lock;
    // Once this process holds the lock, later calls answer false without trying again.
    if (lock) return false;
    // One lock per installation: copies started from the same folder exclude each other.
    const QByteArray folderKey =
        QCryptographicHash::hash(ProgramFolder().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    auto candidate = std::make_unique<QLockFile>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("veltrane-%1.lock").arg(QString::fromLatin1(folderKey))));
    candidate->setStaleLockTime(0);
    // A zero timeout makes tryLock return at once instead of waiting for the holder.
    if (!candidate->tryLock(0)) return true;
    // Kept in the static so the lock stays held until the process ends.
    lock = std::move(candidate);
    return false;
}

}  // namespace appenv
