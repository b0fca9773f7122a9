// zlib's verdict on a whole zlib stream, the inflater libspng decodes with. ISA-L, which
// inflates the image data faster, takes some streams zlib refuses (a dynamic block whose
// Huffman codes are incomplete); only a stream both take may be shown without libspng.
#pragma once

#include <cstdint>
#include <span>
#include <stop_token>

namespace PngDecoder {

// Whether zlib inflates the stream split over `pieces` to exactly `bytes` bytes, its checksum
// right and nothing after it. The output is thrown away as it comes. False, early, once
// `stop` is requested.
bool ZlibTakesStream(std::span<const std::span<const std::uint8_t>> pieces, std::uint64_t bytes,
                     std::stop_token stop = {});

}  // namespace PngDecoder
