#pragma once

#include "common/fkey_tags.h"

#include <QString>

#include <array>
#include <cstdint>

namespace scrivane {

inline constexpr int RecentFileCount = 10;

// One entry of the File menu's list of recently opened documents.
struct RecentFile {
  QString Name;     // file name
  QString AbsPath;  // server directory
  int16_t Conn = 0; // position of its connection in the connection list
};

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
