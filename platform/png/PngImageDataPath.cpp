#include "PngImageDataPath.h"

#include "ImageDataInFile.h"
#include "PngFileReader.h"
#include "PngLibspng.h"

namespace PngDecoder {

bool FastPathTakes(const spng_ihdr& header) {
    return TakesImageData(header.bit_depth, header.color_type);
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
        if (piece && !file.LeavesImageDataInFile())
            pieces.push_back({std::size_t(piece->data() - kept), std::uint32_t(piece->size())});
        return piece;
    };
    // The kept chunks' room holds the image data of a sound file.
    if (!DecodeImageData(FormatOf(standIn.Context(), header), next, image, room) || file.Failed() ||
        !file.EndImageData())
        return false;
    // The stand-in's row, then every chunk after the image data, IDAT chunks after the one where
    // the stream ended (but those gathered for a whole inflate, kept and checked already) checked
    // and passed over as libspng does. libspng takes a file that ends
    // within IEND for a whole one; a file cut short there is damaged all the same.
    file.KeepImageData(false);
    std::uint8_t pixel[4];
    return spng_decode_image(standIn.Context(), pixel, sizeof pixel, SPNG_FMT_RGBA8,
                             SPNG_DECODE_TRNS) == 0 &&
           spng_decode_chunks(standIn.Context()) == 0 && !file.ReachedEnd();
}

FastRows ResumeImageDataFast(const ImageFormat& format, const Kept& kept) {
    NextPiece next;
    if (kept.inFile) {
        next = [inFile = kept.inFile, at = std::size_t(0), scratch = Bytes()]() mutable {
            return inFile->Piece(at++, scratch);
        };
    } else {
        next = [kept,
                at = std::size_t(0)]() mutable -> std::optional<std::span<const std::uint8_t>> {
            if (at == kept.imageData.size()) return std::nullopt;
            const Kept::Piece piece = kept.imageData[at++];
            return std::span(kept.png->data() + piece.offset, piece.length);
        };
    }
    auto decoder = std::make_shared<ImageDataDecoder>(format, std::move(next));
    return [decoder](std::uint32_t first, std::uint32_t last, const PixelRows& rows) {
        return decoder->Rows(first, last, rows);
    };
}

}  // namespace PngDecoder
