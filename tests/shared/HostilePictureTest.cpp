// Every kind of hostile test.png ends in the right outcome: shown with its size and first pixel,
// or refused with the right exception, never a crash or a hang. How much memory each takes is
// measured on Linux, each in a process of its own (tests/qt/HostileInputTest.cpp).
#include "tests/shared/HostilePictureTest.h"

#include "platform/graphics/ShowingCost.h"
#include "platform/png/PngDecoder.h"
#include "platform/system/FileStream.h"
#include "platform/system/SysUtils.h"
#include "tests/common/CaseName.h"
#include "tests/common/HostileFiles.h"
#include "tests/common/PngFiles.h"
#include "tests/shared/SparseFile.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace PngFiles;
using namespace HostileFiles;
using PngDecoder::ImageDataPath;

// Turns each row's file into a line of text, either the size and first pixel or the name of the
// exception, and compares it with the row's expectation. A row carries a function that makes the
// file, so nothing is built until its test runs. The test makes the file, loads it by the fastest
// path and, if that path decoded it, loads the same file again through libspng alone. Both loads
// must give the same text, and the refusal's message serves only to explain a failure.
struct Outcome {
    std::string text;     // as the rows put it
    std::string message;  // the refusal's, for a failure to show
    bool fastPathTookIt = false;
};

// Catches just the two exceptions a refusal may raise. Anything else, such as std::bad_alloc from
// an oversized buffer, leaves this function and fails the test.
Outcome Load(const std::filesystem::path& path, ImageDataPath imageData) {
    try {
        TFileStream stream(path);
        std::vector<std::uint8_t> pixels;
        std::uint32_t width = 0, height = 0;
        const PngDecoder::Loaded loaded = PngDecoder::Load(
            stream.File(), Utf8(path),
            [&](std::uint32_t w, std::uint32_t h) {
                // The decoder asks for its rows through this callback once it knows the size. The
                // vector is not resized afterwards, so the pointer handed out stays valid while
                // the rows are written. The product is taken in std::size_t, since w * h * 4 can
                // exceed 32 bits.
                pixels.resize(std::size_t(w) * h * 4);
                width = w;
                height = h;
                return PngDecoder::PixelRows{pixels.data(), std::size_t(w) * 4, w, h};
            },
            ShowingLimits(), imageData);
        // The longest text, with two ten-digit sizes, takes 37 characters and the terminating
        // zero, so 64 is enough.
        char shown[64];
        // The buffer holds red, green, blue, alpha, and the text puts alpha first: bytes 01 02 03
        // FF are printed as #FF010203.
        std::snprintf(shown, sizeof shown, "shown %ux%u #%02X%02X%02X%02X", unsigned(width),
                      unsigned(height), pixels[3], pixels[0], pixels[1], pixels[2]);
        // Set only for a picture that was shown; both refusals leave the flag at its default of
        // false.
        return {shown, {}, loaded.kept.path == ImageDataPath::Fastest};
    } catch (const EFOpenError& error) {
        return {"refused EFOpenError", error.Message()};
    } catch (const EInvalidGraphic& error) {
        return {"refused EInvalidGraphic", error.Message()};
    }
}

TEST_P(HostilePictureTest, IsShownOrRefusedAsExpected) {
    const HostileRow& row = GetParam();
    const std::filesystem::path path = folder_ / "test.png";
    // May leave no file at all, as the row for the missing one does.
    row.make(path);
    const Outcome fastest = Load(path, ImageDataPath::Fastest);
    EXPECT_EQ(fastest.text, row.expected) << fastest.message;
    // Where the fast path declines, or before it starts, libspng alone gives the verdict
    // already; where it took the picture, libspng alone must come to the same.
    if (fastest.fastPathTookIt) {
        const Outcome libspng = Load(path, ImageDataPath::Libspng);
        EXPECT_EQ(libspng.text, row.expected) << "through libspng alone: " << libspng.message;
    }
}

// Takes a function rather than the bytes, so the large files are not all built and held in memory
// when the table is initialised. The stream is a temporary: it is closed at the end of the
// statement, and the file is complete before it is loaded. Binary mode keeps Windows from changing
// line ends.
std::function<void(const std::filesystem::path&)> File(std::function<std::string()> bytes) {
    return [bytes](const std::filesystem::path& path) {
        std::ofstream(path, std::ios::binary) << bytes();
    };
}

// The counterpart of File for contents of a gigabyte, which are described in pieces instead of
// being joined into one string. Here too the pieces are made only when the row runs.
std::function<void(const std::filesystem::path&)> Sparse(std::function<FilePieces()> pieces) {
    return [pieces](const std::filesystem::path& path) { WriteSparse(path, pieces()); };
}

// Built at the first call and then shared by the rows that cut or extend it. They must work on
// copies, as substr and the zTXt row do.
const std::string& Valid32() {
    static const std::string picture = Filled(32, 32, std::string("\x0A\x14\x1E\xFF", 4));
    return picture;
}

// 64 bits wide, so that the sizes computed from it do not overflow where std::size_t has 32.
constexpr std::uint64_t kMiB = 1 << 20;

