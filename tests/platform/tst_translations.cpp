/*
 * Tests the switch between English and Japanese texts: the program's own strings looked up through
 * translations::OwnText, and the Qt-supplied captions of real message boxes and save dialogs once
 * Qt's Japanese catalogue is loaded. Real dialogs are driven by WhenShown, which polls for the
 * modal widget and acts on it while the blocking call that showed it waits. cleanup puts the
 * language back to English and removes the message responder after every test function, so one
 * test's setting does not carry into the next.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/dialogs.h"
#include "platform/translations.h"

namespace {

// Qt's own button captions can only change when its Japanese catalogue exists in Qt's translations
// folder; the tests that check them skip or loosen their checks without it.
bool QtJapaneseAvailable() {
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qt_ja.qm");
}

// Runs `act` on the modal dialog of type T once it shows.
template <class T>
void WhenShown(std::function<void(T*)> act) {
    // WhenShown must be called before the blocking call that shows the dialog; the timer then
    // fires inside that dialog's own event loop.
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
        act(dialog);
        return;
    }
    // Retries every 10 ms with no limit on the attempts, carrying the same action along.
    QTimer::singleShot(10, [act] { WhenShown<T>(act); });
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this after each test function, so a test that turns Japanese on or installs a
    // responder needs no teardown of its own.
    void cleanup() {
        translations::UseJapanese(false);
        dialogs::SetMessageResponder({});
    }

    void ownTexts_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("japanese");
        QTest::newRow("create prompt") << "%1\nThis file does not exist.\nCreate the file?"
                                       << "%1\nこのファイルは存在しません。\nファイルを作成しますか?";
        QTest::newRow("write failure") << "The file could not be written: %1"
                                       << "ファイルに書き込めませんでした: %1";
        QTest::newRow("out of range") << "The file holds a value out of range: %1"
                                      << "ファイルに範囲外の値があります: %1";
    }
    // The same source key must give the Japanese text while Japanese is on and the unchanged
    // English source once it is off again.
    void ownTexts() {
        QFETCH(QString, english);
        QFETCH(QString, japanese);
        // The UTF-8 bytes are kept in a local so the pointer from constData stays valid for both
        // lookups.
        const QByteArray source = english.toUtf8();
        translations::UseJapanese(true);
        QCOMPARE(translations::OwnText(source.constData()), japanese);
        translations::UseJapanese(false);
        QCOMPARE(translations::OwnText(source.constData()), english);
    }

    // The buttons of a real message box.
    void messageBoxButtonsInJapanese() {
        if (!QtJapaneseAvailable()) QSKIP("qt_ja.qm is not installed (Debian package qt6-translations-l10n)");
        translations::UseJapanese(true);
        QVERIFY(translations::QtJapaneseInstalled());
        QStringList captions;
        // The action records every button's caption, then presses No so that MsgBox can return.
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons()) captions << button->text();
            box->button(QMessageBox::No)->click();
        });
        // vbYesNo asks for exactly two buttons, and pressing No must come back as vbNo.
        QCOMPARE(dialogs::MsgBox("?", dialogs::vbYesNo), int(dialogs::vbNo));
        QCOMPARE(captions.size(), 2);
        // Qt's English captions "&Yes" and "&No" must both be gone; on failure the message lists
        // the captions seen.
        QVERIFY2(!captions.contains("&Yes") && !captions.contains("&No"), qPrintable(captions.join(',')));
        translations::UseJapanese(false);
        // Turning Japanese off must also unload Qt's catalogue.
        QVERIFY(!translations::QtJapaneseInstalled());
    }

    // A real save dialog given a file that does not exist: the question before creating it.
    void createQuestionInJapanese() {
        QTemporaryDir folder;
        const QString path = folder.filePath("new.ini");
        translations::UseJapanese(true);
        QList<dialogs::MessageBoxRequest> boxes;
        // The responder answers the create question No without showing a box, so ShowSave gives up
        // and returns an empty string.
        dialogs::SetMessageResponder([&](const dialogs::MessageBoxRequest& request) {
            boxes << request;
            return int(dialogs::vbNo);
        });
        QString cancelCaption;
        // Reads the Cancel caption from the dialog's button box, then picks the missing file and
        // accepts, which is what raises the create question.
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            cancelCaption = buttons->button(QDialogButtonBox::Cancel)->text();
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        dialogs::FileDialogRequest request;
        request.filter = "Initial value(*.ini)|*.ini";
        request.initialPath = folder.path();
        request.createPrompt = true;
        QCOMPARE(dialogs::ShowSave(request), QString());
        QCOMPARE(boxes.size(), 1);
        // The prompt is the Japanese "create prompt" text with the chosen path put in for %1.
        QCOMPARE(boxes[0].prompt, path + "\nこのファイルは存在しません。\nファイルを作成しますか?");
        // The Cancel caption is only checked when Qt's catalogue is installed; the program's own
        // question is checked either way.
        if (QtJapaneseAvailable()) QVERIFY2(cancelCaption != "Cancel", qPrintable(cancelCaption));
    }
};

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
