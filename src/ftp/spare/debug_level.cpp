/*
 * Joins the arguments with blanks and looks at the one character after the first "/D", so "/D3"
 * gives 3 and "/D12" gives 1.
 */
#include "ftp/spare/debug_level.h"

namespace scrivane {

void DebugSwitch::ParseDebugSwitch(const QStringList& arguments) {
  const QString commandLine = arguments.join(u' ');
  if (commandLine.isEmpty()) return;
  const qsizetype found = commandLine.indexOf(QLatin1StringView("/D"), 0, Qt::CaseSensitive);
  if (found < 0) return;
  const QChar next = found + 2 < commandLine.size() ? commandLine[found + 2] : QChar();
  DebugLevel = (next >= u'0' && next <= u'9') ? static_cast<qint16>(next.unicode() - u'0') : 0;
}

}  // namespace scrivane
