#include "platform/core/Memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace pf {

void returnLargeBlocksToSystem() {
#if defined(M_MMAP_THRESHOLD)
  // A fixed threshold: glibc otherwise raises it to the largest block freed so far, after which
  // pictures of that size come from the heap and fragment it.
  constexpr int kLargeBlock = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace pf
