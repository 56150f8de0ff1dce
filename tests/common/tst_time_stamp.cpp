// The time stamp's fixed shape and the locale's separators.

#include "common/time_stamp.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

class TestTimeStamp : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void stamp_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("expected");
    const QDateTime afternoon(QDate(1997, 6, 13), QTime(14, 30));
    QTest::newRow("United States") << u"en_US"_s << afternoon << u"06/13/97  02:30 PM"_s;
    QTest::newRow("German dots") << u"de_DE"_s << afternoon << u"06.13.97  02:30 PM"_s;
    QTest::newRow("Finnish time dot") << u"fi_FI"_s << afternoon << u"06.13.97  02.30 PM"_s;
    QTest::newRow("Dutch dashes") << u"nl_NL"_s << afternoon << u"06-13-97  02:30 PM"_s;
    QTest::newRow("C: date without a separator") << u"C"_s << afternoon << u"06/13/97  02:30 PM"_s;
    QTest::newRow("Korean: blank ahead of the time's colon") << u"ko_KR"_s << afternoon << u"06.13.97  02:30 PM"_s;
    QTest::newRow("Egyptian: direction marks around the slash") << u"ar_EG"_s << afternoon << u"06/13/97  02:30 PM"_s;
    QTest::newRow("midnight is 12 AM") << u"en_US"_s << QDateTime(QDate(2026, 1, 2), QTime(0, 5))
                                       << u"01/02/26  12:05 AM"_s;
    QTest::newRow("noon is 12 PM") << u"en_US"_s << QDateTime(QDate(2000, 12, 31), QTime(12, 0))
                                   << u"12/31/00  12:00 PM"_s;
    QTest::newRow("one minute before midnight")
        << u"en_US"_s << QDateTime(QDate(2009, 9, 9), QTime(23, 59)) << u"09/09/09  11:59 PM"_s;
  }
  void stamp() {
    QFETCH(QString, locale);
    QFETCH(QDateTime, when);
    QFETCH(QString, expected);
    QCOMPARE(TimeStamp(when, QLocale(locale)), expected);
  }
};

QTEST_GUILESS_MAIN(TestTimeStamp)
#include "tst_time_stamp.moc"
