// The find and replace window over the program's real document boxes.

#include "documents/frm_find.h"
#include "editing_window.h"
#include "platform/document_lines.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

// Each test builds its own Finding, so no text, selection or search state passes from one test to
// the next. Every helper reaches the find window through find(), which makes one when there is
// none.
struct Finding : EditingWindow {
  // Opens the window with the toolbar's "Find".
  frmFind& find() {
    // Presses "Find" only while no window is loaded, so repeated calls return the same window and
    // a call after closing loads a new one. Loading copies the current selection into Text1, so a
    // test that depends on this must select before its first call.
    if (!form1().frmFind) press(u"Find"_s);
    return *static_cast<frmFind*>(form1().frmFind);
  }
  // Sets the texts and presses a button; the messages of the press.
  QStringList click(CommandButton& button) {
    // Clearing first limits the result to the messages of this one press; without it, those of
    // earlier presses would be compared too.
    dialogs().ClearRecord();
    button.click();
    return messages();
  }
  // The window opens with Check1 set, so the default here turns whole-word search off. Changing
  // these controls also resets the search, so the next press starts from the beginning.
  void search(const QString& text, const QString& replacement = QString(), bool wholeWord = false) {
    find().Text1.SetText(text);
    find().Text2.SetText(replacement);
    find().Check1.SetValue(wholeWord ? 1 : 0);
  }
  QStringList findNext() { return click(find().Command1); }
  QStringList replaceAll() { return click(find().Command3); }
  // Gives start and length as one text, so a single comparison checks both: "4+3" is a selection
  // of three characters from position 4.
  QString selected(int i) { return QString::number(box(i).SelStart()) + u"+"_s + QString::number(box(i).SelLength()); }
};

const QString NotFound = u"Search Text Not Found"_s;

// A plain search of a text, as the find window's options ask: the first
// occurrence at or after `from` with no letter or digit beside it when
// whole words are asked for; -1 when there is none.
qsizetype PlainFind(const QString& text, const QString& what, qsizetype from, bool wholeWord, bool matchCase) {
  const auto isWordCharacter = [&](qsizetype i) { return i >= 0 && i < text.size() && text.at(i).isLetterOrNumber(); };
  for (qsizetype at = text.indexOf(what, from, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(what, at + 1, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive))
    if (!wholeWord || (!isWordCharacter(at - 1) && !isWordCharacter(at + what.size()))) return at;
  return -1;
}

// The places a long line is shown cut at, or its end when it is shown
// whole.
QList<int> CutsOf(int length) {
  QList<int> cuts;
  for (int cut = DocumentLines::kLongLine; cut < length; cut += DocumentLines::kLongLine) cuts << cut;
  if (cuts.isEmpty()) return {length - 1};
  if (cuts.size() > 3) return {cuts.first(), cuts.at(cuts.size() / 2), cuts.last()};
  return cuts;
}

// Builds the report exactly as the window shows it, line break included. The caller passes the
// first line, which differs between a search of one document and of all.
QString Counted(const QString& searched, qint64 count) {
  return searched + u"\r\n"_s + QString::number(count) + u" replacements made"_s;
}

}  // namespace

class TestFindWindow : public QObject {
  Q_OBJECT

  // One window for the many rows of the long lines.
  std::unique_ptr<Finding> longLines_;

 private Q_SLOTS:
  void cleanupTestCase() { longLines_.reset(); }

