#pragma once

#include "fake_ftp_view.h"
#include "ftp/ftp_client.h"

#include <QTemporaryDir>

namespace scrivane {

// A fresh FTP client on a fake main window, with a program folder of its own.
struct ClientFixture {
  explicit ClientFixture(const QStringList& arguments = {}) : client(view, ProgramFolder(folder.path()), arguments) {}

  QString TransferFile() const { return folder.filePath(QStringLiteral("current.tmp")); }

  // Sends a command and waits for its reply, as the program's callers do.
  int Run(const QString& command, const QString& localPath = QString()) {
    client.SendFTPCommand(command, false, localPath);
    return client.WaitForReply();
  }

  QTemporaryDir folder;
  FakeFtpView view;
  FtpClient client;
};

}  // namespace scrivane
