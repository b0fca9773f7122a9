// Mapping a block ahead of its first writes touches every page: what the block holds must stay
// as it was, on one core or, for a large block, on two.
#include "platform/system/HugePages.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <vector>

TEST(PrefaultTest, LeavesTheContentsAsTheyWere) {
    for (std::size_t bytes : {std::size_t(1) << 20, std::size_t(40) << 20}) {
        std::vector<std::uint8_t> block(bytes);
        for (std::size_t i = 0; i < bytes; ++i) block[i] = std::uint8_t(i * 7 + (i >> 12));
        const std::vector<std::uint8_t> before = block;
        PrefaultForWriting(block.data(), block.size());
        EXPECT_TRUE(block == before) << bytes << " bytes";
    }
}
