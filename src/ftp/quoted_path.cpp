/*
 * Scans once from the first quote, looking one character ahead to classify each further quote.
 */
#include "ftp/quoted_path.h"

namespace scrivane {

std::optional<QString> QuotedPath(const QString& replyText) {
  const qsizetype first = replyText.indexOf(u'"');
  if (first < 0) return std::nullopt;
  QString path;
  for (qsizetype i = first + 1; i < replyText.size(); ++i) {
    const QChar c = replyText[i];
    // The null QChar lets a quote at the very end close the path.
    const QChar next = i + 1 < replyText.size() ? replyText[i + 1] : QChar();
    if (c == u'"' && next == u'"') {
      ++i;
    } else if (c == u'"' && (next.isNull() || next.isSpace())) {
      return path;
    }
    path += c;
  }
  return std::nullopt;
}

}  // namespace scrivane
