#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace scrivane {

// How the FTP client turns the server's bytes into text and back.
//
// Commands, reply lines and listing lines are text to the rest of the
// program: names as the user reads them, sent back in CWD and RETR. The
// client sends every command in UTF-8 and reads the server's lines as UTF-8;
// a line that is not valid UTF-8 is read as Latin-1 (one character a byte),
// so that nothing is lost or turned into replacement characters on screen.
// Transfer data is never converted: a download is written byte for byte as
// it arrives, and an upload sends the file's bytes (with only its line ends
// changed in ASCII mode); the document layer decides how a file's bytes
// become text.
QString DecodeWireText(QByteArrayView bytes);
QByteArray EncodeWireText(const QString& text);

}  // namespace scrivane
