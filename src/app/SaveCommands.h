#pragma once
// The two save-file commands for players and support, as a shell runs them:
//   rail-charge --dump-save ~/.local/share/rail-charge/save.hi      # prints the JSON form
//   echo '{"coins":500,...}' | rail-charge --write-save save.hi     # writes a save file
//
// Both return the process exit code: 0 on success, 2 with one line on standard error naming the
// file and what is wrong.

#include <iosfwd>
#include <string>

namespace rc {

/// Prints the JSON form of the save file `file` and a newline to standard output.
int runDumpSave(const std::string& file);
/// Same, printing to `out` and the error to `err`.
int runDumpSave(const std::string& file, std::ostream& out, std::ostream& err);

/// Reads a JSON object of the fourteen save members from `in` and writes it to `file` atomically.
/// Refused, with the file untouched: more than 1 MiB of input, unknown, missing or duplicate keys,
/// values the game would clamp as it reads them, and records the save reader would not take back.
int runWriteSave(const std::string& file, std::istream& in);
/// Same, writing the error to `err`.
int runWriteSave(const std::string& file, std::istream& in, std::ostream& err);

}  // namespace rc
