#pragma once
// The last step of an atomic write: making the rename in `folder` outlast a crash (the desktop:
// an fsync of the folder) or the page (the browser: a copy of the data folder into the origin's
// IndexedDB, which the page makes in the background, one at a time).
//
//   rc::syncFolder(std::filesystem::path("/tmp"));   // a file was just renamed into /tmp
//
// Not a public header of rc_storage.

#include <filesystem>

namespace rc {

/// Makes the files renamed into `folder` durable; a failure is a warning (the file is in place).
void syncFolder(const std::filesystem::path& folder);

}  // namespace rc
