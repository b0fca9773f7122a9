#include "ImageDataStream.h"

#if IMAGE_DATA_INFLATED_WHOLE
#include "WholeStreamInflate.h"
#include "platform/system/HugePages.h"
#endif

#include <new>
#include <utility>

namespace PngDecoder {

namespace {

// The zlib header: deflate with a 32 KiB window and no preset dictionary. A smaller window is
// valid but rare; zlib, libspng's inflater, checks back references against it only beyond what
// one call's output holds, so its verdict depends on how it is fed: libspng's own decides.
bool HeaderIsPlain(const std::uint8_t header[2]) {
    return header[0] == 0x78 && (header[0] * 256 + header[1]) % 31 == 0 && !(header[1] & 0x20);
}

}  // namespace

ImageDataStream::ImageDataStream(NextPiece next) : next_(std::move(next)) {}

ImageDataStream::~ImageDataStream() = default;

long ImageDataStream::Inflate(std::uint8_t* out, std::size_t room) {
    std::size_t done = 0;
    while (done < room && !Ended()) {
        if (inflater_.InputLeft() == 0 && !inputEnded_) {
            const auto piece = NextInput();
            inputEnded_ = !piece;
            if (piece && !TakeHeader(*piece)) return -1;
            if (piece) inflater_.SetInput(piece->data(), std::uint32_t(piece->size()));
            continue;
        }
        // With its input all taken, the inflater may still hold bits of it to inflate.
        const std::uint32_t inBefore = inflater_.InputLeft();
        const long got = inflater_.Run(out + done, std::uint32_t(room - done));
        if (got < 0) return -1;
        done += std::size_t(got);
        if (got == 0 && inflater_.InputLeft() == inBefore && !Ended()) {
            if (inBefore == 0) break;  // the input has ended
            return -1;
        }
    }
    return long(done);
}

bool ImageDataStream::Ended() const { return endedWhole_ || inflater_.Ended(); }

bool ImageDataStream::EndsHere() {
    std::uint8_t extra;
    return Inflate(&extra, 1) == 0 && Ended();
}

std::optional<std::span<const std::uint8_t>> ImageDataStream::NextInput() {
    if (!gatheredTaken_) {
        gatheredTaken_ = true;
        if (!gathered_.empty()) return std::span<const std::uint8_t>(gathered_);
    }
    if (pending_) return std::exchange(pending_, std::nullopt);
    if (gatheredAll_) return std::nullopt;
    return next_();
}

#if IMAGE_DATA_INFLATED_WHOLE
bool ImageDataStream::GatherPiece(std::size_t mostInput) {
    const auto piece = next_();
    gatheredAll_ = !piece;
    if (!piece) return false;
    // A piece beyond the room is inflated after the ones gathered, by Inflate.
    if (piece->size() > mostInput - gathered_.size()) {
        pending_ = piece;
        return false;
    }
    gathered_.insert(gathered_.end(), piece->begin(), piece->end());
    return true;
}

bool ImageDataStream::Gather(std::size_t mostInput) {
    // Stored blocks, as encoders write pictures that do not compress, zlib copies about as fast:
    // streamed, they are inflated beside the unfiltering. The first block's type decides.
    while (gathered_.size() < 3 && GatherPiece(mostInput)) {
    }
    if (gathered_.size() < 3 || (gathered_[2] >> 1 & 3) == 0) return false;
    try {
        gathered_.reserve(mostInput);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The room's fresh pages mapped beside the copying; it ends before the room can move.
    const MappingAhead mapping(gathered_.data(), mostInput);
    while (GatherPiece(mostInput)) {
    }
    return gatheredAll_;
}

bool ImageDataStream::InflateWhole(std::span<std::uint8_t> out, std::size_t mostInput) {
    // Where the header is not plain, Inflate refuses the stream as it does without this.
    endedWhole_ =
        Gather(mostInput) && HeaderIsPlain(gathered_.data()) && InflateWholeStream(gathered_, out);
    if (endedWhole_) std::vector<std::uint8_t>().swap(gathered_);
    return endedWhole_;
}
#endif

bool ImageDataStream::TakeHeader(std::span<const std::uint8_t> piece) {
    for (std::size_t i = 0; i < piece.size() && headerHave_ < 2; ++i)
        header_[headerHave_++] = piece[i];
    return headerHave_ < 2 || HeaderIsPlain(header_);
}

}  // namespace PngDecoder
