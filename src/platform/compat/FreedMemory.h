#pragma once
// Handing the heap's free pages back to the system after a large block of work (a track's mix,
// retired GPU buffers), which the allocator would otherwise keep for later: glibc's malloc_trim on
// the desktop. A WebAssembly heap never shrinks, so in the browser build there is nothing to give.
//
//   std::vector<float> samples(1 << 20);
//   samples = {};                  // a large block freed
//   rc::giveFreedMemoryBack();

namespace rc {

/// Returns the heap's free memory to the system where the platform can take it back.
void giveFreedMemoryBack();

}  // namespace rc
