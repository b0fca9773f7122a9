// PNG pictures decoded into Qt's images, in premultiplied ARGB32, the format Qt paints fastest.
#pragma once

#include "platform/png/PngDecoder.h"

#include <QImage>

namespace PngDecoder {

struct LoadedImage {
    QImage image;
    Kept kept;
    bool interlaced = false;
};

// Load into an image of Qt's; throws as Load does.
LoadedImage LoadImage(std::FILE* file, const std::string& name, const Limits& limits = {},
                      ImageDataPath path = ImageDataPath::Fastest);

// Rows first..last from `decoder`. Throws std::bad_alloc where there is no memory for them.
QImage DecodeRows(RowDecoder& decoder, int first, int last);

}  // namespace PngDecoder
