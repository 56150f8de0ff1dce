#pragma once

#include "sites/key_store.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace scrivane {

// The stored form of the connection passwords: authenticated encryption
// (libsodium secretbox) under a key of the user's own, which is kept outside
// the settings file. The protected form begins with a prefix; a value
// without it is a password placed in the store as plain text and reads as
// it is.
class PasswordProtection {
 public:
  // Key stores in order of preference: the key is looked up in each in turn,
  // and a new one is kept in the first that takes it.
  explicit PasswordProtection(std::vector<std::unique_ptr<KeyStore>> stores);
  ~PasswordProtection();
  PasswordProtection(const PasswordProtection&) = delete;
  PasswordProtection& operator=(const PasswordProtection&) = delete;

  // The user's: the Secret Service when reachable, else a key file in the
  // user's data folder.
  static std::unique_ptr<PasswordProtection> ForCurrentUser();
  // A key file in `folder` only (tests, and machines without a keyring).
  static std::unique_ptr<PasswordProtection> WithKeyFile(const QString& folder);

  static bool IsProtected(const QString& stored);

  // The protected form of `password`; nothing when no key can be had or
  // kept, so the password must not be stored. While a key store is being
  // asked (its answer can take a while and events run meanwhile), a second
  // Protect or Reveal that needs the key gets nothing and asks no store.
  std::optional<QString> Protect(const QString& password);
  // The password a stored value stands for; nothing when it is protected
  // but cannot be opened (another user's key, a changed value).
  std::optional<QString> Reveal(const QString& stored);

 private:
  bool findKey();
  bool findOrCreateKey();
  bool askStores(bool mayCreate);

  std::vector<std::unique_ptr<KeyStore>> stores_;
  std::vector<KeyStore::Lookup> lookups_;  // one for each store, after the first look
  QByteArray key_;
  bool sodiumReady_ = false;
  bool askingStores_ = false;
};

}  // namespace scrivane
