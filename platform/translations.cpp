/*
 * Switches the program's texts between English and Japanese: UseJapanese removes both translators,
 * then for Japanese installs an in-code table for the program's own texts and, when the qt_ja
 * catalogue loads, a QTranslator for Qt's texts. OwnText looks texts up under one shared context,
 * so only entries of the table change and any other text stays English.
 */
#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>

namespace translations {
namespace {

struct OwnTextForm {
    const char* english;
    const char* japanese;
};

const OwnTextForm kOwnTexts[] = {
    {"%1\nThis file does not exist.\nCreate the file?", "%1\nこのファイルは存在しません。\nファイルを作成しますか?"},
    {"The file could not be written: %1", "ファイルに書き込めませんでした: %1"},
    {"The file holds a value out of range: %1", "ファイルに範囲外の値があります: %1"},
    {"The file is not a parameter file: %1", "パラメータファイルではありません: %1"},
    {"The file is too large for a parameter file: %1", "パラメータファイルとしては大きすぎるファイルです: %1"},
};

// The Japanese forms of the program's own texts, without a compiled catalogue.
class JapaneseOwnTexts : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        // Other contexts get an empty string, which Qt takes as no translation here, so other
        // translators or the English source answer.
        if (std::strcmp(context, kOwnTextContext) != 0) return {};
        for (const OwnTextForm& text : kOwnTexts)
            if (std::strcmp(text.english, sourceText) == 0) return QString::fromUtf8(text.japanese);
        return {};
    }
    // This translator loads no catalogue, so it reports itself as not empty on its own account.
    bool isEmpty() const override { return false; }
};

JapaneseOwnTexts& OwnTexts() {
    static JapaneseOwnTexts translator;
    return translator;
}

QTranslator& QtTexts() {
    static QTranslator translator;
    return translator;
}

bool qtInstalled = false;

}  // namespace

QString OwnText(const char* english) {
    return QCoreApplication::translate(kOwnTextContext, english);
}

void UseJapanese(bool japanese) {
    // Removing both first means repeated calls never install a translator twice, and switching
    // back to English leaves neither installed.
    QCoreApplication::removeTranslator(&OwnTexts());
    QCoreApplication::removeTranslator(&QtTexts());
    qtInstalled = false;
    if (!japanese) return;
    QCoreApplication::installTranslator(&OwnTexts());
    // qt_ja brings the translations of the Qt modules the program uses (qtbase_ja among them).
    if (QtTexts().load(QStringLiteral("qt_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qtInstalled = QCoreApplication::installTranslator(&QtTexts());
}

bool QtJapaneseInstalled() {
    return qtInstalled;
}

}  // namespace translations
