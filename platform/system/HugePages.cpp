#include "HugePages.h"

#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>

void AdviseHugePages(void* block, std::size_t bytes) {
    // Below one huge page there is nothing to gain.
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    if (bytes < kHugePage) return;
    // madvise takes whole pages; the kernel uses huge ones for every aligned 2 MiB inside.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = (std::uintptr_t(block) + page - 1) & ~(page - 1);
    const auto end = (std::uintptr_t(block) + bytes) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
