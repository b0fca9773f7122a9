/*
 * Passes each run whole to ISA-L, whose lengths are 64-bit, so none is split; crc32_gzip_refl
 * inverts the CRC itself.
 */
#include "PngChecksums.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

namespace PngDecoder {

std::uint32_t Crc32(std::uint32_t crc, const std::uint8_t* bytes, std::size_t count) {
    return crc32_gzip_refl(crc, bytes, count);
}

std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* bytes, std::size_t count) {
    return isal_adler32(adler, bytes, count);
}

}  // namespace PngDecoder
