// The fast way through a PNG: the image data is inflated as it is read and unfiltered by our own
// code (PngImageData.h), while libspng reads and checks every other chunk of the file, shown a
// stand-in for the picture (PngFileReader::StandIn). Where the path declines, the file is read
// again from its start by libspng alone, which then gives the verdict.
#pragma once

#include "PngDecoder.h"
#include "PngImageData.h"

#include <spng.h>

#include <functional>

namespace PngDecoder {

class PngFileReader;

// Whether the fast path tries pictures of `header`'s kind at all; where it does not, libspng
// decodes on from the header it has read, and nothing is read twice.
bool FastPathTakes(const spng_ihdr& header);

// Decodes the whole picture of `header` into `image`, as large as the picture, with `file`
// standing after the header; `pieces` gets where each piece of the image data lies in the
// file's kept bytes. False where the path declined.
bool DecodeImageDataFast(PngFileReader& file, const spng_ihdr& header, std::uint64_t room,
                         const std::string& name, const Limits& limits, const PixelRows& image,
                         std::vector<Kept::Piece>& pieces);

// Rows of a picture the fast path decoded, decoded again from the kept pieces of its image data,
// as ImageDataDecoder::Rows decodes them. False where it declines.
using FastRows =
    std::function<bool(std::uint32_t first, std::uint32_t last, const PixelRows& rows)>;
FastRows ResumeImageDataFast(const ImageFormat& format, const Kept& kept);

}  // namespace PngDecoder
