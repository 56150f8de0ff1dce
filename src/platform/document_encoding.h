#pragma once

#include "common/byte_keeping_utf8.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

class QFile;

namespace scrivane {

// How a document's bytes are its text. A file is read as UTF-8 when it is
// valid UTF-8 and otherwise as Windows-1252 (every byte a character of its
// own), and saved in the same encoding, so a file loaded and saved
// unchanged keeps every byte.
enum class DocumentEncoding { Utf8, Windows1252 };

// A file is read in pieces of this size, each decoded straight into the
// text, so that its bytes are never held whole beside it.
inline constexpr qint64 kReadPiece = 256 * 1024;

// Windows-1252 as browsers read it: the five bytes it leaves unassigned
// stand for the control characters of the same number, so every byte is a
// character of its own and back.
void FromWindows1252(QByteArrayView bytes, QString& text);
// A character Windows-1252 cannot hold is written as a numeric character
// reference ("&#20013;"), which keeps the file in its encoding and the page
// showing it.
QByteArray ToWindows1252(QStringView text);

QByteArray Encoded(QStringView text, DocumentEncoding encoding);

enum class Read { Done, NotUtf8, Failed };

// Hands on each piece of the text and whether it is the last.
using TakePiece = std::function<void(QStringView, bool)>;

// Reads the file as UTF-8 and hands its text on piece by piece, each
// ending on a whole character; NotUtf8 as soon as a byte is not (the
// pieces handed on so far are then of no use). A byte order mark at its
// start is taken off and noted in `bom`; a later one is text.
Read ReadUtf8(QFile& file, bool& bom, const TakePiece& take);
Read ReadWindows1252(QFile& file, const TakePiece& take);

}  // namespace scrivane
