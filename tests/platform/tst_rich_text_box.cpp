#include "platform/rich_text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

// A document of `count` lines "line 0" .. "line n-1", each ended by `lineEnd`
// but those that `otherEnd` gives another.
QByteArray Lines(
    int count, const QByteArray& lineEnd,
    const std::function<QByteArray(int)>& otherEnd = [](int) { return QByteArray(); }) {
  QByteArray text;
  for (int i = 0; i < count; ++i) {
    const QByteArray other = otherEnd(i);
    text += "line " + QByteArray::number(i) + (other.isEmpty() ? lineEnd : other);
  }
  return text;
}

// The file's text as the box counts positions: one unit for each line end
// (CR LF, CR CR LF, CR, LF and the separator characters) and for each other
// character. Edits, undos and redos are made on it as on the box, and the
// two must always give the same bytes.
class TextModel {
 public:
  explicit TextModel(const QString& text) { units_ = Units(text); }

  static std::vector<QString> Units(const QString& text) {
    std::vector<QString> units;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text.mid(i, 3) == u"\r\r\n"_s) {
        units.push_back(text.mid(i, 3));
        i += 2;
      } else if (text.mid(i, 2) == u"\r\n"_s) {
        units.push_back(text.mid(i, 2));
        ++i;
      } else {
        units.push_back(text.mid(i, 1));
      }
    }
    return units;
  }
  static bool IsLineBreak(const QString& unit) {
    return unit == u"\n"_s || unit == u"\r"_s || unit == u"\r\n"_s || unit == u"\r\r\n"_s;
  }

  int size() const { return static_cast<int>(units_.size()); }
  QString text() const {
    QString text;
    for (const QString& unit : units_) text += unit;
    return text;
  }
  // An edit: `count` units at `at` give way to `units`.
  void replace(int at, int count, const std::vector<QString>& units) {
    undo_.push_back(units_);
    redo_.clear();
    units_.erase(units_.begin() + at, units_.begin() + at + count);
    units_.insert(units_.begin() + at, units.begin(), units.end());
  }
  bool undo() { return step(undo_, redo_); }
  bool redo() { return step(redo_, undo_); }

 private:
  bool step(std::vector<std::vector<QString>>& from, std::vector<std::vector<QString>>& to) {
    if (from.empty()) return false;
    to.push_back(units_);
    units_ = from.back();
    from.pop_back();
    return true;
  }
  std::vector<QString> units_;
  std::vector<std::vector<QString>> undo_;
  std::vector<std::vector<QString>> redo_;
};

}  // namespace

class TestRichTextBox : public QObject {
  Q_OBJECT

