/*
 * Runs the tool's three jobs in the loader's thread. A job records its port name and reply mode,
 * then for each ticked module loads and checks the file, writes it or reads it back between
 * waitShown and waitClosed, and reports a result under the module's index; finished always ends
 * it. Each transfer is a start command, a data or read command and an end command, sharing
 * moduleCode_ and dataLength_, which the start command relies on and MaintSendReceive and the read
 * use.
 */
#include "firmware/loader_jobs.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include "firmware/loader_protocol.h"
#include "firmware/md_maint.h"
#include "platform/dialogs.h"

namespace {

// Texts the jobs put in a module's result cell.
const QString kNoFile = QStringLiteral("No File");
const QString kFileError = QStringLiteral("File Error");
const QString kNg = QStringLiteral("NG");
const QString kSuccess = QStringLiteral("SUCCESS");

}  // namespace

FirmwareLoader::FirmwareLoader(const loader::Timing& timing) : timing_(timing), port_(timing) {}

void FirmwareLoader::Wait(int ms) {
    // Blocks the loader's thread; a negative wait counts as none.
    QThread::msleep(ulong(std::max(ms, 0)));
}

void FirmwareLoader::RunDownload(const QString& portName, const QString& folder, const QList<int>& modules) {
    portName_ = portName;
    mode_ = Mode::Download;
    // Cleared at the start so that a CANCEL from an earlier job does not stop this one.
    MaintCancel = false;
    for (const int index : modules) {
        const FirmwareModule& module = ModuleTable()[size_t(index)];
        const std::optional<ModuleImage> image = LoadModule(folder, index, loader::kMaxDownloadLength);
        if (!image) continue;
        // The file is checked before the flag, so after CANCEL each following module whose file
        // fails still reports it, and the loop stops at the first module that loads.
        if (MaintCancel) break;
        emit waitShown(QString::fromLatin1(module.title), QStringLiteral("Wait ...... DOWNLOAD Start"), 4);
        const bool ok = DownloadModule(module, *image);
        emit moduleResult(index, ok ? kSuccess : kNg, ok);
        // The flash wait follows every module that was attempted, failed ones too.
        Wait(timing_.flashWaitMs);
        emit waitClosed();
    }
    emit finished();
}

void FirmwareLoader::RunVerification(const QString& portName, const QString& folder, const QList<int>& modules) {
    portName_ = portName;
    mode_ = Mode::ReadBack;
    MaintCancel = false;
    for (const int index : modules) {
        const FirmwareModule& module = ModuleTable()[size_t(index)];
        const std::optional<ModuleImage> image = LoadModule(folder, index, loader::kMaxReadBackLength);
        if (!image) continue;
        if (MaintCancel) break;
        emit waitShown(QString::fromLatin1(module.title), QStringLiteral("Wait ...... UPLOAD Start"), 5);
        // Only the last suffix goes: KRD_CNTL.bin in the folder gives folder/KRD_CNTL, to which
        // the save adds a time stamp.
        const QString saveBase =
            QDir(folder).filePath(QFileInfo(QString::fromLatin1(module.fileName)).completeBaseName());
        const bool ok = UploadModule(module, *image, saveBase);
        emit moduleResult(index, ok ? kSuccess : kNg, ok);
        Wait(timing_.flashWaitMs);
        emit waitClosed();
    }
    emit finished();
}

void FirmwareLoader::RunVersionCheck(const QString& portName) {
    portName_ = portName;
    // Read-back mode, yet the version code set by the start command still makes replies need a
    // final LF.
    mode_ = Mode::ReadBack;
    emit waitShown(QStringLiteral("VERSION CHECK"), QStringLiteral("Wait ...... VERSION Start"), 3);
    const std::optional<QString> version = ReadVersion();
    if (version) emit versionResult(*version, true);
    else emit versionResult(QStringLiteral("Error"), false);
    emit waitClosed();
    emit finished();
}

std::optional<ModuleImage> FirmwareLoader::LoadModule(const QString& folder, int index, qsizetype maxEvenLength) {
    const FirmwareModule& module = ModuleTable()[size_t(index)];
    // Zeroed first so that a module that fails to load leaves no length from the one before.
    dataLength_ = 0;
    const QString path = QDir::toNativeSeparators(QDir(folder).filePath(QString::fromLatin1(module.fileName)));
    if (!QFileInfo::exists(path)) {
        emit moduleResult(index, kNoFile, false);
        return std::nullopt;
    }
    std::optional<ModuleImage> image = ReadModuleFile(path, maxEvenLength);
    if (!image) {
        emit message(QStringLiteral("FILE ERROR : ") + path, dialogs::vbCritical);
        emit moduleResult(index, kFileError, false);
        return std::nullopt;
    }
    // The padded, even length: it is announced in the start frame and is what a read-back must
    // return.
    dataLength_ = qint32(image->bytes.size());
    if (!CheckIdentCode(module.codeOffset, image->bytes, QByteArray(module.identCode))) {
        emit message(QStringLiteral("FILE ERROR : Error of identification code"), dialogs::vbCritical);
        emit moduleResult(index, kNg, false);
        return std::nullopt;
    }
    return image;
}

