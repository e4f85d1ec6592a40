#pragma once
// Runs a test suite once per database backend; CTest runs the two halves as separate entries
// (filters "*/Sqlite" and "*/Postgres").

#include <gtest/gtest.h>

#include "server/CloudService.h"

namespace rc::test {

class OnEachBackend : public ::testing::TestWithParam<Backend> {
 protected:
  CloudService& cloud() { return CloudService::shared(GetParam()); }
  int port() { return cloud().port(); }

  /// An address no other test uses, so that every test has an e-mail of its own.
  std::string freshEmail(const std::string& stem) {
    static int next = 0;
    return stem + std::to_string(++next) + "@example.com";
  }
};

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

#define RC_ON_EACH_BACKEND(Suite) \
  INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName)

}  // namespace rc::test
