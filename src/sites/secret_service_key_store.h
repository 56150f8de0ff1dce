#pragma once

#include "sites/key_store.h"

#include <chrono>

namespace scrivane {

// The password key in the desktop's Secret Service (the user's default
// keyring), kept as an item of the program's own schema.
//
// The Secret Service may first ask the user, in a prompt of its own, to
// create or unlock the keyring. The calls are therefore asynchronous: while
// one waits for its answer the program goes on painting, its timers and
// connections run, and what the user does in its windows is held back until
// the answer is in, so that no second save or read can start inside the
// wait. A call that gets no answer within the time limit is cancelled and
// counts as a store that cannot be reached (the key file then serves).
class SecretServiceKeyStore : public KeyStore {
 public:
  // Long enough for the user to answer a prompt that asks for a new
  // keyring's password twice.
  static constexpr std::chrono::milliseconds kDefaultTimeLimit{120000};

  explicit SecretServiceKeyStore(std::chrono::milliseconds timeLimit = kDefaultTimeLimit) : timeLimit_(timeLimit) {}

  Lookup Load(QByteArray& key) override;
  bool Save(const QByteArray& key) override;

 private:
  std::chrono::milliseconds timeLimit_;
};

}  // namespace scrivane
