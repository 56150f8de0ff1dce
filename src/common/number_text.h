#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace scrivane {

// A stored text read as a 16-bit whole number: blanks around it allowed, a
// decimal fraction rounded half to even. Nothing when the text is not a
// number or the result does not fit, so the caller keeps its old value.
std::optional<int16_t> TextToInteger(const QString& text);

// The leading digits of a text as a number (after leading blanks and an
// optional sign); 0 when there are none.
double LeadingNumber(const QString& text);

}  // namespace scrivane
