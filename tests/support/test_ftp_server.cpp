/*
 * Runs a real or scripted FTP server as a child process for the length of a test. Start checks
 * that port 21 is free, launches the chosen kind with its output going to a temporary file, then
 * polls the port until it accepts a connection or the process ends. The destructor stops the
 * process and waits for the port to close, because the next Start refuses a port that still
 * answers. The scripted kind also writes a log beside the served root, from which the received
 * commands are read back.
 */
#include "test_ftp_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

#include <cstdio>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

// Tries a real connection for up to 200 ms and drops it at once, so a server under test sees each
// probe as a client that connects and leaves.
bool PortAccepts(const QString& address = u"127.0.0.1"_s) {
  QTcpSocket probe;
  probe.connectToHost(address, 21);
  const bool accepted = probe.waitForConnected(200);
  probe.abort();
  return accepted;
}

QString Fixture(const QString& name) { return QDir(QStringLiteral(SCRIVANE_FIXTURES_DIR)).filePath(name); }

}  // namespace

bool AwaitListening(QProcess& process, const QString& address, QString& why) {
  const QDeadlineTimer deadline(15000);
  // One round takes at most about 250 ms, 200 for the probe and 50 for the wait on the process,
  // which also serves as the pause between probes.
  while (!PortAccepts(address)) {
    // The process's end is only seen through a wait on it, never by a sleep.
    if (process.state() == QProcess::NotRunning || process.waitForFinished(50)) {
      const QString command = (QStringList{process.program()} + process.arguments()).join(u' ');
      // The order matters: a process that failed to start has no exit status to judge, and an exit
      // code means something only after a normal exit.
      if (process.error() == QProcess::FailedToStart)
        why = u"%1 could not be started: %2"_s.arg(command, process.errorString());
      else if (process.exitStatus() == QProcess::CrashExit)
        why = u"%1 crashed before anything listened on %2:21"_s.arg(command, address);
      else
        why = u"%1 ended with exit code %2 before anything listened on %3:21"_s.arg(
            command, QString::number(process.exitCode()), address);
      return false;
    }
    if (deadline.hasExpired()) {
      why = u"nothing listened on %1:21 within 15 s"_s.arg(address);
      return false;
    }
  }
  return true;
}

TestFtpServer::TestFtpServer(ServerKind kind, QString log) : kind_(kind), log_(std::move(log)) {}

std::unique_ptr<TestFtpServer> TestFtpServer::Start(ServerKind kind, const QString& root, QString& why,
                                                    const QString& scenario, const QStringList& options) {
  // Without this check a server left from elsewhere would answer the probes and be taken for the
  // one started here.
  if (PortAccepts()) {
    why = u"something already listens on 127.0.0.1:21"_s;
    return nullptr;
  }
  const QString log = QDir(root).filePath(u"../scripted-server.log"_s);
  std::unique_ptr<TestFtpServer> server(new TestFtpServer(kind, log));
  // Opening creates the file and gives it its name, which the process needs below. The handle
  // stays open for reading the messages later.
  if (!server->messages_.open()) {
    why = u"no file for the server's messages: "_s + server->messages_.errorString();
    return nullptr;
  }
  QProcess& process = server->process_;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setStandardOutputFile(server->messages_.fileName());
  switch (kind) {
    case ServerKind::Pyftpdlib:
      process.start(u"/usr/bin/python3"_s, QStringList{Fixture(u"pyftpdlib-server.py"_s), u"--root"_s, root} + options);
      break;
    case ServerKind::Vsftpd: process.start(u"bash"_s, {Fixture(u"vsftpd-server.sh"_s), root}); break;
    case ServerKind::VsftpdStock: process.start(u"bash"_s, {Fixture(u"vsftpd-server.sh"_s), root, u"stock"_s}); break;
    case ServerKind::PureFtpd:
      if (!QFile::exists(Fixture(u"../../.deps/pure-ftpd/usr/sbin/pure-ftpd"_s))) {
        why = u"pure-ftpd is missing: run scripts/install-dependencies.sh"_s;
        return nullptr;
      }
      process.start(u"bash"_s, {Fixture(u"pure-ftpd-server.sh"_s), root});
      break;
    case ServerKind::Scripted:
      // Removes the log of an earlier run over the same root, so its commands can't show up among
      // this server's.
      QFile::remove(log);
      process.start(u"/usr/bin/python3"_s, {Fixture(u"scripted-ftp-server.py"_s), u"--scenario"_s, scenario,
                                            u"--root"_s, root, u"--log"_s, log});
      break;
  }
  if (!AwaitListening(process, u"127.0.0.1"_s, why)) {
    // Nothing has been read through this handle yet, so this yields the whole output. Returning
    // null then destroys the object, whose destructor stops a process that is still running.
    const QString said = QString::fromLocal8Bit(server->messages_.readAll()).trimmed();
    if (!said.isEmpty()) why += u": "_s + said;
    return nullptr;
  }
  server->started_ = true;
  return server;
}

TestFtpServer::~TestFtpServer() {
  // Asks politely first, for up to 5 s, and kills only if that fails. The messages are read after
  // this, when the process has had its chance to write its last lines.
  process_.terminate();
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(2000);
  }
  const QDeadlineTimer deadline(10000);
  while (PortAccepts() && !deadline.hasExpired()) QThread::msleep(50);
  // A server that never started told its messages in the reason.
  if (started_) {
    const QByteArray said = messages_.readAll();
    std::fwrite(said.constData(), 1, static_cast<size_t>(said.size()), stderr);
  }
}

QString TestFtpServer::User() const {
  return kind_ == ServerKind::Vsftpd || kind_ == ServerKind::VsftpdStock ? u"anonymous"_s : u"tester"_s;
}

QString TestFtpServer::Password() const { return u"secret"_s; }

QStringList TestFtpServer::ReceivedCommands() const {
  // A log of two lines, each with a line end, splits into three parts, the last one empty and
  // dropped. A missing log gives an empty list the same way.
  QStringList lines = QString::fromUtf8(ReadWholeFile(log_)).split(u'\n');
  lines.removeAll(QString());
  return lines;
}

// An unreadable file and an empty one both give an empty array, so callers can't tell them apart.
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
