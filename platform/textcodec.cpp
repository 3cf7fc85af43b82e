/*
 * Bytes that decode as UTF-8 once a leading byte-order mark is dropped are read as UTF-8; any
 * others go through the windows-31j decoder, or through Latin-1 when Qt offers no such decoder.
 */
#include "platform/textcodec.h"

#include <QStringDecoder>

namespace textcodec {

static QByteArray WithoutBom(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

bool IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString ignored = decoder.decode(WithoutBom(bytes));
    return !decoder.hasError();
}

QString DecodeFileText(const QByteArray& bytes) {
    if (IsValidUtf8(bytes)) return QString::fromUtf8(WithoutBom(bytes));
    QStringDecoder cp932("windows-31j");
    if (!cp932.isValid()) return QString::fromLatin1(bytes);
    return cp932.decode(bytes);
}

}  // namespace textcodec
