#include "platform/system/HugePages.h"

#include "platform/system/PageMapping.h"

#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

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

void ReadyForReadingInto(void*, std::size_t) {}

void GiveBackPages(const void* block, std::size_t bytes) { Advise(block, bytes, MADV_DONTNEED); }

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

unsigned PageMapping::AllowedCores() {
    cpu_set_t allowed;
    const int usable =
        sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
    return unsigned(std::max(1, usable));
}

void PrefaultForWriting(const void* block, std::size_t bytes) {
    using namespace PageMapping;
    const unsigned parts = std::max(CoresFor(bytes, 4), bytes < kTwoCores ? 1u : 2u);
    const std::size_t part = bytes / parts;
    const auto* begin = static_cast<const std::uint8_t*>(block);
    std::vector<std::jthread> others;
    unsigned started = 1;
    for (; started < parts; ++started) {
        try {
            others.emplace_back(MapAndTouch, begin + started * part,
                                started + 1 == parts ? bytes - started * part : part);
        } catch (const std::system_error&) {
            break;  // no memory for another thread's stack: the rest on this one
        }
    }
    MapAndTouch(begin, part);
    if (started < parts) MapAndTouch(begin + started * part, bytes - started * part);
}

#ifdef MADV_POPULATE_WRITE
bool PageMapping::MapsAhead() { return true; }
void PageMapping::MapAhead(std::uintptr_t from, std::uintptr_t to) {
    Advise(reinterpret_cast<const void*>(from), to - from, MADV_POPULATE_WRITE);
}
#else
bool PageMapping::MapsAhead() { return false; }
void PageMapping::MapAhead(std::uintptr_t, std::uintptr_t) {}
#endif
