// A PNG picture's pixels as GDI draws them: the whole decoded picture, 32-bit premultiplied BGRA
// rows from the top down, kept for as long as the picture lives. Copies share them.
#pragma once

#include "platform/controls/Placement.h"

#include "platform/win32/WindowsApi.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class PngPixels {
public:
    PngPixels() = default;
    // Decodes the PNG that `file` is positioned at; throws as PngDecoder::Load does.
    static PngPixels Load(std::FILE* file, const std::string& name);

    int Width() const { return bitmap_ ? bitmap_->width : 0; }
    int Height() const { return bitmap_ ? bitmap_->height : 0; }
    bool IsNull() const { return !bitmap_; }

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
