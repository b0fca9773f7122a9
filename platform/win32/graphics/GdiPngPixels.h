// A PNG picture's pixels as GDI draws them: the whole decoded picture, 32-bit premultiplied BGRA
// rows from the top down, kept for as long as the picture lives. Copies share them.
#pragma once

#include "platform/graphics/PngPixels.h"
#include "platform/win32/WindowsApi.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class GdiPngPixels final : public PngPixels {
public:
    // Decodes the PNG that `file` is positioned at; throws as PngDecoder::Load does.
    static std::unique_ptr<GdiPngPixels> Decode(std::FILE* file, const std::string& name,
                                                const PngDecoder::Limits& limits);

    int Width() const override { return bitmap_->width; }
    int Height() const override { return bitmap_->height; }
    // The decoded picture is kept whole for as long as the picture lives.
    bool HoldsWhole() const override { return true; }
    void Draw(TCanvas& canvas, Placement::Point at, const Placement::Rect& area) override;
    std::unique_ptr<PngPixels> Copy() const override;

    // Draws the part of the picture within `area` (device context coordinates) with its top-left
    // at `at`, 1:1, composed over `beneath`. Throws std::bad_alloc where a translucent picture's
    // composed rows get no memory.
    void Draw(HDC dc, Placement::Point at, const Placement::Rect& area, COLORREF beneath) const;

private:
    struct Bitmap {
        std::unique_ptr<std::uint8_t[]> bits;
        int width = 0, height = 0;
        bool opaque = true;  // every alpha 255: the rows go to the device as they are
    };

    std::shared_ptr<const Bitmap> bitmap_;
};
