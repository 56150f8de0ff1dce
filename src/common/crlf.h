#pragma once

namespace scrivane {

// The line end of every file and protocol line the program writes itself.
inline constexpr char CrLf[] = "\r\n";

}  // namespace scrivane
