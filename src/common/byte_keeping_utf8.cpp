#include "common/byte_keeping_utf8.h"

#include <QStringDecoder>

#include <cstring>

namespace scrivane {
namespace {

constexpr char16_t kFirstByteCode = 0xDC80;  // stands for byte 0x80; up to 0xDCFF for 0xFF

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// A code unit that stands for a byte: one of the reserved range that is not
// the second half of a surrogate pair (a real character beyond U+FFFF).
bool StandsForByte(QStringView text, qsizetype i) {
  const char16_t c = text[i].unicode();
  return c >= kFirstByteCode && c <= kFirstByteCode + 0x7F && (i == 0 || !text[i - 1].isHighSurrogate());
}

// The length of the valid UTF-8 character at `at`, or 0 when the bytes
// there do not start one (the first byte then stands for itself).
qsizetype ValidCharacterLength(QByteArrayView bytes, qsizetype at) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
  const unsigned char lead = byte(0);
  qsizetype length = 0;
  char32_t lowest = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (qsizetype i = 1; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// The length of the valid UTF-8 of `bytes` from `from` on.
qsizetype ValidPrefixLength(QByteArrayView bytes, qsizetype from) {
  qsizetype end = from;
  // Eight ASCII bytes at a time: most names are ASCII throughout.
  for (quint64 word; end + 8 <= bytes.size(); end += 8) {
    std::memcpy(&word, bytes.data() + end, 8);
    if (word & 0x8080808080808080ULL) break;
  }
  while (end < bytes.size()) {
    if (static_cast<unsigned char>(bytes[end]) < 0x80) {
      ++end;
      continue;
    }
    const qsizetype length = ValidCharacterLength(bytes, end);
    if (length == 0) break;
    end += length;
  }
  return end;
}

}  // namespace

QString DecodeKeepingBytes(QByteArrayView bytes) {
  qsizetype end = ValidPrefixLength(bytes, 0);
  // The common case: all valid, without a byte order mark (which
  // QString::fromUtf8 would drop).
  if (end == bytes.size() && !bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes);
  // A byte order mark is a character like any other here.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  if (end == bytes.size()) return utf8.decode(bytes);
  QString text;
  text.reserve(bytes.size());
  qsizetype at = 0;
  for (;;) {
    if (end > at) text += utf8.decode(bytes.sliced(at, end - at));
    if (end == bytes.size()) break;
    text += QChar(static_cast<char16_t>(kFirstByteCode + (static_cast<unsigned char>(bytes[end]) - 0x80)));
    at = end + 1;
    end = ValidPrefixLength(bytes, at);
  }
  return text;
}

QByteArray EncodeKeepingBytes(QStringView text) {
  if (!HoldsKeptBytes(text)) return text.toUtf8();
  QByteArray bytes;
  bytes.reserve(text.size());
  qsizetype from = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!StandsForByte(text, i)) continue;
    bytes += text.sliced(from, i - from).toUtf8();
    bytes += static_cast<char>(0x80 + (text[i].unicode() - kFirstByteCode));
    from = i + 1;
  }
  bytes += text.sliced(from).toUtf8();
  return bytes;
}

bool HoldsKeptBytes(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (StandsForByte(text, i)) return true;
  return false;
}

}  // namespace scrivane
