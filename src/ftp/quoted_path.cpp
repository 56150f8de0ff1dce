#include "ftp/quoted_path.h"

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

std::optional<QString> QuotedPath(const QString& replyText) {
  const qsizetype first = replyText.indexOf(u'"');
  const qsizetype last = replyText.lastIndexOf(u'"');
  if (first < 0 || last <= first) return std::nullopt;
  return replyText.mid(first + 1, last - first - 1).replace(u"\"\""_s, u"\""_s);
}

}  // namespace scrivane
