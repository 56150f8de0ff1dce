#pragma once

#include <QString>

#include <cstdint>

namespace scrivane {

inline constexpr int RecentFileCount = 10;

// One entry of the File menu's list of recently opened documents.
struct RecentFile {
  QString Name;      // file name
  QString AbsPath;   // server directory
  int16_t Conn = 0;  // position of its connection in the connection list
  // The connection's name, which finds it again after the list has changed;
  // empty for entries stored before names were kept.
  QString ConnName;
};

}  // namespace scrivane
