#include "ftp/debug_log.h"

#include "common/owner_only_file.h"

#include <QDateTime>
#include <QLocale>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

DebugLog::DebugLog(const ProgramFolder& folder, const QStringList& arguments)
    : path_(folder.File(u"ERRORLOG.TXT"_s)),
      enabled_(arguments.join(u' ').toUpper().contains(u"/D"_s)) {}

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

QString SendDataLogText(const QString& text) {
  QString shown = text;
  if (shown.startsWith(u"PASS "_s)) {
    qsizetype end = shown.indexOf(u'\r', 5);
    if (end < 0) end = shown.indexOf(u'\n', 5);
    if (end < 0) end = shown.size();
    for (qsizetype i = 5; i < end; ++i) shown[i] = u'*';
  }
  return shown.left(100);
}

QString SignedText(qint64 number) {
  return number < 0 ? QString::number(number) : u' ' + QString::number(number);
}

}  // namespace scrivane
