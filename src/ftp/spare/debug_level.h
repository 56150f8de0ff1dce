#pragma once

#include <QStringList>

namespace scrivane {

// The level digit that may follow "/D" on the command line. Nothing reads
// it: the debug log is switched by "/D" alone (see debug_log.h).
struct DebugSwitch {
  qint16 DebugLevel = 0;

  // arguments: the command-line arguments after the program's own name.
  // Finds "/D" (upper case only) and takes the one character after it: a
  // digit gives 0 to 9, anything else or nothing gives 0. Without "/D", or
  // with an empty command line, DebugLevel stays as it was.
  void ParseDebugSwitch(const QStringList& arguments);
};

}  // namespace scrivane
