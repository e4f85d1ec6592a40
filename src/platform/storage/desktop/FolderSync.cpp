#include "platform/storage/internal/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log/Log.h"

namespace rc {

namespace fs = std::filesystem;

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL); the new file
// is in place either way, so this only warns.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0 && errno != EINVAL) {
    log::warn("Could not sync folder {}: {}", folder.string(), std::strerror(errno));
  }
  ::close(fd);
}

}  // namespace rc