  // "this" starts at position 9 and has four characters, so it is the text expected in Text1. With
  // no replacement text and no hit yet, both replace buttons start disabled.
  void opensWithTheSelectionAndClosesWithDone() {
    Finding w;
    w.open(0, u"look for this word"_s);
    w.select(0, 9, 4);
    frmFind& find = w.find();
    QVERIFY(w.form1().FindWindowOpen);
    QCOMPARE(find.windowTitle(), u"Find"_s);
    QCOMPARE(find.Text1.Text(), u"this"_s);
    QVERIFY(find.Command1.Enabled());
    QCOMPARE(find.Command1.Caption(), u"Find First"_s);
    QVERIFY(!find.Command2.Enabled());
    QVERIFY(!find.Command3.Enabled());
    QVERIFY(find.Option1.Value());
    QCOMPARE(find.Check1.Value(), 1);
    QCOMPARE(find.Check2.Value(), 0);
    QVERIFY(find.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!find.isModal());
    const QRect main = w.form1().frameGeometry();
    // Positions are in twips, hence the conversion. The left edge is the main window's width less
    // the find window's own 5445.
    QCOMPARE(find.Left(), PixelsToTwips(main.width()) - 5445);
    QCOMPARE(find.Top(), PixelsToTwips(main.y()));
    QCOMPARE(find.Width(), 5445);
    QCOMPARE(find.Height(), 1785);
    // "Find" again only brings it forward.
    w.press(u"Find"_s);
    QCOMPARE(&w.find(), &find);
    // The main window's resize keeps it above all others.
    w.form1().resize(w.form1().width() - 40, w.form1().height() - 30);
    // Polls while events run, as the window need not be visible again the moment resize() returns.
    QTRY_VERIFY(find.isVisible());
    QVERIFY(find.windowFlags() & Qt::WindowStaysOnTopHint);

    // Closing clears the main window's pointer at once, but the object goes later, from the event
    // loop. The QPointer turns null only on the real deletion.
    QPointer<frmFind> gone(&find);
    find.Command4.click();
    QVERIFY(!w.form1().FindWindowOpen);
    QVERIFY(!w.form1().frmFind);
    QTRY_VERIFY(!gone);
    // Drops the selection, so the new window opens with an empty search text and "Find First"
    // disabled.
    w.box().SetSelStart(0);
    w.press(u"Find"_s);
    QVERIFY(w.form1().FindWindowOpen);
    QCOMPARE(w.find().Text1.Text(), QString());
    QVERIFY(!w.find().Command1.Enabled());
    // Escape closes it as Done does.
    QTest::keyClick(&w.find().Text1, Qt::Key_Escape);
    QVERIFY(!w.form1().FindWindowOpen);
    QVERIFY(!w.form1().frmFind);
    // "Find" before the closed window is gone loads a new one.
    w.select(0, 0, 4);
    w.press(u"Find"_s);
    QVERIFY(w.form1().FindWindowOpen);
    QVERIFY(w.form1().frmFind);
    QCOMPARE(w.find().Text1.Text(), u"look"_s);
    QVERIFY(w.find().isVisible());
    // Deleted without closing, it is unloaded all the same.
    delete &w.find();
    QVERIFY(!w.form1().FindWindowOpen);
    QVERIFY(!w.form1().frmFind);
    // With no find window left, the main window's resize must cope with a null pointer.
    w.form1().resize(w.form1().width() + 40, w.form1().height());
  }

  // With Check2 off, case is ignored, so "<p>" also hits "<P>" at 12. A miss does not wrap round
  // by itself: it shows the message and resets, and the next press finds position 4 again.
  void findNextThroughTheDocument() {
    Finding w;
    w.open(0, u"one <p> two <P>"_s);
    w.search(u"<p>"_s);
    QCOMPARE(w.findNext(), QStringList());
    QCOMPARE(w.selected(0), u"4+3"_s);
    QCOMPARE(w.find().Command1.Caption(), u"Find Next"_s);
    QCOMPARE(w.findNext(), QStringList());
    QCOMPARE(w.selected(0), u"12+3"_s);
    QCOMPARE(w.findNext(), QStringList{NotFound});
    QCOMPARE(w.find().Command1.Caption(), u"Find First"_s);
    QCOMPARE(w.findNext(), QStringList());
    QCOMPARE(w.selected(0), u"4+3"_s);
  }

