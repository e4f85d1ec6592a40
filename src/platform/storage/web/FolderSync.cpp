#include "platform/storage/internal/FolderSync.h"

#include <emscripten.h>

namespace rc {
namespace {

// clang-format off
// The page's copy of its files into IndexedDB (the shell's railPersist), when there is a page.
// A headless run under node has none to make: its files are in memory, or in the host's folder
// that src/app/web/host-files.js mounts.
EM_JS(void, persistFiles, (), {
  if (typeof Module.railPersist === "function") Module.railPersist();
});
// clang-format on

}  // namespace

// The page copies the whole mounted data folder at once, whatever the folder.
void syncFolder(const std::filesystem::path&) { persistFiles(); }

}  // namespace rc
