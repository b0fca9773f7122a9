// Backing a large block of memory with huge pages where the kernel offers them on request
// (transparent huge pages in "madvise" mode, as Debian ships them).
#pragma once

#include <cstddef>

// Call before the block is first written: a 64 MiB picture then costs 32 page faults instead of
// 16384, which is most of the time its first touch takes. Does nothing where huge pages are not
// to be had; the block works the same either way.
void AdviseHugePages(void* block, std::size_t bytes);
