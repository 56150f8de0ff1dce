#include "sites/bookmark_file.h"

namespace scrivane {
namespace {

QByteArray Record(const Bookmark& b) { return QuotedRecord({b.Name, b.Connection, b.Created, b.LastVisited}); }

}  // namespace

bool FitsBookmarkFile(const Bookmark& b) {
  return FitsQuotedListFile(b.Name) && FitsQuotedListFile(b.Connection) && FitsQuotedListFile(b.Created) &&
         FitsQuotedListFile(b.LastVisited);
}

ListFileRead ReadBookmarkFile(const QString& path, QList<Bookmark>& bookmarks, QString& error) {
  QByteArray bytes;
  const ListFileRead read = ReadListFile(path, bytes, error);
  const QStringList fields = ReadQuotedFields(bytes);
  for (qsizetype i = 0; i < fields.size(); i += 4)
    bookmarks.append({fields.value(i), fields.value(i + 1), fields.value(i + 2), fields.value(i + 3)});
  return read;
}

bool WriteBookmarkFile(const QString& path, const QList<Bookmark>& bookmarks, QString& error) {
  QByteArray bytes;
  for (const Bookmark& b : bookmarks) bytes += Record(b);
  return WriteListFile(path, bytes, error);
}

bool AppendBookmark(const QString& path, const Bookmark& bookmark, QString& error) {
  QByteArray bytes;
  if (ReadListFile(path, bytes, error) == ListFileRead::Failed) return false;
  // The old records stay the bytes they are: a name that is not UTF-8
  // reads back as those bytes, beside a new record in UTF-8.
  // A last line without its line end would swallow the new record.
  if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r')) bytes += "\r\n";
  return WriteListFile(path, bytes + Record(bookmark), error);
}

}  // namespace scrivane
