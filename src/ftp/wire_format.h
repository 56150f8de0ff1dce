#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace scrivane {

// How the FTP client writes and reads the small texts of the control
// connection: the wire text itself, control characters, dotted addresses,
// the PORT command and the path of a 257 reply.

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

// A control character (below 32, or 127) in a command would let the text
// around it act as another command, or confuse the server's reading of
// this one: no such text goes onto the control connection.
bool HoldsControlCharacter(QByteArrayView bytes);
bool HoldsControlCharacter(QStringView text);

// True when the text, blanks around it aside, is an IPv4 address in dotted
// decimal form: four numbers 0..255 written without leading zeros or signs.
bool IsDottedQuad(const QString& text);

// The PORT command for a dotted IPv4 address and a port:
// 192.168.1.5 and 1030 give "PORT 192,168,1,5,4,6".
QString PortCommand(const QString& dottedAddress, int port);

// The directory that a 257 reply names: the text after its first double
// quote up to the first one that is not doubled and ends a word, a doubled
// quote standing for one. The words after the path may hold quotes of
// their own; a lone quote inside a word belongs to the path, as servers
// that do not double quotes (pure-ftpd) send it. Nothing when the reply
// holds no quoted text.
std::optional<QString> QuotedPath(const QString& replyText);

}  // namespace scrivane
