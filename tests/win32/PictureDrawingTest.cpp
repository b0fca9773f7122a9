// A PNG picture drawn by GDI as the program paints it: 1:1 from where it is placed, only within
// the area asked for, and translucent pixels composed over the colour beneath exactly: the
// premultiplied pixel plus the colour's share of what it lets through, each rounded to nearest.
#include "platform/graphics/TPngImage.h"
#include "platform/win32/graphics/Win32Canvas.h"
#include "tests/common/CaseName.h"
#include "tests/common/PngFiles.h"
#include "tests/shared/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int kWidth = 16, kHeight = 12;              // the picture
constexpr int kTargetWidth = 24, kTargetHeight = 20;  // what it is drawn on
constexpr COLORREF kBeneath = RGB(10, 200, 77);

struct DrawCase {
    const char* what;
    int alpha, alphaStep;  // a pixel's alpha: alpha + x * alphaStep, at most 255
    Placement::Point at;
    Placement::Rect area;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.what; }

int Alpha(const DrawCase& c, int x) { return std::min(255, c.alpha + x * c.alphaStep); }

// Samples that differ across the picture, so that swapped channels or rows show.
std::uint8_t Red(int x, int) { return std::uint8_t(x * 40 + 3); }
std::uint8_t Green(int, int y) { return std::uint8_t(y * 50 + 1); }
std::uint8_t Blue(int x, int y) { return std::uint8_t((x + y) * 30); }

std::string Picture(const DrawCase& c) {
    std::string raw;
    for (int y = 0; y < kHeight; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < kWidth; ++x) {
            raw += char(Red(x, y));
            raw += char(Green(x, y));
            raw += char(Blue(x, y));
            raw += char(Alpha(c, x));
        }
    }
    return PngFiles::Signature() + PngFiles::Ihdr(kWidth, kHeight) +
           PngFiles::Chunk("IDAT", PngFiles::Compressed(raw)) + PngFiles::Iend();
}

// sample * alpha / 255 rounded to nearest; never a tie, as 255 is odd.
int Share(int sample, int alpha) { return (2 * sample * alpha + 255) / 510; }

int Composed(int sample, int beneath, int alpha) {
    return Share(sample, alpha) + Share(beneath, 255 - alpha);
}

class PictureDrawingTest : public TemporaryFolder, public testing::WithParamInterface<DrawCase> {};

TEST_P(PictureDrawingTest, DrawsThePixelsWithinTheAreaComposedOverTheColourBeneath) {
    const DrawCase& c = GetParam();
    TPngImage picture;
    picture.LoadFromFile(Utf8(Write("test.png", Picture(c))));

    // A top-down 32-bit target filled with the colour beneath.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kTargetWidth;
    info.bmiHeader.biHeight = -kTargetHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(dc && target && bits);
    const HGDIOBJ previous = SelectObject(dc, target);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    const std::uint32_t fill =
        GetRValue(kBeneath) << 16 | GetGValue(kBeneath) << 8 | GetBValue(kBeneath);
    std::fill(pixels, pixels + kTargetWidth * kTargetHeight, fill);

    TCanvas canvas(dc, kBeneath);
    picture.Draw(canvas, c.at, c.area);
    GdiFlush();

    int wrong = 0;
    for (int y = 0; y < kTargetHeight; ++y) {
        for (int x = 0; x < kTargetWidth; ++x) {
            const int px = x - c.at.x, py = y - c.at.y;
            const bool inArea = x >= c.area.left && x < c.area.left + c.area.width &&
                                y >= c.area.top && y < c.area.top + c.area.height;
            const bool onPicture = px >= 0 && px < kWidth && py >= 0 && py < kHeight;
            std::uint32_t expected = fill;
            if (inArea && onPicture) {
                const int alpha = Alpha(c, px);
                expected = std::uint32_t(Composed(Red(px, py), GetRValue(kBeneath), alpha)) << 16 |
                           Composed(Green(px, py), GetGValue(kBeneath), alpha) << 8 |
                           Composed(Blue(px, py), GetBValue(kBeneath), alpha);
            }
            const std::uint32_t seen = pixels[y * kTargetWidth + x] & 0xFFFFFF;
            if (seen != expected && wrong++ < 3) {
                ADD_FAILURE() << "at " << x << "," << y << std::hex << ": " << seen
                              << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    SelectObject(dc, previous);
    DeleteObject(target);
    DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureDrawingTest,
    testing::Values(DrawCase{"opaque, whole", 255, 0, {0, 0}, {0, 0, kTargetWidth, kTargetHeight}},
                    DrawCase{"opaque, a part at an offset", 255, 0, {5, 3}, {8, 6, 10, 7}},
                    DrawCase{
                        "translucent, whole", 100, 0, {2, 4}, {0, 0, kTargetWidth, kTargetHeight}},
                    DrawCase{"alpha across the picture, a part", 0, 17, {1, 1}, {3, 2, 15, 9}},
                    DrawCase{"half transparent, placed beyond the top left",
                             128,
                             0,
                             {-4, -2},
                             {0, 0, kTargetWidth, kTargetHeight}},
                    DrawCase{"transparent", 0, 0, {0, 0}, {0, 0, kTargetWidth, kTargetHeight}}),
    NameByWhat());

}  // namespace
