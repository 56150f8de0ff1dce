#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace scrivane {

// The program's time stamps: "mm/dd/yy  hh:mm AM/PM", two digits each, the
// date's parts joined by the locale's date separator and the time's by its
// time separator ("/" and ":" where the locale has none), two blanks
// between date and time, one before AM or PM.
// With United States settings: 06/13/97  02:30 PM.
QString TimeStamp(const QDateTime& when, const QLocale& locale);

// The local date and time now, with the user's separators.
QString TimeStampNow();

}  // namespace scrivane
