/*
 * Drives whole FirmwareLoader jobs (download, read-back verification and version check) against a
 * simulated loader that answers on a pseudo-terminal linked as com1 in the program folder. One
 * loader object lives in its own thread for the whole run. Each test queues one job into that
 * thread and waits for finished, while the test thread records the message, moduleResult,
 * versionResult and wait-dialog signals into fields. init rebuilds the module folder, pty,
 * simulator and line before every test, so frames, modules and recordings start empty, and it
 * clears the global MaintCancel flag.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "firmware/loader_jobs.h"
#include "firmware/loader_protocol.h"
#include "firmware/md_maint.h"
#include "firmware/module_files.h"
#include "platform/appenv.h"
#include "tests/support/demo_modules.h"
#include "tests/support/fixtures.h"
#include "tests/support/loader_line.h"

using Fault = sim::SimLoader::Fault;

namespace {

// Frames begin with STX and then the command letter, so the second byte names the command; a frame
// shorter than two bytes reads as '?'.
char CommandOf(const QByteArray& frame) {
    return frame.size() > 1 ? frame[1] : '?';
}

}  // namespace

// One loader and its thread are shared by all tests; the folder, pty, simulator, line and
// recordings are replaced by init before each test.
class LoaderJobsTest : public QObject {
    Q_OBJECT

    QTemporaryDir programFolder_;
    // Recreated in init, so each test's module files start from an empty folder.
    std::unique_ptr<QTemporaryDir> folder_;
    // The pseudo-terminal pair whose slave init links as com1 in the program folder; sim_ answers
    // on it through line_.
    std::unique_ptr<sim::PtyPair> pty_;
    sim::SimLoader sim_;
    // Built on sim_ and *pty_; it also keeps the time each frame arrived (frameTimesMs), which the
    // download test checks.
    std::unique_ptr<sim::LoaderLine> line_;
    QThread thread_;
    // Has no parent; it is freed by deleteLater when thread_ finishes in cleanupTestCase.
    FirmwareLoader* loader_ = nullptr;

    // Texts from the message signal in arrival order; the int argument is dropped.
    QStringList messages_;
    // Last result text per module index; a module that never got a result has no key, and the QMap
    // comparisons rely on that.
    QMap<int, QString> results_;
    // Wait-dialog events as strings: "title|text|0/max" when shown, "value|text" for each step,
    // "closed" when closed.
    QStringList steps_;
    QString version_;
    bool versionOk_ = false;
    // Called by the waitShown handler after the event is recorded; a test uses it to act at the
    // first wait of a job.
    std::function<void()> onWaitShown_;

    QString folder() const { return folder_->path(); }
    // Writes under the file name ModuleTable gives for that module index, in the current test's
    // folder.
    void writeModule(int index, const QByteArray& bytes) {
        sim::WriteFileBytes(QDir(folder()).filePath(ModuleTable()[size_t(index)].fileName), bytes);
    }
    // Letters of every command the simulator received, in order; one whole module makes "ABC".
    QString commands() const {
        QString letters;
        for (const QByteArray& frame : sim_.frames()) letters += CommandOf(frame);
        return letters;
    }

    // Runs one job in the loader's thread and waits for its end.
    void run(std::function<void()> job) {
        // The spy is made before the job is queued, so a quick finished cannot be missed.
        QSignalSpy finished(loader_, &FirmwareLoader::finished);
        // Queued, so the job runs in the loader's thread and not in the test's.
        QMetaObject::invokeMethod(loader_, std::move(job), Qt::QueuedConnection);
        QVERIFY(finished.wait(30000));
    }
    // COM1 reaches the pty that init links as com1; portMissing passes COM2 instead.
    void download(const QList<int>& modules, const QString& port = QStringLiteral("COM1")) {
        run([this, modules, port] { loader_->RunDownload(port, folder(), modules); });
    }
    void verify(const QList<int>& modules) {
        run([this, modules] { loader_->RunVerification("COM1", folder(), modules); });
    }
    QStringList savedFiles(const QString& pattern) const { return QDir(folder()).entryList({pattern}, QDir::Files); }

private slots:
    void initTestCase() {
        appenv::SetProgramFolder(programFolder_.path());
        // Short waits and time-outs keep the jobs quick; the download test checks frame gaps
        // against the same values.
        loader_ = new FirmwareLoader(sim::ShortLoaderTiming());
        loader_->moveToThread(&thread_);
        connect(&thread_, &QThread::finished, loader_, &QObject::deleteLater);
        thread_.start();
        // Blocking: the loader's thread waits until the text is stored before it goes on.
        connect(
            loader_, &FirmwareLoader::message, this, [this](const QString& text, int) { messages_ << text; },
            Qt::BlockingQueuedConnection);
        connect(loader_, &FirmwareLoader::moduleResult, this,
                [this](int index, const QString& text, bool) { results_[index] = text; });
        connect(loader_, &FirmwareLoader::versionResult, this, [this](const QString& text, bool ok) {
            version_ = text;
            versionOk_ = ok;
        });
        connect(loader_, &FirmwareLoader::waitShown, this, [this](const QString& title, const QString& text, int max) {
            steps_ << QStringLiteral("%1|%2|0/%3").arg(title, text).arg(max);
            if (onWaitShown_) onWaitShown_();
        });
        connect(loader_, &FirmwareLoader::waitStep, this,
                [this](int value, const QString& text) { steps_ << QStringLiteral("%1|%2").arg(value).arg(text); });
        connect(loader_, &FirmwareLoader::waitClosed, this, [this] { steps_ << QStringLiteral("closed"); });
    }

    void cleanupTestCase() {
        // Ending the thread also deletes the loader, through the deleteLater connection made
        // above.
        thread_.quit();
        thread_.wait();
    }

    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        // The old line goes before the pty and the simulator it was built on are replaced.
        line_.reset();
        pty_ = std::make_unique<sim::PtyPair>();
        // The jobs' COM1 is reached through this link, as portInUse shows by holding it.
        QVERIFY(pty_->linkSlaveTo(QDir(programFolder_.path()).filePath("com1")));
        // A fresh simulator, so frames and modules from the last test are gone.
        sim_ = sim::SimLoader();
        line_ = std::make_unique<sim::LoaderLine>(sim_, *pty_);
        messages_.clear();
        results_.clear();
        steps_.clear();
        version_.clear();
        onWaitShown_ = {};
        // A cancel set by one test (the cancel and version tests set it) must not end the next
        // job.
        MaintCancel = false;
    }

    // Modules 0 and 2 are written whole, each in its start, data and end frames, with the
    // waits between them; the odd file goes with one 0xFF more.
    void downloadWritesModules() {
        // 300 bytes is even and goes as it is; 201 is odd and gets the padding byte.
        const QByteArray cntl = sim::DemoModuleBytes(0, 300);
        const QByteArray upsys = sim::DemoModuleBytes(2, 201);
        writeModule(0, cntl);
        writeModule(2, upsys);
        download({0, 2});
        QCOMPARE(results_, (QMap<int, QString>{{0, "SUCCESS"}, {2, "SUCCESS"}}));
        // Module 0 lands in the simulator's slot 3 and module 2 in slot 1.
        QCOMPARE(sim_.module(3), cntl);
        QCOMPARE(sim_.module(1), upsys + char(0xFF));
        QCOMPARE(commands(), QString("ABCABC"));
        const QList<QByteArray> frames = sim_.frames();
        // Start frame for slot 3: code FC, length 300, address 00030000; module 2 below goes with
        // FE, slot 1, the padded 202 bytes and FFF80000.
        QCOMPARE(frames[0], loader::StartFrame(0xFC, 3, 300, 0x00030000));
        QCOMPARE(frames[1], loader::DataFrame(cntl));
        QCOMPARE(frames[2], loader::EndFrame(0xFC));
        QCOMPARE(frames[3], loader::StartFrame(0xFE, 1, 202, 0xFFF80000));
        QCOMPARE(frames[5], loader::EndFrame(0xFE));
        QVERIFY(messages_.isEmpty());
        // Each module has its own wait: shown at 0 of 4, then steps 2, 3 and 4, then closed before
        // the next module's wait opens.
        QCOMPARE(steps_.mid(0, 6),
                 (QStringList{"SYSTEM EXECUTION MODULE|Wait ...... DOWNLOAD Start|0/4", "2|Wait ...... DOWNLOAD",
                              "3|Wait ...... DOWNLOAD End", "4|Wait ...... FlashROM IS WRITING IN.", "closed",
                              "UPDATE MODULE OF SOFTWARE|Wait ...... DOWNLOAD Start|0/4"}));
        // Each reply ends with the read interval; the step waits and the flash wait come on top.
        const loader::Timing timing = sim::ShortLoaderTiming();
        // Arrival times of the frames in ms: start, data, end, then the next module's start.
        const QList<qint64> at = line_->frameTimesMs();
        QVERIFY2(at[1] - at[0] >= timing.readIntervalMs + timing.stepWaitMs,
                 qPrintable(QString::number(at[1] - at[0])));
        QVERIFY(at[2] - at[1] >= timing.readIntervalMs + timing.stepWaitMs);
        // The gap after module 0's end frame holds the flash wait instead of the step wait.
        QVERIFY(at[3] - at[2] >= timing.readIntervalMs + timing.flashWaitMs);
    }

    // A file that is missing, unreadable or not the module: its own result, nothing sent for
    // it, and the next module still goes.
    void unfitFilesAreNotSent_data() {
        QTest::addColumn<QByteArray>("bootFile");  // empty: no file
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << "No File"
                                 << "";
        // For this module the identification code is looked for at offset 500 hex, so a code at 0
        // does not count.
        QTest::newRow("boot code at 0 instead of 500 hex")
            << QByteArray("KRD_BOOT_KRD1SYS") + QByteArray(0x600, 0) << "NG"
            << "FILE ERROR : Error of identification code";
        // QByteArray("", 0) is empty but not null, so unlike the missing row a zero-length file is
        // written.
        QTest::newRow("empty") << QByteArray("", 0) << "File Error"
                               << "FILE ERROR : ";
    }
    void unfitFilesAreNotSent() {
        QFETCH(QByteArray, bootFile);
        QFETCH(QString, result);
        QFETCH(QString, message);
        // Module 1's file (KRD_BOOT.bin) is the unfit one; module 3 is a good file that must still
        // go after it.
        if (!bootFile.isNull()) writeModule(1, bootFile);
        writeModule(3, sim::DemoModuleBytes(3, 64));
        download({1, 3});
        QCOMPARE(results_, (QMap<int, QString>{{1, result}, {3, "SUCCESS"}}));
        // Only module 3's three frames: nothing at all went out for module 1.
        QCOMPARE(commands(), QString("ABC"));
        // Module 3 goes to slot 2 with code FD.
        QCOMPARE(sim_.frames()[0], loader::StartFrame(0xFD, 2, 64, 0xFFF80000));
        // A missing file gives its result without a message; the other rows compare only the start
        // of the first message.
        if (message.isEmpty()) QVERIFY(messages_.isEmpty());
        else QCOMPARE(messages_.value(0).left(message.size()), message);
        // For the zero-length file the message ends with the file's full native path.
        if (result == "File Error")
            QCOMPARE(messages_[0], "FILE ERROR : " + QDir::toNativeSeparators(QDir(folder()).filePath("KRD_BOOT.bin")));
    }

    // A refusal or silence ends the module with NG and sends nothing more for it.
    void failedCommands_data() {
        QTest::addColumn<char>("command");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("messages");
        // The fault hits only module 0's command: module 1's A, B and C succeed afterwards, so a
        // refused start gives "A" then "ABC".
        QTest::newRow("error reply to the start")
            << 'A' << int(Fault::ErrorReply) << "AABC" << QStringList{"KRD_ERROR : FLASH BUSY"};
        QTest::newRow("error reply to the data")
            << 'B' << int(Fault::ErrorReply) << "ABABC" << QStringList{"KRD_ERROR : FLASH BUSY"};
        // Silence ends the module like a refusal but shows no message.
        QTest::newRow("silent at the start") << 'A' << int(Fault::Silent) << "AABC" << QStringList{};
        QTest::newRow("silent at the data") << 'B' << int(Fault::Silent) << "ABABC" << QStringList{};
        // The end command's reply lacks its LF: all three frames went, yet module 0 is NG.
        QTest::newRow("end reply without LF") << 'C' << int(Fault::NoFinalLf) << "ABCABC" << QStringList{};
    }
    void failedCommands() {
        QFETCH(char, command);
        QFETCH(int, fault);
        QFETCH(QString, sent);
        QFETCH(QStringList, messages);
        writeModule(0, sim::DemoModuleBytes(0, 80));
        writeModule(1, sim::DemoModuleBytes(1, 0x520));
        sim_.failNext(command, Fault(fault), "FLASH BUSY");
        download({0, 1});
        QCOMPARE(results_, (QMap<int, QString>{{0, "NG"}, {1, "SUCCESS"}}));
        QCOMPARE(commands(), sent);
        QCOMPARE(messages_, messages);
        // Module 1 sits in slot 0 whatever happened to module 0.
        QCOMPARE(sim_.module(0), sim::DemoModuleBytes(1, 0x520));
    }

    // A loader that stops taking the data: the write runs out of time and the module fails
    // without an end command. The write limit is cut so the test need not wait minutes.
    void unsentDataFails() {
        writeModule(0, sim::DemoModuleBytes(0, 300000));
        loader::Timing timing = sim::ShortLoaderTiming();
        // Only this loader gets the cut per-byte write time; loader_ keeps the shared short
        // timing.
        timing.writeMsPerByte = 0.01;
        // A separate loader in a local thread, so the changed timing does not reach other tests.
        FirmwareLoader hasty(timing);
        QThread thread;
        hasty.moveToThread(&thread);
        thread.start();
        // The first step after the start command's answer comes just before the data go out.
        connect(&hasty, &FirmwareLoader::waitStep, line_.get(), &sim::LoaderLine::stopReading);
        connect(&hasty, &FirmwareLoader::moduleResult, this,
                [this](int index, const QString& text, bool) { results_[index] = text; });
        QSignalSpy finished(&hasty, &FirmwareLoader::finished);
        // Capturing by reference holds because the test waits for finished before anything leaves
        // scope.
        QMetaObject::invokeMethod(&hasty, [&] { hasty.RunDownload("COM1", folder(), {0}); });
        QVERIFY(finished.wait(30000));
        // The thread is stopped before hasty and thread are destroyed at the end of the test.
        thread.quit();
        thread.wait();
        QCOMPARE(results_, (QMap<int, QString>{{0, "NG"}}));
        // The data frame never reached the simulator, and no end command was sent.
        QCOMPARE(commands(), QString("A"));
        QVERIFY(sim_.module(3).isEmpty());
    }

    // CANCEL during module 0 lets it finish; module 1's missing file still shows; the job ends
    // before module 2 is sent.
    void cancelTakesEffectBeforeTheNextTransfer() {
        writeModule(0, sim::DemoModuleBytes(0, 100));
        writeModule(2, sim::DemoModuleBytes(2, 100));
        // Set at the first wait shown, which comes during module 0's download.
        onWaitShown_ = [] { MaintCancel = true; };
        download({0, 1, 2});
        // No key for module 2: it got no result at all.
        QCOMPARE(results_, (QMap<int, QString>{{0, "SUCCESS"}, {1, "No File"}}));
        QCOMPARE(commands(), QString("ABC"));
        QCOMPARE(sim_.module(3), sim::DemoModuleBytes(0, 100));
        QVERIFY(sim_.module(1).isEmpty());
    }

    // Read back, compared with the file and saved as read: equal, different, short.
    void verification_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("differentModule");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("savedLength");
        // The file is 301 bytes, so the loader announces the padded 302; a short read-back saves
        // only the 300 bytes that came.
        QTest::newRow("equal") << int(Fault::None) << false << "SUCCESS" << 302;
        QTest::newRow("instrument holds another") << int(Fault::None) << true << "NG" << 302;
        QTest::newRow("one byte differs") << int(Fault::WrongByteReadBack) << false << "NG" << 302;
        QTest::newRow("shorter than announced") << int(Fault::ShortReadBack) << false << "NG" << 300;
    }
    void verification() {
        QFETCH(int, fault);
        QFETCH(bool, differentModule);
        QFETCH(QString, result);
        QFETCH(int, savedLength);
        const QByteArray file = sim::DemoModuleBytes(0, 301);
        writeModule(0, file);
        // The slot holds either the file plus its padding byte, as a download would leave it, or
        // another module of the same padded length.
        sim_.setModule(3, differentModule ? sim::DemoModuleBytes(3, 302) : file + char(0xFF));
        sim_.failNext('B', Fault(fault));
        verify({0});
        QCOMPARE(results_, (QMap<int, QString>{{0, result}}));
        QCOMPARE(commands(), QString("ABC"));
        // Read-back code EC for slot 3 with length 302, then the read request, then the end frame.
        QCOMPARE(sim_.frames()[0], loader::StartFrame(0xEC, 3, 302, 0x00030000));
        QCOMPARE(sim_.frames()[1], loader::ReadRequestFrame());
        QCOMPARE(sim_.frames()[2], loader::EndFrame(0xEC));
        const QStringList saved = savedFiles("KRD_CNTL_*.bin");
        QCOMPARE(saved.size(), 1);
        const QByteArray bytes = sim::ReadFileBytes(QDir(folder()).filePath(saved[0]));
        QCOMPARE(bytes.size(), savedLength);
        QByteArray expected = sim_.module(3).left(savedLength);
        // This fault flips the first byte with 0x55, and the saved file keeps the changed byte.
        if (fault == int(Fault::WrongByteReadBack)) expected[0] = char(expected[0] ^ 0x55);
        QCOMPARE(bytes, expected);
        QCOMPARE(steps_, (QStringList{"SYSTEM EXECUTION MODULE|Wait ...... UPLOAD Start|0/5", "2|Wait ...... UPLOAD",
                                      "3|Wait ...... VERIFICATION", "4|Wait ...... UPLOAD End",
                                      "5|Wait ...... UPLOAD Save", "closed"}));
    }

    // An error reply to the read request: module NG, message shown, no end command sent and no
    // file saved.
    void readBackRefusedIsNotSaved() {
        writeModule(0, sim::DemoModuleBytes(0, 40));
        sim_.failNext('B', Fault::ErrorReply, "NO MODULE");
        verify({0});
        QCOMPARE(results_, (QMap<int, QString>{{0, "NG"}}));
        QCOMPARE(messages_, QStringList{"KRD_ERROR : NO MODULE"});
        QCOMPARE(commands(), QString("AB"));
        QVERIFY(savedFiles("KRD_CNTL_*.bin").isEmpty());
    }

    void version_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<char>("failing");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("sent");
        // '-' names no command letter, so no frame fails; the shown text drops the trailing CR LF
        // but keeps the space before it.
        QTest::newRow("read") << QByteArray("KRD1 LOADER V2.31 \r\n") << '-' << "KRD1 LOADER V2.31 " << true << "ABC";
        // Text whose second byte is E is still taken as the version, not as an error reply; its
        // lone LF is dropped.
        QTest::newRow("text whose second byte is E")
            << QByteArray("VER 1.07 2026-01-15\n") << '-' << "VER 1.07 2026-01-15" << true << "ABC";
        // The text arrived, but a silent end still fails the check and shows Error.
        QTest::newRow("end fails after the text came")
            << QByteArray("KRD1 LOADER V2.31 \r\n") << 'C' << "Error" << false << "ABC";
        // With the start unanswered, nothing after A is sent.
        QTest::newRow("silent start") << QByteArray("KRD1 LOADER V2.31 \r\n") << 'A' << "Error" << false << "A";
    }
    void version() {
        QFETCH(QByteArray, text);
        QFETCH(char, failing);
        QFETCH(QString, shown);
        QFETCH(bool, ok);
        QFETCH(QString, sent);
        sim_.setVersion(text);
        sim_.failNext(failing, Fault::Silent);
        MaintCancel = true;  // a cancel left over does not stop the version check
        run([this] { loader_->RunVersionCheck("COM1"); });
        QCOMPARE(version_, shown);
        QCOMPARE(versionOk_, ok);
        QCOMPARE(commands(), sent);
        // Version request: code EB, slot 0, length 20; both version texts here are 20 bytes with
        // their line end.
        QCOMPARE(sim_.frames()[0], loader::StartFrame(0xEB, 0, 20, 0));
        QCOMPARE(steps_.first(), QString("VERSION CHECK|Wait ...... VERSION Start|0/3"));
        QCOMPARE(steps_.last(), QString("closed"));
    }

    // A port another program holds: the start fails at once with nothing sent.
    void portInUse() {
        // Opens the link itself, so the loader finds the port already held.
        QSerialPort holder(QDir(programFolder_.path()).filePath("com1"));
        QVERIFY(holder.open(QIODevice::ReadWrite));
        writeModule(0, sim::DemoModuleBytes(0, 40));
        download({0});
        QCOMPARE(results_, (QMap<int, QString>{{0, "NG"}}));
        QVERIFY(sim_.frames().isEmpty());
    }

    // A port that cannot be opened: the start fails at once with nothing sent.
    void portMissing() {
        const QString link = QDir(programFolder_.path()).filePath("com2");
        QFile::remove(link);
        // com2 is made a link to a path that does not exist.
        QVERIFY(QFile::link(QDir(programFolder_.path()).filePath("no-device"), link));
        writeModule(0, sim::DemoModuleBytes(0, 40));
        download({0}, "COM2");
        QCOMPARE(results_, (QMap<int, QString>{{0, "NG"}}));
        QVERIFY(sim_.frames().isEmpty());
    }
};

QTEST_GUILESS_MAIN(LoaderJobsTest)
#include "tst_loader_jobs.moc"
