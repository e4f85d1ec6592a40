#include "platform/compat/FreedMemory.h"

namespace rc {

// A WebAssembly memory grows and never shrinks: what is freed stays the allocator's, for reuse.
void giveFreedMemoryBack() {}

}  // namespace rc
