// Feeds arbitrary bytes to the PNG decoder: it must decode or throw EInvalidGraphic, never
// crash, hang or read out of bounds; its fast path for the image data must give the pixels and
// the verdict of libspng alone, but for a stream ISA-L or libdeflate inflates and zlib calls
// damaged, which the fast path shows where either inflates; what it keeps of a picture it decoded
// must decode again, row by row, to the same pixels. A small budget keeps each run quick.
#include "platform/png/Reasons.h"
#include "platform/qt/graphics/PngQImage.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

#include <spng.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const std::string kName = "fuzz.png";

struct Outcome {
    std::optional<PngDecoder::LoadedImage> loaded;
    std::string refusal;
};

Outcome LoadBytes(const std::uint8_t* data, std::size_t size, PngDecoder::ImageDataPath path) {
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    PngDecoder::Limits limits;
    limits.budget = 64u << 20;
    Outcome outcome;
    try {
        outcome.loaded = PngDecoder::LoadImage(file, kName, limits, path);
    } catch (const EInvalidGraphic& refusal) {
        outcome.refusal = refusal.Message();
    }
    std::fclose(file);
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Outcome fast = LoadBytes(data, size, PngDecoder::ImageDataPath::Fastest);
    const Outcome plain = LoadBytes(data, size, PngDecoder::ImageDataPath::Libspng);
    const bool onlyZlibRefuses =
        (IMAGE_DATA_INFLATED_BY_ISAL || IMAGE_DATA_INFLATED_WHOLE) && fast.loaded &&
        plain.refusal == Messages::DamagedPicture(kName, PngDecoder::Reason(SPNG_EIDAT_STREAM));
    if (!onlyZlibRefuses &&
        (fast.loaded.has_value() != plain.loaded.has_value() || fast.refusal != plain.refusal))
        std::abort();
    if (!fast.loaded) return 0;
    const PngDecoder::LoadedImage& loaded = *fast.loaded;
    if (!onlyZlibRefuses && loaded.image != plain.loaded->image) std::abort();
    if (!loaded.interlaced) {
        PngDecoder::RowDecoder rows(loaded.kept, kName);
        if (PngDecoder::DecodeRows(rows, 0, loaded.image.height() - 1) != loaded.image)
            std::abort();
    }
    return 0;
}
