// A large HTML document on the editor's road, on the real main window
// (offscreen) against a local pyftpdlib, beside curl in the same ASCII mode
// and active data connections:
//   open  = download and load into the edit box   vs  curl download + reading the file
//   save  = the toolbar's Save                     vs  curl -T
//   keystrokes typed into the open document, each handled and painted
//   memory the open document holds, against its size
// The client always uses port 21, so run it in a network namespace of its
// own:
//
//     QT_QPA_PLATFORM=offscreen tests/fixtures/in-private-network.sh build/bench/documents_road [MB]

#include "documents_editor.h"
#include "large_page.h"
#include "measures.h"

#include <QApplication>
#include <QProcess>

#include <cstdio>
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

void Run(double mb) {
  // The server's file has LF line ends, as on most web servers.
  const QByteArray page = LargePage(static_cast<qsizetype>(mb * 1024 * 1024), "\n");

  Server s;
  const bool started = s.start(ServerKind::Pyftpdlib, [&](const QString& root) {
    QDir(root).mkpath(u"site"_s);
    WriteWholeFile(root + u"/site/page.html"_s, page);
  });
  if (!started) Fail(u"no server on 127.0.0.1:21 (run in a private network namespace)"_s);
  const QString url = u"ftp://%1:%2@127.0.0.1/site/"_s.arg(s.server->User(), s.server->Password());
  std::printf("document: %.2f MB, %lld lines, pyftpdlib, ASCII, %d runs each (median)\n\n",
              page.size() / 1048576.0, static_cast<long long>(page.count('\n')), kRuns);

  QTemporaryDir work;
  const QString curlFile = work.filePath(u"curl.html"_s);
  const double curlOpen = MedianMs(kRuns, [&] {
    Curl({url + u"page.html"_s, u"-o"_s, curlFile});
    volatile qsizetype n = ReadWholeFile(curlFile).size();
    (void)n;
  });

  Editor e(s.server->User(), s.server->Password());
  e.press(u"Open"_s);
  if (e.form1().Label9->Caption() != u"Connected"_s) Fail(u"could not connect"_s);
  e.enterPath(u"site"_s);
  DocumentSlots& slots = e.slots();
  RichTextBox& box = *slots.RichTextBox1[0];

  // Each open goes into slot 0, emptied before.
  std::vector<double> opens;
  long before = 0;
  for (int run = 0; run < kRuns; ++run) {
    box.SetText(QString());
    QApplication::processEvents();
    before = ResidentKb();
    opens.push_back(Milliseconds([&] { e.enterPath(u"page.html"_s); }));
    if (box.IsEmpty() || e.dialogs().ModalsShown() > 0) Fail(u"the document did not open"_s);
  }
  std::sort(opens.begin(), opens.end());
  QApplication::processEvents();
  const long after = ResidentKb();
  Ratio("open: download and load into the edit box", Percentile(opens, 50), curlOpen);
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
  std::printf("memory held by the open document:            %.1f MB = %.2f x its size\n",
              (after - before) / 1024.0, (after - before) * 1024.0 / page.size());

  // Keystrokes in the middle of the document, through the main window's
  // own handlers (change tracking), each one painted.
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
  const long typed = ResidentKb();
  std::printf("memory after typing:                          %.1f MB = %.2f x its size\n",
              (typed - before) / 1024.0, (typed - before) * 1024.0 / page.size());

  const QByteArray typedText = box.Text().replace(u"\r\n"_s, u"\n"_s).toUtf8();
  WriteWholeFile(curlFile, typedText);
  const double curlSave = MedianMs(kRuns, [&] { Curl({u"-T"_s, curlFile, url + u"curl-copy.html"_s}); });
  const double ourSave = MedianMs(kRuns, [&] {
    e.press(u"Save"_s);
    if (slots.Label5[0]->Caption() != DocumentSlots::Saved || e.dialogs().ModalsShown() > 0)
      Fail(u"the save failed"_s);
  });
  Ratio("save: the toolbar's Save", ourSave, curlSave);
  if (ReadWholeFile(s.root() + u"/site/page.html"_s) != typedText) Fail(u"the server's file is not the typed text"_s);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  try {
    Run(argc > 1 ? std::atof(argv[1]) : 5.0);
  } catch (const std::exception& failure) {
    std::printf("failed: %s\n", failure.what());
    return 1;
  }
  return 0;
}
