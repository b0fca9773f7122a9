// Builds without ISA-L decode the image data through libspng alone.
#include "PngImageDataPath.h"

namespace PngDecoder {

bool FastPathTakes(const spng_ihdr&) { return false; }

bool DecodeImageDataFast(PngFileReader&, const spng_ihdr&, std::uint64_t, const std::string&,
                         const Limits&, const PixelRows&, std::vector<Kept::Piece>&) {
    return false;
}

FastRows ResumeImageDataFast(const ImageFormat&, const Kept&) { return {}; }

}  // namespace PngDecoder
