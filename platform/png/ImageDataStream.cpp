#include "ImageDataStream.h"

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
            const auto piece = next_();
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

bool ImageDataStream::Ended() const { return inflater_.Ended(); }

bool ImageDataStream::EndsHere() {
    std::uint8_t extra;
    return Inflate(&extra, 1) == 0 && Ended();
}

bool ImageDataStream::TakeHeader(std::span<const std::uint8_t> piece) {
    for (std::size_t i = 0; i < piece.size() && headerHave_ < 2; ++i)
        header_[headerHave_++] = piece[i];
    return headerHave_ < 2 || HeaderIsPlain(header_);
}

}  // namespace PngDecoder
