/*
 * Sends the commands of a directory change in turn and stops at the first error; it returns
 * without waiting for the reply to PWD, so true does not mean that the current directory is
 * already updated.
 */
#include "sites/directory_change.h"

#include "ftp/ftp_client.h"
#include "platform/text_box.h"

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

bool RunDirectoryChange(FtpClient& ftp, MultiLineTextBox& Text6, const QString& target) {
  Text6.SetText(QString());
  ftp.SendFTPCommand(u"CWD /"_s + target);
  ftp.WaitForReply();
  if (ftp.ErrorFlag()) return false;
  Text6.SetText(QString());
  ftp.SendFTPCommand(u"LIST"_s);
  ftp.WaitForReply();
  if (ftp.ErrorFlag()) return false;
  Text6.SetText(QString());
  ftp.SendFTPCommand(u"PWD"_s);
  return !ftp.ErrorFlag();
}

}  // namespace scrivane
