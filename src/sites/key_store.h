#pragma once

#include <QByteArray>

namespace scrivane {

// A place that keeps the user's password key.
class KeyStore {
 public:
  enum class Lookup {
    Found,        // the key was read
    Missing,      // the store works but holds no key
    Unavailable,  // the store cannot be reached or read
  };

  virtual ~KeyStore() = default;
  virtual Lookup Load(QByteArray& key) = 0;
  // False when the key could not be kept; the store then holds no key.
  virtual bool Save(const QByteArray& key) = 0;
};

}  // namespace scrivane
