#include "app/SaveCommands.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "progress/SaveSystem.h"

namespace rc {
namespace {

constexpr int kFailed = 2;

int fail(std::ostream& err, const std::string& file, const std::string& reason) {
  err << "rail-charge: " << file << ": " << reason << "\n";
  return kFailed;
}

// A key that is no member is most likely a typo that would silently leave a member at zero.
std::string unknownKey(const std::string& text) {
  const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!json.is_object()) return "";
  const auto& names = ProgressData::memberNames();
  for (const auto& [key, value] : json.items()) {
    if (std::find(names.begin(), names.end(), key) == names.end()) return key;
  }
  return "";
}

}  // namespace

int runDumpSave(const std::string& file) { return runDumpSave(file, std::cout, std::cerr); }

int runDumpSave(const std::string& file, std::ostream& out, std::ostream& err) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return fail(err, file, "no such file");
  serial::Result<ProgressData> data = SaveSystem::readSaveFile(file);
  if (!data) return fail(err, file, "not a readable save file: " + data.error());
  out << data.value().MakeJson() << "\n";
  return 0;
}

int runWriteSave(const std::string& file, std::istream& in) { return runWriteSave(file, in, std::cerr); }

int runWriteSave(const std::string& file, std::istream& in, std::ostream& err) {
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  serial::Result<ProgressData> data = ProgressData::fromJson(text);
  if (!data) return fail(err, file, "standard input is not a save record: " + data.error());
  if (const std::string key = unknownKey(text); !key.empty()) {
    return fail(err, file, "standard input has an unknown member \"" + key + "\"");
  }
  if (!SaveSystem::writeSaveFile(file, data.value())) return fail(err, file, "could not be written");
  return 0;
}

}  // namespace rc
