#pragma once

#include <QString>
#include <QTypeInfo>

namespace scrivane {

// The kinds of remote-list entries; each number is also the entry's picture.
enum class RemoteEntryKind { Parent = 1, Directory = 2, Htm = 3, OtherFile = 4, Html = 5, Txt = 6 };

// One item of the remote list: the name as the listing gave it (empty for
// the parent placeholder) and its kind.
struct RemoteEntry {
  QString text;
  RemoteEntryKind kind = RemoteEntryKind::OtherFile;

  bool operator==(const RemoteEntry&) const = default;
};

}  // namespace scrivane

// A listing's entries are kept in lists by the thousand: they grow without
// moving each entry one by one.
Q_DECLARE_TYPEINFO(scrivane::RemoteEntry, Q_RELOCATABLE_TYPE);
