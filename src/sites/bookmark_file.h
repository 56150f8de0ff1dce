#pragma once

#include "common/quoted_list_file.h"

#include <QList>
#include <QString>

namespace scrivane {

// A remote directory kept with the name of the connection it belongs to.
struct Bookmark {
  QString Name;         // the directory as the server reported it, "/docs/news"
  QString Connection;   // the connection selected when it was made
  QString Created;      // time stamps
  QString LastVisited;  // empty until the first visit
};

// The bookmark file "Bookmarks.tsd": one line a bookmark, its four fields
// quoted and separated by commas.

// Whether each field can be written so that it reads back whole (the file
// format cannot carry a double quote).
bool FitsBookmarkFile(const Bookmark& bookmark);

// The bookmarks of the file, in file order; each four fields are one
// bookmark, and a last one cut short gets empty fields.
ListFileRead ReadBookmarkFile(const QString& path, QList<Bookmark>& bookmarks, QString& error);

// Replaces the file with these bookmarks; the old file stays whole until
// the new one is complete.
bool WriteBookmarkFile(const QString& path, const QList<Bookmark>& bookmarks, QString& error);

// Puts one bookmark at the end of the file, which is made when missing. An
// unreadable file is left as it was.
bool AppendBookmark(const QString& path, const Bookmark& bookmark, QString& error);

}  // namespace scrivane
