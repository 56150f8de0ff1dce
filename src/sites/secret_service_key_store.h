#pragma once

#include "sites/key_store.h"

namespace scrivane {

// The password key in the desktop's Secret Service (the user's default
// keyring), kept as an item of the program's own schema.
class SecretServiceKeyStore : public KeyStore {
 public:
  Lookup Load(QByteArray& key) override;
  bool Save(const QByteArray& key) override;
};

}  // namespace scrivane
