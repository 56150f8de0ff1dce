// The bookmarks window opening over a bookmark file of 1,000 bookmarks, on
// the real main window and bookmarks window: from the toolbar's
// "Bookmarks" until the window is shown and painted, in each of its four
// views; and its close, which writes the file back. Beside it, the
// baseline: a plain QTreeWidget given the same rows, sorted, shown and
// painted the same way.
//
//     QT_QPA_PLATFORM=offscreen build/bench/bookmark_window [bookmarks]
// or, to paint on a real display server:  xvfb-run -a build/bench/bookmark_window

#include "../documents/measures.h"
#include "shell/form1_parts.h"
#include "shell/program.h"
#include "sites/frm_bookmark.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

constexpr int kRuns = 7;

QByteArray BookmarkFile(int count) {
  QByteArray bytes;
  for (int i = 0; i < count; ++i) {
    // Unsorted names, so that opening sorts them.
    const int n = (i * 7919) % count;
    bytes += u"\"/site/section-%1/pages\",\"Connection %2\",\"%3/%4/25  0%5:%6 PM\",\"\"\r\n"_s.arg(n)
                 .arg(n % 17)
                 .arg(1 + n % 12, 2, 10, QChar(u'0'))
                 .arg(1 + n % 28, 2, 10, QChar(u'0'))
                 .arg(1 + n % 9)
                 .arg(n % 60, 2, 10, QChar(u'0'))
                 .toUtf8();
  }
  return bytes;
}

// Each field of the file in rows of four, as the baseline is given them.
QList<QStringList> Rows(const QByteArray& bytes) {
  QList<QStringList> rows;
  for (const QByteArray& line : bytes.split('\n')) {
    const QString text = QString::fromUtf8(line).trimmed();
    if (text.isEmpty()) continue;
    QStringList fields = text.mid(1, text.size() - 2).split(u"\",\""_s);
    rows.append(fields);
  }
  return rows;
}

double Baseline(const QList<QStringList>& rows) {
  return MedianMs(kRuns, [&] {
    QTreeWidget tree;
    tree.setColumnCount(4);
    tree.setHeaderLabels({u"Name"_s, u"Connection"_s, u"Created"_s, u"Last Visited"_s});
    tree.setRootIsDecorated(false);
    tree.setUniformRowHeights(true);
    QList<QTreeWidgetItem*> items;
    for (const QStringList& row : rows) items.append(new QTreeWidgetItem(row));
    tree.addTopLevelItems(items);
    tree.sortItems(0, Qt::AscendingOrder);
    tree.resize(467, 200);
    tree.show();
    tree.repaint();
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  QTemporaryDir folder;
  const QByteArray file = BookmarkFile(count);
  Program program(Platform::ForTests(folder.path()));
  program.LoadForm1();
  program.MainWindow().show();
  Dialogs& dialogs = program.Sys().Dialog();
  std::printf("bookmarks: %d (%lld bytes), %d runs each (median), platform %s\n\n", count,
              static_cast<long long>(file.size()), kRuns, qPrintable(QGuiApplication::platformName()));

  const char* views[] = {"large icons", "small icons", "list", "details"};
  for (int view = 0; view < 4; ++view) {
    program.Sys().Settings().SaveSetting(u"bkmrk"_s, u"View"_s, QString::number(view));
    double openMs = 0;
    std::vector<double> opens, closes;
    for (int run = 0; run < kRuns; ++run) {
      QFile out(folder.filePath(u"Bookmarks.tsd"_s));
      if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) return 1;
      out.close();
      QElapsedTimer clock;
      int shown = 0;
      dialogs.SetModalHandler([&](QDialog& dialog) {
        dialog.repaint();
        openMs = clock.nsecsElapsed() / 1e6;
        shown = static_cast<frmBookMark&>(dialog).ListView1.Count();
        clock.restart();
        dialog.reject();
      });
      clock.start();
      program.MainWindow().Commands->Toolbar1_ButtonClick(program.MainWindow().Toolbar1->Buttons(u"Bookmarks"_s));
      closes.push_back(clock.nsecsElapsed() / 1e6);
      opens.push_back(openMs);
      if (shown != count) {
        std::fprintf(stderr, "the window showed %d bookmarks, not %d\n", shown, count);
        return 1;
      }
    }
    std::sort(opens.begin(), opens.end());
    std::sort(closes.begin(), closes.end());
    std::printf("open, %-12s %8.1f ms   close (writes the file) %6.1f ms\n", views[view], opens[opens.size() / 2],
                closes[closes.size() / 2]);
  }
  std::printf("\nbaseline: QTreeWidget, same rows, sorted, shown, painted: %.1f ms\n", Baseline(Rows(file)));
  return 0;
}
