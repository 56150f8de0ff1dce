/*
 * Checks the two steps that turn the raw bytes of a directory listing into entries. ListingLines
 * takes the data in pieces of any size, hands each completed line to a callback and gives up the
 * unfinished remainder through TakeRest, which is called once the data has ended. ParseListingLine
 * then turns one line into a name, a kind and, where the line states one, a file size. The tests
 * feed the two steps separately, except for the last one, which passes a cut line on to the
 * parser.
 */
#include "ftp/listing_lines.h"
#include "ftp/listing_parser.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

class TestListingParser : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void parsesLine_data();
  void parsesLine();
  void summaryLineIsNoEntry_data();
  void summaryLineIsNoEntry();
  void cutsPiecesIntoLines_data();
  void cutsPiecesIntoLines();
  void boundsLineThatNeverEnds();
};

// The lines of the Unix-style rows were captured from the servers of
// tests/fixtures listing one folder; the DOS-style ones follow the format
// of such servers ("MM-DD-YY  HH:MMAM", then "<DIR>" or the size).
void TestListingParser::parsesLine_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("name");
  QTest::addColumn<RemoteEntryKind>("kind");
  QTest::addColumn<qint64>("size");  // -1: the line gives no file size
  using K = RemoteEntryKind;

  QTest::newRow("pyftpdlib directory") << u"drwxr-xr-x   2 root     root         4096 Dec 26 11:15 docs"_s << u"docs"_s
                                       << K::Directory << -1LL;
  QTest::newRow("pyftpdlib directory with a blank")
      << u"drwxr-xr-x   2 root     root         4096 Dec 26 11:15 my docs"_s << u"my docs"_s << K::Directory << -1LL;
  QTest::newRow("pyftpdlib page with a blank")
      << u"-rw-r--r--   1 root     root            3 Dec 26 11:15 my page.html"_s << u"my page.html"_s << K::Html
      << 3LL;
  QTest::newRow("pyftpdlib old file: year instead of time")
      << u"-rw-r--r--   1 root     root            4 May 04  2019 old notes.txt"_s << u"old notes.txt"_s << K::Txt
      << 4LL;
  // One blank separates the time from the name, and the second belongs to the name. Trimming it
  // would give a name the server does not know.
  QTest::newRow("pyftpdlib name with a leading blank")
      << u"-rw-r--r--   1 root     root            2 Dec 26 11:15  lead.htm"_s << u" lead.htm"_s << K::Htm << 2LL;
  // The entry gets the link's own name, without the arrow and the target. The 4 in the line is the
  // length of the target "docs", not a file size, so no size is reported.
  QTest::newRow("pyftpdlib link to a directory")
      << u"lrwxrwxrwx   1 root     root            4 Dec 26 11:15 pub -> docs"_s << u"pub"_s << K::Directory << -1LL;
  // Again the 10 is the length of "index.html". The kind is that of a page, while the link to
  // "docs" above counts as a directory.
  QTest::newRow("pyftpdlib link to a page: its own name")
      << u"lrwxrwxrwx   1 root     root           10 Dec 26 11:15 start.html -> index.html"_s << u"start.html"_s
      << K::Html << -1LL;

  QTest::newRow("vsftpd directory with a blank")
      << u"drwxr-xr-x    2 102      0            4096 Dec 26 11:15 my docs"_s << u"my docs"_s << K::Directory << -1LL;
  QTest::newRow("vsftpd page with a blank") << u"-rw-r--r--    1 102      0               3 Dec 26 11:15 my page.html"_s
                                            << u"my page.html"_s << K::Html << 3LL;
  QTest::newRow("vsftpd page") << u"-rw-r--r--    1 102      0               6 Dec 26 11:15 page.html"_s
                               << u"page.html"_s << K::Html << 6LL;
  QTest::newRow("vsftpd old file") << u"-rw-r--r--    1 102      0               4 May 04  2019 old notes.txt"_s
                                   << u"old notes.txt"_s << K::Txt << 4LL;
  QTest::newRow("vsftpd link to a directory")
      << u"lrwxrwxrwx    1 0        0               4 Dec 26 11:15 pub -> docs"_s << u"pub"_s << K::Directory << -1LL;

  QTest::newRow("pure-ftpd page with a blank")
      << u"-rw-r--r--    1 102        0                   3 Dec 26 11:15 my page.html"_s << u"my page.html"_s << K::Html
      << 3LL;
  // A one-digit day is padded with a blank, so the gaps between the columns vary and the line
  // cannot be split at single blanks.
  QTest::newRow("pure-ftpd old file: one-digit day")
      << u"-rw-r--r--    1 102        0                   4 May  4  2019 old notes.txt"_s << u"old notes.txt"_s
      << K::Txt << 4LL;
  QTest::newRow("pure-ftpd directory with a blank")
      << u"drwxr-xr-x    2 102        0                4096 Dec 26 11:15 my docs"_s << u"my docs"_s << K::Directory
      << -1LL;
  QTest::newRow("pure-ftpd link to a page")
      << u"lrwxrwxrwx    1 102        0                  10 Dec 26 11:15 start.html -> index.html"_s << u"start.html"_s
      << K::Html << -1LL;

  // With a column missing, the size and the name are not at a fixed place. They have to be found
  // from the date: the size before it, the name after it.
  QTest::newRow("no group column") << u"-rw-r--r-- 1 owner 120 Jan 31 09:05 Index.HTML"_s << u"Index.HTML"_s << K::Html
                                   << 120LL;
  // The "d" of the mode decides before the ending of the name does.
  QTest::newRow("directory named like a page")
      << u"drwxr-xr-x 2 u g 4096 Mar 03 12:00 site.html"_s << u"site.html"_s << K::Directory << -1LL;
  QTest::newRow("other file") << u"-rw-r--r-- 1 u g 10 Mar 03 12:00 logo.gif"_s << u"logo.gif"_s << K::OtherFile
                              << 10LL;
  // The first complete date ends the columns; what looks like a second one is part of the name.
  QTest::newRow("name that looks like a date")
      << u"-rw-r--r-- 1 u g 10 Mar 03 12:00 Mar 03 12:00 x.htm"_s << u"Mar 03 12:00 x.htm"_s << K::Htm << 10LL;
  // The arrow is cut off only where the mode starts with "l". In an ordinary file's name it is
  // text.
  QTest::newRow("name with an arrow is not a link")
      << u"-rw-r--r-- 1 u g 10 Mar 03 12:00 a -> b.txt"_s << u"a -> b.txt"_s << K::Txt << 10LL;
  // "jan 12 9833" reads like month, day and year. Taken as the date, it would give the name "Oct
  // 2  2023 index.html" and lose the size, so the search must go on to the real date, and 9833
  // stays the size.
  QTest::newRow("owner named like a month, numeric group")
      << u"-rw-r--r-- 1 jan 12 9833 Oct  2  2023 index.html"_s << u"index.html"_s << K::Html << 9833LL;
  QTest::newRow("non-ASCII name") << u"-rw-r--r-- 1 u g 10 Mar 03 12:00 café.html"_s << u"café.html"_s << K::Html
                                  << 10LL;

  QTest::newRow("DOS directory") << u"04-27-10  05:12AM       <DIR>          docs"_s << u"docs"_s << K::Directory
                                 << -1LL;
  QTest::newRow("DOS directory with a blank")
      << u"04-27-10  05:12AM       <DIR>          my docs"_s << u"my docs"_s << K::Directory << -1LL;
  // Ten blanks stand between "<DIR>" and the name in the rows above, and eleven here: the last one
  // is the first character of the name.
  QTest::newRow("DOS directory with a leading blank")
      << u"04-27-10  05:12AM       <DIR>           old pages"_s << u" old pages"_s << K::Directory << -1LL;
  QTest::newRow("DOS page with blanks") << u"04-27-10  05:12PM                 1234 my home page.htm"_s
                                        << u"my home page.htm"_s << K::Htm << 1234LL;
  // Both the two-digit and the four-digit year are accepted, and the time may come without AM or
  // PM.
  QTest::newRow("DOS four-digit year, 24-hour time")
      << u"12-31-2009  17:45                 987 Notes.TXT"_s << u"Notes.TXT"_s << K::Txt << 987LL;

  // Lines of no known form keep the plain rule.
  QTest::newRow("unknown: upper-case D is a directory") << u"D images"_s << u"images"_s << K::Directory << -1LL;
  QTest::newRow("unknown: name after the last blank")
      << u"some server's own line.html"_s << u"line.html"_s << K::Html << -1LL;
  // Without a blank there is no last word, so the name stays empty, while the kind is still taken
  // from the ending of the whole line.
  QTest::newRow("unknown: no blank, kind by ending") << u"page.htm"_s << QString() << K::Htm << -1LL;
  QTest::newRow("unknown: empty line") << QString() << QString() << K::OtherFile << -1LL;
  QTest::newRow("unknown: last word of 4999 characters")
      << u"- "_s + QString(4999, u'a') << QString(4999, u'a') << K::OtherFile << -1LL;
  // One character more than in the row before: a last word of 5000 characters is given up whole,
  // not shortened to 4999.
  QTest::newRow("unknown: last word of 5000 characters")
      << u"- "_s + QString(5000, u'a') << QString() << K::OtherFile << -1LL;
  // Without a date the columns cannot be trusted, so the line falls back to its last word, and the
  // 10 before "yesterday" is not taken as a size.
  QTest::newRow("unknown: mode but no date")
      << u"-rw-r--r-- 1 u g 10 yesterday a.txt"_s << u"a.txt"_s << K::Txt << -1LL;
}

