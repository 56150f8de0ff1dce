#pragma once

#include <QString>

namespace scrivane {

// True when the text, blanks around it aside, is an IPv4 address in dotted
// decimal form: four numbers 0..255 written without leading zeros or signs.
bool IsDottedQuad(const QString& text);

}  // namespace scrivane
