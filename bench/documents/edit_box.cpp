// The edit box with a large HTML document: load, keystrokes, save, memory.
// Run by hand: build/bench/documents_edit_box [size in MB, default 5]

#include "platform/rich_text_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

using namespace scrivane;

namespace {

QByteArray MakeHtml(qsizetype size) {
  QByteArray html = "<!DOCTYPE html>\r\n<html>\r\n<head><title>Large page</title></head>\r\n<body>\r\n";
  int n = 0;
  while (html.size() < size) {
    html += "  <tr><td class=\"cell\">" + QByteArray::number(n) +
            "</td><td><a href=\"/docs/page" + QByteArray::number(n % 97) +
            ".html\">Entry number " + QByteArray::number(n) + "</a> caf\xC3\xA9</td></tr>\r\n";
    if (++n % 40 == 0) html += "\r\n  <p>A paragraph of running text that goes on for a while.</p>\r\n";
  }
  html += "</body>\r\n</html>\r\n";
  return html;
}

long RssKb() {
  QFile f("/proc/self/statm");
  f.open(QIODevice::ReadOnly);
  const QList<QByteArray> fields = f.readAll().split(' ');
  return fields.value(1).toLong() * 4;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const double mb = argc > 1 ? std::atof(argv[1]) : 5.0;
  QTemporaryDir dir;
  const QString path = dir.filePath("page.html");
  const QByteArray html = MakeHtml(static_cast<qsizetype>(mb * 1024 * 1024));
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
  malloc_trim(0);
  const long before = RssKb();
  t.restart();
  box->LoadFile(path);
  const double loadMs = t.nsecsElapsed() / 1e6;
  QApplication::processEvents();
  const double shownMs = t.nsecsElapsed() / 1e6;
  malloc_trim(0);
  const long after = RssKb();
  std::printf("LoadFile:             %7.1f ms (shown after %.1f ms)\n", loadMs, shownMs);
  std::printf("memory of the box:    %7.1f MB = %.2f x the file\n", (after - before) / 1024.0,
              (after - before) * 1024.0 / html.size());

  // Keystrokes in the middle of the document, each handled and painted.
  box->SetSelStart(box->document()->characterCount() / 2);
  box->ensureCursorVisible();
  QApplication::processEvents();
  std::vector<double> ms, enter;
  for (int i = 0; i < 2000; ++i) {
    const bool isEnter = i % 50 == 49;
    t.restart();
    QTest::keyClick(box, isEnter ? Qt::Key_Return : Qt::Key_A);
    box->viewport()->repaint();
    (isEnter ? enter : ms).push_back(t.nsecsElapsed() / 1e6);
  }
  for (auto* v : {&ms, &enter}) {
    std::sort(v->begin(), v->end());
    std::printf("%s median %.3f ms, p99 %.3f ms, max %.3f ms\n", v == &ms ? "keystroke (letter):   " : "keystroke (Enter):    ",
                (*v)[v->size() / 2], (*v)[v->size() * 99 / 100], v->back());
  }

  t.restart();
  box->SaveFile(dir.filePath("saved.html"));
  std::printf("SaveFile:             %7.1f ms\n", t.nsecsElapsed() / 1e6);
  delete box;
  return 0;
}
