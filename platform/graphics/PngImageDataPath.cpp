#include "PngImageDataPath.h"

#include "PngFileReader.h"
#include "PngImageData.h"
#include "PngLibspng.h"

namespace PngDecoder {

std::uint64_t KeptBytesAtMost(const spng_ihdr& header) {
    const std::uint64_t row =
        1 + (std::uint64_t(header.width) * Channels(header.color_type) * header.bit_depth + 7) / 8;
    // Adam7 adds at most a filter byte a row in each pass but the last.
    const std::uint64_t rows = std::uint64_t(header.height) * (header.interlace_method ? 2 : 1);
    const std::uint64_t raw = rows * row;
    return raw + raw / 256 + (std::uint64_t(1) << 20);
}

bool DecodeImageDataFast(PngFileReader& file, const spng_ihdr& header, std::uint64_t room,
                         const std::string& name, const Limits& limits, const PixelRows& image,
                         std::vector<Kept::Piece>& pieces) {
    if (!TakesImageData(header.bit_depth, header.color_type) || !file.StandIn(room)) return false;
    // libspng reads the chunks before the image data and stops after the stand-in's first IDAT
    // length and type.
    LibspngReader standIn(name, limits);
    if (spng_set_png_stream(standIn.Context(), PngFileReader::ReadForLibspng, &file) != 0 ||
        spng_decode_chunks(standIn.Context()) != 0 || !file.AtImageData())
        return false;
    file.Describe(DescriptionChunks(standIn.Context(), header.color_type));
    const std::uint8_t* kept = file.Kept().data();
    const auto next = [&] {
        const auto piece = file.NextImageData();
        if (piece)
            pieces.push_back({std::size_t(piece->data() - kept), std::uint32_t(piece->size())});
        return piece;
    };
    if (!DecodeImageData(FormatOf(standIn.Context(), header), next, image) || file.Failed() ||
        !file.EndImageData())
        return false;
    // The stand-in's row, then every chunk after the image data, IDAT chunks after the one where
    // the stream ended checked and passed over as libspng does. libspng takes a file that ends
    // within IEND for a whole one; a file cut short there is damaged all the same.
    file.KeepImageData(false);
    std::uint8_t pixel[4];
    return spng_decode_image(standIn.Context(), pixel, sizeof pixel, SPNG_FMT_RGBA8,
                             SPNG_DECODE_TRNS) == 0 &&
           spng_decode_chunks(standIn.Context()) == 0 && !file.ReachedEnd();
}

}  // namespace PngDecoder
