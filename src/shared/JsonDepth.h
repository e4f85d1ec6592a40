#pragma once
// How deeply a JSON text nests, found without parsing it, so that a hostile text of a million
// brackets is refused before any parser builds a tree of it.
//
//   if (rc::shared::jsonNestingDepth(body) > 8) return refuse("nests too deeply");

#include <cstddef>
#include <string_view>

namespace rc::shared {

/// The deepest nesting of arrays and objects in `text` (0 for a scalar), brackets inside strings
/// ignored. Counts up to `stopAt` and returns as soon as it is reached. The text need not be valid.
std::size_t jsonNestingDepth(std::string_view text, std::size_t stopAt = 1000);

}  // namespace rc::shared
