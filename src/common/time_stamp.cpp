#include "common/time_stamp.h"

namespace scrivane {
namespace {

// The first mark of a date or time format that joins two of its fields,
// outside quoted text: "/" of "M/d/yy", "." of "H.mm", ":" of "AP h:mm".
// Blanks and invisible direction marks are no separator: a format that
// joins its fields only with those ("d MMM yyyy") gives the fallback.
QChar SeparatorOf(const QString& format, QChar fallback) {
  bool quoted = false;
  bool afterField = false;
  for (QChar c : format) {
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (c.isLetter()) afterField = true;
    else if (afterField && (c.isPunct() || c.isSymbol())) return c;
  }
  return fallback;
}

// The remainder cuts a year to its last two digits: 1997 gives 97, 2005 gives 05.
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QChar(u'0')); }

}  // namespace

QString TimeStamp(const QDateTime& when, const QLocale& locale) {
  const QChar dateSeparator = SeparatorOf(locale.dateFormat(QLocale::ShortFormat), u'/');
  const QChar timeSeparator = SeparatorOf(locale.timeFormat(QLocale::ShortFormat), u':');
  const QDate date = when.date();
  const QTime time = when.time();
  const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return TwoDigits(date.month()) + dateSeparator + TwoDigits(date.day()) + dateSeparator + TwoDigits(date.year()) +
         QStringLiteral("  ") + TwoDigits(hour12) + timeSeparator + TwoDigits(time.minute()) +
         (time.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString TimeStampNow() { return TimeStamp(QDateTime::currentDateTime(), QLocale::system()); }

}  // namespace scrivane
