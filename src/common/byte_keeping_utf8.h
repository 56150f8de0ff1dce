#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace scrivane {

// Text that must go back out as the very bytes it came in as: names from a
// server, which may be in any encoding, and the list files that keep them.
//
// Valid UTF-8 reads as its characters. Every byte of a sequence that is not
// valid UTF-8 (a stray byte, an overlong form, an encoded surrogate, a
// character cut short at the end) reads as its own code point from U+DC80
// to U+DCFF, which no valid UTF-8 can give; encoding turns those back into
// the bytes and everything else into UTF-8. So encoding what was decoded
// gives the original bytes, whatever they were.
QString DecodeKeepingBytes(QByteArrayView bytes);
QByteArray EncodeKeepingBytes(QStringView text);

// The text holds a code point that stands for a byte.
bool HoldsKeptBytes(QStringView text);

// The mark some editors put at the start of a UTF-8 file.
inline const QByteArray kUtf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

}  // namespace scrivane
