// The fast way through a PNG: ISA-L inflates the image data as it is read (PngImageData.h),
// while libspng reads and checks every other chunk of the file, shown a stand-in for the picture
// (PngFileReader::StandIn). Where the path declines, the file is read again from its start by
// libspng alone, which then gives the verdict.
#pragma once

#include "PngDecoder.h"

#include <spng.h>

namespace PngDecoder {

class PngFileReader;

// Decodes the whole picture of `header` into `image`, as large as the picture, with `file`
// standing after the header; `pieces` gets where each piece of the image data lies in the
// file's kept bytes. False where the path declined.
bool DecodeImageDataFast(PngFileReader& file, const spng_ihdr& header, std::uint64_t room,
                         const std::string& name, const Limits& limits, const PixelRows& image,
                         std::vector<Kept::Piece>& pieces);

// The most bytes the kept chunks of a sound picture of `header` take on the image-data path:
// its rows uncompressed, with room for the chunks' and the stream's own bytes.
std::uint64_t KeptBytesAtMost(const spng_ihdr& header);

}  // namespace PngDecoder
