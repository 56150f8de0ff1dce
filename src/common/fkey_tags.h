#pragma once

#include <QString>

#include <array>

namespace scrivane {

// The tag texts of the function keys F2 to F12, index 0 for F2.
inline constexpr int FKeyTagCount = 11;
using FKeyTagList = std::array<QString, FKeyTagCount>;

}  // namespace scrivane
