// The zlib stream over a PNG's IDAT chunks, inflated and its Adler-32 verified by the build's
// inflater (ImageDataInflater.h), or, where the build has libdeflate, whole at once.
#pragma once

#include "ImageDataInflater.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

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

#if IMAGE_DATA_INFLATED_WHOLE
    // Before any Inflate: gathers the stream's pieces into one and inflates them at once into
    // `out` (WholeStreamInflate.h). `mostInput` bounds the pieces gathered, and their room's pages
    // are mapped ahead, so it should be the most they take as far as is known. True where the
    // stream fills `out` and ends right after, its checksum right: Ended() then. Otherwise, as
    // where the first block is stored, Inflate goes on from the stream's start, over the pieces
    // gathered (as one) and then the rest, and `out` holds rubbish. It takes the same streams as
    // without this call; a damaged one may be found out a few rows sooner.
    bool InflateWhole(std::span<std::uint8_t> out, std::size_t mostInput);
#endif

private:
    // Looks at the stream's first two bytes as they come by, in one piece or two.
    bool TakeHeader(std::span<const std::uint8_t> piece);
#if IMAGE_DATA_INFLATED_WHOLE
    // Gathers the pieces into a room of `mostInput` bytes: true where they all fit and the
    // stream's first block is not stored.
    bool Gather(std::size_t mostInput);
    // The next piece into the room: false where the pieces have ended or it is beyond the room.
    bool GatherPiece(std::size_t mostInput);
#endif
    // The next piece to inflate: the pieces gathered, as one, and the one that did not fit
    // with them, before the rest.
    std::optional<std::span<const std::uint8_t>> NextInput();

    NextPiece next_;
    bool inputEnded_ = false;
    std::vector<std::uint8_t> gathered_;
    std::optional<std::span<const std::uint8_t>> pending_;  // the piece that did not fit
    bool gatheredAll_ = false;  // the pieces ended while they were gathered
    bool gatheredTaken_ = false;
    bool endedWhole_ = false;
    std::uint8_t header_[2] = {};
    std::size_t headerHave_ = 0;
    ImageDataInflater inflater_;
};

}  // namespace PngDecoder
