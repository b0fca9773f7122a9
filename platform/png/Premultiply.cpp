/*
 * Converts decoded RGBA rows in place, so each row may pass through only once, or its colours
 * would be scaled by alpha again.
 */
#include "Premultiply.h"

#include <cstring>

namespace PngDecoder {

bool PremultiplyToArgb32(std::uint8_t* pixels, std::size_t count) {
    bool opaque = true;
    for (std::uint8_t* p = pixels; p != pixels + 4 * count; p += 4) {
        const std::uint32_t red = p[0], green = p[1], blue = p[2], alpha = p[3];
        std::uint32_t pixel = 0xFF000000u | red << 16 | green << 8 | blue;
        if (alpha != 255) {
            opaque = false;
            // Red 200 at alpha 128 becomes 100.
            pixel = alpha << 24 | Scale(red, alpha) << 16 | Scale(green, alpha) << 8 |
                    Scale(blue, alpha);
        }
        std::memcpy(p, &pixel, 4);
    }
    return opaque;
}

void FinishRows(const PixelRows& rows, std::uint32_t first, std::uint32_t last) {
    if (!rows.premultiplied) return;
    bool opaque = true;
    // The call stands left of && so that rows after a translucent one are still converted.
    for (std::uint32_t y = first; y <= last; ++y)
        opaque = PremultiplyToArgb32(rows.Row(y), rows.width) && opaque;
    // The flag is only ever lowered here; its starting value is the caller's.
    if (!opaque && rows.allOpaque) *rows.allOpaque = false;
}

}  // namespace PngDecoder
