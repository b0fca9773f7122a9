// zlib's verdict on a PNG's image data, given on a second core while ISA-L inflates the same
// stream on the first. ISA-L takes a few malformed streams that zlib refuses (incomplete or
// over-subscribed Huffman codes, a block without its end code); where zlib refuses, the fast
// path declines and libspng, which inflates with zlib, gives the verdict, so both builds of the
// program, with ISA-L and without, take and refuse the same files.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace PngDecoder {

// The pieces of a stream as one thread reads them, for another to inflate as they come.
class ArrivingPieces {
public:
    void Add(std::span<const std::uint8_t> piece);
    // No more pieces will come.
    void Close();
    // Piece `index`, once it has come; nothing where none will or `stop` is requested.
    std::optional<std::span<const std::uint8_t>> Wait(std::size_t index, std::stop_token stop);

private:
    std::mutex mutex_;
    std::condition_variable_any arrived_;
    std::vector<std::span<const std::uint8_t>> pieces_;
    bool closed_ = false;
};

// Whether zlib inflates the stream to exactly `bytes` bytes and reaches its end, ignoring what
// follows it as libspng does. The checksum is left to ISA-L.
bool ZlibTakes(ArrivingPieces& pieces, std::uint64_t bytes, std::stop_token stop);

}  // namespace PngDecoder
