// Decodes PNG pictures with libspng into the format Qt paints fastest, premultiplied ARGB32.
// Every chunk's CRC and the zlib checksum are verified, the chunks after the image included;
// gamma is not applied; 16-bit samples are rounded to the nearest 8-bit value.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>

namespace PngDecoder {

struct Limits {
    std::uint32_t maxSide = 1'000'000;          // pixels, either side
    std::uint64_t maxDecodedBytes = 0;          // the decoded picture; 0: from physical memory
    std::size_t maxChunkBytes = 8u << 20;       // one ancillary chunk, stored or inflated
    std::size_t maxAncillaryBytes = 64u << 20;  // all ancillary chunks kept together
};

// A quarter of the machine's physical memory: the picture must leave room for the window's
// own buffers and everything else.
std::uint64_t DefaultDecodedBudget();

// Decodes the PNG that `file` is positioned at. `name` goes into messages. Throws
// EInvalidGraphic: not a PNG, damaged (with libspng's words), or too large.
QImage Decode(std::FILE* file, const QString& name, const Limits& limits = {});

}  // namespace PngDecoder
