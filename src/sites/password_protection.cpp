#include "sites/password_protection.h"

#include "sites/key_file_store.h"
#include "sites/secret_service_key_store.h"

#include <sodium.h>

namespace scrivane {
namespace {

constexpr QStringView kPrefix = u"{scrivane-secretbox-1}";

// The array must not share its data: data() would detach it, and the zeros would land in a fresh
// copy.
void Wipe(QByteArray& bytes) {
  if (!bytes.isEmpty()) sodium_memzero(bytes.data(), bytes.size());
  bytes.clear();
}

}  // namespace

// sodium_init gives 1 when the library is already initialised, which counts as ready; only a
// negative result is failure.
PasswordProtection::PasswordProtection(std::vector<std::unique_ptr<KeyStore>> stores)
    : stores_(std::move(stores)), sodiumReady_(sodium_init() >= 0) {}

PasswordProtection::~PasswordProtection() { Wipe(key_); }

std::unique_ptr<PasswordProtection> PasswordProtection::ForCurrentUser() {
  std::vector<std::unique_ptr<KeyStore>> stores;
  stores.push_back(std::make_unique<SecretServiceKeyStore>());
  stores.push_back(std::make_unique<KeyFileStore>(KeyFileStore::DefaultFolder()));
  return std::make_unique<PasswordProtection>(std::move(stores));
}

std::unique_ptr<PasswordProtection> PasswordProtection::WithKeyFile(const QString& folder) {
  std::vector<std::unique_ptr<KeyStore>> stores;
  stores.push_back(std::make_unique<KeyFileStore>(folder));
  return std::make_unique<PasswordProtection>(std::move(stores));
}

bool PasswordProtection::IsProtected(const QString& stored) { return stored.startsWith(kPrefix); }

std::optional<QString> PasswordProtection::Protect(const QString& password) {
  if (!askStores(true)) return std::nullopt;
  QByteArray plain = password.toUtf8();
  QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                        plain.size(), nonce, reinterpret_cast<const unsigned char*>(key_.constData()));
  Wipe(plain);
  return kPrefix.toString() + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> PasswordProtection::Reveal(const QString& stored) {
  if (!IsProtected(stored)) return stored;
  const QByteArray sealed =
      QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  if (sealed.size() < overhead || !askStores(false)) return std::nullopt;
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
  QByteArray plain(sealed.size() - overhead, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                 sealed.size() - crypto_secretbox_NONCEBYTES, nonce,
                                 reinterpret_cast<const unsigned char*>(key_.constData())) != 0)
    return std::nullopt;
  QString password = QString::fromUtf8(plain);
  Wipe(plain);
  return password;
}

bool PasswordProtection::askStores(bool mayCreate) {
  if (!key_.isEmpty()) return true;
  // A nested search would add its own answers to lookups_, whose positions must match those of
  // stores_.
  if (askingStores_) return false;
  askingStores_ = true;
  const bool found = mayCreate ? findOrCreateKey() : findKey();
  askingStores_ = false;
  return found;
}

bool PasswordProtection::findKey() {
  if (!key_.isEmpty()) return true;
  // The stores are searched once in this object's life. After a search without success, later
  // calls fail here, and the recorded answers stay for findOrCreateKey.
  if (!sodiumReady_ || !lookups_.empty()) return false;
  for (const auto& store : stores_) {
    QByteArray key;
    const KeyStore::Lookup lookup = store->Load(key);
    lookups_.push_back(lookup);
    if (lookup == KeyStore::Lookup::Found) {
      key_ = std::move(key);
      return true;
    }
  }
  return false;
}

bool PasswordProtection::findOrCreateKey() {
  if (findKey()) return true;
  if (!sodiumReady_) return false;
  QByteArray key(crypto_secretbox_KEYBYTES, '\0');
  crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
  // Only a store that answered and held no key takes a new one: a store that
  // could not be read may hold a key that older passwords need.
  for (size_t i = 0; i < stores_.size(); ++i) {
    // The index is valid because a failed findKey with sodium ready has recorded an answer for
    // every store. With Unavailable then Missing, the key goes to the second.
    if (lookups_[i] != KeyStore::Lookup::Missing) continue;
    if (stores_[i]->Save(key)) {
      key_ = std::move(key);
      return true;
    }
    // Keeps later Protect calls from offering this store another key.
    lookups_[i] = KeyStore::Lookup::Unavailable;
  }
  Wipe(key);
  return false;
}

}  // namespace scrivane
