#include "platform/storage/SecretService.h"

#include <libsecret/secret.h>

#include <functional>
#include <memory>
#include <mutex>

#include "platform/log/Log.h"

namespace rc {
namespace {

// How long a cancelled call may take to report its end before it is left to finish on its own.
constexpr guint kCancelGraceMs = 500;

const SecretSchema* schema() {
  static const SecretSchema s = [] {
    SecretSchema fresh{};
    fresh.name = "org.railcharge.Credential";
    fresh.flags = SECRET_SCHEMA_NONE;
    fresh.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return fresh;
  }();
  return &s;
}

// One call's outcome, shared by the waiting caller and the callback, which may come after the
// caller gave up waiting; whichever lets go last frees it.
struct Pending {
  GAsyncResult* result = nullptr;
  bool timedOut = false;
  ~Pending() {
    if (result) g_object_unref(result);
  }
};

using Start = std::function<void(GHashTable* attributes, GCancellable*, GAsyncReadyCallback, gpointer)>;

void onFinished(GObject*, GAsyncResult* result, gpointer data) {
  auto* pending = static_cast<std::shared_ptr<Pending>*>(data);
  (*pending)->result = G_ASYNC_RESULT(g_object_ref(result));
  delete pending;
}

gboolean onTimer(gpointer expired) {
  *static_cast<bool*>(expired) = true;
  return G_SOURCE_REMOVE;
}

// Iterates `context` until `pending` has its result or `ms` milliseconds have passed.
bool waitFor(GMainContext* context, const Pending& pending, guint ms) {
  bool expired = false;
  GSource* timer = g_timeout_source_new(ms);
  g_source_set_callback(timer, onTimer, &expired, nullptr);
  g_source_attach(timer, context);
  while (!pending.result && !expired) g_main_context_iteration(context, TRUE);
  g_source_destroy(timer);
  g_source_unref(timer);
  return pending.result != nullptr;
}

// All calls share one context that lives as long as the process, so a callback that arrives after
// its caller gave up is still delivered (on a later call) and frees its state. The lock lets any
// thread make a call, one at a time.
std::shared_ptr<Pending> run(const std::string& key, const Start& start, std::chrono::milliseconds timeout) {
  static std::mutex mutex;
  static GMainContext* const context = g_main_context_new();
  const std::lock_guard lock(mutex);

  g_main_context_push_thread_default(context);
  GHashTable* attributes = g_hash_table_new_full(g_str_hash, g_str_equal, nullptr, g_free);
  g_hash_table_insert(attributes, const_cast<char*>("key"), g_strdup(key.c_str()));
  GCancellable* cancellable = g_cancellable_new();
  auto pending = std::make_shared<Pending>();
  start(attributes, cancellable, onFinished, new std::shared_ptr<Pending>(pending));
  if (!waitFor(context, *pending, static_cast<guint>(timeout.count()))) {
    pending->timedOut = true;
    g_cancellable_cancel(cancellable);
    waitFor(context, *pending, kCancelGraceMs);
  }
  g_object_unref(cancellable);
  g_hash_table_unref(attributes);
  g_main_context_pop_thread_default(context);
  return pending;
}

using Finish = std::function<void(GAsyncResult*, GError**)>;

// Runs one call and finishes it; returns why it failed, or nothing when it succeeded.
std::optional<std::string> call(const std::string& key, const Start& start, const Finish& finish,
                                std::chrono::milliseconds timeout) {
  const auto pending = run(key, start, timeout);
  if (pending->timedOut) return "no answer within " + std::to_string(timeout.count()) + " ms";
  GError* error = nullptr;
  finish(pending->result, &error);
  if (!error) return std::nullopt;
  std::string reason = error->message;
  g_error_free(error);
  return reason;
}

// Looks `key` up into `value`; returns why the lookup failed, or nothing.
std::optional<std::string> lookupSecret(const std::string& key, std::chrono::milliseconds timeout,
                                        std::optional<std::string>& value) {
  const Start start = [](GHashTable* attributes, GCancellable* cancellable, GAsyncReadyCallback done,
                         gpointer data) {
    secret_password_lookupv(schema(), attributes, cancellable, done, data);
  };
  const Finish finish = [&](GAsyncResult* result, GError** error) {
    gchar* found = secret_password_lookup_finish(result, error);
    if (!found) return;
    value = found;
    secret_password_free(found);
  };
  return call(key, start, finish, timeout);
}

}  // namespace

SecretService::SecretService(std::chrono::milliseconds timeout) : timeout_(timeout) {}

bool SecretService::probe() const {
  std::optional<std::string> ignored;
  const std::optional<std::string> failure = lookupSecret("rail-charge-probe", timeout_, ignored);
  if (failure) log::info("Secret Service: {}", *failure);
  return !failure;
}

std::optional<std::string> SecretService::lookup(const std::string& key) const {
  std::optional<std::string> value;
  const std::optional<std::string> failure = lookupSecret(key, timeout_, value);
  if (failure) log::warn("Secret Service: could not read \"{}\" ({})", key, *failure);
  return value;
}

bool SecretService::store(const std::string& key, std::string_view secret) const {
  const std::string label = "Rail Charge " + key;
  const std::string text(secret);
  const Start start = [&](GHashTable* attributes, GCancellable* cancellable, GAsyncReadyCallback done,
                          gpointer data) {
    secret_password_storev(schema(), attributes, SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(),
                           cancellable, done, data);
  };
  const Finish finish = [](GAsyncResult* result, GError** error) {
    secret_password_store_finish(result, error);
  };
  const std::optional<std::string> failure = call(key, start, finish, timeout_);
  if (failure) log::warn("Secret Service: could not store \"{}\" ({})", key, *failure);
  return !failure;
}

bool SecretService::clear(const std::string& key) const {
  const Start start = [](GHashTable* attributes, GCancellable* cancellable, GAsyncReadyCallback done,
                         gpointer data) {
    secret_password_clearv(schema(), attributes, cancellable, done, data);
  };
  const Finish finish = [](GAsyncResult* result, GError** error) {
    secret_password_clear_finish(result, error);
  };
  const std::optional<std::string> failure = call(key, start, finish, timeout_);
  if (failure) log::warn("Secret Service: could not remove \"{}\" ({})", key, *failure);
  return !failure;
}

}  // namespace rc
