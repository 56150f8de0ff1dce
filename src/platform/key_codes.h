#pragma once

class QKeyEvent;

namespace scrivane {

// The system's key code of a key event (8 Backspace, 13 Enter, 27 Escape,
// 37..40 arrows, 48..57 digits, 65..90 letters, 112..123 F1..F12, ...);
// 0 for keys that have none.
int KeyCodeOf(const QKeyEvent& event);

// The code of a key that has no code of its own but types a character (é,
// ß, a Cyrillic or Greek letter): such keys are known by what they type.
inline constexpr int kCharacterKey = 231;

// The code that the key-down and key-up events carry: KeyCodeOf, or
// kCharacterKey for any other key that types a printable character, so
// that every key that types goes the same way whatever the layout.
int KeyDownCodeOf(const QKeyEvent& event);

// Character code of a key press as the KeyPress events carry it: the first
// character of the typed text (13 for Enter, 8 for Backspace), 0 for keys
// that type nothing.
int KeyAsciiOf(const QKeyEvent& event);

}  // namespace scrivane
