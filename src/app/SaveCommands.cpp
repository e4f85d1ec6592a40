/*
 * Converts a save file to JSON and back for the command line. The short overloads supply the
 * standard streams, and each failure leaves through fail, which prints one line and gives the exit
 * code. When writing, the input is read, parsed and test-encoded before the file is touched.
 */
#include "app/SaveCommands.h"

#include <filesystem>
#include <iostream>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "progress/SaveSystem.h"

namespace rc {
namespace {

constexpr int kFailed = 2;

int fail(std::ostream& err, const std::string& file, const std::string& reason) {
  err << "rail-charge: " << file << ": " << reason << "\n";
  return kFailed;
}

}  // namespace

int runDumpSave(const std::string& file) { return runDumpSave(file, std::cout, std::cerr); }

int runDumpSave(const std::string& file, std::ostream& out, std::ostream& err) {
  std::error_code error;
  // With the error_code form a path that cannot be examined does not throw; it counts as missing.
  if (!std::filesystem::exists(file, error)) return fail(err, file, "no such file");
  Result<ProgressData> data = SaveSystem::readSaveFile(file);
  if (!data) return fail(err, file, "not a readable save file: " + data.error());
  out << data.value().MakeJson() << "\n";
  return 0;
}

int runWriteSave(const std::string& file, std::istream& in) { return runWriteSave(file, in, std::cerr); }

int runWriteSave(const std::string& file, std::istream& in, std::ostream& err) {
  // Nothing larger can be a save record; a stream without end must not fill the memory.
  std::string text(kMaxReadBytes + 1, '\0');
  // One byte more than the limit is asked for: an input of exactly the limit passes, while a full
  // buffer shows there was too much.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxReadBytes) return fail(err, file, "standard input is larger than 1048576 bytes");
  Result<ProgressData> data = ProgressData::fromJson(text);
  if (!data) return fail(err, file, "standard input is not a save record: " + data.error());
  // Only the success of this encoding matters; its bytes are dropped.
  if (Result<std::string> bytes = SaveSystem::encodeForReading(data.value()); !bytes) {
    return fail(err, file, "standard input is a record the game could not read back: " + bytes.error());
  }
  if (!SaveSystem::writeSaveFile(file, data.value())) return fail(err, file, "could not be written");
  return 0;
}

}  // namespace rc
