/*
 * Loads the table once from the resource strings.tsv, one line per text as an id, a tab and the
 * text, and looks texts up by id plus the language offset.
 */
#include "core/strings.h"

#include <QFile>
#include <QHash>

#include "core/globals.h"

// The table is compiled into the static library; its resource must be registered by hand.
static void InitResources() {
    // Q_INIT_RESOURCE may not be used inside a namespace, hence this helper outside the anonymous
    // one.
    Q_INIT_RESOURCE(resources);
}

namespace {

QHash<int, QString> LoadTable() {
    InitResources();
    QHash<int, QString> table;
    QFile file(QStringLiteral(":/strings.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return table;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0) continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        // A literal backslash-n in the file becomes a line break; a repeated id keeps its last
        // text.
        if (ok) table.insert(id, line.mid(tab + 1).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    }
    return table;
}

}  // namespace

QString StringTableEntry(int index) {
    static const QHash<int, QString> table = LoadTable();
    return table.value(index);
}

QString LoadResString(int id) {
    // Example: with LangOffset 5000, id 3950 reads table index 8950.
    return StringTableEntry(id + LangOffset);
}
