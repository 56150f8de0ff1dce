// A large HTML document on the editor's road, on the real main window
// (offscreen) against local pyftpdlib and vsftpd, beside curl in the same
// ASCII mode and active data connections:
//   open  = connect (login, the listing), download and load into the edit
//           box, shown          vs  curl: login, the listing, the download
//                                    (one session), then reading the file
//   peak memory of an open, against the page's size
// and on pyftpdlib:
//   save  = the toolbar's Save                     vs  curl -T --crlf
//   keystrokes typed into the open document, each handled and painted
// Medians of five runs. The client always uses port 21, so run it in a
// network namespace of its own:
//
//     QT_QPA_PLATFORM=offscreen tests/fixtures/in-private-network.sh build/bench/documents_road [MB ...]

#include "documents_editor.h"
#include "large_page.h"
#include "measures.h"

#include <QApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

constexpr int kRuns = 5;

// Thrown on a failed step, so that the server is stopped on the way out.
[[noreturn]] void Fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

void Curl(const QStringList& arguments) {
  QProcess curl;
  curl.start(u"curl"_s, QStringList{u"-s"_s, u"-S"_s, u"-B"_s, u"--ftp-port"_s, u"127.0.0.1"_s} + arguments);
  if (!curl.waitForFinished(600000) || curl.exitCode() != 0)
    Fail(u"curl failed: "_s + QString::fromUtf8(curl.readAllStandardError()));
}

void Ratio(const char* what, double ours, double theirs) {
  std::printf("%-44s %8.1f ms   baseline %8.1f ms   ratio %.2f\n", what, ours, theirs, ours / theirs);
}

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
long StatusKb(const char* key) {
  QFile status(u"/proc/self/status"_s);
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(qstrlen(key) + 1).trimmed().split(' ').first().toLong();
  return -1;
}

