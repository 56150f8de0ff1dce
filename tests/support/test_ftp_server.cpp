#include "test_ftp_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

bool PortAccepts() {
  QTcpSocket probe;
  probe.connectToHost(u"127.0.0.1"_s, 21);
  const bool accepted = probe.waitForConnected(200);
  probe.abort();
  return accepted;
}

QString Fixture(const QString& name) { return QDir(QStringLiteral(SCRIVANE_FIXTURES_DIR)).filePath(name); }

}  // namespace

TestFtpServer::TestFtpServer(ServerKind kind, QString log) : kind_(kind), log_(std::move(log)) {}

std::unique_ptr<TestFtpServer> TestFtpServer::Start(ServerKind kind, const QString& root, QString& why,
                                                    const QString& scenario, const QStringList& options) {
  if (PortAccepts()) {
    why = u"something already listens on 127.0.0.1:21"_s;
    return nullptr;
  }
  const QString log = QDir(root).filePath(u"../scripted-server.log"_s);
  std::unique_ptr<TestFtpServer> server(new TestFtpServer(kind, log));
  QProcess& process = server->process_;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  switch (kind) {
    case ServerKind::Pyftpdlib:
      process.start(u"/usr/bin/python3"_s, QStringList{Fixture(u"pyftpdlib-server.py"_s), u"--root"_s, root} + options);
      break;
    case ServerKind::Vsftpd:
      process.start(u"bash"_s, {Fixture(u"vsftpd-server.sh"_s), root});
      break;
    case ServerKind::VsftpdStock:
      process.start(u"bash"_s, {Fixture(u"vsftpd-server.sh"_s), root, u"stock"_s});
      break;
    case ServerKind::PureFtpd:
      if (!QFile::exists(Fixture(u"../../.deps/pure-ftpd/usr/sbin/pure-ftpd"_s))) {
        why = u"pure-ftpd is missing: run scripts/install-dependencies.sh"_s;
        return nullptr;
      }
      process.start(u"bash"_s, {Fixture(u"pure-ftpd-server.sh"_s), root});
      break;
    case ServerKind::Scripted:
      QFile::remove(log);
      process.start(u"/usr/bin/python3"_s, {Fixture(u"scripted-ftp-server.py"_s), u"--scenario"_s, scenario,
                                             u"--root"_s, root, u"--log"_s, log});
      break;
  }
  const QDeadlineTimer deadline(15000);
  while (!PortAccepts()) {
    if (process.state() == QProcess::NotRunning || deadline.hasExpired()) {
      why = u"the server did not start listening on 127.0.0.1:21"_s;
      return nullptr;
    }
    QThread::msleep(50);
  }
  return server;
}

TestFtpServer::~TestFtpServer() {
  process_.terminate();
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(2000);
  }
  const QDeadlineTimer deadline(10000);
  while (PortAccepts() && !deadline.hasExpired()) QThread::msleep(50);
}

QString TestFtpServer::User() const {
  return kind_ == ServerKind::Vsftpd || kind_ == ServerKind::VsftpdStock ? u"anonymous"_s : u"tester"_s;
}

QString TestFtpServer::Password() const { return u"secret"_s; }

QStringList TestFtpServer::ReceivedCommands() const {
  QStringList lines = QString::fromUtf8(ReadWholeFile(log_)).split(u'\n');
  lines.removeAll(QString());
  return lines;
}

QByteArray ReadWholeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

void WriteWholeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(content);
}

}  // namespace scrivane
