#include "platform/storage/Preferences.h"

#include <ctime>
#include <optional>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/StringTable.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// Keeps an unusable file for inspection instead of overwriting it with the next change.
void moveAside(const fs::path& file) {
  const fs::path aside = file.string() + ".corrupt-" + std::to_string(std::time(nullptr));
  std::error_code error;
  fs::rename(file, aside, error);
  if (error) {
    log::warn("Preferences: {} cannot be read and could not be moved aside ({}); starting empty",
              file.string(), error.message());
  } else {
    log::warn("Preferences: {} cannot be read; moved it to {} and starting empty", file.string(),
              aside.string());
  }
}

// Text that is not valid UTF-8 cannot be written to the JSON file.
bool isStorable(std::string_view key, std::string_view value) {
  return formatStringTable({{std::string(key), std::string(value)}}).has_value();
}

}  // namespace

Preferences::Preferences(const Def& def)
    : file_(def.file.empty() ? DataFolder::path() / "prefs.json" : def.file) {
  load();
}

void Preferences::load() {
  std::error_code error;
  if (!fs::exists(file_, error)) return;
  const Result<std::string> text = readFile(file_);
  std::vector<std::string> skipped;
  std::optional<StringTable> values = text ? parseStringMembers(text.value(), skipped) : std::nullopt;
  if (!values) {
    moveAside(file_);
    return;
  }
  // One value of the wrong kind (a hand edit writing true for "on") costs that value only: its
  // reader gets the fallback, and the next change writes the file without it.
  for (const std::string& key : skipped) {
    log::warn("Preferences: \"{}\" in {} is not a text value; its default is used", key, file_.string());
  }
  values_ = std::move(*values);
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  const auto found = values_.find(key);
  return found == values_.end() ? std::string(fallback) : found->second;
}

void Preferences::setString(std::string_view key, std::string_view value) {
  // Must come before the table changes: formatStringTable fails as a whole, so one bad entry would
  // block every save while it stayed in the table.
  if (!isStorable(key, value)) {
    log::warn("Preferences: a key or value that is not valid UTF-8 was not stored");
    return;
  }
  const auto found = values_.find(key);
  // Setting the value already stored costs no disk write.
  if (found != values_.end() && found->second == value) return;
  values_.insert_or_assign(std::string(key), std::string(value));
  save(key);
}

void Preferences::deleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  save(key);
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::save(std::string_view changedKey) const {
  const std::optional<std::string> text = formatStringTable(values_);
  if (!text || !writeFileAtomic(file_, *text)) {
    log::warn("Preferences: the change to \"{}\" is kept in memory for this run only", changedKey);
  }
}

}  // namespace rc
