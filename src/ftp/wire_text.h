#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace scrivane {

// How the FTP client turns the server's bytes into text and back.
//
// Commands, reply lines and listing lines are text to the rest of the
// program: names as the user reads them, sent back in CWD, RETR and STOR.
// A server's names may be in any encoding, so the lines are decoded byte
// for byte reversibly (see common/byte_keeping_utf8.h): UTF-8 reads as its
// characters, any other byte as a code point of its own; a command goes out
// as those same bytes, so a name reaches the server as it came.
// Transfer data is never converted: a download is written byte for byte as
// it arrives, and an upload sends the file's bytes (with only its line ends
// changed in ASCII mode); the document layer decides how a file's bytes
// become text.
QString DecodeWireText(QByteArrayView bytes);
QByteArray EncodeWireText(const QString& text);

}  // namespace scrivane
