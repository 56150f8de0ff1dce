// Our FTP client beside curl against local servers, in ASCII mode and
// active data connections: download and upload of a 50 MB HTML file on
// pyftpdlib and vsftpd (median of five runs, each a whole session: login,
// transfer, QUIT, for ours and for curl alike), then on pyftpdlib a listing
// of 20,000 entries (best of three) and the peak memory of a 200 MB
// download and upload. The client always uses port 21, so run it in a
// network namespace of its own:
//
//     tests/fixtures/in-private-network.sh build/bin/ftp_transfer_bench

#include "ftp/ftp_client.h"
#include "ftp/ftp_view.h"
#include "platform/events.h"
#include "test_ftp_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {
namespace {

constexpr int kRuns = 3;
constexpr int kTransferRuns = 5;

// Keeps what a main window would keep, without drawing it.
class BenchView : public FtpView {
 public:
  void SetSendLamp(bool) override {}
  void SetReceiveLamp(bool) override {}
  void SetByteCounter(const QString& text) override { counter_ = text; }
  void SetCurrentDirectory(const QString&) override {}
  void SetConnectionState(const QString&) override {}
  QString TranscriptText() const override { return transcript_; }
  void SetTranscriptText(const QString& text) override { transcript_ = text; }
  void AppendTranscript(const QString& text) override { transcript_ += text; }
  int RemoteEntryCount() const override { return static_cast<int>(entries_.size()); }
  void InsertRemoteEntry(int position, const QString& name, RemoteEntryKind kind) override {
    entries_.insert(position - 1, {name, kind});
  }
  void AppendRemoteEntry(const QString& name, RemoteEntryKind kind) override { entries_.append({name, kind}); }
  void ClearRemoteList() override { entries_.clear(); }
  void CloseDirectoryPanel() override {}
  void SetOpenEnabled(bool) override {}
  void RepaintLogo() override {}
  void SetBusyPointer(bool) override {}

 private:
  QString counter_;
  QString transcript_;
  QList<RemoteEntry> entries_;
};

void MakeHtmlFile(const QString& path, qint64 size) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  QByteArray block;
  for (int i = 0; block.size() < 1024 * 1024; ++i)
    block += "<p class=\"line\">Line " + QByteArray::number(i) + " of a large page, with some text.</p>\n";
  while (file.size() < size) file.write(block);
}

void MakeListingFolder(const QString& path, int entries) {
  QDir().mkpath(path);
  for (int i = 0; i < entries; ++i) {
    QFile file(QDir(path).filePath(u"page%1.html"_s.arg(i, 5, 10, QChar(u'0'))));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the listing folder");
  }
}

double Best(const std::function<void()>& run) {
  double best = 1e300;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer clock;
    clock.start();
    run();
    best = std::min(best, clock.nsecsElapsed() / 1e9);
  }
  return best;
}

