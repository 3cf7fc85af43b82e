#pragma once
// The tool's three jobs, run in a transfer thread of their own: writing the ticked modules
// into the instrument, reading them back to compare and save them, and reading the firmware
// version. The loader object lives in that thread and owns the port (created there); it tells
// the window what to show through queued signals, and asks for a message box through a
// blocking one, so that a job goes on only once the user has read it, as it would in one
// thread. CANCEL reaches it through MaintCancel.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "firmware/loader_port.h"
#include "firmware/module_files.h"

class FirmwareLoader : public QObject {
    Q_OBJECT

public:
    explicit FirmwareLoader(const loader::Timing& timing);

    // Each runs in the loader's thread and ends with finished(). `portName` is the tool's port
    // when the job started: the whole job stays on it, whatever the port dialog chooses
    // meanwhile. `modules` holds the indices of the ticked modules; the folder has been checked.
    Q_INVOKABLE void RunDownload(const QString& portName, const QString& folder, const QList<int>& modules);
    Q_INVOKABLE void RunVerification(const QString& portName, const QString& folder, const QList<int>& modules);
    Q_INVOKABLE void RunVersionCheck(const QString& portName);

signals:
    void waitShown(const QString& title, const QString& message, int maximum);
    void waitStep(int value, const QString& message);  // an empty message leaves it as it is
    void waitClosed();
    void moduleResult(int index, const QString& text, bool success);
    void versionResult(const QString& text, bool success);
    void message(const QString& text, int style);
    void finished();

private:
    enum class Mode { Download, ReadBack };

    // Reads and checks the module's file; reports and answers nothing when it is not fit.
    std::optional<ModuleImage> LoadModule(const QString& folder, int index, qsizetype maxEvenLength);
    bool DownloadModule(const FirmwareModule& module, const ModuleImage& image);
    bool UploadModule(const FirmwareModule& module, const ModuleImage& image, const QString& saveBase);
    std::optional<QString> ReadVersion();

    bool SendStartCommand(quint8 moduleCode, quint8 moduleNumber, quint32 loadAddress);
    bool SendDataCommand(const QByteArray& image);
    std::optional<QByteArray> SendReadCommand();
    bool SendEndCommand(quint8 moduleCode);
    std::optional<QByteArray> MaintSendReceive(const QByteArray& frame, int announcedLength = -1);

    void Wait(int ms);

    loader::Timing timing_;
    loader::LoaderPort port_;
    QString portName_;  // the running job's
    Mode mode_ = Mode::Download;
    quint8 moduleCode_ = 0;
    qint32 dataLength_ = 0;
};
