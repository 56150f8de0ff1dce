/*
 * Converts between the keystroke notation and single strokes. Parsing is all or nothing: the first
 * error drops the strokes read so far, while an empty text gives an empty list. LiteralKeys braces
 * the notation's own characters, so its result parses back to the same text.
 */
#include "platform/keystrokes.h"

#include <QStringView>

namespace scrivane {

namespace {

// The characters that mean something in the notation.
bool IsNotationCharacter(char32_t c) { return c == U'^' || c == U'{' || c == U'}'; }

}  // namespace

std::optional<std::vector<KeyStroke>> ParseKeystrokes(const QString& keys) {
  // In UTF-32 a character beyond 16 bits is one element, so it fits one stroke and passes the
  // one-character name test.
  const std::u32string text = keys.toStdU32String();
  std::vector<KeyStroke> strokes;
  bool ctrl = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char32_t c = text[at];
    if (c == U'^') {
      if (ctrl) return std::nullopt;  // "^^" names no key
      ctrl = true;
      continue;
    }
    KeyStroke stroke{KeyStroke::Kind::Character, c, ctrl};
    if (c == U'}') return std::nullopt;
    if (c == U'{') {
      // "{}}" is the one name that holds its own closing brace.
      const size_t close = text.find(U'}', at + 2);
      if (close == std::u32string::npos) return std::nullopt;
      // For "{}}" the search starts at index 2 and finds the last brace, leaving "}" as the name;
      // "{}" finds none and is refused.
      const std::u32string name = text.substr(at + 1, close - at - 1);
      if (name.size() == 1) {
        stroke.character = name.front();
      } else if (QString::fromStdU32String(name).compare(u"ENTER", Qt::CaseInsensitive) == 0) {
        stroke = {KeyStroke::Kind::Enter, 0, ctrl};
      } else {
        return std::nullopt;
      }
      at = close;
    }
    strokes.push_back(stroke);
    ctrl = false;
  }
  // A trailing "^" is still waiting for its key.
  if (ctrl) return std::nullopt;
  return strokes;
}

QString LiteralKeys(const QString& text) {
  QString keys;
  keys.reserve(text.size());
  for (const char32_t c : text.toStdU32String()) {
    const QString character = QString::fromStdU32String(std::u32string(1, c));
    // For example, a^b becomes a{^}b.
    keys += IsNotationCharacter(c) ? u'{' + character + u'}' : character;
  }
  return keys;
}

}  // namespace scrivane
