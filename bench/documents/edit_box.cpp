// The edit box with a large HTML document: load, keystrokes, save, memory;
// then 10 MB files of other shapes (mixed line ends, NUL bytes), each
// loaded beside the plain one.
// Run by hand: build/bench/documents_edit_box [size in MB, default 5]

#include "large_page.h"
#include "measures.h"
#include "platform/large_buffers.h"
#include "platform/rich_text_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace scrivane;

namespace {

// 10 MB of the large page with its line ends replaced in turn by `ends`,
// and `insert` put into every line.
QByteArray Shaped(const QList<QByteArray>& ends, const QByteArray& insert = QByteArray()) {
  const QByteArray lf = LargePage(10 * 1024 * 1024, "\n");
  QByteArray out;
  out.reserve(lf.size() * 2);
  qsizetype from = 0;
  for (qsizetype n = 0;; ++n) {
    const qsizetype end = lf.indexOf('\n', from);
    if (end < 0) break;
    out += QByteArrayView(lf).sliced(from, end - from);
    out += insert;
    out += ends[n % ends.size()];
    from = end + 1;
  }
  return out;
}

// Median of five loads of each shape into a shown box, beside the plain one.
void LoadShapes(const QTemporaryDir& dir) {
  const QList<std::pair<const char*, QByteArray>> shapes = {
      {"LF (plain)", Shaped({"\n"})},
      {"CR LF", Shaped({"\r\n"})},
      {"LF and CR alternately", Shaped({"\n", "\r"})},
      {"LF and CR LF alternately", Shaped({"\n", "\r\n"})},
      {"CR CR LF (pure-ftpd)", Shaped({"\r\r\n"})},
      {"a NUL byte in every line", Shaped({"\n"}, QByteArray(1, '\0'))},
      {"NUL bytes only", QByteArray(10 * 1024 * 1024, '\0')},
      {"one line of letters", QByteArray(10 * 1024 * 1024, 'a')},
      {"NUL and letters, LF every 1000", (QByteArray(499, '\0') + QByteArray(500, 'a') + "\n").repeated(10 * 1024)},
  };
  std::printf("\nloading 10 MB of each shape, median of 5:\n");
  double plain = 0;
  for (const auto& [name, bytes] : shapes) {
    const QString path = dir.filePath("shape.html");
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    f.close();
    RichTextBox box;
    box.resize(900, 700);
    box.show();
    QApplication::processEvents();
    const double ms = MedianMs(5, [&] {
      box.LoadFile(path);
      QApplication::processEvents();
    });
    if (plain == 0) plain = ms;
    std::printf("  %-28s %8.1f ms   %.2f x plain\n", name, ms, ms / plain);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  KeepLargeBuffersMapped();  // as the program does
  const double mb = argc > 1 ? std::atof(argv[1]) : 5.0;
  QTemporaryDir dir;
  const QString path = dir.filePath("page.html");
  const QByteArray html = LargePage(static_cast<qsizetype>(mb * 1024 * 1024));
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(html);
  }
  std::printf("document: %.2f MB, %lld lines\n", html.size() / 1048576.0, static_cast<long long>(html.count('\n')));

  QElapsedTimer t;
  t.start();
  {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    volatile qsizetype n = f.readAll().size();
    (void)n;
  }
  std::printf("read from disk:       %7.1f ms\n", t.nsecsElapsed() / 1e6);

  auto* box = new RichTextBox;
  box->resize(900, 700);
  box->show();
  QApplication::processEvents();
  const long before = ResidentKb();
  t.restart();
  box->LoadFile(path);
  const double loadMs = t.nsecsElapsed() / 1e6;
  QApplication::processEvents();
  const double shownMs = t.nsecsElapsed() / 1e6;
  const long after = ResidentKb();
  std::printf("LoadFile:             %7.1f ms (shown after %.1f ms)\n", loadMs, shownMs);
  std::printf("memory of the box:    %7.1f MB = %.2f x the file\n", (after - before) / 1024.0,
              (after - before) * 1024.0 / html.size());

  // Keystrokes in the middle of the document, each handled and painted.
  box->SetSelStart(box->document()->characterCount() / 2);
  box->ensureCursorVisible();
  QApplication::processEvents();
  std::vector<double> ms, enter, letterHandled, enterHandled, repaintOnly;
  for (int i = 0; i < 2000; ++i) {
    const bool isEnter = i % 50 == 49;
    t.restart();
    QTest::keyClick(box, isEnter ? Qt::Key_Return : Qt::Key_A);
    (isEnter ? enterHandled : letterHandled).push_back(t.nsecsElapsed() / 1e6);
    box->viewport()->repaint();
    (isEnter ? enter : ms).push_back(t.nsecsElapsed() / 1e6);
  }
  std::vector<double> all = ms;
  all.insert(all.end(), enter.begin(), enter.end());
  for (auto* v : {&ms, &enter, &all}) {
    std::sort(v->begin(), v->end());
    std::printf("keystroke (%s): median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                v == &ms      ? "letter"
                : v == &enter ? "Enter"
                              : "all",
                Percentile(*v, 50), Percentile(*v, 99), v->back());
  }

  // Where the time goes: the key alone, and a repaint of the view with nothing changed.
  for (int i = 0; i < 200; ++i) {
    t.restart();
    box->viewport()->repaint();
    repaintOnly.push_back(t.nsecsElapsed() / 1e6);
  }
  for (auto* v : {&letterHandled, &enterHandled, &repaintOnly}) {
    std::sort(v->begin(), v->end());
    std::printf("%s: median %.3f ms, p99 %.3f ms\n",
                v == &letterHandled  ? "letter, before paint"
                : v == &enterHandled ? "Enter, before paint"
                                     : "repaint, unchanged",
                Percentile(*v, 50), Percentile(*v, 99));
  }

  t.restart();
  box->SaveFile(dir.filePath("saved.html"));
  std::printf("SaveFile:             %7.1f ms\n", t.nsecsElapsed() / 1e6);
  delete box;
  LoadShapes(dir);
  return 0;
}
