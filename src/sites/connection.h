#pragma once

#include <QString>

namespace scrivane {

// A named set of FTP login details. The name stands in the connection list
// and names the connection's section of the settings store, which holds the
// other three under the keys below.
struct Connection {
  QString Name;
  QString Host;
  QString User;
  QString Password;
};

inline constexpr char16_t HostKey[] = u"Host";
inline constexpr char16_t UserKey[] = u"User";
inline constexpr char16_t PasswordKey[] = u"Pcode";

}  // namespace scrivane