void ResetPeakMemory() {
  QFile clear(u"/proc/self/clear_refs"_s);
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

void Run(ServerKind kind, const char* name, double mb, bool typeAndSave) {
  // The server's file has LF line ends, as on most web servers.
  const QByteArray page = LargePage(static_cast<qsizetype>(mb * 1024 * 1024), "\n");

  Server s;
  const bool started = s.start(kind, [&](const QString& root) { WriteWholeFile(root + u"/page.html"_s, page); });
  if (!started) Fail(u"no server on 127.0.0.1:21 (run in a private network namespace)"_s);
  const QString url = u"ftp://%1:%2@127.0.0.1/"_s.arg(s.server->User(), s.server->Password());
  std::printf("document: %.2f MB, %lld lines, %s, ASCII, %d runs each (median)\n", page.size() / 1048576.0,
              static_cast<long long>(page.count('\n')), name, kRuns);

  QTemporaryDir work;
  const QString curlFile = work.filePath(u"curl.html"_s);
  const double curlOpen = MedianMs(kRuns, [&] {
    Curl({url, u"-o"_s, u"/dev/null"_s, url + u"page.html"_s, u"-o"_s, curlFile});
    volatile qsizetype n = ReadWholeFile(curlFile).size();
    (void)n;
  });

  Editor e(s.server->User(), s.server->Password());
  DocumentSlots& slots = e.slots();
  RichTextBox& box = *slots.RichTextBox1[0];
  Form1& f = e.form1();
  // Each open is a session of its own, into slot 0, emptied before.
  std::vector<double> opens, connects, peaks;
  for (int run = 0; run < kRuns; ++run) {
    box.SetText(QString());
    QApplication::processEvents();
    const long before = ResidentKb();
    ResetPeakMemory();
    double connect = 0;
    opens.push_back(Milliseconds([&] {
      connect = Milliseconds([&] { e.press(u"Open"_s); });
      e.enterPath(u"page.html"_s);
      QApplication::processEvents();
    }));
    connects.push_back(connect);
    peaks.push_back((StatusKb("VmHWM:") - before) * 1024.0 / page.size());
    if (f.Label9->Caption() != u"Connected"_s) Fail(u"could not connect"_s);
    if (box.IsEmpty() || e.dialogs().ModalsShown() > 0) Fail(u"the document did not open"_s);
    if (run + 1 < kRuns) {
      e.press(u"Disconnect"_s);
      while (e.ftp().dsSocket1.IsConnected()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
  }
  std::sort(opens.begin(), opens.end());
  std::sort(connects.begin(), connects.end());
  Ratio("open: connect, download, load, show", Percentile(opens, 50), curlOpen);
  std::printf("  of which connecting (login, listing, panel) %.1f ms\n", Percentile(connects, 50));
  std::printf("peak memory of an open, above the window's:   %s x the page\n",
              qPrintable(std::accumulate(peaks.begin(), peaks.end(), QString(), [](const QString& all, double peak) {
                return all + QString::number(peak, 'f', 2) + u' ';
              })));
  {
    const QString transferFile = QDir(e.folder()).filePath(u"current.tmp"_s);
    const double download = MedianMs(kRuns, [&] {
      QFile::remove(transferFile);
      e.ftp().SendFTPCommand(u"RETR page.html"_s, false, transferFile);
      e.ftp().WaitForReply();
    });
    RichTextBox scratch;
    const double load = MedianMs(kRuns, [&] { scratch.LoadFile(transferFile); });
    std::printf("  of which the download %.1f ms, the load into an edit box %.1f ms\n", download, load);
  }

  if (!typeAndSave) {
    std::printf("\n");
    return;
  }

  // Keystrokes in the middle of the document, through the main window's
  // own handlers (change tracking), each one painted.
  const long before = ResidentKb();
  box.SetFocus();
  box.SetSelStart(box.document()->characterCount() / 2);
  box.ensureCursorVisible();
  QApplication::processEvents();
  std::vector<double> ms;
  for (int i = 0; i < 2000; ++i) {
    const Qt::Key key = i % 50 == 49 ? Qt::Key_Return : Qt::Key_A;
    ms.push_back(Milliseconds([&] {
      QTest::keyClick(&box, key);
      box.viewport()->repaint();
    }));
  }
  std::sort(ms.begin(), ms.end());
  std::printf("keystroke (2000, every 50th Enter):           median %.3f ms   p99 %.3f ms   max %.3f ms\n",
              Percentile(ms, 50), Percentile(ms, 99), ms.back());
  std::printf("memory taken by typing:                       %.1f MB\n", (ResidentKb() - before) / 1024.0);

  // The server stores the LF form of what was typed; curl sends that with
  // --crlf, as our upload sends the CR LF the download brought.
  const QByteArray typedText = box.Text().replace(u"\r\n"_s, u"\n"_s).toUtf8();
  WriteWholeFile(curlFile, typedText);
  const double curlSave = MedianMs(kRuns, [&] { Curl({u"--crlf"_s, u"-T"_s, curlFile, url + u"curl-copy.html"_s}); });
  const double ourSave = MedianMs(kRuns, [&] {
    e.press(u"Save"_s);
    if (slots.Label5[0]->Caption() != DocumentSlots::Saved || e.dialogs().ModalsShown() > 0) Fail(u"the save failed"_s);
  });
  Ratio("save: the toolbar's Save", ourSave, curlSave);
  if (ReadWholeFile(s.root() + u"/page.html"_s) != typedText) Fail(u"the server's file is not the typed text"_s);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  try {
    QList<double> sizes;
    for (int i = 1; i < argc; ++i) sizes << std::atof(argv[i]);
    if (sizes.isEmpty()) sizes = {5.0, 20.0};
    for (const double mb : sizes) {
      Run(ServerKind::Pyftpdlib, "pyftpdlib", mb, mb == sizes.first());
      Run(ServerKind::Vsftpd, "vsftpd", mb, false);
    }
  } catch (const std::exception& failure) {
    std::printf("failed: %s\n", failure.what());
    return 1;
  }
  return 0;
}
