/*
 * Appends time-stamped lines to a log file when a command-line switch asks for it. Write masks
 * nothing itself, so a command has to go through MaskPassword or SendDataLogText before it is
 * logged.
 */
#include "ftp/debug_log.h"

#include "common/owner_only_file.h"

#include <QDateTime>
#include <QLocale>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

DebugLog::DebugLog(const ProgramFolder& folder, const QStringList& arguments)
    : path_(folder.File(u"ERRORLOG.TXT"_s)), enabled_(arguments.join(u' ').toUpper().contains(u"/D"_s)) {}

void DebugLog::Write(const QString& text) {
  if (!enabled_) return;
  if (!file_.isOpen()) {
    file_.setFileName(path_);
    if (!OpenOwnerOnly(file_, QIODevice::WriteOnly | QIODevice::Append)) return;
  }
  const QString stamp = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  file_.write((stamp + u'\t' + text + u"\r\n"_s).toUtf8());
  file_.flush();
}

QString MaskPassword(const QString& text) {
  if (!text.startsWith(u"PASS "_s, Qt::CaseInsensitive)) return text;
  const QString lineEnd = text.endsWith(u"\r\n"_s) ? u"\r\n"_s : text.endsWith(u'\n') ? u"\n"_s : QString();
  return text.left(5) + u"********"_s + lineEnd;
}

// Masking comes before cutting: a masked PASS line is at most 15 characters, so its line end
// survives even when the password is longer than 100.
QString SendDataLogText(const QString& text) { return MaskPassword(text).left(100); }

QString SignedText(qint64 number) { return number < 0 ? QString::number(number) : u' ' + QString::number(number); }

}  // namespace scrivane
