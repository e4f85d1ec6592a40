#pragma once
// The real cloud service for a game test: the rail-cloud executable of this build on a free
// loopback port, with its SQLite file in a temporary folder that goes with the object. It throws
// (failing the test) when the service does not start.
//
//   RailCloudProcess cloud;
//   startWorld(cloud.url());

#include <filesystem>
#include <string>
#include <vector>

#include "server/CloudProcess.h"
#include "server/TempFolder.h"

namespace rc::test {

class RailCloudProcess {
 public:
  /// The service with `args` besides its address and data folder (`{"--verifier", RC_GAME}`).
  explicit RailCloudProcess(const std::vector<std::string>& args = {}) : process_(folder_.path(), args) {}

  std::string url() const { return "http://127.0.0.1:" + std::to_string(process_.port()); }
  /// The service's SQLite file.
  std::filesystem::path database() const { return folder_.path() / "rail-cloud.sqlite"; }

 private:
  TempFolder folder_;  // outlives the process
  CloudProcess process_;
};

}  // namespace rc::test
