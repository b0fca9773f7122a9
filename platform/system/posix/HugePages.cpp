#include "platform/system/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <system_error>
#include <thread>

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

namespace {

// Maps the pages, then writes each one's first byte back unchanged. Where a virtual machine
// shadows the page tables, as here, the first write from the program to each page still costs
// an exit to the host after the kernel has mapped it: ~7 us a page, 100 ms for 64 MiB.
void MapAndTouch(const void* block, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    Advise(block, bytes, MADV_POPULATE_WRITE);
#endif
    auto* bytesOf = static_cast<volatile std::uint8_t*>(const_cast<void*>(block));
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    for (std::size_t at = 0; at < bytes; at += page) bytesOf[at] = bytesOf[at];
}

}  // namespace

void PrefaultForWriting(const void* block, std::size_t bytes) {
    // A large block is done in two halves on two cores.
    constexpr std::size_t kTwoCores = std::size_t(16) << 20;
    if (bytes < kTwoCores) return MapAndTouch(block, bytes);
    const std::size_t half = bytes / 2;
    std::jthread second;
    try {
        second =
            std::jthread(MapAndTouch, static_cast<const std::uint8_t*>(block) + half, bytes - half);
    } catch (const std::system_error&) {
        return MapAndTouch(block, bytes);  // no memory for the thread's stack: all on this one
    }
    MapAndTouch(block, half);
}
