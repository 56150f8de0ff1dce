// A directory listing into the real remote list of the main window, beside
// curl's listing of the same folder on the same local server, for
// pyftpdlib and vsftpd, at 20,000 and 60,000 entries (a tenth of them
// folders). Both are timed the same way, login included for both:
//   ours      = log in, then Enter in the path box (reset, CWD, LIST, PWD),
//               up to the last entry laid out and the list painted
//   curl LIST = curl -P 127.0.0.1 ftp://.../folder/  (LIST, long lines)
//   curl NLST = the same with --list-only, shown beside
// Each figure is the median of the runs. The client always uses port 21,
// so run it in a network namespace of its own, on a display:
//
//     tests/fixtures/in-private-network.sh xvfb-run -a build/bench/ftp_listing_bench [runs [server]]
//
// With QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 the accessibility bridge watches
// the list too, given a session bus and the accessibility bus, for example
//     ... xvfb-run -a dbus-run-session -- sh -c '/usr/libexec/at-spi-bus-launcher
//         --launch-immediately & sleep 1; QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 build/bench/ftp_listing_bench'
// The program says at its end whether the bridge was active.

#include "documents_editor.h"
#include "measures.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

[[noreturn]] void Fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

void Curl(const QStringList& arguments) {
  QProcess curl;
  curl.start(u"curl"_s, QStringList{u"-s"_s, u"-S"_s, u"--ftp-port"_s, u"127.0.0.1"_s} + arguments);
  if (!curl.waitForFinished(600000) || curl.exitCode() != 0)
    Fail(u"curl failed: "_s + QString::fromUtf8(curl.readAllStandardError()));
}

// A folder of `entries` names like the pages of a large site.
void MakeFolder(const QString& path, int entries) {
  QDir().mkpath(path);
  for (int i = 0; i < entries; ++i) {
    const QString name = QDir(path).filePath(u"page %1.html"_s.arg(i, 5, 10, QChar(u'0')));
    if (i % 10 == 9) {
      QDir().mkpath(name.chopped(5));
      continue;
    }
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly)) Fail(u"cannot write the listing folder"_s);
  }
}

void Row(const char* server, int entries, double ours, double curlList, double curlNlst) {
  std::printf("%-10s %6d   ours %8.1f ms   curl LIST %8.1f ms   ratio %.2f   curl NLST %8.1f ms\n", server, entries,
              ours, curlList, ours / curlList, curlNlst);
}

void Run(ServerKind kind, const char* name, int runs) {
  constexpr int kSizes[] = {20000, 60000};
  Server s;
  const bool started = s.start(kind, [&](const QString& root) {
    for (const int size : kSizes) MakeFolder(root + u"/list"_s + QString::number(size), size);
  });
  if (!started) Fail(u"no server on 127.0.0.1:21 (run in a private network namespace)"_s);
  const QString url = u"ftp://%1:%2@127.0.0.1/"_s.arg(s.server->User(), s.server->Password());

  Editor e(s.server->User(), s.server->Password());
  Form1& f = e.form1();
  for (const int size : kSizes) {
    const QString folder = u"list"_s + QString::number(size);
    const auto ours = [&] {
      if (!e.ftp().Login(u"127.0.0.1"_s, s.server->User(), s.server->Password(), 15))
        Fail(u"login failed: "_s + f.Text6->Text());
      e.enterPath(u"/"_s + folder);
      while (!e.ftp().Session().PendingCommand.isEmpty()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      QApplication::processEvents();
      f.ListView1->viewport()->repaint();
      if (f.ListView1->Count() != size + 1 || e.ftp().ErrorFlag() || e.dialogs().ModalsShown() > 0)
        Fail(u"listed %1 entries"_s.arg(f.ListView1->Count()));
      e.ftp().SendFTPCommand(u"QUIT"_s);
      e.ftp().WaitForReply();
    };
    ours();  // warms the server's and the system's caches alike
    const double curlList = MedianMs(runs, [&] { Curl({url + folder + u'/', u"-o"_s, u"/dev/null"_s}); });
    const double ourList = MedianMs(runs, ours);
    const double curlNlst = MedianMs(runs, [&] {
      Curl({u"--list-only"_s, url + folder + u'/', u"-o"_s, u"/dev/null"_s});
    });
    Row(name, size, ourList, curlList, curlNlst);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  try {
    std::printf("LIST into the remote list, login included, median of %d runs, platform %s\n", runs,
                qPrintable(QGuiApplication::platformName()));
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (only.isEmpty() || only == u"pyftpdlib"_s) Run(ServerKind::Pyftpdlib, "pyftpdlib", runs);
    if (only.isEmpty() || only == u"vsftpd"_s) Run(ServerKind::Vsftpd, "vsftpd", runs);
    std::printf("accessibility bridge: %s\n", QAccessible::isActive() ? "active" : "not active");
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
  return 0;
}
