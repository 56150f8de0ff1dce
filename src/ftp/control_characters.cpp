/*
 * Both overloads test their text one unit at a time against the same range check; the first hit
 * ends the scan, and empty text holds none.
 */
#include "ftp/control_characters.h"

#include <algorithm>

namespace scrivane {

namespace {
constexpr bool IsControl(unsigned code) { return code < 32 || code == 127; }
}  // namespace

bool HoldsControlCharacter(QByteArrayView bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); });
}

bool HoldsControlCharacter(QStringView text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return IsControl(c.unicode()); });
}

}  // namespace scrivane
