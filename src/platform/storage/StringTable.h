#pragma once
// The file format shared by the preferences and the credential file: one JSON object whose members
// are all strings.
//
//   rc::StringTable table = rc::parseStringTable(text).value_or(rc::StringTable{});
//   table["vn_email"] = "ann@example.com";
//   if (std::optional<std::string> out = rc::formatStringTable(table)) { /* write it */ }

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rc {

/// Keys to values, sorted by key; looked up with any string-like key.
using StringTable = std::map<std::string, std::string, std::less<>>;

/// The table in `text`; std::nullopt when it is not JSON or not an object of strings.
std::optional<StringTable> parseStringTable(const std::string& text);

/// The string members of the JSON object in `text`; the keys of the members that are not strings
/// go to `skipped`, in file order. std::nullopt when `text` is not JSON or not an object.
std::optional<StringTable> parseStringMembers(const std::string& text, std::vector<std::string>& skipped);

/// The table as JSON text; std::nullopt when a key or value is not valid UTF-8 and cannot be kept.
std::optional<std::string> formatStringTable(const StringTable& table);

}  // namespace rc
