// A PNG file decoded as the program decodes test.png, into straight RGBA rows in memory.
#pragma once

#include "platform/png/PngDecoder.h"
#include "platform/system/FileStream.h"

#include <cstdint>
#include <filesystem>
#include <vector>

struct DecodedPicture {
    std::vector<std::uint8_t> pixels;
    std::uint32_t width = 0, height = 0;
    PngDecoder::ImageDataPath decodedBy = PngDecoder::ImageDataPath::Libspng;
    PngDecoder::Kept kept;  // what a paint decodes the rows again from
};

// Throws EInvalidGraphic as PngDecoder::Load does; messages name the file by its name alone.
inline DecodedPicture DecodePicture(
    const std::filesystem::path& path,
    PngDecoder::ImageDataPath way = PngDecoder::ImageDataPath::Fastest) {
    DecodedPicture decoded;
    TFileStream stream(path);
    const PngDecoder::Loaded loaded = PngDecoder::Load(
        stream.File(), path.filename().string(),
        [&decoded](std::uint32_t width, std::uint32_t height) {
            decoded.pixels.resize(std::size_t(width) * height * 4);
            decoded.width = width;
            decoded.height = height;
            return PngDecoder::PixelRows{decoded.pixels.data(), std::size_t(width) * 4, width,
                                         height};
        },
        {}, way);
    decoded.decodedBy = loaded.kept.path;
    decoded.kept = loaded.kept;
    return decoded;
}
