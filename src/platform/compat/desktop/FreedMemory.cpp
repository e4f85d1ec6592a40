/*
 * Returns free heap memory to the system through glibc's malloc_trim.
 */
#include "platform/compat/FreedMemory.h"

#include <malloc.h>

namespace rc {

void giveFreedMemoryBack() { malloc_trim(0); }

}  // namespace rc
