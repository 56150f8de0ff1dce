#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace scrivane {

// One key of the keystroke notation: a character typed as itself, or the
// Enter key; with Ctrl held down or not.
struct KeyStroke {
  enum class Kind { Character, Enter };
  Kind kind = Kind::Character;
  char32_t character = 0;
  bool ctrl = false;

  bool operator==(const KeyStroke&) const = default;
};

// Reads the keystroke notation: "^" holds Ctrl down for the next key,
// "{ENTER}" is the Enter key (any letter case), and "{" with one character
// and "}" types that character ("{^}", "{{}", "{}}"); every other character
// is typed as it stands. Nothing for a text outside the notation: an unknown
// name in braces, an unclosed brace, a "^" with no key after it.
std::optional<std::vector<KeyStroke>> ParseKeystrokes(const QString& keys);

// The notation that types `text` exactly as it is.
QString LiteralKeys(const QString& text);

}  // namespace scrivane
