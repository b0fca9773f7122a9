/*
 * Keeps one ISA-L state across calls: SetInput points it at the caller's bytes without copying
 * them, and Run resumes where the last call stopped.
 */
#include "ImageDataInflater.h"

#include <isa-l/igzip_lib.h>

namespace PngDecoder {

struct ImageDataInflater::State {
    inflate_state isal;  // ~100 KB
};

ImageDataInflater::ImageDataInflater() : state_(std::make_unique<State>()) {
    isal_inflate_init(&state_->isal);
    // Set after the init, which resets the flag to raw deflate.
    state_->isal.crc_flag = ISAL_ZLIB;
}

ImageDataInflater::~ImageDataInflater() = default;

void ImageDataInflater::SetInput(const std::uint8_t* bytes, std::uint32_t count) {
    state_->isal.next_in = const_cast<std::uint8_t*>(bytes);
    state_->isal.avail_in = count;
}

std::uint32_t ImageDataInflater::InputLeft() const { return state_->isal.avail_in; }

long ImageDataInflater::Run(std::uint8_t* out, std::uint32_t room) {
    inflate_state& isal = state_->isal;
    isal.next_out = out;
    isal.avail_out = room;
    // Running out of input or room is still OK: room 100 with 30 unfilled returns 70.
    if (isal_inflate(&isal) != ISAL_DECOMP_OK) return -1;
    return long(room - isal.avail_out);
}

bool ImageDataInflater::Ended() const { return state_->isal.block_state == ISAL_BLOCK_FINISH; }

}  // namespace PngDecoder
