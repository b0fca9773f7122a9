// A PNG's image data, the zlib stream its IDAT chunks carry, inflated with ISA-L and unfiltered
// here: about three times as fast as through libspng, whose zlib inflate is most of a large
// picture's decoding. Only the data is handled here; libspng reads and checks every other
// chunk. The path is strict: where the stream is anything but exactly the picture's rows in one
// well-formed zlib stream, it declines and libspng decodes the picture and gives the verdict.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <span>

namespace PngDecoder {

// What the rows mean, from the header and the chunks before the image data.
struct ImageFormat {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bitDepth = 0;
    std::uint8_t colorType = 0;
    bool interlaced = false;
    std::array<std::uint8_t, 256 * 4> palette{};  // RGBA of each index, for indexed pictures
    bool hasKey = false;                          // a tRNS colour made transparent
    std::uint16_t key[3] = {};                    // grey in key[0], or red, green, blue
};

// The 8-bit value nearest to a 16-bit sample: v x 255 / 65535, rounded. libspng's own 8-bit
// output of 16-bit pictures drops the low byte instead (0x00FF becomes 0, not 1).
inline std::uint8_t RoundTo8Bits(std::uint16_t v) {
    return std::uint8_t((std::uint32_t(v) * 255 + 32767) / 65535);
}

// Samples per pixel of a PNG colour type; 0 for a type PNG does not have.
int Channels(std::uint8_t colorType);

// Whether this path decodes pictures of the kind: 8-bit samples of every colour type, 16-bit
// grey and truecolour. Pictures of 1, 2 or 4 bits per sample go to libspng.
bool TakesImageData(std::uint8_t bitDepth, std::uint8_t colorType);

// Decodes the zlib stream split over `pieces` (the IDAT chunks' data, in order) into `image`,
// RGBA8888 and as large as the picture, with the pixels libspng gives in RGBA8 with tRNS
// applied, 16-bit samples rounded to the nearest 8-bit value. False where it declines; the
// image's rows may then be partly written.
bool DecodeImageData(const ImageFormat& format,
                     std::span<const std::span<const std::uint8_t>> pieces, QImage& image);

}  // namespace PngDecoder
