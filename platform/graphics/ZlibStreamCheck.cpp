#include "ZlibStreamCheck.h"

#include <zlib.h>
#include <algorithm>
#include <memory>

namespace PngDecoder {

bool ZlibTakesStream(std::span<const std::span<const std::uint8_t>> pieces, std::uint64_t bytes,
                     std::stop_token stop) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> ending(&stream, inflateEnd);
    constexpr uInt kScratch = 64 << 10;
    const auto scratch = std::make_unique<Bytef[]>(kScratch);
    std::uint64_t inflated = 0;
    int result = Z_OK;
    std::size_t next = 0;
    while (next < pieces.size() && result == Z_OK) {
        const auto piece = pieces[next++];
        if (piece.empty()) continue;
        stream.next_in = const_cast<Bytef*>(piece.data());
        stream.avail_in = uInt(piece.size());
        // On until this piece is used up and zlib holds nothing more to write.
        do {
            if (stop.stop_requested()) return false;
            stream.next_out = scratch.get();
            stream.avail_out = kScratch;
            result = inflate(&stream, Z_NO_FLUSH);
            inflated += kScratch - stream.avail_out;
            if (result == Z_BUF_ERROR) result = Z_OK;  // no progress without more input
        } while (result == Z_OK && (stream.avail_in > 0 || stream.avail_out == 0));
    }
    const bool restEmpty =
        stream.avail_in == 0 && std::all_of(pieces.begin() + long(next), pieces.end(),
                                            [](auto piece) { return piece.empty(); });
    return result == Z_STREAM_END && restEmpty && inflated == bytes;
}

}  // namespace PngDecoder
