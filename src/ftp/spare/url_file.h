#pragma once

#include <QString>

namespace scrivane {

class FtpClient;
class SettingsStore;

// Fetches the one file that a "FILE://host/dir/name" address names (the
// scheme in any case; text in front of it is ignored) over an anonymous
// login on port 21, into LocalFolder. True when the file was fetched.
//
// The arguments change, for callers that read them back: URL keeps
// its text after the scheme, LocalFolder ends with "/", and an empty
// Password becomes the setting "AnonymousPassword" of "Startup" ("tulip"
// unless a site changed it). An address ends at its first blank.
//
// The login closes any connection the client has open; the main window's
// connection state is not updated. It is refused, with nothing sent, while
// another operation waits on the client, for an "HTTP://" address, and for
// a file name that is empty, "." or ".." or holds "/" or "\", so the file
// can land nowhere but in LocalFolder; a file or link already there under
// that name is replaced, and a failed fetch leaves none. Every wait is the client's own, with
// its ends (closed connection, idle limit); "QUIT" ends the login.
bool GetURLFile(FtpClient& ftp, const SettingsStore& settings, QString& URL, QString& LocalFolder, QString& Password,
                int Seconds);

// Where "AnonymousPassword" lives, and its value when it is not set.
inline constexpr char16_t AnonymousPasswordSection[] = u"Startup";
inline constexpr char16_t AnonymousPasswordKey[] = u"AnonymousPassword";
inline constexpr char16_t DefaultAnonymousPassword[] = u"tulip";

}  // namespace scrivane
