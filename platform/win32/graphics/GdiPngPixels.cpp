#include "GdiPngPixels.h"

#include "Win32Canvas.h"

#include "platform/png/PngDecoder.h"
#include "platform/png/Premultiply.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

namespace {

// A top-down 32-bit DIB of `width` x `rows`.
BITMAPINFO RowsInfo(int width, int rows) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -rows;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Rows composed at a time for a translucent picture: about 1 MiB of them.
constexpr std::size_t kComposedBytes = 1 << 20;

}  // namespace

std::unique_ptr<PngPixels> PngPixels::Load(std::FILE* file, const std::string& name,
                                           const PngDecoder::Limits& limits) {
    return GdiPngPixels::Decode(file, name, limits);
}

std::unique_ptr<GdiPngPixels> GdiPngPixels::Decode(std::FILE* file, const std::string& name,
                                                   const PngDecoder::Limits& limits) {
    auto bitmap = std::make_shared<Bitmap>();
    PngDecoder::Load(
        file, name,
        [&bitmap](std::uint32_t width, std::uint32_t height) {
            const std::uint64_t bytes = std::uint64_t(width) * height * 4;
            // The decoder has judged the size against the memory budget; a 32-bit process may still
            // be unable to address it.
            if (bytes > std::numeric_limits<std::size_t>::max()) return PngDecoder::PixelRows{};
            bitmap->bits.reset(new (std::nothrow) std::uint8_t[std::size_t(bytes)]);
            if (!bitmap->bits) return PngDecoder::PixelRows{};
            bitmap->width = int(width);
            bitmap->height = int(height);
            // Premultiplied as each row is decoded, while it is in the cache, rather than in a
            // pass over the whole picture afterwards.
            return PngDecoder::PixelRows{
                bitmap->bits.get(), std::size_t(width) * 4, width, height, true, &bitmap->opaque};
        },
        limits);
    auto pixels = std::make_unique<GdiPngPixels>();
    pixels->bitmap_ = std::move(bitmap);
    return pixels;
}

std::unique_ptr<PngPixels> GdiPngPixels::Copy() const {
    return std::make_unique<GdiPngPixels>(*this);
}

void GdiPngPixels::Draw(TCanvas& canvas, Placement::Point at, const Placement::Rect& area) {
    Draw(canvas.dc, at, area, canvas.beneath);
}

void GdiPngPixels::Draw(HDC dc, Placement::Point at, const Placement::Rect& area,
                        COLORREF beneath) const {
    // The picture's part to draw, in the picture's coordinates.
    const int left = std::max(area.left - at.x, 0);
    const int top = std::max(area.top - at.y, 0);
    const int right = std::min(area.left + area.width - at.x, bitmap_->width);
    const int bottom = std::min(area.top + area.height - at.y, bitmap_->height);
    if (left >= right || top >= bottom) return;
    const std::size_t stride = std::size_t(bitmap_->width) * 4;
    if (bitmap_->opaque) {
        const BITMAPINFO info = RowsInfo(bitmap_->width, bottom - top);
        SetDIBitsToDevice(dc, at.x + left, at.y + top, DWORD(right - left), DWORD(bottom - top),
                          left, 0, 0, UINT(bottom - top), bitmap_->bits.get() + top * stride, &info,
                          DIB_RGB_COLORS);
        return;
    }
    // Premultiplied pixels over an opaque colour: each channel is the pixel's own plus the
    // colour's share of what the pixel leaves through.
    const unsigned under[3] = {GetBValue(beneath), GetGValue(beneath), GetRValue(beneath)};
    const int width = right - left;
    const int band = int(std::clamp<std::size_t>(kComposedBytes / (std::size_t(width) * 4), 1,
                                                 std::size_t(bottom - top)));
    std::vector<std::uint8_t> composed(std::size_t(width) * 4 * band);
    for (int y = top; y < bottom; y += band) {
        const int rows = std::min(band, bottom - y);
        std::uint8_t* out = composed.data();
        for (int row = y; row < y + rows; ++row) {
            const std::uint8_t* in = bitmap_->bits.get() + row * stride + left * 4;
            for (int x = 0; x < width; ++x, in += 4, out += 4) {
                const unsigned through = 255u - in[3];
                for (int c = 0; c < 3; ++c)
                    out[c] = std::uint8_t(in[c] + PngDecoder::Scale(under[c], through));
                out[3] = 255;
            }
        }
        const BITMAPINFO info = RowsInfo(width, rows);
        SetDIBitsToDevice(dc, at.x + left, at.y + y, DWORD(width), DWORD(rows), 0, 0, 0, UINT(rows),
                          composed.data(), &info, DIB_RGB_COLORS);
    }
}
