// Whether a zlib stream is one zlib would inflate, its checksum aside. ISA-L, which inflates the
// image data faster, takes some streams zlib (libspng's inflater) refuses, such as a dynamic
// block whose Huffman codes are incomplete; only a stream ISA-L inflates and this check passes
// may be shown without libspng. ISA-L verifies the Adler-32 of what it wrote.
//
// The check reads every block's codes and symbols under zlib's rules but writes nothing: a
// match is only a length added to a count, so it costs a fraction of inflating.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>

namespace PngDecoder {

// Whether the stream split over `pieces` is well formed as zlib reads it: a zlib header without
// a preset dictionary, blocks zlib accepts, exactly `bytes` bytes of output, and the four bytes
// of the checksum as the last of the pieces. False, early, once `stop` is requested.
bool ZlibStreamIsWellFormed(std::span<const std::span<const std::uint8_t>> pieces,
                            std::uint64_t bytes, std::stop_token stop = {});

// The bytes the stream inflates to where it is well formed as above and they are no more than
// `limit`; nothing otherwise.
std::optional<std::uint64_t> ZlibStreamSize(std::span<const std::span<const std::uint8_t>> pieces,
                                            std::uint64_t limit, std::stop_token stop = {});

}  // namespace PngDecoder
