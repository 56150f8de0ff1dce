#include "common/text_search.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

// The text after replacing at `positions`, as the find window does it.
QString Replaced(const QString& text, const std::vector<qsizetype>& positions, qsizetype length,
                 const QString& replacement) {
  QString out;
  qsizetype at = 0;
  for (const qsizetype p : positions) {
    out += text.mid(at, p - at) + replacement;
    at = p + length;
  }
  return out + text.mid(at);
}

// Every hit of a Find Next run from `start`, each search starting behind
// the last hit.
QList<qsizetype> AllFinds(const TextSearch& search, const QString& text, qsizetype start = 0) {
  QList<qsizetype> hits;
  for (TextHit hit = search.Find(text, start); hit.found(); hit = search.Find(text, hit.position + hit.length))
    hits << hit.position;
  return hits;
}

}  // namespace

class TestTextSearch : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void find_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("options");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<QList<qsizetype>>("hits");
    const int whole = SearchWholeWord, cased = SearchMatchCase;
    QTest::newRow("overlapping hits do not overlap")
        << u"aaaa"_s << u"aa"_s << 0 << qsizetype(0) << QList<qsizetype>{0, 2};
    QTest::newRow("whole word refuses a run of letters")
        << u"aaaa"_s << u"aa"_s << whole << qsizetype(0) << QList<qsizetype>{};
    QTest::newRow("whole word between punctuation and line ends")
        << u"cat,concat cat\ncat2 (cat)"_s << u"cat"_s << whole << qsizetype(0) << QList<qsizetype>{0, 11, 21};
    QTest::newRow("whole word: a letter beyond the BMP is a letter")
        << u"b\U0001D400 b \U0001D400b"_s << u"b"_s << whole << qsizetype(0) << QList<qsizetype>{4};
    QTest::newRow("whole word: a symbol beyond the BMP is an edge")
        << u"\U0001F600b\U0001F600"_s << u"b"_s << whole << qsizetype(0) << QList<qsizetype>{2};
    QTest::newRow("letter case ignored") << u"Tag TAG tag"_s << u"tag"_s << 0 << qsizetype(0)
                                         << QList<qsizetype>{0, 4, 8};
    // Without regard to case a hit is looked for by one of its characters in
    // either form; letters with forms beyond ASCII still match.
    QTest::newRow("case ignored, mixed forms")
        << u"NEEDLE nEeDlE needle"_s << u"Needle"_s << 0 << qsizetype(0) << QList<qsizetype>{0, 7, 14};
    QTest::newRow("the long s and the Kelvin sign fold")
        << u"x A\u017F\u212A kiss \u212Ai\u017F\u017F"_s << u"ask"_s << 0 << qsizetype(0) << QList<qsizetype>{2};
    QTest::newRow("only letters with forms beyond ASCII")
        << u"KISS \u212Ai\u017F\u017F"_s << u"kiss"_s << 0 << qsizetype(0) << QList<qsizetype>{0, 5};
    QTest::newRow("letters beyond ASCII")
        << u"Caf\u00C9 caf\u00E9"_s << u"CAF\u00C9"_s << 0 << qsizetype(0) << QList<qsizetype>{0, 5};
    QTest::newRow("match case") << u"Tag TAG tag"_s << u"tag"_s << cased << qsizetype(0) << QList<qsizetype>{8};
    QTest::newRow("from a later start") << u"ab ab ab"_s << u"ab"_s << 0 << qsizetype(1) << QList<qsizetype>{3, 6};
    QTest::newRow("a start beyond the end finds nothing")
        << u"ab"_s << u"ab"_s << 0 << qsizetype(7) << QList<qsizetype>{};
    QTest::newRow("a start at the end finds nothing") << u"ab"_s << u"ab"_s << 0 << qsizetype(2) << QList<qsizetype>{};
    // The edit box counts each line end as one character, of whatever kind.
    QTest::newRow("a line break matches any line end")
        << u"a\nb a\u2029b a\u2028b ab"_s << u"a\r\nb"_s << 0 << qsizetype(0) << QList<qsizetype>{0, 4, 8};
    QTest::newRow("a search text that starts with a line break")
        << u"x\n<p>\n<p>"_s << u"\n<p>"_s << 0 << qsizetype(0) << QList<qsizetype>{1, 5};
    QTest::newRow("a word's edge is outside the line break")
        << u"end\nnext\nend\nnexter"_s << u"end\nnext"_s << whole << qsizetype(0) << QList<qsizetype>{0};
  }
  void find() {
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(int, options);
    QFETCH(qsizetype, start);
    QFETCH(QList<qsizetype>, hits);
    QCOMPARE(AllFinds(TextSearch(search, options), text, start), hits);
  }

  void linesOfAText() {
    const LineIndex lines(u"zero\none\u2029two\u2028three\rfour"_s);
    QCOMPARE(lines.LastLine(), 4);
    const QList<int> at{lines.LineOf(0),  lines.LineOf(4),  lines.LineOf(5),
                        lines.LineOf(13), lines.LineOf(19), lines.LineOf(999)};
    QCOMPARE(at, (QList<int>{0, 0, 1, 3, 4, 4}));
    const QList<qsizetype> starts{lines.StartOf(-1), lines.StartOf(0), lines.StartOf(1),
                                  lines.StartOf(3),  lines.StartOf(4), lines.StartOf(9)};
    QCOMPARE(starts, (QList<qsizetype>{0, 0, 5, 13, 19, 19}));
    QCOMPARE(LineIndex(QString()).StartOf(2), 0);
  }

  void hitLengthCountsALineBreakOnce() {
    QCOMPARE(TextSearch(u"<p>\r\n</p>"_s, 0).HitLength(), 8);
    QCOMPARE(TextSearch(u"<p>\n</p>"_s, 0).Find(u"<p>\u2029</p>"_s, 0).length, 8);
  }

  void emptySearchTextFindsNothing() {
    const TextSearch search(QString(), 0);
    QVERIFY(search.IsEmpty());
    QVERIFY(!search.Find(u"abc"_s, 0).found());
    QVERIFY(search.ReplaceAllPositions(u"abc"_s, 0, u"x"_s).empty());
  }

  void replaceAll_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("options");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<QString>("result");
    const int whole = SearchWholeWord;
    QTest::newRow("each occurrence once") << u"a b a b"_s << u"a"_s << u"c"_s << 0 << qsizetype(0) << u"c b c b"_s;
    QTest::newRow("a replacement holding the search text")
        << u"<b>x</b> <b>"_s << u"<b>"_s << u"<b><i>"_s << 0 << qsizetype(0) << u"<b><i>x</b> <b><i>"_s;
    QTest::newRow("a replacement that doubles the search text")
        << u"aa"_s << u"a"_s << u"aa"_s << 0 << qsizetype(0) << u"aaaa"_s;
    QTest::newRow("only from the start on")
        << u"one one one"_s << u"one"_s << u"two"_s << 0 << qsizetype(1) << u"one two two"_s;
    QTest::newRow("overlapping occurrences") << u"aaaaa"_s << u"aa"_s << u"b"_s << 0 << qsizetype(0) << u"bba"_s;
    QTest::newRow("empty replacement") << u"x-y-z"_s << u"-"_s << QString() << 0 << qsizetype(0) << u"xyz"_s;
    // A whole word is judged as the text stands after the replacements
    // before it: "-" behind the replacement "x" is inside a word.
    QTest::newRow("whole word behind a replacement") << u"--"_s << u"-"_s << u"x"_s << whole << qsizetype(0) << u"x-"_s;
    QTest::newRow("whole word behind an empty replacement")
        << u" -a-a"_s << u"-a"_s << QString() << whole << qsizetype(0) << u" "_s;
    QTest::newRow("whole word behind a replacement ending in a blank")
        << u"--"_s << u"-"_s << u"x "_s << whole << qsizetype(0) << u"x x "_s;
    QTest::newRow("a start beyond the end replaces nothing")
        << u"ab"_s << u"ab"_s << u"c"_s << 0 << qsizetype(9) << u"ab"_s;
  }
  void replaceAll() {
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(int, options);
    QFETCH(qsizetype, start);
    QFETCH(QString, result);
    const TextSearch s(search, options);
    const std::vector<qsizetype> positions = s.ReplaceAllPositions(text, start, replacement);
    QCOMPARE(Replaced(text, positions, s.HitLength(), replacement), result);
  }

  // The loop the find window's Replace All stands for: search, replace,
  // search on behind the replacement.
  void replaceAllIsTheReplaceLoop() {
    const QString text = u"a-a a--a, -a- aa -"_s;
    for (const QString& search : {u"a"_s, u"-"_s, u"a-"_s}) {
      for (const QString& replacement : {u"x"_s, QString(), u"-a"_s, u" "_s}) {
        for (const int options : {0, int(SearchWholeWord)}) {
          const TextSearch s(search, options);
          QString looped = text;
          for (qsizetype pos = 0;;) {
            const TextHit hit = s.Find(looped, pos);
            if (!hit.found()) break;
            looped.replace(hit.position, hit.length, replacement);
            pos = hit.position + replacement.size();
          }
          QCOMPARE(Replaced(text, s.ReplaceAllPositions(text, 0, replacement), s.HitLength(), replacement), looped);
        }
      }
    }
  }

  void moreThan32767Replacements() {
    const QString text = u"x "_s.repeated(40000);
    const std::vector<qsizetype> positions = TextSearch(u"x"_s, SearchWholeWord).ReplaceAllPositions(text, 0, u"y"_s);
    QCOMPARE(positions.size(), size_t(40000));
    QCOMPARE(positions.back(), 79998);
  }
};

QTEST_GUILESS_MAIN(TestTextSearch)
#include "tst_text_search.moc"