  // The search goes on from the end of the last hit, so "aa" in "aaaa" is found at 0 and 2 but not
  // at 1.
  void overlappingHitsOneAfterTheOther() {
    Finding w;
    w.open(0, u"aaaa"_s);
    w.search(u"aa"_s);
    w.findNext();
    QCOMPARE(w.selected(0), u"0+2"_s);
    w.findNext();
    QCOMPARE(w.selected(0), u"2+2"_s);
    QCOMPARE(w.findNext(), QStringList{NotFound});
  }

  void findScrollsTheHitIntoView() {
    Finding w;
    QStringList lines;
    for (int i = 0; i < 1000; ++i) lines << u"line "_s + QString::number(i);
    w.open(0, lines.join(u'\n'));
    w.box().SetSelStart(0);
    auto top = [&] { return w.box().GetLineFromChar(w.box().TopPosition()); };
    // The view moves by as many lines as the caret: from line 0 to 250, then
    // from 250 to 700.
    w.search(u"line 250"_s, QString(), true);
    w.findNext();
    QCOMPARE(top(), 250);
    w.find().Text1.SetText(u"line 700"_s);
    w.findNext();
    QCOMPARE(top(), 700);
    // The 700 lines before the hit, joined, have 5490 characters and 699 line ends, 6189 in all.
    // One more line end precedes the hit, so it starts at 6190.
    QCOMPARE(w.selected(0), QString::number(lines.mid(0, 700).join(u'\n').size() + 1) + u"+8"_s);
    // The window's own scroll operation, by lines from the top in view.
    w.form1().Toolbar1->setFocus();
    QVERIFY(frmFind::ScrollText(w.box(), -300));
    QCOMPARE(top(), 400);
    QCOMPARE(w.form1().focusWidget(), &w.box());
  }

  void allDocumentsGoesThroughTheSlots() {
    Finding w;
    for (int i = 0; i <= 5; ++i) w.open(i, u"document "_s + QString::number(i));
    w.box(3).SetText(u"here is the needle"_s);
    // Slot 5 is current, yet the search begins at slot 0 and brings the tab of the hit, 3, to the
    // front.
    w.form1().SSTab1->SetTab(5);
    w.search(u"needle"_s);
    w.find().Option2.SetValue(true);
    QCOMPARE(w.findNext(), QStringList());
    QCOMPARE(w.form1().SSTab1->Tab(), 3);
    QCOMPARE(w.selected(3), u"12+6"_s);
    QCOMPARE(w.find().SearchDoc, 3);
    QCOMPARE(w.findNext(), QStringList{NotFound});
    QCOMPARE(w.find().SearchDoc, 0);
    QCOMPARE(w.find().Command1.Caption(), u"Find First"_s);
    // The next click starts again at slot 0.
    w.box(3).SetSelStart(0);
    QCOMPARE(w.findNext(), QStringList());
    QCOMPARE(w.selected(3), u"12+6"_s);
  }

  void everyControlResetsTheSearch_data() {
    QTest::addColumn<int>("control");
    int n = 0;
    // The row numbers follow the order of the names and must match the cases of the switch in the
    // test.
    for (const char* name : {"Option1", "Option2", "Check1", "Check2", "Text1", "Text2"}) QTest::newRow(name) << n++;
  }
  void everyControlResetsTheSearch() {
    QFETCH(int, control);
    Finding w;
    for (int i = 0; i <= 2; ++i) w.open(i, u"x b x"_s);
    w.search(u"x"_s, u"y"_s);
    w.find().Option2.SetValue(true);
    // Two presses use up both hits in slot 0; the third finds the "x" at 0 in slot 1. That leaves
    // SearchDoc at 1 and SearchPos at 1, the end of the hit, so a reset of either shows.
    w.findNext();
    w.findNext();
    w.findNext();
    QCOMPARE(w.find().SearchDoc, 1);
    QCOMPARE(w.find().SearchPos, 1);
    frmFind& f = w.find();
    switch (control) {
      case 0: f.Option1.SetValue(true); break;
      // Option2 is already set here; choosing it again must still reset the search.
      case 1: f.Option2.SetValue(true); break;
      case 2: f.Check1.SetValue(1); break;
      case 3: f.Check2.SetValue(1); break;
      case 4: f.Text1.SetText(u"b"_s); break;
      case 5: f.Text2.SetText(u"z"_s); break;
    }
    QCOMPARE(f.Command1.Caption(), u"Find First"_s);
    QCOMPARE(f.SearchPos, 0);
    QCOMPARE(f.SearchDoc, 0);
  }

