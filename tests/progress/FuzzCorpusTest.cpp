// The fuzzer's kept corpus (tests/fuzz/corpus: seeds and inputs that once found a bug) read through
// the same checks as the fuzzer, in the sanitizer build.

#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/NrbfFuzzCheck.h"
#include "platform/storage/AtomicFile.h"

namespace rc {
namespace {

TEST(FuzzCorpus, EveryKeptInputIsReadOrRejectedCleanly) {
  const std::filesystem::path corpus = std::filesystem::path(RC_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const Result<std::string> bytes = readFile(entry.path());
    ASSERT_TRUE(bytes) << entry.path() << ": " << bytes.error();
    SCOPED_TRACE(entry.path().filename().string());
    test::checkNrbfInput(bytes.value());
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "the corpus folder is empty";
}

}  // namespace
}  // namespace rc
