#pragma once
// The save file's bytes for a `ProgressData`, and back.
//
//   std::string bytes = rc::encodeProgress(data, "RailCharge");
//   rc::Result<rc::ProgressData> back = rc::decodeProgress(bytes);
//
// The encoder writes the record sequence the .NET binary serialiser writes for the same object
// (ids in order of first sight, the two generic lists with `_items` sized to their capacity, a
// BinaryArray for the skins, null runs for unused slots, ClassWithId for later skins), so the
// .NET runtime reads our files and our bytes equal its own. The decoder accepts any valid stream
// whose root is a class named "ProgressData", whatever library it names.

#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "progress/ProgressData.h"

namespace rc {

/// The game's code library name written into a save file unless set otherwise.
inline constexpr std::string_view kDefaultLibraryName = "RailCharge";

/// One MS-NRBF stream of `data`; `library` is the name in the library record's display name.
std::string encodeProgress(const ProgressData& data, std::string_view library = kDefaultLibraryName);

/// Reads a save file's bytes; the error names the faulty record or member (with its byte offset
/// when the stream itself is broken).
Result<ProgressData> decodeProgress(std::string_view bytes);

}  // namespace rc
