/*
 * Creates a uniquely named temporary folder and removes it on destruction; path_ is set only once
 * mkdtemp succeeds, so a failure leaves nothing to remove.
 */
#include "app/ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace rc {

ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
  if (!error && ::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace rc
