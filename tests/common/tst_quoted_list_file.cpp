#include "common/quoted_list_file.h"

#include <QTest>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

class TestQuotedListFile : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void namesSurviveWriteAndRead_data();
  void namesSurviveWriteAndRead();
  void recordLayout();
  void readingRule_data();
  void readingRule();
  void bytesThatAreNotUtf8ComeBack_data();
  void bytesThatAreNotUtf8ComeBack();
  void doubleQuoteDoesNotFit();
};

void TestQuotedListFile::namesSurviveWriteAndRead_data() {
  QTest::addColumn<QStringList>("names");
  QTest::newRow("plain") << QStringList{u"Home"_s, u"Work"_s};
  QTest::newRow("commas") << QStringList{u"a,b"_s, u",,"_s, u"x, y,"_s};
  QTest::newRow("blanks kept, also leading") << QStringList{u"  leading"_s, u"trailing  "_s, u" "_s};
  QTest::newRow("non-ASCII letters") << QStringList{u"Müller & Söhne"_s, u"Ελληνικά"_s, u"日本語"_s};
  QTest::newRow("differ only in case") << QStringList{u"server"_s, u"SERVER"_s, u"Server"_s};
  // The second name takes two bytes for each of its 5000 letters, so lengths in characters and in
  // bytes differ.
  QTest::newRow("very long") << QStringList{QString(20000, u'x'), QString(5000, u'ä') + u",tail"_s};
  // The name after the empty one shows that an empty field keeps its place in the list.
  QTest::newRow("empty name") << QStringList{u""_s, u"after"_s};
  QTest::newRow("single quotes and tabs") << QStringList{u"it's"_s, u"\tx\t"_s};
}

void TestQuotedListFile::namesSurviveWriteAndRead() {
  QFETCH(QStringList, names);
  QList<QStringList> records;
  // One field to a record, so that the flat list read back equals the names.
  for (const QString& name : names) records.append({name});
  QCOMPARE(ReadQuotedFields(QuotedRecords(records)), names);
}

void TestQuotedListFile::recordLayout() {
  QCOMPARE(QuotedRecords({{u"one"_s}, {u"two"_s}}), "\"one\"\r\n\"two\"\r\n"_ba);
  // An empty field is still written as a pair of quotes, and the line end is always CR LF.
  QCOMPARE(QuotedRecord({u"a"_s, u"b c"_s, u""_s}), "\"a\",\"b c\",\"\"\r\n"_ba);
  QCOMPARE(QuotedRecord({u"é"_s}), "\"\xc3\xa9\"\r\n"_ba);
  // No records give no bytes at all, not an empty line.
  QCOMPARE(QuotedRecords({}), QByteArray());
}

void TestQuotedListFile::readingRule_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("fields");
  QTest::newRow("empty file") << ""_ba << QStringList{};
  QTest::newRow("records of several fields")
      << "\"a\",\"b\"\r\n\"c\",\"d\"\r\n"_ba << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
  QTest::newRow("blanks ahead of a field skipped")
      << "   \"a\",  \"b\"\r\n \t\"c\"\r\n"_ba << QStringList{u"a"_s, u"b"_s, u"c"_s};
  QTest::newRow("unquoted fields run to comma or line end")
      << "one,two\r\nthree\r\n"_ba << QStringList{u"one"_s, u"two"_s, u"three"_s};
  QTest::newRow("unquoted keeps inner and trailing blanks") << "  a b ,c\r\n"_ba << QStringList{u"a b "_s, u"c"_s};
  QTest::newRow("LF and CR alone end lines") << "\"a\"\n\"b\"\r\"c\""_ba << QStringList{u"a"_s, u"b"_s, u"c"_s};
  QTest::newRow("no line end after the last") << "\"a\"\r\n\"b\""_ba << QStringList{u"a"_s, u"b"_s};
  QTest::newRow("quoted field spans commas and line ends")
      << "\"a,b\r\nc\",d\r\n"_ba << QStringList{u"a,b\r\nc"_s, u"d"_s};
  QTest::newRow("text after closing quote ignored") << "\"a\"xyz,\"b\"\r\n"_ba << QStringList{u"a"_s, u"b"_s};
  QTest::newRow("missing closing quote runs to the end")
      << "\"a\"\r\n\"bro\r\nken"_ba << QStringList{u"a"_s, u"bro\r\nken"_s};
  QTest::newRow("blank line reads as an empty field")
      << "\"a\"\r\n\r\n\"b\"\r\n"_ba << QStringList{u"a"_s, u""_s, u"b"_s};
  QTest::newRow("UTF-8") << "\"Stra\xc3\x9f"
                            "e\"\r\n"_ba
                         << QStringList{u"Straße"_s};
  QTest::newRow("byte order mark at the start skipped")
      << "\xef\xbb\xbf\"a\",\"b\"\r\n"_ba << QStringList{u"a"_s, u"b"_s};
}

void TestQuotedListFile::readingRule() {
  QFETCH(QByteArray, bytes);
  QFETCH(QStringList, fields);
  QCOMPARE(ReadQuotedFields(bytes), fields);
}

void TestQuotedListFile::bytesThatAreNotUtf8ComeBack_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("firstField");
  // A remote directory in another encoding must be written back, and sent,
  // as its own bytes; the valid UTF-8 around it reads as its characters.
  QTest::newRow("single bytes of another code page") << "\"caf\xe9\"\r\n\"Stra\xdf"
                                                        "e\"\r\n\"Stra\xc3\x9f"
                                                        "e\"\r\n"_ba
                                                     << u"caf\xdce9"_s;
  QTest::newRow("file ends in the middle of a character") << "\"Jos\xc3"_ba << u"Jos\xdcc3"_s;
  QTest::newRow("file ends after a stray byte") << "\"Jos\xe9"_ba << u"Jos\xdce9"_s;
  QTest::newRow("three-byte character cut after two") << "\"\xe2\x82\"\r\n"_ba << u"\xdce2\xdc82"_s;
  QTest::newRow("overlong and surrogate forms")
      << "\"\xc0\xaf\xed\xa0\x80\"\r\n"_ba << u"\xdcc0\xdcaf\xdced\xdca0\xdc80"_s;
  QTest::newRow("character beyond U+FFFF next to kept bytes")
      << "\"\xf0\x90\x82\x80\xff\"\r\n"_ba << u"\U00010080\xdcff"_s;
}

void TestQuotedListFile::bytesThatAreNotUtf8ComeBack() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, firstField);
  const QStringList fields = ReadQuotedFields(bytes);
  // value(0) gives an empty string for an empty list, so a reader that found nothing fails the
  // comparison instead of stopping the program.
  QCOMPARE(fields.value(0), firstField);
  QList<QStringList> records;
  // The rows hold one field to a line, so this rebuilds their layout.
  for (const QString& field : fields) records.append({field});
  QByteArray expected = bytes;
  if (!expected.endsWith("\r\n")) expected += "\"\r\n";  // the reader closed the open field
  QCOMPARE(QuotedRecords(records), expected);
}

void TestQuotedListFile::doubleQuoteDoesNotFit() {
  QVERIFY(FitsQuotedListFile(u"a, 'b' ,c"_s));
  // The format has no escape for a double quote inside a field: the reader would end the field
  // there.
  QVERIFY(!FitsQuotedListFile(u"say \"hi\""_s));
}

QTEST_GUILESS_MAIN(TestQuotedListFile)
#include "tst_quoted_list_file.moc"
