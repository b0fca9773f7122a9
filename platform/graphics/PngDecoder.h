// Decodes PNG pictures into the format Qt paints fastest, premultiplied ARGB32: libspng reads
// and checks the chunks, the image data goes through PngImageData where it takes the picture.
// Every chunk's CRC and the zlib checksum are verified, the chunks after the image included;
// gamma is not applied; 16-bit samples are rounded to the nearest 8-bit value.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace PngDecoder {

class ImageDataDecoder;

struct Limits {
    std::uint32_t maxSide = 1'000'000;          // pixels, either side
    std::uint64_t maxDecodedBytes = 0;          // the decoded picture; 0: from physical memory
    std::size_t maxChunkBytes = 8u << 20;       // one ancillary chunk, stored or inflated
    std::size_t maxAncillaryBytes = 64u << 20;  // all ancillary chunks kept together
};

// A quarter of the machine's physical memory: the picture must leave room for the window's
// own buffers and everything else.
std::uint64_t DefaultDecodedBudget();

// A picture decoded whole, with the bytes of the PNG as they were read (up to its end chunk),
// from which RowDecoder can decode its rows again.
struct Loaded {
    QImage image;  // premultiplied ARGB32
    QByteArray png;
    bool interlaced = false;
};

// How the image data is decoded: by ISA-L and our own unfiltering where the picture is of a
// kind that path takes (see PngImageData.h), or by libspng alone. The pixels and verdicts are
// the same.
enum class ImageDataPath { Fastest, Libspng };

// Decodes the PNG that `file` is positioned at, reading the file once and keeping what it
// read. `name` goes into messages. Throws EInvalidGraphic: not a PNG, damaged (with libspng's
// words), or too large.
Loaded Load(std::FILE* file, const QString& name, const Limits& limits = {},
            ImageDataPath path = ImageDataPath::Fastest);
QImage Decode(std::FILE* file, const QString& name, const Limits& limits = {});

// Decodes the rows of a PNG that Load has read, from the top down, with the same pixels as
// Load's, through the same path. Interlaced pictures can only be decoded whole, in one call for all
// rows.
class RowDecoder {
public:
    RowDecoder(const QByteArray& png, const QString& name);
    ~RowDecoder();
    RowDecoder(const RowDecoder&) = delete;
    RowDecoder& operator=(const RowDecoder&) = delete;

    // Rows first..last as a premultiplied ARGB32 picture. Decoding goes on from where the
    // previous call stopped, passing over the rows before `first`; rows go only downwards.
    QImage Rows(int first, int last);

    struct Reader;  // libspng's state; Load decodes with it too

private:
    QByteArray png_;  // libspng reads it in place
    std::unique_ptr<Reader> reader_;
    std::unique_ptr<ImageDataDecoder> fast_;  // ISA-L's, where it takes the picture
};

}  // namespace PngDecoder
