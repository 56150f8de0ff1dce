/*
 * Both functions restrict an existing file before its content is touched and give a new one its
 * permissions at creation.
 */
#include "common/owner_only_file.h"

namespace scrivane {

bool OpenOwnerOnly(QFile& file, QIODevice::OpenMode mode) {
  if (file.exists() && !file.setPermissions(kOwnerOnly)) return false;
  return file.open(mode, kOwnerOnly);
}

bool MakeOwnerOnly(const QString& path, QString& error) {
  QFile file(path);
  // NewOnly fails if the file has appeared since the check.
  const bool done = file.exists() ? file.setPermissions(kOwnerOnly)
                                  : file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
  if (!done) error = file.errorString();
  return done;
}

}  // namespace scrivane