double Median(const std::function<void()>& run) {
  std::vector<double> seconds;
  for (int i = 0; i < kTransferRuns; ++i) {
    QElapsedTimer clock;
    clock.start();
    run();
    seconds.push_back(clock.nsecsElapsed() / 1e9);
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

void Curl(const QStringList& arguments) {
  QProcess curl;
  curl.start(u"curl"_s, QStringList{u"-s"_s, u"-S"_s, u"--ftp-port"_s, u"127.0.0.1"_s} + arguments);
  if (!curl.waitForFinished(600000) || curl.exitCode() != 0)
    qFatal("curl failed: %s", curl.readAllStandardError().constData());
}

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
qint64 StatusKilobytes(const char* key) {
  QFile status(u"/proc/self/status"_s);
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(qstrlen(key) + 1).trimmed().split(' ').first().toLongLong();
  return -1;
}

void ResetPeakMemory() {
  QFile clear(u"/proc/self/clear_refs"_s);
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

class Bench {
 public:
  explicit Bench(const QString& root, const QString& user = u"tester"_s)
      : root_(root), user_(user), client_(view_, ProgramFolder(work_.path()), {}) {}

  void LogIn() {
    if (!client_.Login(u"127.0.0.1"_s, user_, u"secret"_s, 10)) qFatal("login failed");
  }

  // QUIT, and the end of the connection.
  void LogOut() {
    client_.SendFTPCommand(u"QUIT"_s);
    while (client_.dsSocket1.IsConnected()) DoEventsOrSleep(1);
  }

  void Download(const QString& name) {
    client_.SendFTPCommand(u"RETR "_s + name, false, Local());
    Expect(client_.WaitForReply(), 226);
  }

  void Upload(const QString& name) {
    QString errorText;
    Expect(client_.PutFile(Local(), name, errorText), 0);
  }

  void List(const QString& folder, int expected) {
    client_.SendFTPCommand(u"CWD "_s + folder);
    Expect(client_.WaitForReply(), 250);
    client_.ResetRemoteList();
    client_.SendFTPCommand(u"LIST"_s);
    Expect(client_.WaitForReply(), 226);
    while (!client_.Session().PendingCommand.isEmpty()) DoEventsOrSleep(5);
    if (view_.RemoteEntryCount() != expected + 1) qFatal("listed %d entries", view_.RemoteEntryCount());
    client_.SendFTPCommand(u"CWD /"_s);
    Expect(client_.WaitForReply(), 250);
  }

  QString Local() const { return work_.filePath(u"current.tmp"_s); }

 private:
  void Expect(int code, int wanted) {
    if (code != wanted) qFatal("reply %d instead of %d: %s", code, wanted, qPrintable(view_.TranscriptText()));
    view_.SetTranscriptText(QString());
  }

  QString root_;
  QString user_;
  QTemporaryDir work_;
  BenchView view_;
  FtpClient client_;
};

// 50 MB down and up, each run a session of its own, ours and curl's. Our
// upload sends the file as its download brought it (CR LF); curl sends the
// server's LF file with --crlf: the same bytes on the wire.
void Transfers(ServerKind kind, const char* name) {
  QTemporaryDir root;
  QDir(root.path()).mkpath(u"pub"_s);
  QFile::setPermissions(root.filePath(u"pub"_s), QFile::Permissions(0x7777));
  const QString big = root.filePath(u"pub/big.html"_s);
  MakeHtmlFile(big, 50LL * 1024 * 1024);
  QFile::setPermissions(big, QFile::Permissions(0x6666));
  QString why;
  const std::unique_ptr<TestFtpServer> server = TestFtpServer::Start(kind, root.path(), why);
  if (!server) qFatal("%s", qPrintable(why));
  const QString url = u"ftp://%1:secret@127.0.0.1/pub/"_s.arg(server->User());
  QTemporaryDir curlWork;
  const QString curlLocal = curlWork.filePath(u"curl.tmp"_s);

  Bench bench(root.path(), server->User());
  const auto session = [&](const std::function<void()>& transfer) {
    bench.LogIn();
    transfer();
    bench.LogOut();
  };
  const double ourDownload = Median([&] { session([&] { bench.Download(u"/pub/big.html"_s); }); });
  const double curlDownload = Median([&] { Curl({u"-B"_s, url + u"big.html"_s, u"-o"_s, curlLocal}); });
  const double ourUpload = Median([&] { session([&] { bench.Upload(u"/pub/up-ours.html"_s); }); });
  const double curlUpload = Median([&] { Curl({u"-B"_s, u"--crlf"_s, u"-T"_s, big, url + u"up-curl.html"_s}); });
  if (QFile(root.filePath(u"pub/up-ours.html"_s)).size() != QFile(big).size() ||
      QFile(root.filePath(u"pub/up-curl.html"_s)).size() != QFile(big).size())
    qFatal("an upload differs in size");
  std::printf("%-34s %9s %9s %7s\n", qPrintable(u"ASCII mode, local "_s + QString::fromLatin1(name)), "ours s",
              "curl s", "ratio");
  std::printf("%-34s %9.3f %9.3f %7.2f\n", "download 50 MB (median of 5)", ourDownload, curlDownload,
              ourDownload / curlDownload);
  std::printf("%-34s %9.3f %9.3f %7.2f\n\n", "upload 50 MB (median of 5)", ourUpload, curlUpload,
              ourUpload / curlUpload);
}

int Main() {
  Transfers(ServerKind::Pyftpdlib, "pyftpdlib");
  Transfers(ServerKind::Vsftpd, "vsftpd");

  QTemporaryDir root;
  const QString huge = root.filePath(u"huge.html"_s);
  MakeHtmlFile(huge, 200LL * 1024 * 1024);
  constexpr int kEntries = 20000;
  MakeListingFolder(root.filePath(u"listing"_s), kEntries);

  QString why;
  const std::unique_ptr<TestFtpServer> server = TestFtpServer::Start(ServerKind::Pyftpdlib, root.path(), why);
  if (!server) qFatal("%s", qPrintable(why));
  const QString url = u"ftp://tester:secret@127.0.0.1/"_s;

  Bench bench(root.path());
  bench.LogIn();

  const double ourList = Best([&] { bench.List(u"/listing"_s, kEntries); });
  const double curlList = Best([&] { Curl({u"--list-only"_s, url + u"listing/"_s, u"-o"_s, u"/dev/null"_s}); });
  const double curlLongList = Best([&] { Curl({url + u"listing/"_s, u"-o"_s, u"/dev/null"_s}); });

  std::printf("%-34s %9s %9s %7s\n", "ASCII mode, local pyftpdlib", "ours s", "curl s", "ratio");
  std::printf("%-34s %9.3f %9.3f %7.2f\n", "LIST 20000 entries, curl NLST", ourList, curlList, ourList / curlList);
  std::printf("%-34s %9.3f %9.3f %7.2f\n", "LIST 20000 entries, curl LIST", ourList, curlLongList,
              ourList / curlLongList);

  const qint64 idle = StatusKilobytes("VmRSS:");
  ResetPeakMemory();
  bench.Download(u"huge.html"_s);
  const qint64 downloadPeak = StatusKilobytes("VmHWM:");
  ResetPeakMemory();
  bench.Upload(u"/huge-up.html"_s);
  const qint64 uploadPeak = StatusKilobytes("VmHWM:");
  std::printf("memory, 200 MB: idle %lld KB; download peak %+lld KB, upload peak %+lld KB above idle\n",
              static_cast<long long>(idle), static_cast<long long>(downloadPeak - idle),
              static_cast<long long>(uploadPeak - idle));
  return 0;
}

}  // namespace
}  // namespace scrivane

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return scrivane::Main();
}
