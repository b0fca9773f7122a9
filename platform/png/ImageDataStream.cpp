#include "ImageDataStream.h"

#include <isa-l/igzip_lib.h>

namespace PngDecoder {

namespace {

// The zlib header: deflate with a 32 KiB window and no preset dictionary. A smaller window is
// valid but rare; zlib, libspng's inflater, checks back references against it only beyond what
// one call's output holds, so its verdict depends on how it is fed: libspng's own decides.
bool HeaderIsPlain(const std::uint8_t header[2]) {
    return header[0] == 0x78 && (header[0] * 256 + header[1]) % 31 == 0 && !(header[1] & 0x20);
}

}  // namespace

ImageDataStream::ImageDataStream(NextPiece next)
    : next_(std::move(next)), state_(std::make_unique<inflate_state>()) {
    isal_inflate_init(state_.get());
    state_->crc_flag = ISAL_ZLIB;
}

ImageDataStream::~ImageDataStream() = default;

long ImageDataStream::Inflate(std::uint8_t* out, std::size_t room) {
    inflate_state& state = *state_;
    state.next_out = out;
    state.avail_out = std::uint32_t(room);
    while (state.avail_out > 0 && !Ended()) {
        if (state.avail_in == 0 && !inputEnded_) {
            const auto piece = next_();
            inputEnded_ = !piece;
            if (piece && !TakeHeader(*piece)) return -1;
            if (piece) {
                state.next_in = const_cast<std::uint8_t*>(piece->data());
                state.avail_in = std::uint32_t(piece->size());
            }
            continue;
        }
        // With its input all taken, ISA-L may still hold bits of it to inflate.
        const std::uint32_t inBefore = state.avail_in;
        const std::uint32_t outBefore = state.avail_out;
        if (isal_inflate(&state) != ISAL_DECOMP_OK) return -1;
        if (state.avail_in == inBefore && state.avail_out == outBefore && !Ended()) {
            if (state.avail_in == 0) break;  // the input has ended
            return -1;
        }
    }
    return long(room - state.avail_out);
}

bool ImageDataStream::Ended() const { return state_->block_state == ISAL_BLOCK_FINISH; }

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
