#include "sites/secret_service_key_store.h"

#include <libsecret/secret.h>
#include <sodium.h>

namespace scrivane {
namespace {

const SecretSchema* KeySchema() {
  static const SecretSchema schema = {
      "org.scrivane.PasswordKey",
      SECRET_SCHEMA_NONE,
      {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

constexpr char kPurpose[] = "connection passwords";
constexpr char kLabel[] = "Scrivane connection password key";

}  // namespace

KeyStore::Lookup SecretServiceKeyStore::Load(QByteArray& key) {
  GError* error = nullptr;
  gchar* text = secret_password_lookup_sync(KeySchema(), nullptr, &error, "purpose", kPurpose,
                                            nullptr);
  if (error != nullptr) {
    g_error_free(error);
    return Lookup::Unavailable;
  }
  if (text == nullptr) return Lookup::Missing;
  QByteArray encoded(text);
  secret_password_free(text);  // wipes it
  QByteArray decoded = QByteArray::fromBase64(encoded, QByteArray::AbortOnBase64DecodingErrors);
  sodium_memzero(encoded.data(), encoded.size());
  if (decoded.size() != crypto_secretbox_KEYBYTES) {
    sodium_memzero(decoded.data(), decoded.size());
    return Lookup::Unavailable;
  }
  key = std::move(decoded);
  return Lookup::Found;
}

bool SecretServiceKeyStore::Save(const QByteArray& key) {
  QByteArray text = key.toBase64();
  GError* error = nullptr;
  const gboolean stored =
      secret_password_store_sync(KeySchema(), SECRET_COLLECTION_DEFAULT, kLabel, text.constData(),
                                 nullptr, &error, "purpose", kPurpose, nullptr);
  sodium_memzero(text.data(), text.size());
  if (error != nullptr) g_error_free(error);
  return stored;
}

}  // namespace scrivane
