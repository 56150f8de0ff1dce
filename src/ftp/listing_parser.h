#pragma once

#include "ftp/remote_entry.h"

#include <QString>

namespace scrivane {

// One line of a directory listing, without its line end, as a remote-list
// entry. Every line gives an entry, whatever it holds: a first letter "D"
// (either case) makes a directory; otherwise the line's ending decides the
// kind (".html", ".htm", ".txt", any other file). The name is the text
// after the line's last blank, empty when that text is 5000 characters or
// longer or the line has no blank.
RemoteEntry ParseListingLine(const QString& line);

}  // namespace scrivane
