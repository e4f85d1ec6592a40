/*
 * Converts between string tables and JSON text, reporting unusable input as nullopt.
 */
#include "platform/storage/StringTable.h"

#include <nlohmann/json.hpp>

namespace rc {

using nlohmann::json;

std::optional<StringTable> parseStringTable(const std::string& text) {
  // With exceptions turned off, bad text yields a discarded value, which fails the object check
  // below.
  const json document = json::parse(text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  StringTable table;
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) return std::nullopt;
    table.emplace(key, value.get<std::string>());
  }
  return table;
}

std::optional<std::string> formatStringTable(const StringTable& table) {
  try {
    return json(table).dump(2) + "\n";
  } catch (const json::type_error&) {
    return std::nullopt;
  }
}

}  // namespace rc
