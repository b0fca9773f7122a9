// The decoder's straight RGBA turned into premultiplied ARGB32: a 32-bit 0xAARRGGBB in the
// machine's byte order, each colour times alpha / 255 rounded to nearest. Qt's
// Format_ARGB32_Premultiplied and a 32-bit DIB for GDI's alpha blending hold pixels so.
#pragma once

#include "PngBytes.h"

#include <cstddef>
#include <cstdint>

namespace PngDecoder {

// value * factor / 255 rounded to nearest, for bytes.
inline std::uint32_t Scale(std::uint32_t value, std::uint32_t factor) {
    const std::uint32_t product = value * factor + 128;
    return (product + (product >> 8)) >> 8;
}

// `count` pixels from `pixels` on, in place; true where every one is opaque.
bool PremultiplyToArgb32(std::uint8_t* pixels, std::size_t count);

// Rows `first`..`last` of `rows`, in `rows`' own numbering, into the form `rows` asks for
// (nothing to do for straight RGBA).
void FinishRows(const PixelRows& rows, std::uint32_t first, std::uint32_t last);

}  // namespace PngDecoder
