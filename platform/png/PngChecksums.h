// The checksums of PNG chunks and of the zlib stream in them, by whichever library the build
// has fastest: ISA-L's where the image data goes through ISA-L, zlib's elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

namespace PngDecoder {

// CRC-32 as PNG and zlib define it, going on from `crc` (0 to start).
std::uint32_t Crc32(std::uint32_t crc, const std::uint8_t* bytes, std::size_t count);
// Adler-32, going on from `adler` (1 to start).
std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* bytes, std::size_t count);

}  // namespace PngDecoder
