#include "PngQImage.h"

#include <new>

namespace PngDecoder {
namespace {

// The decoder writes premultiplied ARGB32 itself, row by row, so no conversion pass follows
// (Qt's own would split the picture over its thread pool and wait for threads that a limit on
// memory or threads may never let start).
QImage PremultipliedImage(std::uint32_t width, std::uint32_t height) {
    return QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
}

PixelRows RowsOf(QImage& image) {
    if (image.isNull()) return {};
    return {image.bits(), std::size_t(image.bytesPerLine()), std::uint32_t(image.width()),
            std::uint32_t(image.height()), true};
}

}  // namespace

LoadedImage LoadImage(std::FILE* file, const std::string& name, const Limits& limits,
                      ImageDataPath path) {
    LoadedImage loaded;
    Loaded rest = Load(
        file, name,
        [&loaded](std::uint32_t width, std::uint32_t height) {
            loaded.image = PremultipliedImage(width, height);
            return RowsOf(loaded.image);
        },
        limits, path);
    loaded.kept = std::move(rest.kept);
    loaded.interlaced = rest.interlaced;
    return loaded;
}

QImage DecodeRows(RowDecoder& decoder, int first, int last) {
    QImage rows = PremultipliedImage(decoder.Width(), std::uint32_t(last - first + 1));
    if (rows.isNull()) throw std::bad_alloc();
    decoder.Rows(std::uint32_t(first), RowsOf(rows));
    return rows;
}

}  // namespace PngDecoder
