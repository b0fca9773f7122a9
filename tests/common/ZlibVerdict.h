// zlib's own verdict on a zlib stream, the yardstick for our check of image data streams:
// how many bytes zlib inflates it to, or nothing where zlib refuses it, stops short of its end
// or leaves bytes after it. The checksum is verified only when asked: that is ISA-L's part.
#pragma once

#include <zlib.h>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

inline std::optional<std::uint64_t> ZlibInflatedSize(std::span<const std::uint8_t> stream,
                                                     bool verifyChecksum = false) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    inflateValidate(&z, verifyChecksum);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    std::vector<Bytef> scratch(64 << 10);
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = scratch.data();
        z.avail_out = uInt(scratch.size());
        result = inflate(&z, Z_NO_FLUSH);
    }
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    const std::uint64_t size = z.total_out;
    inflateEnd(&z);
    return whole ? std::optional(size) : std::nullopt;
}
