#include "platform/storage/Preferences.h"

#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace rc {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The values of a well-formed file: a JSON object whose members are all strings.
std::optional<std::map<std::string, std::string, std::less<>>> parse(const std::string& text) {
  const json document = json::parse(text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  std::map<std::string, std::string, std::less<>> values;
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) return std::nullopt;
    values.emplace(key, value.get<std::string>());
  }
  return values;
}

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

bool isValidUtf8(std::string_view text) {
  try {
    (void)json(text).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

}  // namespace

Preferences::Preferences(const Def& def)
    : file_(def.file.empty() ? DataFolder::path() / "prefs.json" : def.file) {
  load();
}

void Preferences::load() {
  std::error_code error;
  if (!fs::exists(file_, error)) return;
  const std::optional<std::string> text = readFile(file_);
  auto values = text ? parse(*text) : std::nullopt;
  if (!values) {
    moveAside(file_);
    return;
  }
  values_ = std::move(*values);
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  const auto found = values_.find(key);
  return found == values_.end() ? std::string(fallback) : found->second;
}

void Preferences::setString(std::string_view key, std::string_view value) {
  if (!isValidUtf8(key) || !isValidUtf8(value)) {
    log::warn("Preferences: a key or value that is not valid UTF-8 was not stored");
    return;
  }
  const auto found = values_.find(key);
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
  const json document(values_);
  if (!writeFileAtomic(file_, document.dump(2) + "\n")) {
    log::warn("Preferences: the change to \"{}\" is kept in memory for this run only", changedKey);
  }
}

}  // namespace rc