 private:
  // Shared by the tests of this object, which reuse in.txt and out.txt: a test must write its
  // input before it loads.
  QTemporaryDir dir_;
  // Opened without the Text flag, so line ends reach the disk as given. The QFile closes when it
  // goes out of scope, which flushes the bytes before the caller loads the path.
  QString write(const QByteArray& bytes) {
    const QString path = dir_.filePath(u"in.txt"_s);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }
  // Reads raw bytes, again with no line end translation. Callers verify that SaveFile succeeded
  // first, so that they compare a file just written.
  static QByteArray read(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

 private Q_SLOTS:
  void loadAndSaveKeepEveryByte_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");  // the text as the box holds it
    QTest::newRow("empty") << QByteArray() << u""_s;
    QTest::newRow("LF") << QByteArray("<p>\nline\n") << u"<p>\nline\n"_s;
    QTest::newRow("CR LF") << QByteArray("<p>\r\nline\r\n") << u"<p>\r\nline\r\n"_s;
    QTest::newRow("CR") << QByteArray("<p>\rline\r") << u"<p>\rline\r"_s;
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd\n\r\n\r\re") << u"a\r\nb\nc\rd\n\r\n\r\re"_s;
    QTest::newRow("no final line end") << QByteArray("one\r\ntwo") << u"one\r\ntwo"_s;
    QTest::newRow("only line ends") << QByteArray("\n\n\r\n") << u"\n\n\r\n"_s;
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n") << u"café € \U0001F600\n"_s;
    QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xEF\xBB\xBFhi\n") << u"hi\n"_s;
    QTest::newRow("non-breaking space and separators kept") << QByteArray(
                                                                   "a\xC2\xA0"
                                                                   "b\xE2\x80\xA8"
                                                                   "c\xE2\x80\xA9"
                                                                   "d")
                                                            << u"a\u00A0b\u2028c\u2029d"_s;
    QTest::newRow("Latin-1") << QByteArray("caf\xE9 na\xEFve\r\n") << u"café naïve\r\n"_s;
    QTest::newRow("Windows-1252 quotes") << QByteArray("\x93quoted\x94 \x80") << u"“quoted” €"_s;
    QTest::newRow("invalid UTF-8 and unassigned bytes")
        << QByteArray("\xC3(\x81\x8D\x8F\x90\x9D\xFF\n") << u"Ã(\u0081\u008D\u008F\u0090\u009Dÿ\n"_s;
    QTest::newRow("encoded surrogate is not UTF-8") << QByteArray("\xED\xA0\x80x") << u"í\u00A0\u20ACx"_s;
    QTest::newRow("NUL and control bytes") << QByteArray("a\0b\tc\x0C", 6) << u"a\0b\tc\x0C"_s;
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb\r\r\r\nc\r\r") << u"a\r\r\nb\r\r\r\nc\r\r"_s;
    // Lines too long to lay out at once are shown in parts, and kept whole.
    const QByteArray nuls(5000, '\0');
    QTest::newRow("NUL bytes only") << nuls << QString(5000, QChar(0));
    const QByteArray longLines = QByteArray(3000, 'w') + "\r\n" + QByteArray(2047, 'v') + "\xF0\x9F\x98\x80" + "x\n";
    QTest::newRow("long lines, a character pair at a cut") << longLines << QString::fromUtf8(longLines);
    // Long documents keep runs of lines together in the editor.
    const QByteArray crLf = Lines(200, "\r\n");
    QTest::newRow("200 lines, CR LF") << crLf << QString::fromUtf8(crLf);
    const QByteArray mixed = Lines(200, "\n", [](int i) {
      return i % 37 == 5 ? QByteArray("\r\n") : i % 23 == 7 ? QByteArray("\r") : QByteArray();
    });
    QTest::newRow("200 lines, LF with some CR LF and CR") << mixed << QString::fromUtf8(mixed);
    const QByteArray separators = Lines(100, "\n") +
                                  "a\xE2\x80\xA8"
                                  "b\n" +
                                  Lines(50, "\n");
    QTest::newRow("200 lines with a line separator of their own") << separators << QString::fromUtf8(separators);
    // Large files are read in pieces of 256 KiB: a character split between
    // two pieces, and a byte that is not UTF-8 only in a later piece.
    constexpr int kPiece = 256 * 1024;
    for (int before = 1; before <= 3; ++before) {
      const QByteArray split = QByteArray(kPiece - before, 'a') + "\xF0\x9F\x98\x80\n";
      QTest::addRow("UTF-8 character split after %d of its bytes", before) << split << QString::fromUtf8(split);
    }
    const QByteArray late = QByteArray(kPiece + 10, 'a') + "caf\xE9\n";
    QTest::newRow("Windows-1252 byte in a later piece") << late << QString(kPiece + 10, u'a') + u"café\n"_s;
    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\r\r\n")}) {
      for (int before = 1; before < end.size(); ++before) {
        const QByteArray split = QByteArray(kPiece - before, 'a') + end + "b" + end;
        QTest::addRow("line end of %d characters split after %d", int(end.size()), before)
            << split << QString::fromUtf8(split);
      }
    }
    // Line ends and their near neighbours at every place of a run of
    // characters that is looked at eight at a time.
    QByteArray places;
    const QList<QByteArray> ends = {"\n",           "\r",           "\r\n",         "\r\r\n",
                                    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"};
    const QList<QByteArray> neighbours = {"\x0B",         "\x0C",         "\x0E",         "\xE2\x80\xA7",
                                          "\xE2\x80\xAA", "\xEF\xB7\x8F", "\xEF\xB7\x92", QByteArray(1, '\0')};
    for (int at = 0; at < 17; ++at) {
      for (const QList<QByteArray>* set : {&ends, &neighbours})
        for (const QByteArray& c : *set) places += QByteArray(at, 'x') + c + QByteArray(16 - at, 'y');
    }
    QTest::newRow("line ends and their neighbours at every place") << places << QString::fromUtf8(places);
    const QByteArray alternate = Lines(3000, "\n", [](int i) { return i % 2 ? QByteArray("\r") : QByteArray(); });
    QTest::newRow("3000 lines ending alternately in LF and CR") << alternate << QString::fromUtf8(alternate);
  }
  void loadAndSaveKeepEveryByte() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    RichTextBox box;
    QVERIFY(box.LoadFile(write(bytes), RichTextBox::rtfText));
    QCOMPARE(box.Text(), shown);
    const QString out = dir_.filePath(u"out.txt"_s);
    QVERIFY(box.SaveFile(out, RichTextBox::rtfText));
    QCOMPARE(read(out), bytes);
    QCOMPARE(QFile::permissions(out) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
  }

