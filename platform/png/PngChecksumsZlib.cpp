/*
 * Each part's result seeds the next call, so a split run gives the same checksum as a whole one.
 */
#include "PngChecksums.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace PngDecoder {

// zlib counts in uInt, so longer runs go in parts.
std::uint32_t Crc32(std::uint32_t crc, const std::uint8_t* bytes, std::size_t count) {
    // An empty run returns `crc` unchanged, even with null `bytes`, for which zlib would give its
    // starting value.
    for (std::size_t part; count > 0; bytes += part, count -= part) {
        part = std::min<std::size_t>(count, UINT_MAX);
        crc = std::uint32_t(crc32(crc, bytes, uInt(part)));
    }
    return crc;
}

std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t part; count > 0; bytes += part, count -= part) {
        // With a 64-bit size_t, 5 GiB goes as 4294967295 bytes, then 1073741825.
        part = std::min<std::size_t>(count, UINT_MAX);
        adler = std::uint32_t(adler32(adler, bytes, uInt(part)));
    }
    return adler;
}

}  // namespace PngDecoder
