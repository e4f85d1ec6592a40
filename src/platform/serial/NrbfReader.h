#pragma once
// Reads any MS-NRBF stream (the .NET binary serialiser's format) into an `NrbfGraph`.
//
//   rc::Result<rc::NrbfGraph> graph = rc::readNrbf(bytes);
//   if (!graph) rc::log::warn("{}", graph.error());  // e.g. "string length 900 exceeds the 12 bytes
//                                                    //  left, at byte 97"
//
// Accepts records in any legal order: any library names, inline or referenced objects, forward and
// backward references, null runs, every array form. Everything the input states is checked before it
// is used (lengths against the bytes left, counts against the limits, ids for uniqueness, references
// for existence), so hostile input ends in an error, never in unbounded memory or recursion.

#include <cstddef>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/serial/NrbfGraph.h"

namespace rc {

/// Bounds on what one stream may make the reader build.
struct NrbfLimits {
  int maxDepth = 64;                   ///< Records nested inside member values, deepest allowed.
  std::size_t maxElements = 1u << 20;  ///< Array elements of the whole stream, null runs included.
};

/// Reads one whole stream, header to MessageEnd, with nothing after it. The error names what is wrong
/// and the byte offset where it was found.
Result<NrbfGraph> readNrbf(std::string_view bytes, const NrbfLimits& limits = {});

}  // namespace rc
