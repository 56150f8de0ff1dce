#pragma once

namespace scrivane {

// Lets the memory of large buffers (a document of many megabytes, its text
// as it grows) come straight from the system, so that growing one remaps
// it instead of copying it: the allocator's own moving threshold would
// otherwise hold a growing document twice for a moment. Once per process.
void KeepLargeBuffersMapped();

}  // namespace scrivane
