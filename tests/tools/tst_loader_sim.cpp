#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "firmware/loader_jobs.h"
#include "firmware/module_files.h"
#include "platform/appenv.h"
#include "tests/support/fixtures.h"
#include "tests/support/loader_line.h"

// The simulated loader as a program: the firmware tool's jobs against it on its terminal.
class LoaderSimTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QProcess sim_;
    QThread thread_;
    FirmwareLoader* loader_ = nullptr;
    QMap<int, QString> results_;
    QString version_;

    void run(std::function<void()> job) {
        QSignalSpy finished(loader_, &FirmwareLoader::finished);
        QMetaObject::invokeMethod(loader_, std::move(job));
        QVERIFY(finished.wait(30000));
    }

private slots:
    void initTestCase() {
        appenv::SetProgramFolder(folder_.path());
        sim_.start(QDir(QCoreApplication::applicationDirPath()).filePath("loader-sim"),
                   {"--link", folder_.filePath("com1"), "--version", "SIM 4.2"});
        QVERIFY(sim_.waitForReadyRead(5000));
        QVERIFY(QFileInfo(folder_.filePath("com1")).isSymLink());
        loader_ = new FirmwareLoader(sim::ShortLoaderTiming());
        loader_->moveToThread(&thread_);
        connect(&thread_, &QThread::finished, loader_, &QObject::deleteLater);
        thread_.start();
        connect(loader_, &FirmwareLoader::moduleResult, this,
                [this](int index, const QString& text, bool) { results_[index] = text; });
        connect(loader_, &FirmwareLoader::versionResult, this, [this](const QString& text, bool) { version_ = text; });
    }

    void cleanupTestCase() {
        thread_.quit();
        thread_.wait();
        sim_.terminate();
        QVERIFY(sim_.waitForFinished(5000));
        QVERIFY(!QFileInfo::exists(folder_.filePath("com1")));
    }

    void versionText() {
        run([this] { loader_->RunVersionCheck("COM1"); });
        QCOMPARE(version_, QString("SIM 4.2           "));
    }

    // What was downloaded is what the loader gives back.
    void downloadThenVerify() {
        QByteArray module(501, 0);
        for (int i = 0; i < module.size(); ++i) module[i] = char(i * 3);
        module.replace(0, 16, ModuleTable()[2].identCode);
        sim::WriteFileBytes(QDir(folder_.path()).filePath("KRD_UPSYS.bin"), module);
        run([this] { loader_->RunDownload("COM1", folder_.path(), {2}); });
        QCOMPARE(results_.value(2), QString("SUCCESS"));
        results_.clear();
        run([this] { loader_->RunVerification("COM1", folder_.path(), {2}); });
        QCOMPARE(results_.value(2), QString("SUCCESS"));
        const QStringList saved = QDir(folder_.path()).entryList({"KRD_UPSYS_*.bin"});
        QCOMPARE(saved.size(), 1);
        QCOMPARE(sim::ReadFileBytes(QDir(folder_.path()).filePath(saved[0])), module + char(0xFF));
    }
};

QTEST_GUILESS_MAIN(LoaderSimTest)
#include "tst_loader_sim.moc"
