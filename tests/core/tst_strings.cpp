#include <QtTest>

#include "core/globals.h"
#include "core/strings.h"

namespace {

constexpr int kEnglishOffset = 5000;

// The list of string ids the program's texts are checked against, kept beside this test.
QString ReferenceListPath() {
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("string_ids.tsv"));
}

// Its lines: id, English text, Japanese text (empty when not known).
// A "\n" in a text stands for a line break.
struct Reference {
    int id = 0;
    QString english;
    QString japanese;
};

QList<Reference> ReadReferenceList(QFile& file) {
    QList<Reference> references;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool isId = false;
        const int id = fields.value(0).toInt(&isId);
        if (!isId) continue;
        auto unescape = [](QString t) { return t.replace(QStringLiteral("\\n"), QStringLiteral("\n")); };
        references.append({id, unescape(fields.value(1)), unescape(fields.value(2))});
    }
    return references;
}

}  // namespace

class StringsTest : public QObject {
    Q_OBJECT

    QList<Reference> references_;

private slots:
    // A missing or short list fails every test rather than passing over the comparison.
    void initTestCase() {
        QFile file(ReferenceListPath());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(QStringLiteral("no list at ") + file.fileName()));
        references_ = ReadReferenceList(file);
        QVERIFY(references_.size() > 500);
    }

    void everyReferencedIdInBothLanguages_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("japanese");
        for (const Reference& reference : references_)
            QTest::addRow("%d", reference.id) << reference.id << reference.english << reference.japanese;
    }
    void everyReferencedIdInBothLanguages() {
        QFETCH(int, id);
        QFETCH(QString, english);
        QFETCH(QString, japanese);
        QVERIFY(!StringTableEntry(id).isEmpty());
        QCOMPARE(StringTableEntry(id + kEnglishOffset), english);
        if (!japanese.isEmpty()) QCOMPARE(StringTableEntry(id), japanese);
    }

    void quotedTexts_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("japanese");  // empty: not known, only required to be there
        QTest::newRow("communication failure")
            << 3950 << "The error occurred at the time of communication" << QString();
        QTest::newRow("trailing blank") << 244 << "TOTAL SWITCH " << QString();
        QTest::newRow("spelling kept") << 4928 << "E2:CALCULATIE ERROR" << QString();
        QTest::newRow("caption font") << 1 << "Arial" << QString::fromUtf8("ＭＳ ゴシック");
        QTest::newRow("degree Celsius") << 555 << "degC" << QString::fromUtf8("℃");
        QTest::newRow("unit system") << 2270 << "ENGLISH" << QString();
    }
    void quotedTexts() {
        QFETCH(int, id);
        QFETCH(QString, english);
        QFETCH(QString, japanese);
        LangOffset = kEnglishOffset;
        QCOMPARE(LoadResString(id), english);
        LangOffset = 0;
        if (japanese.isEmpty()) {
            QVERIFY(!LoadResString(id).isEmpty());
        } else {
            QCOMPARE(LoadResString(id), japanese);
        }
    }

    // The model-code warning joins these two with a line break; the blank line between them rests
    // on each one's own trailing line break, in both languages.
    void trailingLineBreaksKept_data() {
        QTest::addColumn<int>("id");
        QTest::newRow("4969") << 4969;
        QTest::newRow("4970") << 4970;
    }
    void trailingLineBreaksKept() {
        QFETCH(int, id);
        QVERIFY(StringTableEntry(id).endsWith(QLatin1Char('\n')));
        QVERIFY(StringTableEntry(id + kEnglishOffset).endsWith(QLatin1Char('\n')));
    }

    void languageOffsetSelectsTheText_data() {
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<QString>("font");
        QTest::newRow("Japanese") << 0 << QString::fromUtf8("ＭＳ ゴシック");
        QTest::newRow("English") << kEnglishOffset << "Arial";
    }
    void languageOffsetSelectsTheText() {
        QFETCH(int, langOffset);
        QFETCH(QString, font);
        LangOffset = qint16(langOffset);
        QCOMPARE(LoadResString(1), font);
        QCOMPARE(LoadResString(1), StringTableEntry(1 + langOffset));
    }

    void unknownIdIsEmpty() {
        LangOffset = kEnglishOffset;
        QCOMPARE(LoadResString(4999), QString());
        QCOMPARE(StringTableEntry(-1), QString());
    }
};

QTEST_MAIN(StringsTest)
#include "tst_strings.moc"
