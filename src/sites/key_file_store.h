#pragma once

#include "sites/key_store.h"

#include <QString>

namespace scrivane {

// The password key in a file readable by the user only (mode 0600), in a
// folder of the user's own (mode 0700).
class KeyFileStore : public KeyStore {
 public:
  explicit KeyFileStore(QString folder);

  // The user's data folder, "Scrivane".
  static QString DefaultFolder();

  Lookup Load(QByteArray& key) override;
  bool Save(const QByteArray& key) override;

  QString FilePath() const;

 private:
  QString folder_;
};

}  // namespace scrivane
