// The inflate under ImageDataStream: ISA-L's where the build has it (Linux, 64-bit Windows),
// zlib's elsewhere (32-bit Windows, where ISA-L has only C functions, slower there than zlib).
#pragma once

#include <cstdint>
#include <memory>

namespace PngDecoder {

class ImageDataInflater {
public:
    // A zlib stream, header and Adler-32 included, checked as they come.
    ImageDataInflater();
    ~ImageDataInflater();
    ImageDataInflater(const ImageDataInflater&) = delete;
    ImageDataInflater& operator=(const ImageDataInflater&) = delete;

    // The stream's next bytes; the ones before must have been used up.
    void SetInput(const std::uint8_t* bytes, std::uint32_t count);
    std::uint32_t InputLeft() const;
    // Inflates into `out`, up to `room` bytes: how many it wrote, or -1 where the stream is
    // damaged. Fewer than `room` where the stream or the input given ended.
    long Run(std::uint8_t* out, std::uint32_t room);
    // Whether the stream has ended, its checksum right.
    bool Ended() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace PngDecoder
