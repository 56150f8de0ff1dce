#include "platform/large_buffers.h"

#include <malloc.h>

namespace scrivane {

void KeepLargeBuffersMapped() {
  // Smaller blocks stay on the heap, where they are cheap to take and give back.
  constexpr int kMappedFrom = 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
}

}  // namespace scrivane
