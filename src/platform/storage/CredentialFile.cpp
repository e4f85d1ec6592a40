/*
 * Keeps string values in one file and none in memory: each get, set and remove reads the whole
 * table again, and a change rewrites the file from the edited copy. Nothing locks the read and the
 * write that follows it together, so two overlapping changes would lose one of them.
 */
#include "platform/storage/CredentialFile.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;

}  // namespace

CredentialFile::CredentialFile(fs::path file) : file_(std::move(file)) {}

std::optional<std::string> CredentialFile::get(std::string_view key) const {
  const StringTable values = read();
  const auto found = values.find(key);
  return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
}

bool CredentialFile::set(std::string_view key, std::string_view value) const {
  StringTable values = read();
  values.insert_or_assign(std::string(key), std::string(value));
  return write(values);
}

bool CredentialFile::remove(std::string_view key) const {
  StringTable values = read();
  const auto found = values.find(key);
  // A key that is not there counts as removed, and the file is left alone.
  if (found == values.end()) return true;
  values.erase(found);
  if (!values.empty()) return write(values);
  std::error_code error;
  fs::remove(file_, error);
  // A file that is already gone sets no error, so that too is a success.
  if (error) log::warn("Could not remove the credential file {} ({})", file_.string(), error.message());
  return !error;
}

// A missing file holds nothing; one that cannot be used is reported and read as holding nothing,
// so the next `set` replaces it.
StringTable CredentialFile::read() const {
  std::error_code error;
  if (!fs::exists(file_, error)) return {};
  const Result<std::string> text = readFile(file_);
  // A failed read and text that does not parse both end as nullopt and share the warning below.
  std::optional<StringTable> values = text ? parseStringTable(text.value()) : std::nullopt;
  if (values) return std::move(*values);
  log::warn("The credential file {} cannot be read; treating it as empty", file_.string());
  return {};
}

bool CredentialFile::write(const StringTable& values) const {
  // Formatting comes before the write, so a value it rejects leaves the old file as it was.
  const std::optional<std::string> text = formatStringTable(values);
  if (!text) {
    log::warn("A credential that is not valid UTF-8 was not stored in {}", file_.string());
    return false;
  }
  return writeFileAtomic(file_, *text, kPrivate);
}

}  // namespace rc
