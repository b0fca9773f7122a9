// Getting a block's pages ready ahead of its writes must never change what is written to it, nor
// anything beside it.
#include "platform/system/HugePages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::uint8_t Pattern(std::size_t at) { return std::uint8_t(at * 7 + (at >> 12) + 1); }

// The writer fills the block front to back while the mappers go over it; it may overtake them at
// the start, before their threads run.
TEST(MappingAheadTest, KeepsWhatIsWrittenMeanwhile) {
    const std::size_t bytes = std::size_t(40) << 20;
    std::vector<std::uint8_t> block(bytes + 1);
    // Not on a page's start, as a picture's rows in a heap block are not.
    std::uint8_t* const picture = block.data() + 1;
    {
        const MappingAhead mapping(picture, bytes);
        for (std::size_t at = 0; at < bytes; ++at) picture[at] = Pattern(at);
    }
    std::size_t wrong = 0;
    for (std::size_t at = 0; at < bytes; ++at) wrong += picture[at] != Pattern(at);
    EXPECT_EQ(wrong, 0u);
}

// A block about to be read into may lose its contents, but what lies on either side of it in the
// same pages must stay: blocks of a few bytes, across a page's end, and of several pages.
TEST(MappingAheadTest, ReadyingForReadingTouchesOnlyTheBlock) {
    constexpr std::size_t kPage = 4096;
    struct Case {
        std::size_t offset, bytes;
    };
    std::vector<std::uint8_t> memory(8 * kPage);
    std::uint8_t* const pageStart = reinterpret_cast<std::uint8_t*>(
        (reinterpret_cast<std::uintptr_t>(memory.data()) + kPage - 1) & ~(kPage - 1));
    for (const Case& c : {Case{0, 0}, Case{5, 3}, Case{kPage - 2, 4}, Case{100, 3 * kPage + 17},
                          Case{0, 2 * kPage}}) {
        std::fill(memory.begin(), memory.end(), std::uint8_t(0xA5));
        ReadyForReadingInto(pageStart + c.offset, c.bytes);
        const std::size_t before = std::size_t(pageStart - memory.data()) + c.offset;
        std::size_t changedOutside = 0;
        for (std::size_t at = 0; at < memory.size(); ++at) {
            const bool inside = at >= before && at < before + c.bytes;
            changedOutside += !inside && memory[at] != 0xA5;
        }
        EXPECT_EQ(changedOutside, 0u) << c.offset << " + " << c.bytes;
    }
}

}  // namespace
