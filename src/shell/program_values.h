#pragma once

#include "common/fkey_tags.h"
#include "documents/recent_file.h"

#include <QString>

#include <array>
#include <cstdint>

namespace scrivane {

// The values every part of the program shares, set once at start-up (the
// function-key tags and recent files change later). The program object
// owns them.
struct ProgramValues {
  QString VersionText;
  QString RegisteredOwner;
  QString RegisteredOrganization;
  int16_t BitsPerPixel = 0;
  QString ConnectionListPath;
  std::array<QString, FKeyTagCount> FKeyTags;  // index 0 for F2
  std::array<RecentFile, RecentFileCount> RecentFiles;
};

}  // namespace scrivane
