#pragma once

#include <QString>

namespace scrivane {

// The folder that holds the executable; every file of the program's own
// (lists, transfer file, sounds, debug log) lies there. Tests pass a
// temporary folder instead.
class ProgramFolder {
 public:
  ProgramFolder();  // the running executable's folder
  explicit ProgramFolder(QString path);

  const QString& Path() const { return path_; }
  // The full path of a file in the folder.
  QString File(const QString& name) const;

 private:
  QString path_;
};

}  // namespace scrivane