  // What is typed into a loaded document is saved in the file's own form.
  void editsKeepTheDocumentsForm_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("LF document, CR LF inserted") << QByteArray("a\nb") << 2 << u"x\r\ny"_s << QByteArray("a\nx\r\nyb");
    QTest::newRow("line end of a replaced selection kept")
        << QByteArray("a\r\nb\rc") << 1 << u"-"_s << QByteArray("a-\r\nb\rc");
    QTest::newRow("Latin-1 document, euro and beyond")
        << QByteArray("\xE9\n") << 2 << u"€ \u4E2D \U0001F600"_s << QByteArray("\xE9\n\x80 &#20013; &#128512;");
    QTest::newRow("UTF-8 document") << QByteArray("\xC3\xA9\n") << 2 << u"\u4E2D"_s
                                    << QByteArray("\xC3\xA9\n\xE4\xB8\xAD");
  }
  void editsKeepTheDocumentsForm() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, at);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    RichTextBox box;
    QVERIFY(box.LoadFile(write(bytes)));
    box.SetSelStart(at);
    box.SetSelText(typed);
    const QString out = dir_.filePath(u"out.txt"_s);
    QVERIFY(box.SaveFile(out));
    QCOMPARE(read(out), saved);
  }

  // Edits in a long document: lines typed, joined and replaced keep the
  // line ends the text had around them.
  void editsInALongDocument() {
    QByteArray bytes = Lines(100, "\r\n", [](int i) { return i == 60 ? QByteArray("\n") : QByteArray(); });
    RichTextBox box;
    QVERIFY(box.LoadFile(write(bytes)));
    QString expected = QString::fromUtf8(bytes);
    // The position of a text counts each line end as one character.
    auto at = [&](const QString& text) { return box.Find(text, 0, -1, RichTextBox::rtfMatchCase); };

    box.SetSelStart(at(u"line 5\r"_s.chopped(1)) + 4);
    QTest::keyClick(&box, Qt::Key_Return);
    expected.replace(u"line 5\r\n"_s, u"line\r\n 5\r\n"_s);
    QCOMPARE(box.Text(), expected);

    // One Backspace at the start of a line removes its predecessor's whole CR LF, not just the LF.
    box.SetSelStart(at(u"line 9"_s));
    QTest::keyClick(&box, Qt::Key_Backspace);  // joins lines 8 and 9
    expected.replace(u"line 8\r\nline 9"_s, u"line 8line 9"_s);
    QCOMPARE(box.Text(), expected);

    box.SetSelStart(at(u"line 59"_s) + 5);
    // The selection has 2 + 1 + 4 = 7 positions, although its text has 8 characters because the
    // line end is CR LF.
    box.SetSelLength(7);  // "59", its line end, "line"
    QCOMPARE(box.SelText(), u"59\r\nline"_s);
    box.SetSelText(u"x\ny"_s);
    expected.replace(u"line 59\r\nline 60\n"_s, u"line x\ny 60\n"_s);
    QCOMPARE(box.Text(), expected);

    const QString out = dir_.filePath(u"out.txt"_s);
    QVERIFY(box.SaveFile(out));
    QCOMPARE(read(out), expected.toUtf8());
  }

  void linesOfALongDocument() {
    RichTextBox box;
    box.resize(300, 200);
    box.SetText(QString::fromUtf8(Lines(300, "\r\n")));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.GetLineFromChar(box.Find(u"line 40"_s, 0, -1, RichTextBox::rtfMatchCase)), 40);
    QCOMPARE(box.GetLineFromChar(box.Find(u"line 299"_s)), 299);
    QCOMPARE(box.verticalScrollBar()->value(), 0);  // finding does not scroll

    // Asks for the text position half a line below the top edge, then for its line number, which
    // tells which line is really in view at the top.
    const auto topLine = [&] {
      return box.GetLineFromChar(box.cursorForPosition(QPoint(0, box.fontMetrics().height() / 2)).position());
    };
    box.LineScroll(100);
    QCOMPARE(topLine(), 100);
    box.LineScroll(-37);
    QCOMPARE(topLine(), 63);

    // A triple click selects one line; a copy keeps the line ends.
    box.LineScroll(-100);
    const QRect first = box.cursorRect(QTextCursor(box.document()));
    const QPoint third = first.center() + QPoint(10, 2 * first.height());
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, third);
    // A click soon after a double click at the same point makes the triple click.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, third);
    QCOMPARE(box.SelText(), u"line 2"_s);
    box.SetSelLength(7);
    box.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"line 2\r\n"_s);
  }

  // Enter, with any modifier, makes the line end the document uses most.
  void enterMakesTheDocumentsLineEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("entered");
    const QList<std::pair<const char*, int>> keys = {{"Enter", int(Qt::NoModifier)},
                                                     {"Shift+Enter", int(Qt::ShiftModifier)},
                                                     {"Ctrl+Enter", int(Qt::ControlModifier)}};
    for (const auto& [key, modifiers] : keys) {
      QTest::addRow("CR LF, %s", key) << u"ab\r\n"_s << modifiers << u"a\r\nb\r\n"_s;
      QTest::addRow("LF, %s", key) << u"ab\nc\n"_s << modifiers << u"a\nb\nc\n"_s;
      QTest::addRow("CR CR LF, %s", key) << u"ab\r\r\n"_s << modifiers << u"a\r\r\nb\r\r\n"_s;
    }
    QTest::newRow("mostly LF") << u"ab\r\nc\nd\n"_s << int(Qt::NoModifier) << u"a\nb\r\nc\nd\n"_s;
    QTest::newRow("no line end yet") << u"ab"_s << int(Qt::NoModifier) << u"a\nb"_s;
  }
  void enterMakesTheDocumentsLineEnd() {
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QString, entered);
    RichTextBox box;
    box.SetText(text);
    box.SetSelStart(1);
    QTest::keyClick(&box, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box.Text(), entered);
  }

  // The line ends that are not the document's usual one stay where their
  // lines are, whatever is edited around them.
  void otherLineEndsFollowEdits() {
    const QString longLine(2500, u'w');
    RichTextBox box;
    box.SetText(u"l1\nl2\rl3\r\nl4\n"_s + longLine + u"\r\nl5\r\r\nl6\n"_s);
    QString expected = box.Text();
    const auto at = [&](const QString& text) { return box.Find(text, 0, -1, RichTextBox::rtfMatchCase); };

    box.SetSelStart(at(u"l1"_s) + 1);
    QTest::keyClick(&box, Qt::Key_Return);
    expected.replace(u"l1\n"_s, u"l\n1\n"_s);
    QCOMPARE(box.Text(), expected);

    box.SetSelStart(at(u"l4"_s));
    QTest::keyClick(&box, Qt::Key_Backspace);  // joins l3 and l4
    expected.replace(u"l3\r\nl4"_s, u"l3l4"_s);
    QCOMPARE(box.Text(), expected);

    box.SetSelStart(at(u"l2"_s) + 2);
    QTest::keyClick(&box, Qt::Key_Delete);  // joins l2 and l3l4
    expected.replace(u"l2\rl3"_s, u"l2l3"_s);
    QCOMPARE(box.Text(), expected);

    // Typing in the long line, which is shown in parts, and Enter there.
    box.SetSelStart(at(u"w"_s) + 2000);
    QTest::keyClicks(&box, u"xy"_s);
    QTest::keyClick(&box, Qt::Key_Return);
    expected.replace(longLine, QString(2000, u'w') + u"xy\n"_s + QString(500, u'w'));
    QCOMPARE(box.Text(), expected);

    // A colour over line ends changes no line end.
    box.SetSelStart(at(u"l5"_s) - 2);
    box.SetSelLength(6);
    box.SetSelColor(Qt::red);
    QCOMPARE(box.Text(), expected);
    QCOMPARE(box.SelText(), u"w\r\nl5\r\r\nl"_s);

    box.SetSelText(u"-\r-"_s);
    expected.replace(u"w\r\nl5\r\r\nl6"_s, u"-\r-6"_s);
    QCOMPARE(box.Text(), expected);

    // A replacement as long as what it replaces, in one edit of its own.
    box.SetSelStart(at(u"-6"_s) - 2);
    box.SetSelLength(3);
    QCOMPARE(box.SelText(), u"-\r-"_s);
    QTextCursor edit = box.textCursor();
    edit.beginEditBlock();
    box.SetSelText(u"+\n+"_s);
    edit.endEditBlock();
    expected.replace(u"-\r-6"_s, u"+\n+6"_s);
    QCOMPARE(box.Text(), expected);
    box.SetSelStart(at(u"+6"_s) - 2);
    box.SetSelLength(3);
    box.SetSelText(u"*\r*"_s);
    expected.replace(u"+\n+6"_s, u"*\r*6"_s);
    QCOMPARE(box.Text(), expected);
    const QString out = dir_.filePath(u"out.txt"_s);
    QVERIFY(box.SaveFile(out));
    QCOMPARE(read(out), expected.toUtf8());
  }

  // A paste's line breaks take the document's usual line end, wherever the
  // caret stands; a long line pasted is shown in parts, one line of the text.
  void pasteTakesTheUsualLineEnd() {
    RichTextBox box;
    box.SetText(u"a\r\nb\nc\n"_s);
    box.SetSelStart(2);  // after the CR LF
    QGuiApplication::clipboard()->setText(u"x\r\ny\rz"_s + QString(3000, u'w'));
    box.paste();
    QCOMPARE(box.Text(), u"a\r\nx\ny\nz"_s + QString(3000, u'w') + u"b\nc\n"_s);
    QCOMPARE(box.GetLineFromChar(box.SelStart()), 3);
    box.Undo();
    QCOMPARE(box.Text(), u"a\r\nb\nc\n"_s);
  }

  // Random edits, undos and redos on files with every kind of line end:
  // after each step the box gives the bytes of a plain model of the text.
  void editsUndosAndRedosKeepEveryLineEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("usual");
    QTest::newRow("LF, with the others") << u"a\nb\r\nc\rd\r\r\ne\nf\ng\u2028h\n"_s << u"\n"_s;
    QTest::newRow("CR LF, with the others") << u"a\r\nb\nc\r\nd\re\r\nf\r\r\n"_s << u"\r\n"_s;
    QTest::newRow("CR CR LF, with a long line")
        << u"a\r\r\n"_s + QString(3000, u'y') + u"\r\r\nb\nc\r\r\n"_s << u"\r\r\n"_s;
    QTest::newRow("no line end, long") << QString(5000, u'z') << u"\n"_s;
  }
  void editsUndosAndRedosKeepEveryLineEnd() {
    QFETCH(QString, text);
    QFETCH(QString, usual);
    RichTextBox box;
    QVERIFY(box.LoadFile(write(text.toUtf8())));
    TextModel model(text);
    const QStringList pieces = {u"<p>"_s,       u"\r\n"_s,           u"\n"_s,    u"\r"_s, u"\r\r\n"_s, u"\u2028"_s,
                                u"q\r\nr\ns"_s, QString(1100, u'w'), u"\u00E9"_s};
    QRandomGenerator random(17);
    const auto at = [&](int most) { return static_cast<int>(random.bounded(most + 1)); };
    QString last;
    for (int step = 0; step < 400; ++step) {
      const int kind = static_cast<int>(random.bounded(7));
      const int start = at(model.size());
      const int length = std::min(at(3), model.size() - start);
      QString done;
      if (kind <= 1) {
        const QString piece = pieces.at(random.bounded(pieces.size()));
        box.SetSelStart(start);
        box.SetSelLength(length);
        box.SetSelText(piece);
        model.replace(start, length, TextModel::Units(piece));
        done = u"insert"_s;
      } else if (kind == 2 && start > 0) {
        box.SetSelStart(start);
        QTest::keyClick(&box, Qt::Key_Backspace);
        model.replace(start - 1, 1, {});
        done = u"backspace"_s;
      } else if (kind == 3 && length > 0) {
        box.SetSelStart(start);
        box.SetSelLength(length);
        QTest::keyClick(&box, Qt::Key_Delete);
        model.replace(start, length, {});
        done = u"delete"_s;
      } else if (kind == 4) {
        box.SetSelStart(start);
        QTest::keyClick(&box, Qt::Key_Return);
        model.replace(start, 0, {usual});
        done = u"enter"_s;
      } else if (kind == 5 && box.CanUndo()) {
        box.Undo();
        QVERIFY(model.undo());
        done = u"undo"_s;
      } else if (kind == 6 && box.document()->isRedoAvailable()) {
        box.document()->redo();
        QVERIFY(model.redo());
        done = u"redo"_s;
      } else {
        continue;
      }
      const QString expected = model.text();
      QVERIFY2(box.Text() == expected,
               qPrintable(u"step %1, %2 at %3: the text differs"_s.arg(step).arg(done).arg(start)));
      if (step % 20 == 0) {
        const QString out = dir_.filePath(u"out.txt"_s);
        QVERIFY(box.SaveFile(out));
        QCOMPARE(read(out), expected.toUtf8());
      }
    }
  }

  // The line ends of a stretch an edit removed come back with its Undo,
  // and those of an edit with its Redo, as the file had them.
  void undoAndRedoGiveLineEndsBack() {
    const QString out = dir_.filePath(u"out.txt"_s);
    RichTextBox box;
    QVERIFY(box.LoadFile(write("a\r\nb\nc\n")));
    box.SetSelStart(1);
    box.SetSelLength(1);
    QCOMPARE(box.SelText(), u"\r\n"_s);
    QTest::keyClick(&box, Qt::Key_Delete);
    box.Undo();
    QVERIFY(box.SaveFile(out));
    QCOMPARE(read(out), QByteArray("a\r\nb\nc\n"));

    QVERIFY(box.LoadFile(write("x\ny\n")));
    box.SetSelStart(1);
    box.SetSelText(u"p\r\nq"_s);
    box.Undo();
    box.document()->redo();
    QVERIFY(box.SaveFile(out));
    QCOMPARE(read(out), QByteArray("xp\r\nq\ny\n"));

    // Two empty replacements in a row take no line end with them.
    QVERIFY(box.LoadFile(write("a\rb\r\nc\n")));
    box.SetSelStart(2);
    box.SetSelText(QString());
    box.SetSelText(QString());
    box.SetSelStart(0);
    box.SetSelText(u"-"_s);
    QCOMPARE(box.Text(), u"-a\rb\r\nc\n"_s);
  }

  // A long line is shown in parts; its cuts are no characters of the text:
  // positions, selections, copies and the keys at a cut see the file's line.
  void aLongLineIsOneLineOfTheText() {
    const QString out = dir_.filePath(u"out.txt"_s);
    QString line;
    for (int i = 0; i < 1030; ++i) line += QChar(u'a' + i % 26);
    RichTextBox box;
    QVERIFY(box.LoadFile(write(line.toUtf8())));
    QVERIFY(box.document()->toRawText().size() > line.size());  // shown in parts
    QCOMPARE(box.PositionText(), line);
    box.SetSelStart(1020);
    box.SetSelLength(8);
    QCOMPARE(box.SelStart(), 1020);
    QCOMPARE(box.SelLength(), 8);
    QCOMPARE(box.SelText(), line.mid(1020, 8));
    box.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), line.mid(1020, 8));
    QCOMPARE(box.GetLineFromChar(1029), 0);

    // Backspace at the start of a part takes the character before it.
    box.SetSelStart(1024);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.Text(), line.left(1023) + line.mid(1024));
    QCOMPARE(box.SelStart(), 1023);
    box.Undo();
    QCOMPARE(box.Text(), line);
    // Delete at the end of a part takes the character after it.
    const int cut = DocumentLines::kLongLine;
    QTextCursor end = box.textCursor();
    end.setPosition(cut);  // the end of the first part: before its cut
    box.setTextCursor(end);
    QCOMPARE(box.SelStart(), cut);
    QTest::keyClick(&box, Qt::Key_Delete);
    QCOMPARE(box.Text(), line.left(cut) + line.mid(cut + 1));
    box.Undo();
    // Deleting across the cut and undoing brings no line break.
    box.SetSelStart(1023);
    box.SetSelLength(2);
    QTest::keyClick(&box, Qt::Key_Delete);
    box.Undo();
    QVERIFY(box.SaveFile(out));
    QCOMPARE(read(out), line.toUtf8());
    // Typing at a cut adds no line end.
    box.SetSelStart(1024);
    QTest::keyClicks(&box, u"XY"_s);
    QCOMPARE(box.Text(), line.left(1024) + u"XY"_s + line.mid(1024));
  }

  // A cut never parts the two halves of a pair of surrogates, wherever the
  // pieces of a long text end.
  void aCutKeepsSurrogatePairsWhole() {
    for (const int before : {1023, 1024, 256 * 1024 - 1}) {
      const QString text = QString(before, u'a') + u"\U0001D400"_s.repeated(600) + u"b"_s;
      RichTextBox box;
      box.SetText(text);
      for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        QVERIFY(block.text().isEmpty() || !block.text().front().isLowSurrogate());
        QVERIFY(block.text().isEmpty() || !block.text().back().isHighSurrogate());
      }
      QCOMPARE(box.Text(), text);
    }
  }

  // A file's long runs of control characters are shown as those typed are:
  // the font's sign for a missing glyph, in the editor's font.
  void controlCharactersLookAsTyped() {
    const QString text =
        u"ab"_s + QString(40, QChar(0)) + u"\x01\x1F\x7F\u0085cd\n"_s + QString(40, QChar(0x1B)) + u"e"_s;
    RichTextBox loaded;
    QVERIFY(loaded.LoadFile(write(text.toUtf8())));
    RichTextBox typed;
    typed.SetSelText(text);
    for (RichTextBox* box : {&loaded, &typed}) {
      box->resize(400, 100);
      box->show();
      QVERIFY(QTest::qWaitForWindowExposed(box));
      box->SetSelStart(0);
    }
    QCOMPARE(loaded.Text(), typed.Text());
    QCOMPARE(loaded.viewport()->grab().toImage(), typed.viewport()->grab().toImage());
  }

  // A replacement keeps its own text: a line too long to be shown whole
  // and a separator character are no line ends. Its line breaks take the
  // document's usual line end; Undo and Redo give each text back whole.
  void replaceEachKeepsTheReplacement() {
    RichTextBox box;
    box.SetText(u"a\rb\na\nc\n"_s);
    // The replacement holds a long line, a separator character and a CR LF. In the document, where
    // LF is the most frequent end, that CR LF becomes LF.
    const QString replacement = QString(1500, u'x') + QChar(0x2028) + u"z\r\ny"_s;
    const QString shown = QString(1500, u'x') + QChar(0x2028) + u"z\ny"_s;
    const QString before = box.Text();
    // The positions 0 and 4 are the two letters "a" and refer to the text before any replacement,
    // so the growth at the first must not shift the second.
    box.ReplaceEach({0, 4}, 1, replacement);
    const QString after = shown + u"\rb\n"_s + shown + u"\nc\n"_s;
    QCOMPARE(box.Text(), after);
    // One Undo takes back both replacements, which makes them a single step.
    box.Undo();
    QCOMPARE(box.Text(), before);
    box.document()->redo();
    QCOMPARE(box.Text(), after);
  }

  // Replacing nothing with nothing is no step of the undo history: after
  // an Undo the marks still follow the edits.
  void replaceEachOfNothingWithNothing() {
    RichTextBox box;
    box.SetText(u"a\rb\nc\n"_s);
    // The lone CR is the exception among the line ends. After an x is typed before it, it must
    // still follow "a", which shows that its place is still tracked.
    box.ReplaceEach({2}, 0, QString());
    box.Undo();
    box.SetSelStart(0);
    QTest::keyClicks(&box, u"x"_s);
    QCOMPARE(box.Text(), u"xa\rb\nc\n"_s);
  }

  void unreadableFileLeavesTheText() {
    RichTextBox box;
    box.SetText(u"kept"_s);
    QSignalSpy changes(&box, &RichTextBox::Change);
    QVERIFY(!box.LoadFile(dir_.filePath(u"missing"_s)));
    QCOMPARE(box.Text(), u"kept"_s);
    // A failed load must not signal a change, since the text is still the same.
    QCOMPARE(changes.count(), 0);
    QVERIFY(!box.SaveFile(dir_.filePath(u"no/such/folder/out.txt"_s)));
  }

  void find_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("found");
    // Positions for the rows below: "cat" at 4, inside "scattered" at 9, "CAT" at 18, the line end
    // at 21 and the last "cat" at 22.
    const QString doc = u"The cat scattered CAT\r\ncat."_s;
    QTest::newRow("neither: case ignored, inside words") << doc << u"CAT"_s << 0 << 0 << 4;
    QTest::newRow("from a start") << doc << u"cat"_s << 5 << 0 << 9;
    QTest::newRow("start on the hit") << doc << u"cat"_s << 4 << 0 << 4;
    // The options are bits: 2 asks for whole words, 4 for matching case, and 6 for both.
    QTest::newRow("whole word skips scattered") << doc << u"cat"_s << 5 << 2 << 18;
    QTest::newRow("match case") << doc << u"CAT"_s << 0 << 4 << 18;
    QTest::newRow("whole word and match case") << doc << u"cat"_s << 5 << 6 << 22;
    QTest::newRow("next line counts its line end as one") << doc << u"cat."_s << 0 << 0 << 22;
    QTest::newRow("none") << doc << u"dog"_s << 0 << 0 << -1;
    QTest::newRow("beyond the end") << doc << u"cat"_s << 400 << 0 << -1;
    // The search begins at its start position, so the hit at 1 counts although it overlaps one at
    // 0.
    QTest::newRow("overlapping runs found apart") << u"aaaa"_s << u"aa"_s << 1 << 0 << 1;
  }
  void find() {
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(int, start);
    QFETCH(int, options);
    QFETCH(int, found);
    RichTextBox box;
    box.SetText(text);
    QCOMPARE(box.Find(what, start, -1, options), found);
    // A hit is also selected. SelText() has the document's case, hence the comparison in lower
    // case.
    if (found >= 0) {
      QCOMPARE(box.SelStart(), found);
      QCOMPARE(box.SelLength(), what.size());
      QCOMPARE(box.SelText().toLower(), what.toLower());
    }
  }

  void findStopsAtItsEnd() {
    RichTextBox box;
    box.SetText(u"one two"_s);
    // The end position is exclusive: "two" fills positions 4 to 6, so a search that ends at 6
    // misses its last letter.
    QCOMPARE(box.Find(u"two"_s, 0, 6), -1);
    QCOMPARE(box.Find(u"two"_s, 0, 7), 4);
  }

  void selectionAndLines() {
    RichTextBox box;
    box.SetText(u"ab\r\ncd\nef"_s);
    box.SetSelStart(1);
    // From 1, the 4 positions are b, the line end, c and d; SelText() gives 5 characters.
    box.SetSelLength(4);
    QCOMPARE(box.SelText(), u"b\r\ncd"_s);
    QCOMPARE(box.GetLineFromChar(0), 0);
    QCOMPARE(box.GetLineFromChar(4), 1);
    QCOMPARE(box.GetLineFromChar(7), 2);
    // A start past the end is held to the length, 8 positions with each of the two line ends as
    // one. Setting the start also clears the selection.
    box.SetSelStart(100);
    QCOMPARE(box.SelStart(), 8);
    QCOMPARE(box.SelLength(), 0);
  }

  void changeAndUndo() {
    RichTextBox box;
    QSignalSpy changes(&box, &RichTextBox::Change);
    QVERIFY(box.LoadFile(write("one\n")));
    // A load signals one change for the whole text, as do the insertion, the Undo and SetText
    // below.
    QCOMPARE(changes.count(), 1);
    QVERIFY(!box.CanUndo());  // a load starts the undo afresh

    box.SetSelStart(3);
    box.SetSelText(u" two"_s);
    QCOMPARE(changes.count(), 2);
    // The caret ends up behind the inserted text: 3 + 4 = 7.
    QCOMPARE(box.SelStart(), 7);
    QVERIFY(box.CanUndo());
    box.Undo();
    QCOMPARE(changes.count(), 3);
    QCOMPARE(box.Text(), u"one\n"_s);

    box.SetText(QString());
    QCOMPARE(changes.count(), 4);
    QVERIFY(!box.CanUndo());
  }

  // The typing colour: no change of the text, and what is typed takes it.
  void selColorColoursTypingOnly() {
    RichTextBox box;
    box.SetText(u"ab"_s);
    box.SetSelStart(2);
    QSignalSpy changes(&box, &RichTextBox::Change);
    box.SetSelColor(QColor(0, 0, 255));
    QCOMPARE(changes.count(), 0);
    QVERIFY(!box.CanUndo());
    QCOMPARE(box.SelColor(), QColor(0, 0, 255));
    QTest::keyClicks(&box, u"c"_s);
    QCOMPARE(box.Text(), u"abc"_s);
    // Selects just the typed "c", so the colour read back is that of the text and no longer the
    // typing colour.
    box.SetSelStart(2);
    box.SetSelLength(1);
    QCOMPARE(box.SelColor(), QColor(0, 0, 255));
  }

  void keyEvents() {
    RichTextBox box;
    int downs = 0;
    connect(&box, &RichTextBox::KeyDown, &box, [&](int& keyCode, int shift) {
      ++downs;
      if (keyCode == 121) keyCode = 0;  // F10 consumed
      if (keyCode == 113) QCOMPARE(shift, 1);
    });
    connect(&box, &RichTextBox::KeyPress, &box, [&](int& keyAscii) {
      if (keyAscii == 'x') keyAscii = 'y';
      if (keyAscii == 'q') keyAscii = 0;
      if (keyAscii == '#') keyAscii = 8;
    });
    QTest::keyClicks(&box, u"axqb#c"_s);
    QCOMPARE(box.Text(), u"ayc"_s);
    QTest::keyClick(&box, Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_F10);
    QCOMPARE(downs, 9);  // Shift has its own

    QSignalSpy ups(&box, &RichTextBox::KeyUp);
    QTest::keyRelease(&box, Qt::Key_A);
    QCOMPARE(ups.count(), 1);

    // Letters without a key code of their own raise KeyDown all the same.
    QSignalSpy keyDowns(&box, &RichTextBox::KeyDown);
    for (const auto& [key, text] : {std::pair{Qt::Key_Eacute, u"\u00E9"_s}, std::pair{Qt::Key_ssharp, u"\u00DF"_s},
                                    std::pair{Qt::Key_unknown, u"\u0436"_s}, std::pair{Qt::Key_unknown, u"\u03B1"_s}}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
      QApplication::sendEvent(&box, &press);
    }
    QCOMPARE(keyDowns.count(), 4);
    QVERIFY(box.Text().endsWith(u"\u00E9\u00DF\u0436\u03B1"_s));
  }

  void rightButtonGivesMouseUpWithoutAMenuOfItsOwn() {
    RichTextBox box;
    box.resize(200, 100);
    box.show();
    QSignalSpy ups(&box, &RichTextBox::MouseUp);
    QSignalSpy clicks(&box, &RichTextBox::Click);
    QTest::mouseClick(box.viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(ups.count(), 1);
    // The first argument of MouseUp is the button, 2 for the right one. A right click gives no
    // Click, unlike the left click below.
    QCOMPARE(ups.at(0).at(0).toInt(), 2);
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 1);
  }
};

QTEST_MAIN(TestRichTextBox)
#include "tst_rich_text_box.moc"