  void buttonsFollowTheTexts() {
    Finding w;
    w.open(0, u"abc"_s);
    frmFind& f = w.find();
    f.Check1.SetValue(0);
    f.Text2.SetText(u"x"_s);
    // Replace All follows the replacement text alone.
    QVERIFY(f.Command3.Enabled());
    QVERIFY(!f.Command1.Enabled());
    f.Text1.SetText(u"b"_s);
    QVERIFY(f.Command1.Enabled());
    f.Text1.SetText(QString());
    QVERIFY(!f.Command1.Enabled());
    // Clearing the search text turns Replace All off as well, and filling it again does not turn
    // it back on. Only the next change of the replacement text does.
    QVERIFY(!f.Command3.Enabled());
    f.Text1.SetText(u"b"_s);
    QVERIFY(!f.Command3.Enabled());
    f.Text2.SetText(u"xy"_s);
    QVERIFY(f.Command3.Enabled());
    // A hit with a replacement text enables Replace; Replace disables it.
    QVERIFY(!f.Command2.Enabled());
    w.findNext();
    QVERIFY(f.Command2.Enabled());
    f.Command2.click();
    QCOMPARE(w.box().Text(), u"axyc"_s);
    QVERIFY(!f.Command2.Enabled());
    // SearchPos is still the end of the hit "b", found at 1; the longer replacement, which ends at
    // 3, does not move it.
    QCOMPARE(f.SearchPos, 2);
    f.Text2.SetText(QString());
    QVERIFY(!f.Command2.Enabled());
    QVERIFY(!f.Command3.Enabled());
  }

  // Replace All stays enabled with an empty search text; pressed then, it
  // searches nothing and leaves no replace-all mode behind.
  void replaceAllWithAnEmptySearchText() {
    Finding w;
    w.open(0, u"abc"_s);
    frmFind& f = w.find();
    f.Text2.SetText(u"x"_s);
    QCOMPARE(w.replaceAll(), QStringList());
    QCOMPARE(w.dialogs().Beeps(), 1);
    QVERIFY(!f.ReplaceAllMode);
    QCOMPARE(w.box().Text(), u"abc"_s);
    f.Text1.SetText(u"z"_s);
    // The plain not-found message, rather than a count of replacements, shows that this was an
    // ordinary search.
    QCOMPARE(w.findNext(), QStringList{NotFound});
  }

  void replaceAllFromTheSearchPosition() {
    Finding w;
    w.open(0, u"one one one"_s);
    w.search(u"one"_s, u"two"_s, true);
    w.findNext();
    // The first hit leaves SearchPos at 3, so the "one" before it is kept and only the two after
    // it are replaced.
    QCOMPARE(w.replaceAll(), QStringList{Counted(u"Docment searched"_s, 2)});
    QCOMPARE(w.box().Text(), u"one two two"_s);
    QCOMPARE(w.box().SelStart(), 11);
    QCOMPARE(w.saved(), u"Not Saved"_s);
    QVERIFY(!w.find().ReplaceAllMode);
    QCOMPARE(w.find().Command1.Caption(), u"Find First"_s);
    QCOMPARE(w.find().SearchPos, 0);
    // The mode has ended: the next search only searches.
    QCOMPARE(w.findNext(), QStringList());
    QCOMPARE(w.box().Text(), u"one two two"_s);
    // Nothing left to replace: a count of 0.
    w.find().Text2.SetText(u"three"_s);
    w.find().Text1.SetText(u"none"_s);
    QCOMPARE(w.replaceAll(), QStringList{Counted(u"Docment searched"_s, 0)});
    // One Undo takes back both replacements, and the run that replaced nothing has added no undo
    // step of its own.
    w.form1().mnuEditUndo->Trigger();
    QCOMPARE(w.box().Text(), u"one one one"_s);
  }

