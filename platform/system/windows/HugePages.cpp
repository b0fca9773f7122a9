// Windows gives large pages only to a process holding the "lock pages in memory" privilege,
// which ordinary users lack, and brings a committed page in only as it is first touched: what is
// left to do is touch pages early, or on other cores.
#include "platform/system/HugePages.h"

#include "platform/system/PageMapping.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Pages of 4 KiB, as on every processor Windows runs on.
constexpr std::uintptr_t kPage = 4096;

}  // namespace

unsigned PageMapping::AllowedCores() {
    DWORD_PTR process = 0, system = 0;
    const int allowed = GetProcessAffinityMask(GetCurrentProcess(), &process, &system)
                            ? std::popcount(std::uint64_t(process))
                            : 1;
    return unsigned(std::max(1, allowed));
}

void AdviseHugePages(void*, std::size_t) {}

void PopulateSmallBlock(void*, std::size_t) {}

void PrefaultForWriting(const void*, std::size_t) {}

void ReadyForReadingInto(void* block, std::size_t bytes) {
    auto* const bytesOf = static_cast<volatile std::uint8_t*>(block);
    const auto begin = std::uintptr_t(block);
    for (std::uintptr_t at = begin; at < begin + bytes; at = (at & ~(kPage - 1)) + kPage)
        bytesOf[at - begin] = 0;
}

void GiveBackPages(const void*, std::size_t) {}

bool PageMapping::MapsAhead() { return true; }

// An interlocked OR of zero into each page's first word brings the page in, committed and
// cleared, and leaves what the writer has put there as it is: the two are atomic to each other,
// whoever comes first. Only pages wholly inside the stretch: the block's ends are clipped to it.
void PageMapping::MapAhead(std::uintptr_t from, std::uintptr_t to) {
    for (auto page = (from + kPage - 1) & ~(kPage - 1); page + kPage <= to; page += kPage)
        InterlockedOr(reinterpret_cast<volatile LONG*>(page), 0);
}
