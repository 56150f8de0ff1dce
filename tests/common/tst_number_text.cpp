/*
 * Pins down two ways of turning text into a number. TextToInteger takes the whole text or gives no
 * value, while LeadingNumber reads the digits at the front and falls back to 0.
 */
#include "common/number_text.h"

#include <QTest>

using namespace scrivane;

class TestNumberText : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void textToInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("value");
    QTest::newRow("whole") << "2" << true << 2;
    QTest::newRow("negative") << "-1" << true << -1;
    QTest::newRow("blanks around") << "  7 " << true << 7;
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("fraction rounds half to even down") << "2.5" << true << 2;
    QTest::newRow("fraction rounds half to even up") << "3.5" << true << 4;
    QTest::newRow("largest") << "32767" << true << 32767;
    // The limit is that of a signed 16-bit integer, so 32767 still converts and 32768 does not.
    QTest::newRow("too large") << "32768" << false << 0;
    QTest::newRow("too small") << "-32769" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("word") << "yes" << false << 0;
    QTest::newRow("digits then word") << "1a" << false << 0;
  }
  void textToInteger() {
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(int, value);
    const auto result = TextToInteger(text);
    QCOMPARE(result.has_value(), converts);
    // The value column of a row that does not convert is a filler and is not compared.
    if (converts) QCOMPARE(*result, value);
  }

  void leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("digits") << "32" << 32.0;
    // The same kind of text that TextToInteger refuses, as with 1a above, yields its digits here.
    QTest::newRow("digits then word") << "24bit" << 24.0;
    QTest::newRow("none") << "deep" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
  }
  void leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(LeadingNumber(text), value);
  }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
