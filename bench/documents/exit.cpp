// The exit with ten open "Saved" documents of 5 MB each while connected to a
// local pyftpdlib: from the close request to the end of the process. Each
// run is a child process of this program with the real main window; the
// parent times from the line that asks the child to close its window to the
// child's end. Beside it, the same child with nothing open and off line:
// the floor of a program's end.
//
//     QT_QPA_PLATFORM=offscreen tests/fixtures/in-private-network.sh build/bench/documents_exit [runs]
//     (or under xvfb-run -a for a real X display)

#include "documents_editor.h"
#include "large_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

constexpr int kDocuments = 10;
constexpr qsizetype kDocumentBytes = 5 * 1024 * 1024;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The child: opens the documents (or nothing), says READY, waits for the
// parent's line, then closes its main window as the close box does.
int Child(bool loaded) {
  Editor e(u"tester"_s, u"secret"_s);
  Form1& f = e.form1();
  f.EndProgram = [] { QCoreApplication::quit(); };
  if (loaded) {
    e.press(u"Open"_s);
    if (f.Label9->Caption() != u"Connected"_s) return 2;
    if (!QTest::qWaitFor([&] { return f.Label7->Caption() == u"/"_s; }, 5000)) return 3;
    for (int i = 0; i < kDocuments; ++i) e.enterPath(u"page%1.html"_s.arg(i));
    for (int i = 0; i < kDocuments; ++i)
      if (e.slots().Label5[i]->Caption() != u"Saved"_s || e.slots().RichTextBox1[i]->IsEmpty()) return 4;
  }
  std::cout << "READY" << std::endl;
  std::string line;
  std::getline(std::cin, line);
  QElapsedTimer clock;
  clock.start();
  double closed = 0;
  QTimer::singleShot(0, &f, [&] {
    f.close();
    closed = clock.nsecsElapsed() / 1e6;
  });
  const int code = QCoreApplication::exec();
  const double looped = clock.nsecsElapsed() / 1e6;
  std::fprintf(stderr, "child: window closed %.1f ms, event loop left %.1f ms\n", closed, looped);
  return code;
}

// One run: milliseconds from the close request to the child's end.
double TimeOneExit(const QString& self, bool loaded) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(self, {u"--child"_s, loaded ? u"loaded"_s : u"empty"_s});
  QByteArray out;
  while (!out.contains("READY\n")) {
    if (!child.waitForReadyRead(120000)) {
      std::fprintf(stderr, "the child did not get ready (exit code %d)\n", child.exitCode());
      std::exit(1);
    }
    out += child.readAllStandardOutput();
  }
  QElapsedTimer clock;
  clock.start();
  child.write("close\n");
  child.waitForBytesWritten();
  child.waitForFinished(60000);
  const double ms = clock.nsecsElapsed() / 1e6;
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    std::fprintf(stderr, "the child failed (exit code %d)\n", child.exitCode());
    std::exit(1);
  }
  return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc > 2 && QByteArray(argv[1]) == "--child") return Child(QByteArray(argv[2]) == "loaded");

  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const QByteArray page = LargePage(kDocumentBytes, "\n");
  Server s;
  const bool started = s.start(ServerKind::Pyftpdlib, [&](const QString& root) {
    for (int i = 0; i < kDocuments; ++i) WriteWholeFile(root + u"/page%1.html"_s.arg(i), page);
  });
  if (!started) {
    std::fprintf(stderr, "no server on 127.0.0.1:21 (run in a private network namespace)\n");
    return 1;
  }
  const QString self = QCoreApplication::applicationFilePath();
  std::vector<double> loaded, empty;
  for (int run = 0; run < runs; ++run) {
    loaded.push_back(TimeOneExit(self, true));
    empty.push_back(TimeOneExit(self, false));
  }
  std::printf("exit, close request to process end, median of %d runs (platform %s)\n", runs,
              qPrintable(QGuiApplication::platformName()));
  std::printf("  %d documents of %.1f MB, connected:  %8.1f ms  (min %.1f, max %.1f)\n", kDocuments,
              page.size() / 1048576.0, Median(loaded), *std::min_element(loaded.begin(), loaded.end()),
              *std::max_element(loaded.begin(), loaded.end()));
  std::printf("  nothing open, off line:              %8.1f ms  (min %.1f, max %.1f)\n", Median(empty),
              *std::min_element(empty.begin(), empty.end()), *std::max_element(empty.begin(), empty.end()));
  return 0;
}
