#include "WholeStreamInflate.h"

#include <libdeflate.h>

#include <memory>

namespace PngDecoder {

bool InflateWholeStream(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)>
        decompressor(libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!decompressor) return false;  // zlib streams it instead
    // With no count of bytes written asked for, only a stream that fills `out` succeeds.
    return libdeflate_zlib_decompress(decompressor.get(), in.data(), in.size(), out.data(),
                                      out.size(), nullptr) == LIBDEFLATE_SUCCESS;
}

}  // namespace PngDecoder
