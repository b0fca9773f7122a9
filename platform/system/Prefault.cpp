#include "Prefault.h"

#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>

void PrefaultForWriting(const void* block, std::size_t bytes) {
    // madvise takes whole pages; the partial pages at the ends fault in as usual.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = (std::uintptr_t(block) + page - 1) & ~(page - 1);
    const auto end = (std::uintptr_t(block) + bytes) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}