// The plain 64 x 64 row is the yardstick for the padded ones: they expect the same #FF28323C, so
// the extra bytes must not change the picture. 128 chunks of 8 MiB make the 1 GiB in their names.
const HostileRow rows[] = {
    {"tiny valid picture", File([] { return Filled(1, 1, std::string("\x01\x02\x03\xFF", 4)); }),
     "shown 1x1 #FF010203"},
    {"4096 x 4096 picture",
     File([] { return Filled(4096, 4096, std::string("\x09\x09\x09\xFF", 4)); }),
     "shown 4096x4096 #FF090909"},
    {"missing", [](const std::filesystem::path&) {}, "refused EFOpenError"},
    {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
     "refused EFOpenError"},
    {"another format", File(Bitmap), "refused EInvalidGraphic"},
    {"empty", File([] { return std::string(); }), "refused EInvalidGraphic"},
    {"the signature's start", File([] { return Valid32().substr(0, 5); }),
     "refused EInvalidGraphic"},
    {"cut short", File([] { return Valid32().substr(0, Valid32().size() - 20); }),
     "refused EInvalidGraphic"},
    {"2^31 pixels wide", File([] { return HeaderOnly(1u << 31, 1); }), "refused EInvalidGraphic"},
    {"200000 x 200000", File([] { return HeaderOnly(200000, 200000); }), "refused EInvalidGraphic"},
    {"zTXt inflating to 64 MB", File([] {
         // Offset 33 is just behind IHDR: 8 bytes of signature and 25 of chunk (length 4, type 4,
         // data 13, CRC 4). The 9 is given because the text holds zeros: "Comment", its terminator
         // and compression method 0.
         return std::string(Valid32()).insert(
             33, Chunk("zTXt",
                       std::string("Comment\0\0", 9) + Compressed(std::string(64 * kMiB, '\0'))));
     }),
     "refused EInvalidGraphic"},
    {"64 x 64 picture", File(Picture64), "shown 64x64 #FF28323C"},
    // Chunks nobody needs pass through a fixed buffer, whatever their number and size.
    {"64 x 64 after 1 GiB of private chunks",
     Sparse([] { return WithInserted(Picture64(), ZeroChunks("prVt", 128, 8 * kMiB), true); }),
     "shown 64x64 #FF28323C"},
    {"64 x 64 before 1 GiB of private chunks",
     Sparse([] { return WithInserted(Picture64(), ZeroChunks("prVt", 128, 8 * kMiB), false); }),
     "shown 64x64 #FF28323C"},
    {"64 x 64 with 1 GiB of IDAT after the stream's end",
     Sparse([] { return WithInserted(Picture64(), ZeroChunks("IDAT", 128, 8 * kMiB), false); }),
     "shown 64x64 #FF28323C"},
    {"64 x 64 with twenty 1 MiB tRNS",
     Sparse([] { return WithInserted(Picture64(), ZeroChunks("tRNS", 20, kMiB), true); }),
     "shown 64x64 #FF28323C"},
    {"64 x 64 with 64 MiB after the stream in its IDAT chunk",
     Sparse([] { return Picture64WithZerosInItsIdat(64 * kMiB); }), "shown 64x64 #FF28323C"},
    {"64 x 64 with 8 MB of empty blocks after its rows",
     File([] { return Picture64WithEmptyBlocks(8'000'000); }), "shown 64x64 #FF28323C"},
    {"64 x 64 with one 1 GiB tEXt",
     Sparse([] { return WithInserted(Picture64(), ZeroChunks("tEXt", 1, 1024 * kMiB), true); }),
     "refused EInvalidGraphic"},
    {"IDAT going on with 300 MB of zeros", File([] { return Picture64InflatingOn(300 * kMiB); }),
     "shown 64x64 #FF7F7F7F"},
    {"IHDR twice",
     File([] { return Signature() + Ihdr(4, 4) + Ihdr(4, 4) + FilledIdat(16, 4, 0) + Iend(); }),
     "refused EInvalidGraphic"},
    {"APNG", File(Animated), "shown 4x4 #FFFF0000"},
    {"PLTE after IDAT",
     File([] { return PaletteHeader() + FilledIdat(4, 4, 0) + TwoColours() + Iend(); }),
     "refused EInvalidGraphic"},
    {"IEND before IDAT",
     File([] { return Signature() + Ihdr(4, 4) + Iend() + FilledIdat(16, 4, 0); }),
     "refused EInvalidGraphic"},
    // An ancillary chunk at fault is left out, as PNG readers do; the picture shows opaque.
    {"tRNS longer than the palette", File([] {
         // Five alpha values of 0x80: had they been applied, the first pixel would read #80FF0000,
         // so the FF in the expected text shows that the chunk was left out.
         return PaletteHeader() + TwoColours() + Chunk("tRNS", std::string(5, '\x80')) +
                FilledIdat(4, 4, 0) + Iend();
     }),
     "shown 4x4 #FFFF0000"},
};
// The test names are made from each row's text, and GoogleTest needs them to be unique within the
// suite, so a new row needs a text of its own.
INSTANTIATE_TEST_SUITE_P(Files, HostilePictureTest, testing::ValuesIn(rows), NameByWhat());

}  // namespace
