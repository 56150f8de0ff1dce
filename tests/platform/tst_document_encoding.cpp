/*
 * Writes bytes to a temporary file, reads them back through the decoders, and checks the text, the
 * byte order mark, the number of pieces and the bytes encoded again. A read as UTF-8 either
 * succeeds or reports NotUtf8, and then the same bytes are read once more as Windows-1252.
 */
#include "platform/document_encoding.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

// Gathers what one read delivers. The bom flag is handed only to the UTF-8 reader and stays false
// for Windows-1252.
struct Reading {
  Read result;
  bool bom = false;
  QString text;
  int pieces = 0;
};

Reading ReadAll(const QByteArray& bytes, DocumentEncoding encoding) {
  QTemporaryFile file;
  file.open();
  file.write(bytes);
  // Writing leaves the position at the end of the file, so it must go back before reading.
  file.seek(0);
  Reading reading;
  const auto take = [&](QStringView piece, bool) {
    // The piece is a view, so its characters are copied before the callback returns.
    reading.text += piece;
    ++reading.pieces;
  };
  reading.result = encoding == DocumentEncoding::Utf8 ? ReadUtf8(file, reading.bom, take) : ReadWindows1252(file, take);
  return reading;
}

}  // namespace

class TestDocumentEncoding : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // What is read as UTF-8 and what makes the file Windows-1252; either way
  // the text written back is the very bytes read.
  void bytesComeBackAsTheyWere_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("<p>a\r\n") << true << u"<p>a\r\n"_s;
    QTest::newRow("UTF-8 letters") << QByteArray("\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80") << true
                                   << u"\u00E9\u4E2D\U0001F600"_s;
    QTest::newRow("a later byte order mark is text") << QByteArray("a\xEF\xBB\xBF") << true << u"a\uFEFF"_s;
    QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9") << false << u"caf\u00E9"_s;
    QTest::newRow("Windows-1252 quotes and euro") << QByteArray("\x93q\x94 \x80") << false << u"\u201Cq\u201D \u20AC"_s;
    // These bytes become the control characters of the same number, which lets them be written
    // back unchanged.
    QTest::newRow("unassigned bytes are controls")
        << QByteArray("\x81\x8D\x8F\x90\x9D") << false << u"\u0081\u008D\u008F\u0090\u009D"_s;
    // Strict decoding matters here: a lenient reader would turn this form into another character,
    // and the original bytes could not be restored.
    QTest::newRow("overlong UTF-8 form") << QByteArray("\xC0\xAF") << false << u"\u00C0\u00AF"_s;
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << false << u"\u00ED\u00A0\u20AC"_s;
  }
  void bytesComeBackAsTheyWere() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QString, text);
    Reading reading = ReadAll(bytes, DocumentEncoding::Utf8);
    QCOMPARE(reading.result, utf8 ? Read::Done : Read::NotUtf8);
    const DocumentEncoding encoding = utf8 ? DocumentEncoding::Utf8 : DocumentEncoding::Windows1252;
    // The second read replaces the whole result, so text delivered before the failure is dropped.
    if (!utf8) reading = ReadAll(bytes, encoding);
    QCOMPARE(reading.result, Read::Done);
    QCOMPARE(reading.text, text);
    QCOMPARE(Encoded(reading.text, encoding), bytes);
  }

  void byteOrderMarkIsTakenOff() {
    const Reading reading = ReadAll("\xEF\xBB\xBF<p>", DocumentEncoding::Utf8);
    QCOMPARE(reading.result, Read::Done);
    QVERIFY(reading.bom);
    QCOMPARE(reading.text, u"<p>"_s);
  }

  // A character split by the end of a read piece comes whole in the next.
  void piecesEndOnWholeCharacters() {
    // One byte of the three-byte euro sign fits into the first piece and two fall into the next.
    // The count of pieces confirms that a split took place.
    QByteArray bytes(kReadPiece - 1, 'a');
    bytes += "\xE2\x82\xAC" + QByteArray(10, 'b');
    const Reading reading = ReadAll(bytes, DocumentEncoding::Utf8);
    QCOMPARE(reading.result, Read::Done);
    QVERIFY(reading.pieces > 1);
    QCOMPARE(reading.text, QString(kReadPiece - 1, u'a') + u"\u20AC"_s + QString(10, u'b'));
  }

  // What Windows-1252 cannot hold is written as a character reference.
  void windows1252ReferencesWhatItCannotHold() {
    // A character beyond the 16-bit range is two units in a QString but must give one reference:
    // U+1F600 becomes 128512, not two surrogate numbers.
    QCOMPARE(ToWindows1252(u"\u00E9\u20AC\u4E2D\U0001F600"_s), QByteArray("\xE9\x80&#20013;&#128512;"));
  }
};

QTEST_GUILESS_MAIN(TestDocumentEncoding)
#include "tst_document_encoding.moc"
