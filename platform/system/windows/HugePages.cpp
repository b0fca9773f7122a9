// Windows gives large pages only to a process holding the "lock pages in memory" privilege,
// which ordinary users lack, and brings a committed page in only as it is first touched: what is
// left to do is touch pages early, or on other cores.
#include "platform/system/HugePages.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <system_error>

namespace {

// Pages of 4 KiB, as on every processor Windows runs on.
constexpr std::uintptr_t kPage = 4096;

// What each mapper takes in turn, front to back.
constexpr std::uintptr_t kMappedPiece = 2 << 20;

// Below this a second core is not worth its thread.
constexpr std::size_t kTwoCores = std::size_t(16) << 20;

// One core for every 16 MiB, within the cores this process may run on and at most `most`.
unsigned CoresFor(std::size_t bytes, unsigned most) {
    DWORD_PTR process = 0, system = 0;
    const int allowed = GetProcessAffinityMask(GetCurrentProcess(), &process, &system)
                            ? std::popcount(std::uint64_t(process))
                            : 1;
    const unsigned cores = unsigned(std::max(1, allowed));
    return unsigned(std::clamp<std::size_t>(bytes / kTwoCores, 1, std::min(cores, most)));
}

}  // namespace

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

MappingAhead::MappingAhead(const void* block, std::size_t bytes) {
    if (bytes < kTwoCores) return;
    // An interlocked OR of zero into each page's first word brings the page in, committed and
    // cleared, and leaves what the writer has put there as it is: the two are atomic to each
    // other, whoever comes first. As on Linux, each mapper takes every n-th piece, and two cores
    // are left to the writer and whoever feeds it.
    const unsigned cores = CoresFor(bytes, 5);
    const unsigned mappers = cores > 3 ? cores - 2 : 1;
    const auto begin = (std::uintptr_t(block) + kPage - 1) & ~(kPage - 1);
    const auto end = (std::uintptr_t(block) + bytes) & ~(kPage - 1);
    for (unsigned first = 0; first < mappers; ++first) {
        try {
            mappers_.emplace_back([begin, end, first, mappers](std::stop_token stop) {
                for (auto piece = begin + first * kMappedPiece;
                     piece < end && !stop.stop_requested(); piece += mappers * kMappedPiece) {
                    const auto pieceEnd = std::min(piece + kMappedPiece, end);
                    for (auto page = piece; page < pieceEnd; page += kPage)
                        InterlockedOr(reinterpret_cast<volatile LONG*>(page), 0);
                }
            });
        } catch (const std::system_error&) {
            // No thread to be had: the writer faults those pages in itself.
        }
    }
}
