/*
 * Judges with zlib itself whether a stream inflates to an expected size, while its pieces may
 * still be arriving from another thread. Add and Close feed a queue under a mutex; ZlibTakes draws
 * from it in order through Wait and throws the output away.
 */
#include "ZlibVerdict.h"

#include <zlib.h>
#include <vector>

namespace PngDecoder {

void ArrivingPieces::Add(std::span<const std::uint8_t> piece) {
    {
        const std::lock_guard lock(mutex_);
        pieces_.push_back(piece);
    }
    arrived_.notify_one();
}

void ArrivingPieces::Close() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    arrived_.notify_one();
}

std::optional<std::span<const std::uint8_t>> ArrivingPieces::Wait(std::size_t index,
                                                                  std::stop_token stop) {
    std::unique_lock lock(mutex_);
    arrived_.wait(lock, stop, [&] { return index < pieces_.size() || closed_; });
    // Checked again because closing or a stop also ends the wait; pieces queued before Close are
    // still handed out.
    if (index < pieces_.size()) return pieces_[index];
    return std::nullopt;
}

bool ZlibTakes(ArrivingPieces& pieces, std::uint64_t bytes, std::stop_token stop) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    // Turns off the Adler-32 comparison, so a wrong checksum alone does not fail the stream.
    inflateValidate(&z, 0);
    std::vector<Bytef> scratch(64 << 10);
    int result = Z_OK;
    // Z_BUF_ERROR only means no progress was possible, as after an empty piece, so the loop goes
    // on to the next.
    for (std::size_t next = 0; result == Z_OK || result == Z_BUF_ERROR;) {
        if (z.avail_in == 0) {
            const auto piece = pieces.Wait(next++, stop);
            if (!piece) break;
            z.next_in = const_cast<Bytef*>(piece->data());
            z.avail_in = uInt(piece->size());
        }
        z.next_out = scratch.data();
        z.avail_out = uInt(scratch.size());
        result = inflate(&z, Z_NO_FLUSH);
        if (z.total_out > bytes) break;
    }
    const bool takes = result == Z_STREAM_END && z.total_out == bytes;
    inflateEnd(&z);
    return takes;
}

}  // namespace PngDecoder
