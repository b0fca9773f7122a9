// The layout of a PNG chunk, as the decoder's readers and writers of chunks share it: a 4-byte
// big-endian length, a 4-byte type, the data, and a CRC of type and data.
#pragma once

#include <cstdint>
#include <cstring>

namespace PngDecoder {

constexpr std::size_t kChunkHead = 8;  // length and type
constexpr std::size_t kChunkCrc = 4;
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

inline bool IsType(const void* head, const char (&type)[5]) {
    return std::memcmp(static_cast<const char*>(head) + 4, type, 4) == 0;
}

}  // namespace PngDecoder