void TestListingParser::parsesLine() {
  QFETCH(QString, line);
  QFETCH(QString, name);
  QFETCH(RemoteEntryKind, kind);
  QFETCH(qint64, size);
  const std::optional<ListedEntry> listed = ParseListingLine(line);
  // Each row is expected to yield an entry; this also guards the dereferences below.
  QVERIFY(listed);
  QCOMPARE(listed->entry.text, name);
  QCOMPARE(listed->entry.kind, kind);
  // A missing size is mapped to -1, which no row uses as a real size. A size of 0 would still
  // differ from none.
  QCOMPARE(listed->size.value_or(-1), size);
}

void TestListingParser::summaryLineIsNoEntry_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<bool>("entry");
  QTest::newRow("total") << u"total 24"_s << false;
  QTest::newRow("total with more blanks") << u"total   1024"_s << false;
  // The word counts at the start of the line only, so a file with this name is still listed.
  QTest::newRow("a file named total") << u"-rw-r--r-- 1 u g 10 Mar 03 12:00 total 24"_s << true;
  // Both parts are needed, the word and a number after it; otherwise the line is treated as one of
  // unknown form and gives an entry.
  QTest::newRow("total without a number") << u"total sum.txt"_s << true;
}

void TestListingParser::summaryLineIsNoEntry() {
  QFETCH(QString, line);
  QFETCH(bool, entry);
  QCOMPARE(ParseListingLine(line).has_value(), entry);
}

