// The layout of a PNG chunk, as the decoder's readers and writers of chunks share it: a 4-byte
// big-endian length, a 4-byte type, the data, and a CRC of type and data.
#pragma once

#include <cstdint>
#include <cstring>

namespace PngDecoder {

constexpr std::size_t kChunkHead = 8;  // length and type
constexpr std::size_t kChunkCrc = 4;
constexpr std::size_t kHeaderEnd = 33;  // the signature and IHDR
// A chunk's length may not exceed 2^31 - 1.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

inline std::uint32_t ReadU32(const void* at) {
    const auto* b = static_cast<const std::uint8_t*>(at);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

inline void WriteU32(void* at, std::uint32_t v) {
    auto* b = static_cast<std::uint8_t*>(at);
    for (int i = 0; i < 4; ++i) b[i] = std::uint8_t(v >> (24 - 8 * i));
}

enum ColorType : std::uint8_t {
    kGrey = 0,
    kTruecolor = 2,
    kIndexed = 3,
    kGreyAlpha = 4,
    kTruecolorAlpha = 6
};

// Samples per pixel of a PNG colour type; 0 for a type PNG does not have.
inline int Channels(std::uint8_t colorType) {
    switch (colorType) {
        case kGrey:
        case kIndexed: return 1;
        case kGreyAlpha: return 2;
        case kTruecolor: return 3;
        case kTruecolorAlpha: return 4;
        default: return 0;
    }
}

inline bool IsType(const void* head, const char (&type)[5]) {
    return std::memcmp(static_cast<const char*>(head) + 4, type, 4) == 0;
}

}  // namespace PngDecoder
