#include "ImageDataInflater.h"

#include <zlib.h>

#include <new>

namespace PngDecoder {

struct ImageDataInflater::State {
    z_stream zlib{};
    bool ended = false;
};

ImageDataInflater::ImageDataInflater() : state_(std::make_unique<State>()) {
    // zlib fails here only for want of memory for its state.
    if (inflateInit(&state_->zlib) != Z_OK) throw std::bad_alloc();
}

ImageDataInflater::~ImageDataInflater() { inflateEnd(&state_->zlib); }

void ImageDataInflater::SetInput(const std::uint8_t* bytes, std::uint32_t count) {
    state_->zlib.next_in = const_cast<Bytef*>(bytes);
    state_->zlib.avail_in = count;
}

std::uint32_t ImageDataInflater::InputLeft() const { return state_->zlib.avail_in; }

long ImageDataInflater::Run(std::uint8_t* out, std::uint32_t room) {
    z_stream& zlib = state_->zlib;
    zlib.next_out = out;
    zlib.avail_out = room;
    const int result = inflate(&zlib, Z_NO_FLUSH);
    // Z_BUF_ERROR only says that nothing could be done with the input and room given.
    if (result == Z_STREAM_END)
        state_->ended = true;
    else if (result != Z_OK && result != Z_BUF_ERROR)
        return -1;
    return long(room - zlib.avail_out);
}

bool ImageDataInflater::Ended() const { return state_->ended; }

}  // namespace PngDecoder
