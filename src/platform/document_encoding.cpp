#include "platform/document_encoding.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace scrivane {
namespace {

constexpr std::array<char16_t, 32> kWindows1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The length of `bytes` without a UTF-8 character that the end splits
// (the next piece completes it).
qsizetype WholeCharacters(QByteArrayView bytes) {
  const qsizetype size = bytes.size();
  for (qsizetype i = size - 1; i >= 0 && i >= size - 4; --i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte
    const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return size - i >= length ? size : i;
  }
  return size;  // not UTF-8: the decoder will say so
}

}  // namespace

void FromWindows1252(QByteArrayView bytes, QString& text) {
  text.resize(bytes.size());
  QChar* out = text.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = QChar(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b));
  }
}

QByteArray ToWindows1252(QStringView text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text.at(i).unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      bytes.append(static_cast<char>(u));
      continue;
    }
    const auto* hit = std::find(kWindows1252High.begin(), kWindows1252High.end(), u);
    if (hit != kWindows1252High.end()) {
      bytes.append(static_cast<char>(0x80 + (hit - kWindows1252High.begin())));
      continue;
    }
    char32_t code = u;
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
      code = QChar::surrogateToUcs4(u, text.at(++i).unicode());
    bytes.append("&#" + QByteArray::number(static_cast<quint32>(code)) + ';');
  }
  return bytes;
}

QByteArray Encoded(QStringView text, DocumentEncoding encoding) {
  return encoding == DocumentEncoding::Utf8 ? text.toUtf8() : ToWindows1252(text);
}

// The buffers are taken again for each piece: fresh ones would be new
// memory for the system to hand out each time.
Read ReadUtf8(QFile& file, bool& bom, const TakePiece& take) {
  bom = file.peek(kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
  if (bom) file.skip(kUtf8ByteOrderMark.size());
  // The decoder refuses overlong forms, encoded surrogates and code points
  // beyond U+10FFFF, so what it takes gives the very same bytes back.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QByteArray piece;
  QString text;
  for (;;) {
    const qsizetype carried = piece.size();
    piece.resize(carried + kReadPiece);
    const qint64 read = file.read(piece.data() + carried, kReadPiece);
    if (read < 0) return Read::Failed;
    piece.resize(carried + read);
    const bool atEnd = read == 0;
    const QByteArrayView whole = QByteArrayView(piece).first(atEnd ? piece.size() : WholeCharacters(piece));
    text.resize(utf8.requiredSpace(whole.size()));
    const QChar* const end = utf8.appendToBuffer(text.data(), whole);
    if (utf8.hasError()) return Read::NotUtf8;
    take(QStringView(text.constData(), end), atEnd);
    if (atEnd) return Read::Done;
    piece.remove(0, whole.size());
  }
}

Read ReadWindows1252(QFile& file, const TakePiece& take) {
  QByteArray piece;
  QString text;
  for (;;) {
    piece.resize(kReadPiece);
    const qint64 read = file.read(piece.data(), kReadPiece);
    if (read < 0) return Read::Failed;
    piece.resize(read);
    FromWindows1252(piece, text);
    take(text, read == 0);
    if (read == 0) return Read::Done;
  }
}

}  // namespace scrivane