  // The search must continue behind the inserted text, or a replacement containing the search text
  // would be found again without end. The second run finds four hits in slot 0 and two in slot 2,
  // passing over the unopened slot 1, which makes 6.
  void replaceAllWithTheSearchTextInTheReplacement() {
    Finding w;
    w.open(0, u"<b>a</b> <b>"_s);
    w.open(2, u"<b><b>"_s);
    w.search(u"<b>"_s, u"<b><b>"_s);
    QCOMPARE(w.replaceAll(), QStringList{Counted(u"Docment searched"_s, 2)});
    QCOMPARE(w.box(0).Text(), u"<b><b>a</b> <b><b>"_s);
    w.find().Option2.SetValue(true);
    QCOMPARE(w.replaceAll(), QStringList{Counted(u"Docments searched"_s, 6)});
    QCOMPARE(w.box(0).Text(), u"<b><b><b><b>a</b> <b><b><b><b>"_s);
    QCOMPARE(w.box(2).Text(), u"<b><b><b><b>"_s);
    QCOMPARE(w.find().SearchDoc, 0);
  }

  // A line break in the replacement makes the document's usual line end;
  // one Undo gives mixed line ends back as they were.
  void oneUndoTakesBackAReplaceAll() {
    Finding w;
    const QString text = u"<p>one</p>\r\n<p>two</p>\n<p>three</p>\r<p>four</p>\r\n"_s;
    w.open(0, text);
    // The "\n" in the search text matches all three kinds of line end, giving three hits. The last
    // "\r\n" has no "<p>" after it and stays.
    w.search(u"</p>\n<p>"_s, u"<br>\n"_s);
    QCOMPARE(w.replaceAll(), QStringList{Counted(u"Docment searched"_s, 3)});
    QCOMPARE(w.box().Text(), u"<p>one<br>\r\ntwo<br>\r\nthree<br>\r\nfour</p>\r\n"_s);
    QVERIFY(w.form1().mnuEditUndo->Enabled());
    w.form1().mnuEditUndo->Trigger();
    QCOMPARE(w.box().Text(), text);
    w.box().redo();
    QCOMPARE(w.box().Text(), u"<p>one<br>\r\ntwo<br>\r\nthree<br>\r\nfour</p>\r\n"_s);
    // The line ends an Undo put back move with the edits that follow it.
    w.box().undo();
    w.box().SetSelStart(0);
    w.box().SetSelText(u"<hr>"_s);
    QCOMPARE(w.box().Text(), u"<hr>"_s + text);
  }

