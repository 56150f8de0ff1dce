#pragma once

#include <QString>

namespace scrivane {

// The kinds of the remote list's entries; each is also the entry's picture number.
enum class RemoteEntryKind { Parent = 1, Directory = 2, Htm = 3, OtherFile = 4, Html = 5, Txt = 6 };

struct RemoteEntry {
  QString text;
  RemoteEntryKind kind = RemoteEntryKind::OtherFile;
  bool operator==(const RemoteEntry&) const = default;
};

}  // namespace scrivane
