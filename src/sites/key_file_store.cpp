#include "sites/key_file_store.h"

#include "common/owner_only_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sodium.h>
#include <unistd.h>

namespace scrivane {
namespace {

using namespace Qt::Literals::StringLiterals;

constexpr QFileDevice::Permissions kOwnerOnlyFolder = kOwnerOnly | QFileDevice::ExeOwner;

}  // namespace

KeyFileStore::KeyFileStore(QString folder) : folder_(std::move(folder)) {}

QString KeyFileStore::DefaultFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(u"Scrivane"_s);
}

QString KeyFileStore::FilePath() const { return QDir(folder_).filePath(u"password.key"_s); }

KeyStore::Lookup KeyFileStore::Load(QByteArray& key) {
  QFile file(FilePath());
  if (!file.exists()) return Lookup::Missing;
  if (!file.open(QIODevice::ReadOnly)) return Lookup::Unavailable;
  // Asks for one byte more than a key, so that an overlong file shows: with a 32-byte key, a
  // longer file yields 33 bytes and is refused.
  QByteArray bytes = file.read(crypto_secretbox_KEYBYTES + 1);
  if (bytes.size() != crypto_secretbox_KEYBYTES) {
    sodium_memzero(bytes.data(), bytes.size());
    return Lookup::Unavailable;
  }
  key = std::move(bytes);
  return Lookup::Found;
}

bool KeyFileStore::Save(const QByteArray& key) {
  if (!QDir().mkpath(folder_)) return false;
  QFile::setPermissions(folder_, kOwnerOnlyFolder);
  // Written whole under another name first, then put in place only where no
  // key file is yet: a key already there is never replaced.
  const QString temporary = FilePath() + u".new"_s;
  QFile::remove(temporary);
  QFile file(temporary);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) return false;
  const bool written = file.write(key) == key.size() && file.flush() && ::fsync(file.handle()) == 0;
  file.close();
  if (!written || !QFile::rename(temporary, FilePath())) {
    QFile::remove(temporary);
    return false;
  }
  return true;
}

}  // namespace scrivane