  // A long line is shown in parts, but to the search it is the one line
  // the file has: a search text across a cut is found, a cut is no word
  // edge, and Replace All replaces there and counts it.
  void aLongLineIsOneLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("matchCase");
    for (const int length : {1023, 1024, 1025, 5000, 1000000}) {
      for (const int cut : CutsOf(length)) {
        // From ending just on the cut to starting on it.
        for (int start = cut - 6; start <= cut; ++start) {
          for (const QChar filler : {u'.', u'q'}) {
            QString line(length, filler);
            line.replace(start, 6, u"NeeDle"_s);
            for (const QString& what : {u"needle"_s, u"NeeDle"_s})
              for (const bool wholeWord : {false, true})
                for (const bool matchCase : {false, true})
                  QTest::addRow("%d long, at %d, in '%c', %s%s%s", length, start, filler.toLatin1(), qPrintable(what),
                                wholeWord ? ", whole word" : "", matchCase ? ", match case" : "")
                      << line << what << wholeWord << matchCase;
          }
        }
      }
    }
  }
  void aLongLineIsOneLine() {
    QFETCH(QString, line);
    QFETCH(QString, what);
    QFETCH(bool, wholeWord);
    QFETCH(bool, matchCase);
    if (!longLines_) longLines_ = std::make_unique<Finding>();
    Finding& w = *longLines_;
    const QString text = u"first\r\n"_s + line + u"\r\nlast\r\n"_s;
    w.open(0, text);
    w.search(what, u"pin"_s, wholeWord);
    w.find().Check2.SetValue(matchCase ? 1 : 0);
    const qsizetype expected = PlainFind(text, what, 0, wholeWord, matchCase);
    // CR LF counts as one position.
    const qsizetype position = expected < 0 ? -1 : expected - 1;
    QCOMPARE(w.findNext(), expected < 0 ? QStringList{NotFound} : QStringList());
    if (expected >= 0) {
      QCOMPARE(w.selected(0), QString::number(position) + u"+6"_s);
      QCOMPARE(w.box().SelText(), text.mid(expected, 6));
    }
    w.find().Command1.SetCaption(u"Find First"_s);
    w.find().SearchPos = 0;
    QCOMPARE(w.replaceAll(), QStringList{Counted(u"Docment searched"_s, expected < 0 ? 0 : 1)});
    QString replaced = text;
    if (expected >= 0) replaced.replace(expected, 6, u"pin"_s);
    QCOMPARE(w.box().Text(), replaced);
    QTemporaryDir dir;
    const QString saved = dir.filePath(u"saved.html"_s);
    QVERIFY(w.box().SaveFile(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), replaced.toUtf8());
  }

  // A minified page: one line of 200 KB with a thousand occurrences, many
  // of them across the cuts of the line.
  void replaceAllOverAOneLinePage() {
    Finding w;
    QString page = u"<html><head></head><body>"_s;
    for (int i = 0; page.size() < 200 * 1024; ++i)
      page += (i % 17 == 0 && i / 17 < 1000 ? u"<b>cat</b>"_s : QString()) + u"some words "_s;
    QCOMPARE(page.count(u"cat"_s), 1000);
    w.open(0, page);
    w.search(u"cat"_s, u"dog"_s, true);
    QCOMPARE(w.replaceAll(), QStringList{Counted(u"Docment searched"_s, 1000)});
    QCOMPARE(w.box().Text().count(u"cat"_s), 0);
    QCOMPARE(w.box().Text(), QString(page).replace(u"cat"_s, u"dog"_s));
    // One Undo gives the page back whole.
    w.form1().mnuEditUndo->Trigger();
    QCOMPARE(w.box().Text(), page);
  }

  // 40000 is beyond a signed 16-bit integer, so neither the count nor the positions may be held in
  // one.
  void moreThan32767Replacements() {
    Finding w;
    w.open(0, u"x "_s.repeated(40000));
    w.search(u"x"_s, u"yy"_s, true);
    QCOMPARE(w.replaceAll(), QStringList{Counted(u"Docment searched"_s, 40000)});
    QCOMPARE(w.box().Text(), u"yy "_s.repeated(40000));
  }

  // The document shrank between two clicks: the search starts at its end.
  void aSearchPositionBeyondTheEnd() {
    Finding w;
    w.open(0, u"a long text with its word at the end"_s);
    w.search(u"end"_s);
    w.findNext();
    QCOMPARE(w.find().SearchPos, 36);
    // Changing the document does not reset the search, so SearchPos stays 36 in a text of three
    // characters. The miss then resets it, and the following press finds "end" at 0.
    w.box().SetText(u"end"_s);
    QCOMPARE(w.findNext(), QStringList{NotFound});
    QCOMPARE(w.find().Command1.Caption(), u"Find First"_s);
    QCOMPARE(w.findNext(), QStringList());
    QCOMPARE(w.selected(0), u"0+3"_s);
    w.find().SearchPos = 1000;
    w.find().Text2.SetText(u"x"_s);
    // Setting Text2 has put SearchPos back to 0, so it is set again here. From 0, Replace All
    // would find "end" and count 1.
    w.find().SearchPos = 1000;
    QCOMPARE(w.replaceAll(), QStringList{Counted(u"Docment searched"_s, 0)});
  }
};

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(TestFindWindow)
#include "tst_find_window.moc"
