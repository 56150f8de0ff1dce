#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <memory>

namespace scrivane {

// Vsftpd converts line ends in ASCII mode; VsftpdStock is vsftpd as it
// comes, which carries the bytes unchanged.
enum class ServerKind { Pyftpdlib, Vsftpd, PureFtpd, Scripted, VsftpdStock };

// Waits until something accepts connections on address:21, at most 15 s,
// while `process` (a server or its launcher) runs. False, with the reason in
// `why`, at the limit or as soon as the process has ended.
bool AwaitListening(QProcess& process, const QString& address, QString& why);

// An FTP server of tests/fixtures on 127.0.0.1:21 (inside the test's own
// network namespace), serving the folder root. It runs from Start until the
// object is destroyed, which waits until the port is free again. What the
// server and its launcher print is kept and shown then, or in the reason
// when the server did not start.
class TestFtpServer {
 public:
  // Null (with the reason in `why`) when the server did not come up.
  // `options` go to the pyftpdlib launcher (for example "--anonymous").
  static std::unique_ptr<TestFtpServer> Start(ServerKind kind, const QString& root, QString& why,
                                              const QString& scenario = QString(), const QStringList& options = {});
  ~TestFtpServer();

  QString User() const;
  QString Password() const;
  // The command lines the scripted server received, in order.
  QStringList ReceivedCommands() const;

 private:
  TestFtpServer(ServerKind kind, QString log);

  ServerKind kind_;
  QString log_;
  QTemporaryFile messages_;
  bool started_ = false;
  QProcess process_;
};

QByteArray ReadWholeFile(const QString& path);
void WriteWholeFile(const QString& path, const QByteArray& content);

}  // namespace scrivane
