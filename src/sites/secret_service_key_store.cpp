#include "sites/secret_service_key_store.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <libsecret/secret.h>
#include <sodium.h>

#include <memory>

namespace scrivane {
namespace {

const SecretSchema* KeySchema() {
  static const SecretSchema schema = {
      "org.scrivane.PasswordKey",
      SECRET_SCHEMA_NONE,
      {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &schema;
}

constexpr char kPurpose[] = "connection passwords";
constexpr char kLabel[] = "Scrivane connection password key";

// One call to the Secret Service. Shared with its callback, which may come
// after the waiter has given up on it.
struct PendingCall {
  PendingCall() : cancellable(g_cancellable_new()) {}
  ~PendingCall() {
    if (text != nullptr) secret_password_free(text);  // wipes it
    g_object_unref(cancellable);
  }
  PendingCall(const PendingCall&) = delete;
  PendingCall& operator=(const PendingCall&) = delete;

  GCancellable* cancellable;
  bool answered = false;
  bool failed = false;
  gchar* text = nullptr;  // a lookup's answer
  bool stored = false;    // a store's answer
};

using CallHolder = std::shared_ptr<PendingCall>;

// The user data of an asynchronous call: a holder of the shared call that
// the callback frees.
gpointer Hold(const CallHolder& call) { return new CallHolder(call); }

template <typename Finish>
void Answer(gpointer data, Finish finish) {
  const std::unique_ptr<CallHolder> holder(static_cast<CallHolder*>(data));
  PendingCall& call = **holder;
  GError* error = nullptr;
  finish(call, &error);
  if (error != nullptr) {
    call.failed = true;
    g_error_free(error);
  }
  call.answered = true;
}

void LookupDone(GObject*, GAsyncResult* result, gpointer data) {
  Answer(data,
         [result](PendingCall& call, GError** error) { call.text = secret_password_lookup_finish(result, error); });
}

void StoreDone(GObject*, GAsyncResult* result, gpointer data) {
  Answer(data,
         [result](PendingCall& call, GError** error) { call.stored = secret_password_store_finish(result, error); });
}

bool QtLoopRunsGlib() {
  const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  return dispatcher != nullptr && dispatcher->inherits("QEventDispatcherGlib");
}

// Dispatches events, the user's input held back, until the call has its
// answer; false (and the call cancelled) when the time limit passes first.
bool AwaitAnswer(PendingCall& call, std::chrono::milliseconds timeLimit) {
  const QDeadlineTimer deadline(timeLimit);
  constexpr int kWakeMilliseconds = 20;
  while (!call.answered) {
    if (deadline.hasExpired()) {
      g_cancellable_cancel(call.cancellable);
      return false;
    }
    // The answer arrives through GLib's default context. Where Qt's own
    // loop runs on that context it dispatches the answer (and must: the
    // context also carries Qt's sources, user input among them); elsewhere
    // the context is run here, as long as it has something ready, but no
    // further than the answer or the time limit: a source that is always
    // ready would otherwise keep the wait here for good.
    if (!QtLoopRunsGlib()) {
      while (!call.answered && !deadline.hasExpired() && g_main_context_iteration(nullptr, FALSE)) {
      }
      if (call.answered) break;
    }
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(kWakeMilliseconds);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace

KeyStore::Lookup SecretServiceKeyStore::Load(QByteArray& key) {
  const auto call = std::make_shared<PendingCall>();
  secret_password_lookup(KeySchema(), call->cancellable, LookupDone, Hold(call), "purpose", kPurpose, nullptr);
  if (!AwaitAnswer(*call, timeLimit_) || call->failed) return Lookup::Unavailable;
  if (call->text == nullptr) return Lookup::Missing;
  QByteArray encoded(call->text);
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
  const auto call = std::make_shared<PendingCall>();
  secret_password_store(KeySchema(), SECRET_COLLECTION_DEFAULT, kLabel, text.constData(), call->cancellable, StoreDone,
                        Hold(call), "purpose", kPurpose, nullptr);
  // libsecret has taken its own copy of the text.
  sodium_memzero(text.data(), text.size());
  if (AwaitAnswer(*call, timeLimit_)) return !call->failed && call->stored;
  // A call already on its way may still be carried out once the service
  // wakes; the key that will serve instead must stay the only one, so the
  // item goes again behind it.
  secret_password_clear(KeySchema(), nullptr, nullptr, nullptr, "purpose", kPurpose, nullptr);
  return false;
}

}  // namespace scrivane
