#include "platform/system/HugePages.h"

#include "platform/system/PageMapping.h"

#include <algorithm>
#include <system_error>

namespace PageMapping {

unsigned CoresFor(std::size_t bytes, unsigned most) {
    return unsigned(std::clamp<std::size_t>(bytes / kTwoCores, 1, std::min(AllowedCores(), most)));
}

}  // namespace PageMapping

MappingAhead::MappingAhead(const void* block, std::size_t bytes) {
    using namespace PageMapping;
    if (bytes < kTwoCores || !MapsAhead()) return;
    // Pieces of 2 MiB (a huge page where there are huge pages), front to back as the writer goes,
    // each mapper taking every n-th, so that the writer seldom waits for a page being cleared,
    // and a stop is heard soon. Two cores are left to the writer and whoever feeds it.
    constexpr std::uintptr_t kPiece = std::uintptr_t(2) << 20;
    const unsigned cores = CoresFor(bytes, 5);
    const unsigned mappers = cores > 3 ? cores - 2 : 1;
    const auto start = std::uintptr_t(block);
    const auto begin = start & ~(kPiece - 1);
    const auto end = start + bytes;
    for (unsigned first = 0; first < mappers; ++first) {
        try {
            mappers_.emplace_back([begin, start, end, first, mappers](std::stop_token stop) {
                for (auto at = begin + first * kPiece; at < end && !stop.stop_requested();
                     at += mappers * kPiece)
                    MapAhead(std::max(at, start), std::min(at + kPiece, end));
            });
        } catch (const std::system_error&) {
            // No thread to be had: the writer faults those pages in itself.
        }
    }
}
