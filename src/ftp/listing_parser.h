#pragma once

#include "ftp/remote_entry.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace scrivane {

// One line of a directory listing as the remote list shows it, with the
// file's size when the line gives the size of a plain file.
struct ListedEntry {
  RemoteEntry entry;
  std::optional<qint64> size;
};

// One line of a directory listing, without its line end. Names are taken
// whole, blanks and all:
// - Unix style ("drwxr-xr-x 2 u g 4096 Mar 03 12:00 name"): the name is
//   everything after the date's time or year field and the one blank after
//   it. "d" makes a directory; a symbolic link ("name -> target") shows its
//   own name and, unless that name is a document's, is a directory to try.
// - DOS style ("04-27-10  05:12AM       <DIR>          name"): "<DIR>" makes
//   a directory; the name follows the size column.
// - "total N" is no entry (nullopt).
// - Any other line keeps the plain rule: the name is the text after the
//   last blank (empty when that text is 5000 characters or longer, or the
//   line has no blank), a first letter "D" in either case makes a
//   directory, and the line's ending decides the kind.
// Documents are told by their name's ending (".html", ".htm", ".txt", in
// any case); everything else is an other file.
std::optional<ListedEntry> ParseListingLine(QStringView line);

}  // namespace scrivane
