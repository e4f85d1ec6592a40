/*
 * Converts between JSON text and a string map; the strict reader is the lenient one plus a refusal
 * when anything was skipped.
 */
#include "platform/storage/StringTable.h"

#include <nlohmann/json.hpp>

namespace rc {

using nlohmann::json;

std::optional<StringTable> parseStringMembers(const std::string& text, std::vector<std::string>& skipped) {
  const json document = json::parse(text, nullptr, false);
  // With exceptions off, a syntax error gives a discarded value, which is no object either, so one
  // test covers both.
  if (!document.is_object()) return std::nullopt;
  StringTable table;
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      table.emplace(key, value.get<std::string>());
    } else {
      skipped.push_back(key);
    }
  }
  return table;
}

std::optional<StringTable> parseStringTable(const std::string& text) {
  std::vector<std::string> skipped;
  std::optional<StringTable> table = parseStringMembers(text, skipped);
  if (!skipped.empty()) return std::nullopt;
  return table;
}

std::optional<std::string> formatStringTable(const StringTable& table) {
  try {
    // dump throws type_error on invalid UTF-8.
    return json(table).dump(2) + "\n";
  } catch (const json::type_error&) {
    return std::nullopt;
  }
}

}  // namespace rc
