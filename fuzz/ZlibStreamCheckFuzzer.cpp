// Feeds arbitrary bytes as a zlib stream to our check of image data streams, which must agree
// with zlib: well formed exactly where zlib inflates the stream to its end (checksum aside), to
// the size zlib gives. The first byte splits the stream into pieces of that many bytes (0:
// whole), as IDAT chunks split it.
#include "platform/graphics/ZlibStreamCheck.h"
#include "tests/common/ZlibVerdict.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> stream(data + 1, size - 1);
    const std::size_t pieceSize = data[0] == 0 ? stream.size() : data[0];
    std::vector<std::span<const std::uint8_t>> pieces;
    for (std::size_t at = 0; at < stream.size(); at += pieceSize)
        pieces.push_back(stream.subspan(at, std::min(pieceSize, stream.size() - at)));

    const auto zlib = ZlibInflatedSize(stream);
    // No limit an input of this size could reach: the check counts what the stream makes.
    if (PngDecoder::ZlibStreamSize(pieces, std::uint64_t(1) << 40) != zlib) std::abort();
    if (!zlib) return 0;
    if (!PngDecoder::ZlibStreamIsWellFormed(pieces, *zlib)) std::abort();
    if (PngDecoder::ZlibStreamIsWellFormed(pieces, *zlib + 1)) std::abort();
    if (*zlib > 0 && PngDecoder::ZlibStreamIsWellFormed(pieces, *zlib - 1)) std::abort();
    return 0;
}
