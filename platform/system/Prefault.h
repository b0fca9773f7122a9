// Making a fresh block of memory present before it is written.
#pragma once

#include <cstddef>

// Maps every page of the block in one call, writable, instead of one page fault at a time on
// first touch: for a window-sized buffer of 64 MiB that is ~16 ms instead of ~100-190 ms here.
// Does nothing on kernels without MADV_POPULATE_WRITE (before 5.14); the block works the same.
void PrefaultForWriting(const void* block, std::size_t bytes);
