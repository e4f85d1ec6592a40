#pragma once
// The process exit codes of rail-charge, the one table `--help` and the README print.
//
//   if (!window->hasGl()) return exitcode::kNoWindow;
//
// Scripts tell the failures apart by these; no other code is returned.

namespace rc::exitcode {

/// Done: the game or the command ran to its end.
constexpr int kDone = 0;
/// No window: no display, no OpenGL 3.3, or a screenshot that could not be taken.
constexpr int kNoWindow = 1;
/// A file could not be read or written, including a run whose progress could not be saved.
constexpr int kFileFailed = 2;
/// Another copy of the game uses the data folder.
constexpr int kDataFolderInUse = 3;
/// A run that cannot be watched: no such run, not verified, another version's record, no service.
constexpr int kCannotWatch = 4;
/// The cloud service could not be reached, or answered something unreadable (worth a retry).
constexpr int kServiceFailed = 5;
/// A usage error on the command line (the BSD EX_USAGE).
constexpr int kUsage = 64;

/// The table as `--help` shows it.
inline constexpr const char* kTable =
    "Exit codes:\n"
    "  0   done\n"
    "  1   no window (no display or no OpenGL 3.3; a screenshot that could not be saved)\n"
    "  2   a file could not be read or written (also: a run whose progress could not be saved)\n"
    "  3   the data folder is in use by another copy of the game\n"
    "  4   --watch: no such run, not verified, recorded by another version of the game, or no service set\n"
    "  5   --watch: the cloud service could not be reached, or its answer could not be read\n"
    "  64  usage error on the command line\n";

}  // namespace rc::exitcode
