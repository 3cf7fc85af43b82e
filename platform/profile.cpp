#include "platform/profile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <optional>
#include <utility>

#include "platform/textcodec.h"

namespace profile {
namespace {

const QString kNewLine = QStringLiteral("\r\n");

struct Line {
    QString text;
    QString eol;  // the line's own terminator, kept as found
};

struct IniText {
    QList<Line> lines;
    bool exists = false;
};

IniText ReadIni(const QString& file) {
    IniText ini;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return ini;
    const QByteArray bytes = f.readAll();
    if (bytes.contains('\0')) return ini;  // binary content: treated as no file
    ini.exists = true;
    const QString text = textcodec::DecodeFileText(bytes);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        Line line{text.mid(start, end - start), {}};
        if (end < text.size()) {
            const qsizetype eolLength = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
            line.eol = text.mid(end, eolLength);
            end += eolLength;
        }
        ini.lines.append(line);
        start = end;
    }
    return ini;
}

std::optional<QString> SectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith('[')) return std::nullopt;
    qsizetype close = t.indexOf(']');
    if (close < 0) close = t.size();
    return t.mid(1, close - 1).trimmed();
}

std::optional<QString> KeyName(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(';') || t.startsWith('[')) return std::nullopt;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0) return std::nullopt;
    return t.left(eq).trimmed();
}

// The text after "=", blanks around it removed; a value in matching quotes loses the quotes,
// which is how a value keeps blanks at its ends.
QString ValueOf(const QString& line) {
    const QString value = line.mid(line.indexOf('=') + 1).trimmed();
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return quoted ? value.mid(1, value.size() - 2) : value;
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first section header named `section`, or -1.
qsizetype FindSection(const IniText& ini, const QString& section) {
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        const auto name = SectionName(ini.lines[i].text);
        if (name && SameName(*name, section)) return i;
    }
    return -1;
}

// Index one past the last line of the section that starts at `header`.
qsizetype SectionEnd(const IniText& ini, qsizetype header) {
    qsizetype i = header + 1;
    while (i < ini.lines.size() && !SectionName(ini.lines[i].text)) ++i;
    return i;
}

qsizetype FindKey(const IniText& ini, qsizetype header, const QString& key) {
    const qsizetype end = SectionEnd(ini, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const auto name = KeyName(ini.lines[i].text);
        if (name && SameName(*name, key)) return i;
    }
    return -1;
}

std::optional<QString> LookUp(const QString& section, const QString& key, const QString& file) {
    const IniText ini = ReadIni(file);
    const qsizetype header = FindSection(ini, section);
    if (header < 0) return std::nullopt;
    const qsizetype at = FindKey(ini, header, key);
    if (at < 0) return std::nullopt;
    return ValueOf(ini.lines[at].text);
}

// The longest start of `text` whose UTF-8 form fits in maxBytes, never splitting a character.
QString CutToBytes(const QString& text, int maxBytes) {
    if (maxBytes <= 0) return {};
    if (text.toUtf8().size() <= maxBytes) return text;
    QString cut;
    int used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString piece = text.mid(i, width);
        const int bytes = int(piece.toUtf8().size());
        if (used + bytes > maxBytes) break;
        cut += piece;
        used += bytes;
        i += width;
    }
    return cut;
}

// The value as it stands in the file: a line break would end the line and start another key or
// section, so it becomes a blank; a NUL would make the whole file read as binary, so it is
// dropped. A value with blanks at its ends, or one that a reader would take for a quoted one,
// goes in quotes so that it reads back unchanged.
QString StoredForm(const QString& value) {
    QString stored = value;
    stored.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\r', ' ').replace('\n', ' ');
    stored.remove(QChar(0));
    const bool blankAtEnds = !stored.isEmpty() && (stored.front().isSpace() || stored.back().isSpace());
    const bool looksQuoted =
        stored.size() >= 2 && (stored.front() == '"' || stored.front() == '\'') && stored.back() == stored.front();
    return blankAtEnds || looksQuoted ? '"' + stored + '"' : stored;
}

QByteArray Serialise(const IniText& ini) {
    QString text;
    for (const Line& line : ini.lines) text += line.text + line.eol;
    return text.toUtf8();
}

WriteCheck& InstalledWriteCheck() {
    static WriteCheck check;
    return check;
}

void EndLastLine(IniText& ini) {
    if (!ini.lines.isEmpty() && ini.lines.last().eol.isEmpty()) ini.lines.last().eol = kNewLine;
}

}  // namespace

int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue, QString& value,
                            int bufferSize, const QString& file) {
    const auto found = LookUp(section, key, file);
    value = CutToBytes(found ? *found : defaultValue, bufferSize - 1);
    return int(value.size());
}

qint64 GetPrivateProfileInt(const QString& section, const QString& key, qint64 defaultValue, const QString& file) {
    const auto found = LookUp(section, key, file);
    if (!found || found->isEmpty()) return defaultValue;
    const QString& text = *found;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    qint64 number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (number < (qint64(1) << 40)) number = number * 10 + (text[i].unicode() - '0');
    }
    return negative ? -number : number;
}

QStringList GetPrivateProfileSectionNames(const QString& file) {
    QStringList names;
    for (const Line& line : ReadIni(file).lines) {
        if (const auto name = SectionName(line.text)) names << *name;
    }
    return names;
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value, const QString& file) {
    if (InstalledWriteCheck() && !InstalledWriteCheck()(section, key, file)) return false;
    IniText ini = ReadIni(file);
    if (!ini.exists && QFile::exists(file)) return false;  // present but unreadable: leave it alone
    const QString stored = StoredForm(value);
    const QString keyLine = key + "=" + stored;
    const qsizetype header = FindSection(ini, section);
    if (header < 0) {
        EndLastLine(ini);
        ini.lines.append({"[" + section + "]", kNewLine});
        ini.lines.append({keyLine, kNewLine});
    } else if (const qsizetype at = FindKey(ini, header, key); at >= 0) {
        ini.lines[at].text = *KeyName(ini.lines[at].text) + "=" + stored;
    } else {
        qsizetype insertAt = SectionEnd(ini, header);
        while (insertAt - 1 > header && ini.lines[insertAt - 1].text.trimmed().isEmpty()) --insertAt;
        if (ini.lines[insertAt - 1].eol.isEmpty()) ini.lines[insertAt - 1].eol = kNewLine;
        ini.lines.insert(insertAt, {keyLine, kNewLine});
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(Serialise(ini));
    return out.commit();
}

void SetWriteCheck(WriteCheck check) {
    InstalledWriteCheck() = std::move(check);
}

}  // namespace profile
