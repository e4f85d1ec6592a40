#pragma once
// What the save-file fuzzer checks for one input; the regression test runs the kept corpus through
// the same function. Any input must be read or rejected without a crash, a sanitizer report or an
// unbounded allocation; a save record that reads back must write and read again to the same bytes.

#include <cstdlib>
#include <string_view>

#include "platform/serial/NrbfReader.h"
#include "progress/ProgressBinary.h"

namespace rc::test {

/// Checks one input; aborts when a property fails (the fuzzer reports that as a finding).
inline void checkNrbfInput(std::string_view bytes) {
  const Result<NrbfGraph> graph = readNrbf(bytes);
  if (graph) {
    // Every reference the reader hands out resolves.
    for (const auto& [id, object] : graph.value().objects) {
      const auto* instance = std::get_if<NrbfClass>(&object);
      if (!instance) continue;
      for (const NrbfValue& value : instance->values) {
        if (value.isReference() && !graph.value().objects.contains(value.referenceId())) std::abort();
      }
    }
  }
  const Result<ProgressData> progress = decodeProgress(bytes);
  if (!progress) return;
  if (!graph) std::abort();  // the record reader accepted what the stream reader refused
  const std::string once = encodeProgress(progress.value());
  const Result<ProgressData> again = decodeProgress(once);
  if (!again || encodeProgress(again.value()) != once) std::abort();
}

}  // namespace rc::test
