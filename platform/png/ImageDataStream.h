// The zlib stream over a PNG's IDAT chunks, inflated and its Adler-32 verified by the build's
// inflater (ImageDataInflater.h).
#pragma once

#include "ImageDataInflater.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace PngDecoder {

// The IDAT chunks' data, in order, a chunk at each call; nothing after the last one or where a
// chunk cannot be had. The stream asks for a piece only once it has used up the one before.
using NextPiece = std::function<std::optional<std::span<const std::uint8_t>>()>;

class ImageDataStream {
public:
    explicit ImageDataStream(NextPiece next);
    ~ImageDataStream();
    ImageDataStream(const ImageDataStream&) = delete;
    ImageDataStream& operator=(const ImageDataStream&) = delete;

    // Inflates up to `room` bytes into `out`: how many it wrote, or -1 where the stream is
    // damaged or its header is not plain. Fewer than `room` where the stream or its input ended.
    long Inflate(std::uint8_t* out, std::size_t room);
    bool Ended() const;
    // Whether the stream ends here, its checksum right, with nothing more to inflate.
    bool EndsHere();

private:
    // Looks at the stream's first two bytes as they come by, in one piece or two.
    bool TakeHeader(std::span<const std::uint8_t> piece);

    NextPiece next_;
    bool inputEnded_ = false;
    std::uint8_t header_[2] = {};
    std::size_t headerHave_ = 0;
    ImageDataInflater inflater_;
};

}  // namespace PngDecoder
