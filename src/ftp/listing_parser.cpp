#include "ftp/listing_parser.h"

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype kLongestName = 4999;

QString NameAfterLastBlank(const QString& line) {
  const qsizetype blank = line.lastIndexOf(u' ');
  if (blank < 0) return QString();
  const qsizetype length = line.size() - blank - 1;
  return length > kLongestName ? QString() : line.mid(blank + 1);
}

RemoteEntryKind KindByEnding(const QString& line) {
  if (line.endsWith(u".html"_s, Qt::CaseInsensitive)) return RemoteEntryKind::Html;
  if (line.endsWith(u".htm"_s, Qt::CaseInsensitive)) return RemoteEntryKind::Htm;
  if (line.endsWith(u".txt"_s, Qt::CaseInsensitive)) return RemoteEntryKind::Txt;
  return RemoteEntryKind::OtherFile;
}

}  // namespace

RemoteEntry ParseListingLine(const QString& line) {
  const bool directory = line.startsWith(u'D', Qt::CaseInsensitive);
  return {NameAfterLastBlank(line), directory ? RemoteEntryKind::Directory : KindByEnding(line)};
}

}  // namespace scrivane