void TestListingParser::cutsPiecesIntoLines_data() {
  QTest::addColumn<QList<QByteArray>>("pieces");
  QTest::addColumn<QList<QByteArray>>("lines");  // the last one: what the end of the data leaves
  QTest::newRow("lines in one piece, last without an end")
      << QList<QByteArray>{"a\r\nb\nc"} << QList<QByteArray>{"a\r\n", "b\n", "c"};
  // The first cut falls between the two bytes of "é" and the second between CR and LF. The cutter
  // works on bytes and must not decode a piece by itself, nor take the lone CR for the end of a
  // line.
  QTest::newRow("split inside a line and a character") << QList<QByteArray>{"ab", "c caf\xc3", "\xa9\r\nd\r", "\n"}
                                                       << QList<QByteArray>{"abc caf\xc3\xa9\r\n", "d\r\n", ""};
  // An LF that arrives alone ends the line begun before it, and the next one ends an empty line.
  // The remainder is then empty, as it is whenever the data ends with a line end.
  QTest::newRow("a piece that only ends a line")
      << QList<QByteArray>{"a", "\n", "\n"} << QList<QByteArray>{"a\n", "\n", ""};
}

void TestListingParser::cutsPiecesIntoLines() {
  QFETCH(QList<QByteArray>, pieces);
  QFETCH(QList<QByteArray>, lines);
  ListingLines cutter;
  // The callback gets a view that owns no bytes, so each line is copied into this list before the
  // next piece is added.
  QList<QByteArray> got;
  for (const QByteArray& piece : pieces)
    cutter.Add(piece, [&](QByteArrayView line) { got.append(line.toByteArray()); });
  // Taken once, after the last piece; calling it earlier would tear an unfinished line in two.
  got.append(cutter.TakeRest());
  QCOMPARE(got, lines);
}

// A server that never ends its line cannot make the client keep all of it;
// the lines after it come as ever.
void TestListingParser::boundsLineThatNeverEnds() {
  ListingLines cutter;
  QList<QByteArray> got;
  const auto onLine = [&](QByteArrayView line) { got.append(line.toByteArray()); };
  const QByteArray piece(64 * 1024, 'x');
  // 64 pieces of 64 KiB make 4 MiB without a line end, and no line may be reported for them yet.
  for (int i = 0; i < 64; ++i) cutter.Add(piece, onLine);
  // The piece ends the long line and brings a whole second one, so the cutter must find the end
  // although it stopped keeping bytes long before.
  cutter.Add("x\r\n-rw-r--r-- 1 u g 1 Jan 01 00:00 next.htm\r\n", onLine);
  QCOMPARE(got.size(), 2);
  // Exactly the bound is kept, without the CR LF that a line of normal length keeps.
  QCOMPARE(got[0], QByteArray(ListingLines::kKeptBytes, 'x'));
  // The line comes with its line end, which trimmed() removes: left on, it would become part of
  // the name and hide the ending .htm.
  QCOMPARE(ParseListingLine(QString::fromLatin1(got[1]).trimmed())->entry.text, u"next.htm"_s);
  // A second endless line shows that the bound applies anew after a finished line, and that
  // TakeRest keeps to it as well.
  for (int i = 0; i < 64; ++i) cutter.Add(piece, onLine);
  QCOMPARE(cutter.TakeRest().size(), ListingLines::kKeptBytes);
}

}  // namespace scrivane

// No window is needed, so the test runs on a plain QCoreApplication and works without a display.
QTEST_GUILESS_MAIN(scrivane::TestListingParser)
#include "tst_listing_parser.moc"