bool FirmwareLoader::DownloadModule(const FirmwareModule& module, const ModuleImage& image) {
    // Module number 3 gives download code 0xFC (0xFF minus 3); the same code opens and closes the
    // transfer.
    const quint8 code = loader::DownloadCode(module.number);
    if (!SendStartCommand(code, module.number, module.loadAddress)) return false;
    Wait(timing_.stepWaitMs);
    emit waitStep(2, QStringLiteral("Wait ...... DOWNLOAD"));
    // A failed data command has already closed the port, so no end command follows.
    if (!SendDataCommand(image.bytes)) return false;
    emit waitStep(3, QStringLiteral("Wait ...... DOWNLOAD End"));
    Wait(timing_.stepWaitMs);
    const bool ended = SendEndCommand(code);
    // Shown whether or not the end command was answered; the module's result is the end command's.
    emit waitStep(4, QStringLiteral("Wait ...... FlashROM IS WRITING IN."));
    return ended;
}

// The bytes read back are compared and saved as they came: a reply shorter than announced
// fails the compare and is saved at its own length, never made up to the announced one.
bool FirmwareLoader::UploadModule(const FirmwareModule& module, const ModuleImage& image, const QString& saveBase) {
    const quint8 code = loader::ReadBackCode(module.number);
    if (!SendStartCommand(code, module.number, module.loadAddress)) return false;
    Wait(timing_.stepWaitMs);
    emit waitStep(2, QStringLiteral("Wait ...... UPLOAD"));
    const std::optional<QByteArray> reply = SendReadCommand();
    if (!reply) return false;
    // Bytes past the announced length are dropped before both the compare and the save.
    const QByteArray readBack = reply->left(dataLength_);
    emit waitStep(3, QStringLiteral("Wait ...... VERIFICATION"));
    const bool equal = VerifyModuleImage(image, readBack);
    Wait(timing_.stepWaitMs);
    emit waitStep(4, QStringLiteral("Wait ...... UPLOAD End"));
    // Sent even when the compare failed, so the port is closed either way.
    const bool ended = SendEndCommand(code);
    emit waitStep(5, QStringLiteral("Wait ...... UPLOAD Save"));
    QString error;
    // A failed save only shows its error; the module's result still rests on the compare and the
    // end command.
    if (!SaveUploadFile(saveBase, readBack, error)) emit message(error, dialogs::vbCritical);
    return ended && equal;
}

std::optional<QString> FirmwareLoader::ReadVersion() {
    dataLength_ = loader::kVersionLength;
    emit waitStep(1, {});
    if (!SendStartCommand(loader::kVersionCode, 0, 0)) return std::nullopt;
    emit waitStep(2, QStringLiteral("Wait ...... UPLOAD"));
    Wait(timing_.stepWaitMs);
    const std::optional<QByteArray> reply = SendReadCommand();
    if (!reply) return std::nullopt;
    // Only the first 20 bytes are kept, with control characters left out.
    const QString version = loader::LoaderText(reply->left(loader::kVersionLength));
    emit waitStep(3, QStringLiteral("Wait ...... VERSION End"));
    Wait(timing_.stepWaitMs);
    // A version whose end command goes unanswered counts as an error.
    if (!SendEndCommand(loader::kVersionCode)) return std::nullopt;
    return version;
}

// The start command gets a short time to answer; the port is then opened again with the long
// time-out for the rest of the transfer.
bool FirmwareLoader::SendStartCommand(quint8 moduleCode, quint8 moduleNumber, quint32 loadAddress) {
    // Kept for MaintSendReceive, which needs the version code to choose its reply rule.
    moduleCode_ = moduleCode;
    const QByteArray frame = loader::StartFrame(moduleCode, moduleNumber, quint32(dataLength_), loadAddress);
    if (!port_.open(portName_, timing_.startReadTotalMs)) return false;
    const bool answered = MaintSendReceive(frame).has_value();
    port_.close();
    // When the start command goes unanswered the port stays closed; otherwise the result is
    // whether it reopened.
    return answered && port_.open(portName_, timing_.longReadTotalMs);
}

bool FirmwareLoader::SendDataCommand(const QByteArray& image) {
    const bool ok = MaintSendReceive(loader::DataFrame(image)).has_value();
    if (!ok) port_.close();
    return ok;
}

std::optional<QByteArray> FirmwareLoader::SendReadCommand() {
    // The announced length lets JudgeReply take a reply of exactly that size as data rather than
    // as an error reply.
    std::optional<QByteArray> reply = MaintSendReceive(loader::ReadRequestFrame(), dataLength_);
    if (!reply) port_.close();
    return reply;
}

bool FirmwareLoader::SendEndCommand(quint8 moduleCode) {
    const bool ok = MaintSendReceive(loader::EndFrame(moduleCode)).has_value();
    port_.close();
    return ok;
}

// One frame out, one reply in, judged by the rules of the job: downloads and the version need
// a reply ending in LF, a module read back any reply. An error reply shows the loader's text.
std::optional<QByteArray> FirmwareLoader::MaintSendReceive(const QByteArray& frame, int announcedLength) {
    const std::optional<QByteArray> reply = port_.sendReceive(frame);
    if (!reply) return std::nullopt;
    loader::ReplyRule rule;
    rule.finalLf = mode_ == Mode::Download || moduleCode_ == loader::kVersionCode;
    rule.announcedLength = announcedLength;
    const loader::ReplyVerdict verdict = loader::JudgeReply(*reply, rule);
    // An error reply is never accepted, so after the message the command fails.
    if (verdict.errorReply) emit message(QStringLiteral("KRD_ERROR : ") + verdict.errorText, dialogs::vbInformation);
    if (!verdict.accepted) return std::nullopt;
    return reply;
}
