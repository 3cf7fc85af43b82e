#pragma once
// Decoding of text files the program reads: UTF-8, or the Japanese Windows code page (CP932)
// for files that are not valid UTF-8, as written by the earlier Windows program.

#include <QByteArray>
#include <QString>

namespace textcodec {

// True when the bytes are valid UTF-8 (a leading byte-order mark is allowed).
bool IsValidUtf8(const QByteArray& bytes);

// The text of a file's bytes: UTF-8 when valid (without a byte-order mark), else CP932.
QString DecodeFileText(const QByteArray& bytes);

}  // namespace textcodec
