// Find and replace and the tag keys on large documents, in the program's
// real main window and find window, beside sed doing the same replacement.
// Run by hand: xvfb-run -a build/bench/documents_editing   (or offscreen:
// QT_QPA_PLATFORM=offscreen build/bench/documents_editing)

#include "documents/frm_find.h"
#include "large_page.h"
#include "measures.h"
#include "shell/form1_parts.h"
#include "shell/program.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>
#include <vector>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRuns = 5;

// About 5 MB in 100,000 lines, each holding "needle" once.
QByteArray NeedlePage() {
  QByteArray page;
  // The number is padded to six digits, so every line has 52 bytes: 5,200,000 in all, or 4.96 MB.
  for (int n = 0; n < 100000; ++n)
    page += "<tr><td>" + QByteArray::number(n).rightJustified(6, '0') + "</td><td>a needle in a row</td></tr>\r\n";
  return page;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

// A program with its main window shown, working in a temporary directory of its own. `dir` must
// stay declared before `program`: it is made first, since the program is given its path, and
// removed only after the program has gone.
struct Window {
  QTemporaryDir dir;
  std::unique_ptr<Program> program = std::make_unique<Program>(Platform::ForTests(dir.path()));
  Window() {
    program->LoadForm1();
    form1().show();
    QApplication::processEvents();
  }
  Form1& form1() { return program->MainWindow(); }
  RichTextBox& box(int i) { return *form1().Slots->RichTextBox1[i]; }
  frmFind& find() {
    // The find window is made on first use by clicking the toolbar's Find button, as a user would.
    // The line after relies on that click having set the pointer.
    if (!form1().frmFind) form1().Commands->Toolbar1_ButtonClick(form1().Toolbar1->Buttons(u"Find"_s));
    return *static_cast<frmFind*>(form1().frmFind);
  }
  // Loads the file into slot i, shown, the caret at the start.
  void load(int i, const QString& path) {
    form1().SSTab1->SetTabVisible(i, true);
    box(i).LoadFile(path);
    box(i).SetSelStart(0);
  }
  // A press of a find window button, painted.
  double press(CommandButton& button) {
    // Handling the pending events inside the timed part counts the repaint as well as the click.
    return Milliseconds([&] {
      button.click();
      QApplication::processEvents();
    });
  }
};

void ReplaceAllBesideSed() {
  Window w;
  const QByteArray page = NeedlePage();
  const QString path = w.dir.filePath(u"needles.html"_s);
  Write(path, page);
  std::printf("Replace All: %.2f MB, 100000 occurrences of \"needle\" -> \"pin\"\n", page.size() / 1048576.0);

  const double sedMs = MedianMs(kRuns, [&] {
    QProcess::execute(u"sh"_s, {u"-c"_s, u"sed -e 's/needle/pin/g' '"_s + path + u"' > '"_s + path + u".sed'"_s});
  });

  frmFind& find = w.find();
  find.Check1.SetValue(0);  // as sed: every occurrence, letter case as given
  find.Check2.SetValue(1);
  std::vector<double> ours;
  long before = 0, loaded = 0, after = 0;
  for (int run = 0; run < kRuns; ++run) {
    w.box(0).SetText(QString());
    QApplication::processEvents();
    before = ResidentKb();
    w.load(0, path);
    QApplication::processEvents();
    loaded = ResidentKb();
    find.Text1.SetText(u"needle"_s);
    find.Text2.SetText(u"pin"_s);
    ours.push_back(w.press(find.Command3));
    after = ResidentKb();
  }
  std::sort(ours.begin(), ours.end());
  const QString replaced = w.box(0).Text();
  const double undoMs = Milliseconds([&] {
    w.form1().mnuEditUndo->Trigger();
    QApplication::processEvents();
  });
  const bool undone = w.box(0).Text().toUtf8() == page;
  w.box(0).redo();
  const QByteArray sedOut = [&] {
    QFile f(path + u".sed"_s);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  const bool same = replaced.toUtf8() == sedOut;
  std::printf("  sed:          median %8.1f ms\n", sedMs);
  std::printf("  Replace All:  median %8.1f ms = %.1f x sed; result %s sed's\n", Percentile(ours, 50),
              Percentile(ours, 50) / sedMs, same ? "equals" : "DIFFERS FROM");
  std::printf("  one Undo of it: %8.1f ms; the text %s\n", undoMs, undone ? "is back as it was" : "IS NOT BACK");
  std::printf(
      "  memory: document loaded %.1f MB = %.2f x the file; after Replace All %.1f MB = %.2f x the file "
      "(of which the Replace All %.1f MB)\n",
      (loaded - before) / 1024.0, (loaded - before) * 1024.0 / page.size(), (after - before) / 1024.0,
      (after - before) * 1024.0 / page.size(), (after - loaded) / 1024.0);
}

void FindNextToTheEnd() {
  Window w;
  // A marker at the start and one at the end: Find Next from the first to
  // the second.
  const QByteArray marker = "<p>a unique marker</p>\r\n";
  const QByteArray page = marker + LargePage(5 * 1024 * 1024) + marker;
  const QString path = w.dir.filePath(u"page.html"_s);
  Write(path, page);
  w.load(0, path);
  frmFind& find = w.find();
  std::vector<double> ms;
  for (int run = 0; run < 11; ++run) {
    w.box(0).SetSelStart(0);
    find.Text1.SetText(u"unique marker"_s);  // a reset: the search starts at 0
    // The first press only finds the marker at the start and is not timed. The second has to
    // search the whole document, and that is the one measured.
    w.press(find.Command1);
    ms.push_back(w.press(find.Command1));
    // The first hit is at position 5 and the second close to the end, so half way tells them apart
    // without an exact position.
    if (w.box(0).SelStart() < page.size() / 2) std::printf("  (the second hit was not found!)\n");
  }
  std::sort(ms.begin(), ms.end());
  std::printf("Find Next in %.2f MB from the first hit to the one at its end: median %.1f ms, max %.1f ms\n",
              page.size() / 1048576.0, Percentile(ms, 50), ms.back());

  // All Documents: ten such documents, the text only in the last.
  const QString plain = w.dir.filePath(u"plain.html"_s);
  Write(plain, LargePage(5 * 1024 * 1024));
  const QString last = w.dir.filePath(u"last.html"_s);
  Write(last, LargePage(5 * 1024 * 1024) + marker);
  // Slots 0 to 8 get the page without the marker and slot 9 the one with it, so a search from slot
  // 0 passes through all ten.
  for (int i = 0; i < 9; ++i) w.load(i, plain);
  w.load(9, last);
  w.form1().SSTab1->SetTab(0);
  find.Option2.SetValue(true);
  ms.clear();
  for (int run = 0; run < kRuns; ++run) {
    // A hit leaves tab 9 in front. Without going back to tab 0, the next run would start in the
    // document that holds the text and measure almost nothing.
    w.form1().SSTab1->SetTab(0);
    w.box(0).SetSelStart(0);
    find.Text1.SetText(u"unique marker"_s);
    ms.push_back(w.press(find.Command1));
    if (w.form1().SSTab1->Tab() != 9) std::printf("  (not found in slot 9!)\n");
  }
  std::sort(ms.begin(), ms.end());
  std::printf("All Documents, ten 5 MB documents, the hit in the last: median %.1f ms, max %.1f ms\n",
              Percentile(ms, 50), ms.back());
}

void TagKey() {
  Window w;
  const QString path = w.dir.filePath(u"page.html"_s);
  Write(path, LargePage(5 * 1024 * 1024));
  w.load(0, path);
  // The first entry is the tag that the F2 presses below insert.
  w.program->Values().FKeyTags[0] = u"<b>"_s;
  RichTextBox& box = w.box(0);
  box.setFocus();
  box.SetSelStart(box.document()->characterCount() / 2);
  box.ensureCursorVisible();
  QApplication::processEvents();
  // The tag key beside a letter typed the same way, alternately.
  std::vector<double> tag, letter;
  // Taking turns lets both keys meet the same growing document, 1000 presses each; one key after
  // the other would give the second a longer text.
  for (int i = 0; i < 2000; ++i) {
    const bool isTag = i % 2 == 0;
    (isTag ? tag : letter).push_back(Milliseconds([&] {
      QTest::keyClick(&box, isTag ? Qt::Key_F2 : Qt::Key_A);
      // repaint() paints at once instead of queueing it, so the painting falls within the measured
      // time.
      box.viewport()->repaint();
    }));
  }
  for (auto* v : {&tag, &letter}) {
    // Sorting also puts the longest time last, where back() reads it as the maximum.
    std::sort(v->begin(), v->end());
    std::printf("%s into a 5 MB document, painted: median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                v == &tag ? "F2 inserting \"<b>\"" : "a letter typed", Percentile(*v, 50), Percentile(*v, 99),
                v->back());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Each measurement opens a Window of its own, so no documents or search settings carry over to
  // the next.
  ReplaceAllBesideSed();
  FindNextToTheEnd();
  TagKey();
  return 0;
}
