/*
 * Tests the log file helpers. StampedName and FreshName build a .csv name ending in a time stamp,
 * and AskLogFile shows the save dialog and turns down blank answers and the configuration file.
 * ReplaceExisting asks before deleting a file, AppendLines writes rows, and Writer decides how
 * write failures are reported. Message boxes are answered by recording responders installed in
 * init, file dialogs by responders each test sets, and cleanup resets both, so no real dialog
 * opens. LangOffset is 5000 so the English texts are compared.
 */
#include <QtTest>

#include "core/globals.h"
#include "core/strings.h"
#include "pages/trend/log_file.h"
#include "tests/support/fixtures.h"

namespace {

const QDateTime kWhen(QDate(2026, 12, 12), QTime(20, 30, 5));
// kWhen written as fourteen digits, year through second; every stamped name built from kWhen
// should carry exactly this.
constexpr char kStamp[] = "20261212203005";

}  // namespace

class LogFileTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        LangOffset = 5000;
        messages_.boxes.clear();
        messages_.install();
        dialogs::SetFileResponder({});
    }
    // Responders set in tests capture locals of that test by reference, so they are dropped before
    // those locals go out of scope.
    void cleanup() {
        dialogs::SetMessageResponder({});
        dialogs::SetFileResponder({});
    }

    // The suffix always becomes .csv. A fourteen-digit stamp already present is replaced, while
    // shorter digits are kept and stamped after. Dots in folders are not taken as a suffix,
    // surrounding blanks are trimmed, and a bare name gets no folder.
    void stampedName_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("named");
        QTest::newRow("csv") << "/logs/flow.csv"
                             << "/logs/flow_%1.csv";
        QTest::newRow("other suffix") << "/logs/flow.txt"
                                      << "/logs/flow_%1.csv";
        QTest::newRow("no suffix") << "/logs/flow"
                                   << "/logs/flow_%1.csv";
        QTest::newRow("earlier stamp") << "/logs/flow_20250101000000.csv"
                                       << "/logs/flow_%1.csv";
        QTest::newRow("dots in folders") << "/data.2026/site.a/flow.csv"
                                         << "/data.2026/site.a/flow_%1.csv";
        QTest::newRow("dots in folder, no suffix") << "/data.2026/flow"
                                                   << "/data.2026/flow_%1.csv";
        QTest::newRow("dots in file name") << "/logs/run.v2.csv"
                                           << "/logs/run.v2_%1.csv";
        QTest::newRow("short digits kept") << "/logs/flow_2025.csv"
                                           << "/logs/flow_2025_%1.csv";
        QTest::newRow("blanks trimmed") << "  /logs/flow.csv "
                                        << "/logs/flow_%1.csv";
        QTest::newRow("bare name") << "flow.csv"
                                   << "flow_%1.csv";
    }
    void stampedName() {
        QFETCH(QString, chosen);
        QFETCH(QString, named);
        // named holds %1 where the stamp goes, filled with kStamp.
        QCOMPARE(log_file::StampedName(chosen, kWhen), named.arg(QLatin1String(kStamp)));
    }

    // A new file within the same second as an existing one takes the next free second.
    void freshNameSkipsExistingFiles() {
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("flow.csv"));
        // With no file present, the stamp of kWhen itself is used.
        QCOMPARE(log_file::FreshName(chosen, kWhen), dir.filePath(QStringLiteral("flow_20261212203005.csv")));
        sim::WriteFileBytes(dir.filePath(QStringLiteral("flow_20261212203005.csv")), "x");
        sim::WriteFileBytes(dir.filePath(QStringLiteral("flow_20261212203006.csv")), "x");
        // Seconds 05 and 06 are taken, so FreshName moves on to 07.
        QCOMPARE(log_file::FreshName(chosen, kWhen), dir.filePath(QStringLiteral("flow_20261212203007.csv")));
    }

    // The dialog is a save dialog with the filter as pipe-separated name and pattern pairs. It
    // starts in the folder of the given file, a folder whose name contains a dot. An accepted
    // answer raises no message box.
    void askLogFileShowsTheDialog() {
        dialogs::FileDialogRequest shown;
        dialogs::SetFileResponder([&shown](const dialogs::FileDialogRequest& request) {
            shown = request;
            return QStringLiteral("/logs/new.csv");
        });
        QCOMPARE(log_file::AskLogFile(QStringLiteral("/data.2026/old_20250101000000.csv")),
                 QStringLiteral("/logs/new.csv"));
        QCOMPARE(shown.kind, dialogs::FileDialogRequest::Save);
        QCOMPARE(shown.title, QStringLiteral("Specify a saving file name"));
        QCOMPARE(shown.filter, QStringLiteral("The measurement data(*.csv)|*.csv|All(*.*)|*.*"));
        QCOMPARE(shown.initialPath, QStringLiteral("/data.2026"));
        QVERIFY(messages_.boxes.isEmpty());
    }

    // A cancelled or blank answer gives an empty result quietly. Naming the configuration file,
    // directly or through a "/./" path, gives an empty result and one critical box. The refusal
    // therefore follows the file, not the spelling.
    void askLogFileAnswersNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("refused");
        QTest::newRow("cancelled") << QString() << false;
        QTest::newRow("blank name") << "   " << false;
        QTest::newRow("configuration file") << "{ini}" << true;
        QTest::newRow("configuration file spelt otherwise") << "{ini spelt otherwise}" << true;
    }
    void askLogFileAnswersNothing() {
        QFETCH(QString, answer);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        IniPath = dir.filePath(QStringLiteral("QLX.ini"));
        // The configuration file must exist for the "/./" spelling to refer to it.
        sim::WriteFileBytes(IniPath, "[COMM]\r\n");
        const QString chosen =
            QString(answer)
                .replace(QStringLiteral("{ini spelt otherwise}"), dir.path() + QStringLiteral("/./QLX.ini"))
                .replace(QStringLiteral("{ini}"), IniPath);
        dialogs::SetFileResponder([&chosen](const dialogs::FileDialogRequest&) { return chosen; });
        QCOMPARE(log_file::AskLogFile(QString()), QString());
        QCOMPARE(messages_.boxes.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(messages_.boxes[0].prompt, QStringLiteral("The loader early stage file can not be updated"));
            QCOMPARE(messages_.boxes[0].style, int(dialogs::vbCritical));
            QCOMPARE(messages_.boxes[0].title, kProductName);
        }
    }

    // No file means true without asking. With a file, OK deletes it and gives true; Cancel keeps
    // it and gives false.
    void replaceExisting_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("no file") << false << int(dialogs::vbCancel) << true;
        QTest::newRow("ok deletes") << true << int(dialogs::vbOK) << true;
        QTest::newRow("cancel keeps") << true << int(dialogs::vbCancel) << false;
    }
    void replaceExisting() {
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        // The responder answers every box with the row's button value, and the box is still
        // recorded.
        messages_.install([answer](const dialogs::MessageBoxRequest&) { return answer; });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("flow_20261212203005.csv"));
        if (exists) sim::WriteFileBytes(path, "kept");
        QCOMPARE(log_file::ReplaceExisting(path), replaced);
        QCOMPARE(messages_.boxes.size(), exists ? 1 : 0);
        if (exists) {
            QCOMPARE(messages_.boxes[0].prompt, LoadResString(4966));
            QVERIFY(messages_.boxes[0].prompt.startsWith(QStringLiteral("File already exists.")));
            QCOMPARE(messages_.boxes[0].style, int(dialogs::vbOKCancel | dialogs::vbCritical));
            QCOMPARE(messages_.boxes[0].title, kProductName);
        }
        // The file survives only when it existed and was not replaced.
        QCOMPARE(QFileInfo::exists(path), exists && !replaced);
    }

    // An empty return means success. Each call appends, and every line ends in CR LF, with
    // non-ASCII text written as UTF-8 bytes.
    void appendLinesWritesUtf8WithCrLf() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.csv"));
        QCOMPARE(log_file::AppendLines(path, {QStringLiteral("<計測データ>"), QStringLiteral("TIME,")}), QString());
        QCOMPARE(log_file::AppendLines(path, {QStringLiteral("2026/12/12 20:30:05,1.5,")}), QString());
        QCOMPARE(sim::ReadFileBytes(path),
                 QStringLiteral("<計測データ>\r\nTIME,\r\n2026/12/12 20:30:05,1.5,\r\n").toUtf8());
    }

    // A path in a missing folder gives a non-empty error text, and neither the folder nor the file
    // is created.
    void appendLinesReportsAFailure() {
        QTemporaryDir dir;
        const QString missingFolder = dir.filePath(QStringLiteral("gone/log.csv"));
        QVERIFY(!log_file::AppendLines(missingFolder, {QStringLiteral("row")}).isEmpty());
        QVERIFY(!QFileInfo::exists(missingFolder));
    }

    // The first failure of a run is a message box, later ones go to the status line; rows
    // written before stay, and a new run shows its first failure in a box again.
    void writerReportsTheFirstFailureOnce() {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("log.csv"));
        const QString folder = dir.path();  // a folder cannot be opened as a file
        QStringList status;
        log_file::Writer writer([&status](const QString& message) { status << message; });
        writer.BeginRun();
        QVERIFY(writer.Append(good, {QStringLiteral("row 1")}));
        QVERIFY(!writer.Append(folder, {QStringLiteral("row 2")}));
        QVERIFY(!writer.Append(folder, {QStringLiteral("row 3")}));
        QVERIFY(!writer.Append(folder, {QStringLiteral("row 4")}));
        QVERIFY(writer.Append(good, {QStringLiteral("row 5")}));
        QCOMPARE(messages_.boxes.size(), 1);
        const QString failure = QStringLiteral("The file could not be written: ") + QDir::toNativeSeparators(folder);
        QVERIFY2(messages_.boxes[0].prompt.startsWith(failure + '\n'), qPrintable(messages_.boxes[0].prompt));
        QCOMPARE(messages_.boxes[0].style, int(dialogs::vbCritical));
        QCOMPARE(messages_.boxes[0].title, kProductName);
        QCOMPARE(status.size(), 2);
        QVERIFY(status[0].startsWith(failure + ' '));
        QCOMPARE(sim::ReadFileBytes(good), QByteArray("row 1\r\nrow 5\r\n"));

        writer.BeginRun();
        QVERIFY(!writer.Append(folder, {QStringLiteral("row 6")}));
        QCOMPARE(messages_.boxes.size(), 2);
    }

private:
    // Recorded boxes of this test object; init clears and installs it before each test.
    sim::RecordedMessages messages_;
};

QTEST_MAIN(LogFileTest)
#include "tst_log_file.moc"
