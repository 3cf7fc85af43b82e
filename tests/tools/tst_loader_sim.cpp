/*
 * Runs the loader-sim program beside the test, linked to a terminal path in a temporary folder,
 * and drives a FirmwareLoader on its own thread against it. initTestCase starts the program and
 * the worker thread. Each test queues one loader job through run() and waits for its finished
 * signal. The loader's result signals are stored in results_ and version_ on the test thread.
 * cleanupTestCase stops the thread before the program and checks that the terminal link is gone.
 */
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
    // Built from folder_, which is declared first and so already exists when this is initialised;
    // the program is told to write its demo module files into this folder.
    QString modules_ = folder_.filePath("modules");
    QProcess sim_;
    QThread thread_;
    FirmwareLoader* loader_ = nullptr;
    QMap<int, QString> results_;
    QString version_;

    // The spy is attached before the job is queued, so a finish that comes quickly is still
    // caught. The functor runs in the loader's thread, and each job must finish within 30 s.
    void run(std::function<void()> job) {
        QSignalSpy finished(loader_, &FirmwareLoader::finished);
        QMetaObject::invokeMethod(loader_, std::move(job));
        QVERIFY(finished.wait(30000));
    }

private slots:
    void initTestCase() {
        appenv::SetProgramFolder(folder_.path());
        sim_.start(QDir(QCoreApplication::applicationDirPath()).filePath("loader-sim"),
                   {"--link", folder_.filePath("com1"), "--version", "SIM 4.2", "--demo-modules", modules_});
        // The program's first output is taken as the sign that it is running, so the link must
        // exist by then.
        QVERIFY(sim_.waitForReadyRead(5000));
        QVERIFY(QFileInfo(folder_.filePath("com1")).isSymLink());
        loader_ = new FirmwareLoader(sim::ShortLoaderTiming());
        loader_->moveToThread(&thread_);
        // The loader lives in the worker thread, so it is deleted there when cleanupTestCase quits
        // that thread.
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
        // Once the program has ended, its terminal link must no longer exist.
        QVERIFY(!QFileInfo::exists(folder_.filePath("com1")));
    }

    void versionText() {
        run([this] { loader_->RunVersionCheck("COM1"); });
        // The version text comes back padded with trailing blanks to a fixed width, not trimmed to
        // the name given on the command line.
        QCOMPARE(version_, QString("SIM 4.2           "));
    }

    // The module files the loader writes for trying the tool pass the tool's checks, and what
    // was downloaded is what the loader gives back: the files' bytes, an odd file made even.
    void demoModulesDownloadAndVerify() {
        const QList<int> all{0, 1, 2, 3};
        run([this, all] { loader_->RunDownload("COM1", modules_, all); });
        for (int index : all) QCOMPARE(results_.value(index), QString("SUCCESS"));
        results_.clear();
        run([this, all] { loader_->RunVerification("COM1", modules_, all); });
        for (int index : all) {
            QCOMPARE(results_.value(index), QString("SUCCESS"));
            // Drops the four-character extension from the table's file name. Verification must
            // leave exactly one base_*.bin file beside the original, holding what the loader gave
            // back.
            const QString base = QString::fromLatin1(ModuleTable()[size_t(index)].fileName).chopped(4);
            const QStringList saved = QDir(modules_).entryList({base + "_*.bin"});
            QCOMPARE(saved.size(), 1);
            QByteArray file = sim::ReadFileBytes(QDir(modules_).filePath(base + ".bin"));
            QVERIFY(file.size() > 1024);
            // An odd-length file comes back one 0xFF byte longer, so for example 1025 bytes are
            // compared as 1026.
            if (file.size() % 2) file += char(0xFF);
            QCOMPARE(sim::ReadFileBytes(QDir(modules_).filePath(saved[0])), file);
        }
    }
};

QTEST_GUILESS_MAIN(LoaderSimTest)
#include "tst_loader_sim.moc"
