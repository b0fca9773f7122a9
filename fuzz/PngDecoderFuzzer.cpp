// Feeds arbitrary bytes to the PNG decoder: it must decode or throw EInvalidGraphic, never
// crash, hang or read out of bounds; what it keeps of a picture it decoded must decode again,
// row by row, to the same pixels. A small budget keeps each run quick.
#include "platform/graphics/PngDecoder.h"
#include "platform/system/SysUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    PngDecoder::Limits limits;
    limits.maxDecodedBytes = 64u << 20;
    try {
        const auto loaded = PngDecoder::Load(file, QStringLiteral("fuzz.png"), limits);
        if (!loaded.interlaced) {
            PngDecoder::RowDecoder rows(loaded.png, QStringLiteral("fuzz.png"));
            if (rows.Rows(0, loaded.image.height() - 1) != loaded.image) std::abort();
        }
    } catch (const EInvalidGraphic&) {
    }
    std::fclose(file);
    return 0;
}
