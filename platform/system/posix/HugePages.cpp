#include "platform/system/HugePages.h"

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

// Below this a second core is not worth its thread.
constexpr std::size_t kTwoCores = std::size_t(16) << 20;

// Where clearing fresh pages is dear, as on a virtual machine whose host backs the guest's memory
// only as it is first touched, more cores clear a large block sooner, up to about four.
unsigned CoresFor(std::size_t bytes, unsigned most) {
    // The cores this process may run on, which a CPU set or affinity may make fewer than the
    // machine's.
    cpu_set_t allowed;
    const int usable =
        sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
    const unsigned cores = unsigned(std::max(1, usable));
    return unsigned(std::clamp<std::size_t>(bytes / kTwoCores, 1, std::min(cores, most)));
}

}  // namespace

void PrefaultForWriting(const void* block, std::size_t bytes) {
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

MappingAhead::MappingAhead([[maybe_unused]] const void* block, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    if (bytes < kTwoCores) return;
    // Whole huge pages, front to back as the writer goes, each mapper taking every n-th, so that
    // the writer seldom waits for a page being cleared, and a stop is heard soon. Two cores are
    // left to the writer and whoever feeds it.
    const unsigned cores = CoresFor(bytes, 5);
    const unsigned mappers = cores > 3 ? cores - 2 : 1;
    const auto begin = std::uintptr_t(block) & ~(kHugePage - 1);
    const auto end = std::uintptr_t(block) + bytes;
    for (unsigned first = 0; first < mappers; ++first) {
        try {
            mappers_.emplace_back([begin, end, block, first, mappers](std::stop_token stop) {
                for (auto at = begin + first * kHugePage; at < end && !stop.stop_requested();
                     at += mappers * kHugePage) {
                    // Only the block's own pages: the ends are clipped to it.
                    const auto from = std::max(at, std::uintptr_t(block));
                    const auto to = std::min(at + kHugePage, end);
                    Advise(reinterpret_cast<const void*>(from), to - from, MADV_POPULATE_WRITE);
                }
            });
        } catch (const std::system_error&) {
            // No thread to be had: the writer faults those pages in itself.
        }
    }
#endif
}
