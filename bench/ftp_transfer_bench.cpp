// Our FTP client beside curl against one local pyftpdlib, in ASCII mode:
// download and upload of a 50 MB HTML file, a listing of 20,000 entries,
// and the peak memory of a 200 MB download and upload. The client always
// uses port 21, so run it in a network namespace of its own, as root:
//
//     tests/fixtures/in-private-network.sh build/bin/ftp_transfer_bench
//
// It prints the best of three runs of each and the ratios to curl.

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

#include <cstdio>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {
namespace {

constexpr int kRuns = 3;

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
  explicit Bench(const QString& root) : root_(root), client_(view_, ProgramFolder(work_.path()), {}) {}

  void LogIn() {
    if (!client_.Login(u"127.0.0.1"_s, u"tester"_s, u"secret"_s, 10)) qFatal("login failed");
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
  QTemporaryDir work_;
  BenchView view_;
  FtpClient client_;
};

int Main() {
  QTemporaryDir root;
  const QString big = root.filePath(u"big.html"_s);
  const QString huge = root.filePath(u"huge.html"_s);
  MakeHtmlFile(big, 50LL * 1024 * 1024);
  MakeHtmlFile(huge, 200LL * 1024 * 1024);
  constexpr int kEntries = 20000;
  MakeListingFolder(root.filePath(u"listing"_s), kEntries);

  QString why;
  const std::unique_ptr<TestFtpServer> server = TestFtpServer::Start(ServerKind::Pyftpdlib, root.path(), why);
  if (!server) qFatal("%s", qPrintable(why));
  const QString url = u"ftp://tester:secret@127.0.0.1/"_s;
  QTemporaryDir curlWork;
  const QString curlLocal = curlWork.filePath(u"curl.tmp"_s);

  Bench bench(root.path());
  bench.LogIn();

  const double ourDownload = Best([&] { bench.Download(u"big.html"_s); });
  const double curlDownload = Best([&] { Curl({u"-B"_s, url + u"big.html"_s, u"-o"_s, curlLocal}); });
  const double ourUpload = Best([&] { bench.Upload(u"/up-ours.html"_s); });
  const double curlUpload = Best([&] { Curl({u"-B"_s, u"-T"_s, curlLocal, url + u"up-curl.html"_s}); });
  const double ourList = Best([&] { bench.List(u"/listing"_s, kEntries); });
  const double curlList = Best([&] { Curl({u"--list-only"_s, url + u"listing/"_s, u"-o"_s, u"/dev/null"_s}); });
  const double curlLongList = Best([&] { Curl({url + u"listing/"_s, u"-o"_s, u"/dev/null"_s}); });

  if (QFile(root.filePath(u"up-ours.html"_s)).size() != QFile(big).size()) qFatal("our upload differs in size");

  std::printf("%-34s %9s %9s %7s\n", "ASCII mode, local pyftpdlib", "ours s", "curl s", "ratio");
  std::printf("%-34s %9.3f %9.3f %7.2f\n", "download 50 MB", ourDownload, curlDownload, ourDownload / curlDownload);
  std::printf("%-34s %9.3f %9.3f %7.2f\n", "upload 50 MB", ourUpload, curlUpload, ourUpload / curlUpload);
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
