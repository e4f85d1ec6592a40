#include "platform/storage/CredentialStore.h"

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace rc {

CredentialStore::CredentialStore(const Def& def)
    : backend_(def.backend),
      service_(def.timeout),
      file_((def.folder.empty() ? DataFolder::path() : def.folder) / "credentials.json") {}

// Asked once per process: a keyring that did not answer at start-up is not waited for again.
bool CredentialStore::useSecretService() const {
  if (backend_ == Backend::File) return false;
  static const bool answers = [this] {
    const bool ok = service_.probe();
    if (!ok) log::warn("Secret Service unavailable; storing the token in a private file");
    return ok;
  }();
  return answers;
}

// With the Secret Service, the file is still read when the keyring has nothing: it holds what was
// stored while no keyring answered, and the user stays logged in.
std::optional<std::string> CredentialStore::get(std::string_view key) const {
  if (useSecretService()) {
    if (std::optional<std::string> value = service_.lookup(std::string(key))) return value;
  }
  return file_.get(key);
}

// A value moved into the keyring leaves the file, so no stale copy outlives a later logout.
bool CredentialStore::set(std::string_view key, std::string_view value) const {
  if (!useSecretService()) return file_.set(key, value);
  if (!service_.store(std::string(key), value)) return false;
  file_.remove(key);
  return true;
}

void CredentialStore::remove(std::string_view key) const {
  if (useSecretService()) service_.clear(std::string(key));
  file_.remove(key);
}

}  // namespace rc
