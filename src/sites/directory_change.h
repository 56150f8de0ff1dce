#pragma once

#include <QString>

namespace scrivane {

class FtpClient;
class MultiLineTextBox;

// Makes `target` the server's working directory and lists it: "CWD /" and
// the target, then "LIST" (the listing fills the remote list), each waited
// for, then "PWD" (whose reply sets the current directory later). The
// status transcript is cleared before each command. False at the first one
// that sets ErrorFlag; the commands after it are not sent.
bool RunDirectoryChange(FtpClient& ftp, MultiLineTextBox& Text6, const QString& target);

}  // namespace scrivane
