/*
 * Converts control-connection text to and from bytes and checks or builds the small pieces of
 * syntax in it. The two converters hand over to the byte-keeping UTF-8 functions, and both
 * control-character checks share one test, so bytes and text are judged alike.
 */
#include "ftp/wire_format.h"

#include "common/byte_keeping_utf8.h"

#include <QStringList>

#include <algorithm>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr bool IsControl(unsigned code) { return code < 32 || code == 127; }

// The part reads back unchanged as a number (so "0" passes, "010", "+1" and
// "1e2" do not) and lies in 0..255.
bool IsAddressPart(const QString& part) {
  // Three characters hold the largest part, 255, so longer text is turned away before it is
  // converted.
  if (part.isEmpty() || part.size() > 3) return false;
  bool ok = false;
  const int value = part.toInt(&ok);
  return ok && value >= 0 && value <= 255 && QString::number(value) == part;
}

}  // namespace

QString DecodeWireText(QByteArrayView bytes) { return DecodeKeepingBytes(bytes); }

QByteArray EncodeWireText(const QString& text) { return EncodeKeepingBytes(text); }

bool HoldsControlCharacter(QByteArrayView bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); });
}

bool HoldsControlCharacter(QStringView text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return IsControl(c.unicode()); });
}

bool IsDottedQuad(const QString& text) {
  const QStringList parts = text.trimmed().split(u'.');
  if (parts.size() != 4) return false;
  for (const QString& part : parts)
    if (!IsAddressPart(part)) return false;
  return true;
}

QString PortCommand(const QString& dottedAddress, int port) {
  // The address is not checked here: its parts are joined as they come, blanks included.
  const QStringList parts = dottedAddress.split(u'.');
  return u"PORT "_s + parts.join(u',') + u',' + QString::number(port / 256) + u',' + QString::number(port % 256);
}

std::optional<QString> QuotedPath(const QString& replyText) {
  const qsizetype first = replyText.indexOf(u'"');
  if (first < 0) return std::nullopt;
  QString path;
  for (qsizetype i = first + 1; i < replyText.size(); ++i) {
    const QChar c = replyText[i];
    // A null character stands for the end of the text, so a quote that is the last character
    // closes the path.
    const QChar next = i + 1 < replyText.size() ? replyText[i + 1] : QChar();
    if (c == u'"' && next == u'"') {
      // Skips the first quote of a pair and lets the second be appended below: "/a""b" followed by
      // a blank gives /a"b.
      ++i;
    } else if (c == u'"' && (next.isNull() || next.isSpace())) {
      return path;
    }
    path += c;
  }
  return std::nullopt;
}

}  // namespace scrivane
