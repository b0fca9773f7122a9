#include "HugePages.h"

#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// madvise takes whole pages: those that lie wholly inside the block.
void Advise(const void* block, std::size_t bytes, int advice) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = (std::uintptr_t(block) + page - 1) & ~(page - 1);
    const auto end = (std::uintptr_t(block) + bytes) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}

}  // namespace

void AdviseHugePages(void* block, std::size_t bytes) {
    // Below one huge page there is nothing to gain; the kernel uses huge ones for every aligned
    // 2 MiB inside.
    if (bytes >= kHugePage) Advise(block, bytes, MADV_HUGEPAGE);
}

void PopulateSmallBlock(void* block, std::size_t bytes) {
    if (bytes < kHugePage) PrefaultForWriting(block, bytes);
}

void PrefaultForWriting(const void* block, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    Advise(block, bytes, MADV_POPULATE_WRITE);
#endif
}
