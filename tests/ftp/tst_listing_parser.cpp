#include "ftp/listing_parser.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

class TestListingParser : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void parsesLine_data();
  void parsesLine();
};

void TestListingParser::parsesLine_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("name");
  QTest::addColumn<RemoteEntryKind>("kind");
  using K = RemoteEntryKind;

  QTest::newRow("unix directory") << u"drwxr-xr-x    2 1000     1000         4096 Mar 03 12:00 images"_s
                                  << u"images"_s << K::Directory;
  QTest::newRow("upper-case D is a directory too") << u"D images"_s << u"images"_s << K::Directory;
  QTest::newRow("directory named like a page") << u"drwxr-xr-x 2 u g 4096 Mar 03 12:00 site.html"_s
                                               << u"site.html"_s << K::Directory;
  QTest::newRow(".html in any case") << u"-rw-r--r-- 1 u g 10 Mar 03 12:00 Index.HTML"_s << u"Index.HTML"_s
                                     << K::Html;
  QTest::newRow(".htm") << u"-rw-r--r-- 1 u g 10 Mar 03 12:00 page.htm"_s << u"page.htm"_s << K::Htm;
  QTest::newRow(".txt in any case") << u"-rw-r--r-- 1 u g 10 Mar 03 12:00 notes.TXT"_s << u"notes.TXT"_s << K::Txt;
  QTest::newRow("other file") << u"-rw-r--r-- 1 u g 10 Mar 03 12:00 logo.gif"_s << u"logo.gif"_s << K::OtherFile;
  QTest::newRow("summary line") << u"total 24"_s << u"24"_s << K::OtherFile;
  QTest::newRow("name with blanks: its last word") << u"-rw-r--r-- 1 u g 10 Mar 03 12:00 my home page.html"_s
                                                   << u"page.html"_s << K::Html;
  QTest::newRow("symbolic link: the target decides")
      << u"lrwxrwxrwx 1 u g 9 Mar 03 12:00 start -> index.htm"_s << u"index.htm"_s << K::Htm;
  QTest::newRow("MS-DOS style is never a directory") << u"03-03-24  12:00PM       <DIR>          docs"_s
                                                     << u"docs"_s << K::OtherFile;
  QTest::newRow("no blank: no name, kind by ending") << u"page.htm"_s << QString() << K::Htm;
  QTest::newRow("ends in a blank: empty name") << u"-rw-r--r-- 1 u g 10 Mar 03 12:00 "_s << QString()
                                               << K::OtherFile;
  QTest::newRow("empty line") << QString() << QString() << K::OtherFile;
  QTest::newRow("last word of 4999 characters") << u"- "_s + QString(4999, u'a') << QString(4999, u'a')
                                                << K::OtherFile;
  QTest::newRow("last word of 5000 characters: no name") << u"- "_s + QString(5000, u'a') << QString()
                                                         << K::OtherFile;
  QTest::newRow("non-ASCII name") << u"-rw-r--r-- 1 u g 10 Mar 03 12:00 café.html"_s << u"café.html"_s << K::Html;
}

void TestListingParser::parsesLine() {
  QFETCH(QString, line);
  QFETCH(QString, name);
  QFETCH(RemoteEntryKind, kind);
  const RemoteEntry entry = ParseListingLine(line);
  QCOMPARE(entry.text, name);
  QCOMPARE(entry.kind, kind);
}

}  // namespace scrivane

QTEST_GUILESS_MAIN(scrivane::TestListingParser)
#include "tst_listing_parser.moc"
