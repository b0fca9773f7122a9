// Straight RGBA turned into premultiplied ARGB32 as the window systems draw it: every colour
// value with every alpha, each rounded to the nearest of value x alpha / 255.
#include "platform/png/Premultiply.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::uint32_t Nearest(std::uint32_t value, std::uint32_t alpha) {
    return (2 * value * alpha + 255) / 510;
}

TEST(PremultiplyTest, RoundsEveryValueAndAlphaToNearest) {
    std::vector<std::uint8_t> pixels;
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
        for (std::uint32_t value = 0; value < 256; ++value) {
            pixels.insert(pixels.end(), {std::uint8_t(value), std::uint8_t(255 - value),
                                         std::uint8_t(value / 2), std::uint8_t(alpha)});
        }
    }
    EXPECT_FALSE(PngDecoder::PremultiplyToArgb32(pixels.data(), pixels.size() / 4));
    int wrong = 0;
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
        for (std::uint32_t value = 0; value < 256; ++value) {
            std::uint32_t pixel;
            std::memcpy(&pixel, &pixels[(alpha * 256 + value) * 4], 4);
            const std::uint32_t expected = alpha << 24 | Nearest(value, alpha) << 16 |
                                           Nearest(255 - value, alpha) << 8 |
                                           Nearest(value / 2, alpha);
            wrong += pixel != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PremultiplyTest, TellsAnOpaquePictureAndLeavesStraightRowsAlone) {
    std::uint8_t opaque[] = {1, 2, 3, 255, 200, 100, 50, 255};
    EXPECT_TRUE(PngDecoder::PremultiplyToArgb32(opaque, 2));
    std::uint32_t first;
    std::memcpy(&first, opaque, 4);
    EXPECT_EQ(first, 0xFF010203u);

    std::uint8_t straight[] = {9, 8, 7, 6};
    PngDecoder::FinishRows({straight, 4, 1, 1, false}, 0, 0);
    EXPECT_EQ(straight[0], 9);
    EXPECT_EQ(straight[3], 6);
    PngDecoder::FinishRows({straight, 4, 1, 1, true}, 0, 0);
    std::memcpy(&first, straight, 4);
    EXPECT_EQ(first, 0x06000000u | Nearest(9, 6) << 16 | Nearest(8, 6) << 8 | Nearest(7, 6));
}

// Rows finished one after another tell whether the whole picture was opaque: one translucent
// pixel in any row clears it, and straight rows are not looked at.
TEST(PremultiplyTest, FinishedRowsTellWhetherThePictureIsOpaque) {
    struct Case {
        const char* name;
        bool premultiplied;
        std::uint8_t lastAlpha;
        bool opaque;
    };
    for (const Case& c : {Case{"opaque rows", true, 255, true},
                          Case{"a translucent pixel in the last row", true, 254, false},
                          Case{"straight rows", false, 0, true}}) {
        // Two rows of two pixels, a stride of three pixels apart.
        std::vector<std::uint8_t> rows(24, 255);
        rows[12 + 7] = c.lastAlpha;
        bool opaque = true;
        const PngDecoder::PixelRows out{rows.data(), 12, 2, 2, c.premultiplied, &opaque};
        PngDecoder::FinishRows(out, 0, 0);
        EXPECT_TRUE(opaque) << c.name << ", after the first row";
        PngDecoder::FinishRows(out, 1, 1);
        EXPECT_EQ(opaque, c.opaque) << c.name;
    }
}

}  // namespace
