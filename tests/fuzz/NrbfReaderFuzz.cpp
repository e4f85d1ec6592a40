// libFuzzer entry for the save-file reader: MS-NRBF streams of any shape, and the mapping of a
// stream to the progress record.

#include <cstddef>
#include <cstdint>

#include "fuzz/NrbfFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rc::test::checkNrbfInput(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
