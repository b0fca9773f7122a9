// A PNG's image data, the zlib stream its IDAT chunks carry, inflated (ImageDataInflater.h) and
// unfiltered here, faster than through libspng: ISA-L inflates faster than libspng's zlib, whose
// inflate is most of a large picture's decoding, and either inflates on a thread of its own
// beside the unfiltering (bench/README.md has the figures). Where the build has no ISA-L,
// libdeflate inflates a picture's whole stream at once before the unfiltering, faster still than
// zlib beside it (WholeStreamInflate.h). Only the data is handled here; libspng reads and checks
// every other chunk. The path is strict: where the stream is anything but exactly the picture's
// rows in one zlib stream with a 32 KiB window, no preset dictionary and a right Adler-32, it
// declines and libspng decodes the picture and gives the verdict. Like libspng, it ignores what
// follows the stream.
//
// ISA-L's and libdeflate's verdicts are not zlib's on every stream: each inflates a few malformed
// ones that zlib refuses, ISA-L a dynamic block whose Huffman code is incomplete, libdeflate one
// that declares more codes than deflate has (InflaterQuirkTest has them). None of them reads or
// writes out of bounds: both check every length and distance, and the Adler-32 over the rows
// still has to be right. Such a file shows here and is refused by a build whose inflater does not
// take it. zlib decides wherever libdeflate does not take a stream whole.
#pragma once

#include "ImageDataStream.h"
#include "PngBytes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace PngDecoder {

// What the rows mean, from the header and the chunks before the image data.
struct ImageFormat {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bitDepth = 0;
    std::uint8_t colorType = 0;
    bool interlaced = false;
    std::array<std::uint8_t, 256 * 4> palette{};  // RGBA of each index, for indexed pictures
    bool hasKey = false;                          // a tRNS colour made transparent
    std::uint16_t key[3] = {};                    // grey in key[0], or red, green, blue
};

// The 8-bit value nearest to a 16-bit sample: v x 255 / 65535, rounded. libspng's own 8-bit
// output of 16-bit pictures drops the low byte instead (0x00FF becomes 0, not 1).
inline std::uint8_t RoundTo8Bits(std::uint16_t v) {
    return std::uint8_t((std::uint32_t(v) * 255 + 32767) / 65535);
}

// Where each of the seven Adam7 passes puts its pixels; the last fills whole rows.
constexpr std::uint32_t kAdam7FirstColumn[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr std::uint32_t kAdam7ColumnStep[7] = {8, 8, 4, 4, 2, 2, 1};
constexpr std::uint32_t kAdam7FirstRow[7] = {0, 0, 4, 0, 2, 0, 1};
constexpr std::uint32_t kAdam7RowStep[7] = {8, 8, 8, 4, 4, 2, 2};

// Whether this path decodes pictures of the kind: 8-bit samples of every colour type, 16-bit
// grey and truecolour. Pictures of 1, 2 or 4 bits per sample go to libspng.
bool TakesImageData(std::uint8_t bitDepth, std::uint8_t colorType);

class InflatingAhead;

// Where the rows are inflated where the build does not inflate them all at once
// (IMAGE_DATA_INFLATED_WHOLE, whenever it can): on the thread that decodes them, or, for a
// picture decoded whole in one call, on a thread of their own ahead of it where the picture is
// large enough to gain.
enum class Inflation { Here, Ahead };

// Decodes the zlib stream split over the pieces row by row, from the top down, into RGBA8888
// with the pixels libspng gives in RGBA8 with tRNS applied, 16-bit samples rounded to the
// nearest 8-bit value.
class ImageDataDecoder {
public:
    // `rowsInflated` is called once the rows' bytes have all been inflated, before the stream's
    // end is looked for, on the thread that inflates. `dataAtMost` is the most bytes the pieces
    // take together, as far as is known.
    ImageDataDecoder(const ImageFormat& format, NextPiece next,
                     Inflation inflation = Inflation::Here, std::function<void()> rowsInflated = {},
                     std::uint64_t dataAtMost = UINT64_MAX);
    ~ImageDataDecoder();
    ImageDataDecoder(const ImageDataDecoder&) = delete;
    ImageDataDecoder& operator=(const ImageDataDecoder&) = delete;

    // Decodes on to picture row `last`, going on from where the previous call stopped, and
    // writes rows `first`..`last` into `out`, whose row 0 is picture row `first`, as wide as the
    // picture. An interlaced picture's rows come in seven passes over the whole picture: for it
    // only the whole picture, in one call. False where it declines; from then on it does
    // nothing, and rows it wrote before may be part done.
    bool Rows(std::uint32_t first, std::uint32_t last, const PixelRows& out);
    // After the last row: whether the stream ends there, its checksum right.
    bool Ends();
    // The bytes the stream inflates to: every scanline with its filter-type byte.
    std::uint64_t StreamBytes() const;

private:
    // The rows of one Adam7 pass, or of the whole picture, and where their pixels go.
    struct Pass {
        std::uint32_t width, height;
        std::uint32_t firstColumn, columnStep, firstRow, rowStep;
    };
    // The passes that have pixels, in the order their rows come in the stream.
    static std::vector<Pass> PassesOf(const ImageFormat& format);
    const std::uint8_t* NextScanline(std::size_t bytes);
    long Inflate(std::uint8_t* out, std::size_t room);
#if IMAGE_DATA_INFLATED_WHOLE
    // Inflates all the rows into whole_ at once, which stays null where the stream is not taken
    // whole (ImageDataStream::InflateWhole) or the memory for the rows cannot be had.
    void InflateWhole(std::uint64_t dataAtMost);
    // The rows inflated whole at most: a 4096 x 4096 picture's at 16 bits a sample in RGBA.
    // They are held beside the decoded picture and the gathered stream; beyond, that costs a
    // 32-bit process more than the speed is worth (bench/README.md: an 8192 x 8192 picture).
    static constexpr std::uint64_t kMostInflatedWhole = std::uint64_t(129) << 20;
#endif

    ImageFormat format_;
    std::unique_ptr<ImageDataStream> stream_;
    std::function<void()> rowsInflated_;
    std::unique_ptr<InflatingAhead> ahead_;  // after the stream it inflates, so it ends first
    std::size_t bpp_ = 0;
    std::vector<Pass> passes_;
    std::size_t pass_ = 0;
    std::uint32_t row_ = 0;             // within the pass
    std::size_t room_ = 0;              // of buffer_, for inflated bytes
    std::uint64_t toInflate_ = 0;       // of the rows, not yet inflated
    std::vector<std::uint8_t> buffer_;  // inflated, not yet unfiltered: bytes at_..have_
    std::size_t have_ = 0, at_ = 0;
    std::vector<std::uint8_t> previous_, current_;  // scanlines, unfiltered
    std::unique_ptr<std::uint8_t[]> whole_;         // all the rows, inflated at once
    std::size_t wholeAt_ = 0;                       // where the next scanline begins in it
    bool failed_ = false;
};

// The whole picture into `image`, as large as the picture: true only where the stream ends
// right after its last row. No piece is asked for after the one where the stream ends, but
// where the build inflates whole streams, which gathers the pieces first, up to `dataAtMost`
// bytes of them: the most they take, as far as is known.
bool DecodeImageData(const ImageFormat& format, const NextPiece& next, const PixelRows& image,
                     std::uint64_t dataAtMost = UINT64_MAX);

}  // namespace PngDecoder
