// libspng as the decoder uses it: a context that checks every chunk's CRC, refusals turned into
// the platform's exceptions, and rows decoded from the top down.
#pragma once

#include "PngDecoder.h"
#include "PngImageData.h"

#include <spng.h>
#include <memory>
#include <vector>

namespace PngDecoder {

// Throws EInvalidGraphic with the words for libspng's `error`.
[[noreturn]] void Refuse(const std::string& name, int error);
inline void Check(const std::string& name, int error) {
    if (error != 0) Refuse(name, error);
}

// What the image data's rows of a picture with `header` mean, from the chunks that `context` has
// read before the image data.
ImageFormat FormatOf(spng_ctx* context, const spng_ihdr& header);

// The palette and transparency that `context` took from the chunks before the image data, as
// chunks of their own: what decoding the rows again needs of them, however many the file held.
Bytes DescriptionChunks(spng_ctx* context, std::uint8_t colorType);

// A libspng context and how far it has decoded.
class LibspngReader {
public:
    LibspngReader(const std::string& name, const Limits& limits);
    spng_ctx* Context() const { return context_.get(); }
    const std::string& Name() const { return name_; }
    const spng_ihdr& Header() const { return header_; }
    void ReadHeader() { Check(name_, spng_get_ihdr(Context(), &header_)); }

    // Decodes on to the last row of `rows` and stores the rows from `first` on in it, as
    // RGBA8888; `rows` is as wide as the picture. Interlaced pictures go whole into one call.
    void Decode(int first, const PixelRows& rows);

    ImageFormat Format() const;

private:
    struct ContextDeleter {
        void operator()(spng_ctx* context) const { spng_ctx_free(context); }
    };
    std::unique_ptr<spng_ctx, ContextDeleter> context_;
    std::string name_;
    spng_ihdr header_{};
    bool started_ = false;
    bool ended_ = false;
    std::vector<std::uint16_t> samples_;  // one row of 16-bit samples
    std::vector<std::uint8_t> passedOver_;
};

}  // namespace PngDecoder
