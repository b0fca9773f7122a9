/*
 * Hands the decoder a Qt image's own memory to write into, then converts the result to
 * premultiplied ARGB32, for a whole picture or for a range of rows.
 */
#include "PngQImage.h"

#include <new>

namespace PngDecoder {
namespace {

// Qt converts the decoder's straight RGBA to premultiplied ARGB32 in place, as the pictures
// share a size of pixel.
QImage StraightImage(std::uint32_t width, std::uint32_t height) {
    return QImage(int(width), int(height), QImage::Format_RGBA8888);
}

PixelRows RowsOf(QImage& image) {
    // A null image, as after a refused allocation, gives empty rows.
    if (image.isNull()) return {};
    return {image.bits(), std::size_t(image.bytesPerLine()), std::uint32_t(image.width()),
            std::uint32_t(image.height())};
}

}  // namespace

LoadedImage LoadImage(std::FILE* file, const std::string& name, const Limits& limits,
                      ImageDataPath path) {
    LoadedImage loaded;
    Loaded rest = Load(
        file, name,
        [&loaded](std::uint32_t width, std::uint32_t height) {
            // Kept in `loaded`, not in the callback, as the rows returned point into its memory
            // and are written after this returns.
            loaded.image = StraightImage(width, height);
            return RowsOf(loaded.image);
        },
        limits, path);
    loaded.image.convertTo(QImage::Format_ARGB32_Premultiplied);
    loaded.kept = std::move(rest.kept);
    loaded.interlaced = rest.interlaced;
    return loaded;
}

QImage DecodeRows(RowDecoder& decoder, int first, int last) {
    // `last` is included: rows 10 to 12 make an image of 3.
    QImage rows = StraightImage(decoder.Width(), std::uint32_t(last - first + 1));
    if (rows.isNull()) throw std::bad_alloc();
    decoder.Rows(std::uint32_t(first), RowsOf(rows));
    rows.convertTo(QImage::Format_ARGB32_Premultiplied);
    return rows;
}

}  // namespace PngDecoder
