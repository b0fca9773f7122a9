// Decodes PNG pictures into 8-bit RGBA rows with straight alpha: libspng reads and checks the
// chunks, the image data goes through PngImageData where it takes the picture.
// Every chunk's CRC is verified, the chunks after the image included, and the image data stream
// must satisfy zlib; gamma is not applied; 16-bit samples are rounded to the nearest 8-bit value.
#pragma once

#include "PngBytes.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace PngDecoder {

class ImageDataInFile;
class LibspngReader;

// The decoded pixels of a picture of width x height, 4 bytes each.
inline std::uint64_t DecodedBytes(std::uint64_t width, std::uint64_t height) {
    return width * height * 4;
}

// What a picture may take, judged from its header before anything big is allocated. The caller
// says what showing a picture costs (its decoded pixels alone by default) and what it may cost.
struct Limits {
    std::uint32_t maxSide = 1'000'000;  // pixels, either side
    std::uint64_t budget = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t (*cost)(std::uint64_t width, std::uint64_t height) = DecodedBytes;
    bool keptBytesCount = false;  // the PNG's bytes kept for decoding again, against the budget too
    std::size_t maxChunkBytes = 8u << 20;       // one ancillary chunk, stored or inflated
    std::size_t maxAncillaryBytes = 64u << 20;  // all ancillary chunks kept together
};

// How the image data is decoded: inflated by ISA-L (by zlib in the 32-bit Windows build) and
// unfiltered by our own code where the picture is of a kind that path takes (see
// PngImageData.h), or by libspng alone. The pixels and verdicts are the same.
enum class ImageDataPath { Fastest, Libspng };

// What decoding the rows again needs, as Load kept it.
struct Kept {
    struct Piece {
        std::size_t offset;
        std::uint32_t length;
    };
    // A PNG of the chunks that describe the picture and of its image data, ended by IEND; copies
    // of a picture share it.
    std::shared_ptr<const Bytes> png;
    // Where the image data's pieces lie in `png`, where the fast path decoded it and kept it.
    std::vector<Piece> imageData;
    // Or the image data as it lies in the file, where the fast path left it there: `png` then
    // holds a stand-in's IDAT chunk in its place.
    std::shared_ptr<ImageDataInFile> inFile;
    ImageDataPath path = ImageDataPath::Libspng;  // the path that decoded the picture
    Limits limits;
};

// The bytes decoding the rows again holds to, in memory or in the file.
std::uint64_t KeptBytes(const Kept& kept);

// Once the decoded picture has been let go: image data left in the file only to spare the first
// decoding the memory for it, a picture's held whole beside the window's buffer, is brought into
// memory on a thread of its own, and the file let go. False where it stays where it is.
bool SettleImageData(const Kept& kept);

// Whether a picture's every pixel is opaque, as the header and the chunks kept say: it has no
// alpha channel and no transparency chunk.
bool Opaque(const Kept& kept);

// What Load learnt besides the pixels: what decoding the rows again needs.
struct Loaded {
    Kept kept;
    bool interlaced = false;
};

// Gives the rows for a picture of `width` x `height` pixels, once the header has passed the
// size limits: rows without bits where memory is refused.
using Allocate = std::function<PixelRows(std::uint32_t width, std::uint32_t height)>;

// Decodes the PNG that `file` is positioned at into the rows `allocate` gives, reading on to its
// end chunk. Where the fast path declines, the file is read again from there. `name` goes into
// messages. Throws EInvalidGraphic: not a PNG, damaged (with libspng's words), or too large.
Loaded Load(std::FILE* file, const std::string& name, const Allocate& allocate,
            const Limits& limits = {}, ImageDataPath path = ImageDataPath::Fastest);

// Decodes the rows of a picture that Load has read, from the top down, with the same pixels as
// Load's, through the same path. Interlaced pictures can only be decoded whole, in one call for
// all rows.
class RowDecoder {
public:
    RowDecoder(const Kept& kept, const std::string& name);
    ~RowDecoder();
    RowDecoder(const RowDecoder&) = delete;
    RowDecoder& operator=(const RowDecoder&) = delete;

    std::uint32_t Width() const;
    // Decodes rows `first` on into `rows`, as many as it holds. Decoding goes on from where the
    // previous call stopped, passing over the rows before `first`; rows go only downwards.
    void Rows(std::uint32_t first, const PixelRows& rows);

private:
    Kept kept_;  // libspng reads its bytes in place
    std::unique_ptr<LibspngReader> reader_;
    // The fast path's, where Load took it.
    std::function<bool(std::uint32_t first, std::uint32_t last, const PixelRows& rows)> fast_;
};

}  // namespace PngDecoder
