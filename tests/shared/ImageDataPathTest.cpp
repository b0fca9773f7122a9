// The image data decoded by our own path (inflated by ISA-L, or by zlib and libdeflate in the
// 32-bit Windows build, and unfiltered by our own code) must give what libspng alone gives: the
// same pixels, or the same refusal, but for the few malformed streams ISA-L or libdeflate
// inflates and zlib refuses (InflaterQuirkTest). Cases here are the shapes of image data encoders
// rarely write, where the fast path must decline and leave the verdict to libspng, and the damage
// it must not let through; the ones it takes must be decoded by it. Pixels of every colour type,
// bit depth and interlacing are checked against the PNG suite's references in PngSuiteTest.
#include "DecodedPicture.h"
#include "TemporaryFolder.h"
#include "platform/png/Reasons.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"
#include "tests/common/CaseName.h"
#include "tests/common/PngFiles.h"

#include <gtest/gtest.h>
#include <spng.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using PngFiles::BigEndian;
using PngFiles::Chunk;
using PngFiles::InChunks;

std::string Repeated(const std::string& bytes, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += bytes;
    return repeated;
}

// A few pixels, and a picture large enough to be inflated on a thread of its own, ahead of the
// unfiltering: over 2 MiB of rows at 3 bytes a pixel.
struct Size {
    const char* name;
    int width, height;
};
constexpr Size kSmall{"small", 7, 10};
constexpr Size kLarge{"large", 1024, 700};

// Rows of pseudo-random samples, their filter types going round all five. Of 16 values only, so
// that deflate codes them in Huffman-coded blocks rather than storing them.
std::string FilteredRows(int bytesPerPixel, Size size) {
    std::string raw;
    std::uint32_t seed = 12345;
    for (int y = 0; y < size.height; ++y) {
        raw += char(y % 5);
        for (int i = 0; i < size.width * bytesPerPixel; ++i) {
            seed = seed * 1103515245u + 12345u;
            raw += char(seed >> 28);
        }
    }
    return raw;
}

std::string Header(int bitDepth, char colourType, Size size) {
    std::string data = BigEndian(std::uint32_t(size.width)) + BigEndian(std::uint32_t(size.height));
    data += char(bitDepth);
    data += colourType;
    data.append(3, '\0');
    return Chunk("IHDR", data);
}

std::string Deflated(const std::string& raw, int windowBits = 15, int level = 9) {
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, uLong(raw.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = uInt(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// The rows deflated with `blocks` empty stored blocks amid them, after a sync flush has brought
// the stream to a byte's boundary: a stream longer than the rows it inflates to.
std::string DeflatedWithEmptyBlocks(const std::string& raw, std::size_t blocks) {
    z_stream stream{};
    deflateInit(&stream, 9);
    std::string packed(deflateBound(&stream, uLong(raw.size())) + 16, '\0');
    const std::size_t half = raw.size() / 2;
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    const auto deflated = [&](std::size_t from, std::size_t count, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data() + from));
        stream.avail_in = uInt(count);
        deflate(&stream, flush);
    };
    deflated(0, half, Z_SYNC_FLUSH);
    const std::string first = packed.substr(0, stream.total_out);
    const uLong before = stream.total_out;
    deflated(half, raw.size() - half, Z_FINISH);
    const std::string rest = packed.substr(before, stream.total_out - before);
    deflateEnd(&stream);
    return first + Repeated(std::string("\0\0\0\xFF\xFF", 5), int(blocks)) + rest;
}

std::string Flipped(std::string bytes, std::size_t at) {
    bytes[at] = char(bytes[at] ^ 0x5A);
    return bytes;
}

struct Shape {
    const char* name;
    int bitDepth;
    char colourType;
    int bytesPerPixel;
    // IDAT chunks of the rows of a picture `width` pixels wide.
    std::function<std::string(const std::string& raw, int width)> imageData;
    bool decodes;
    bool fast = true;  // decoded by the fast path, not left to libspng
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

std::string Png(const Shape& shape, Size size) {
    return PngFiles::Signature() + Header(shape.bitDepth, shape.colourType, size) +
           shape.imageData(FilteredRows(shape.bytesPerPixel, size), size.width) + PngFiles::Iend();
}

struct Outcome {
    DecodedPicture picture;  // no pixels where refused
    std::string refusal;
};

class ImageDataPathTest : public TemporaryFolder {
protected:
    Outcome Load(const std::string& png, PngDecoder::ImageDataPath way) {
        Outcome outcome;
        try {
            outcome.picture = DecodePicture(Write("shape.png", png), way);
        } catch (const EInvalidGraphic& refusal) {
            outcome.refusal = refusal.Message();
        }
        return outcome;
    }
};

class ImageDataShapeTest : public ImageDataPathTest,
                           public testing::WithParamInterface<std::tuple<Shape, Size>> {};

TEST_P(ImageDataShapeTest, GivesWhatLibspngAloneGives) {
    const auto& [shape, size] = GetParam();
    const std::string png = Png(shape, size);
    const Outcome fast = Load(png, PngDecoder::ImageDataPath::Fastest);
    const Outcome plain = Load(png, PngDecoder::ImageDataPath::Libspng);
    EXPECT_EQ(fast.refusal, plain.refusal);
    EXPECT_TRUE(fast.picture.pixels == plain.picture.pixels);
    EXPECT_EQ(!fast.picture.pixels.empty(), shape.decodes) << fast.refusal;
    if (shape.decodes) {
        EXPECT_EQ(fast.picture.decodedBy == PngDecoder::ImageDataPath::Fastest, shape.fast);
    }
}

const auto one = [](const std::string& raw, int) { return Chunk("IDAT", Deflated(raw)); };

const auto kShapes = testing::Values(Shape{"rgb in one chunk", 8, 2, 3, one, true},
                                     Shape{"rgba in one chunk", 8, 6, 4, one, true},
                                     Shape{"16-bit rgba in one chunk", 16, 6, 8, one, true},
                                     Shape{"grey in one chunk", 8, 0, 1, one, true},
                                     Shape{"rgb stored", 8, 2, 3,
                                           [](const std::string& raw, int) {
                                               return Chunk("IDAT", Deflated(raw, 15, 0));
                                           },
                                           true},
                                     Shape{"rgb in chunks of one byte, or a few hundred", 8, 2, 3,
                                           [](const std::string& raw, int width) {
                                               // A large picture's kept chunks would outgrow
                                               // the room for them one byte each.
                                               return InChunks(Deflated(raw),
                                                               width < 100 ? 1 : 331);
                                           },
                                           true},
                                     Shape{"empty chunks between", 8, 2, 3,
                                           [](const std::string& raw, int) {
                                               const std::string stream = Deflated(raw);
                                               return Chunk("IDAT", {}) +
                                                      Chunk("IDAT", stream.substr(0, 5)) +
                                                      Chunk("IDAT", {}) +
                                                      Chunk("IDAT", stream.substr(5)) +
                                                      Chunk("IDAT", {});
                                           },
                                           true},
                                     Shape{"a window of 1 KiB", 8, 2, 3,
                                           [](const std::string& raw, int) {
                                               return Chunk("IDAT", Deflated(raw, 10));
                                           },
                                           true, false},
                                     // Longer than a stream taken whole may be, shorter than the
                                     // room for the kept chunks.
                                     Shape{"empty blocks amid the stream", 8, 2, 3,
                                           [](const std::string& raw, int) {
                                               const std::size_t padding =
                                                   raw.size() * 5 / 8 + (256 << 10);
                                               return Chunk("IDAT", DeflatedWithEmptyBlocks(
                                                                        raw, padding / 5));
                                           },
                                           true},
                                     Shape{"bytes after the stream", 8, 2, 3,
                                           [](const std::string& raw, int) {
                                               return Chunk("IDAT", Deflated(raw) + "junk");
                                           },
                                           true},
                                     Shape{"more rows than the picture", 8, 2, 3,
                                           [](const std::string& raw, int width) {
                                               return Chunk(
                                                   "IDAT",
                                                   Deflated(
                                                       raw +
                                                       raw.substr(0, std::size_t(1 + width * 3))));
                                           },
                                           true, false},
                                     Shape{"a row short", 8, 2, 3,
                                           [](const std::string& raw, int width) {
                                               return Chunk("IDAT",
                                                            Deflated(raw.substr(
                                                                0, raw.size() - (1 + width * 3))));
                                           },
                                           false},
                                     Shape{"the stream cut short", 8, 2, 3,
                                           [](const std::string& raw, int) {
                                               const std::string stream = Deflated(raw);
                                               return Chunk("IDAT",
                                                            stream.substr(0, stream.size() - 12));
                                           },
                                           false},
                                     Shape{"a wrong checksum", 8, 2, 3,
                                           [](const std::string& raw, int) {
                                               const std::string stream = Deflated(raw);
                                               return Chunk("IDAT",
                                                            Flipped(stream, stream.size() - 1));
                                           },
                                           false},
                                     Shape{"a filter type of 5", 8, 2, 3,
                                           [](const std::string& raw, int width) {
                                               std::string bad = raw;
                                               bad[std::size_t(3 * (1 + width * 3))] = 5;
                                               return Chunk("IDAT", Deflated(bad));
                                           },
                                           false},
                                     Shape{"a damaged block", 8, 2, 3,
                                           [](const std::string& raw, int) {
                                               return Chunk("IDAT", Flipped(Deflated(raw), 2));
                                           },
                                           false},
                                     Shape{"the second chunk's crc wrong", 8, 2, 3,
                                           [](const std::string& raw, int) {
                                               const std::string chunks =
                                                   InChunks(Deflated(raw), 40);
                                               return Flipped(chunks, (12 + 40) + 8 + 40 + 1);
                                           },
                                           false},
                                     Shape{"another chunk between image chunks", 8, 2, 3,
                                           [](const std::string& raw, int) {
                                               const std::string stream = Deflated(raw);
                                               return Chunk("IDAT", stream.substr(0, 30)) +
                                                      Chunk("tEXt", std::string("a\0b", 3)) +
                                                      Chunk("IDAT", stream.substr(30));
                                           },
                                           false},
                                     // libspng's limits count the chunks before and after the image
                                     // data together.
                                     Shape{"600 texts before the image data and 600 after", 8, 2, 3,
                                           [](const std::string& raw, int) {
                                               const std::string texts = Repeated(
                                                   Chunk("tEXt", std::string("a\0b", 3)), 600);
                                               return texts + Chunk("IDAT", Deflated(raw)) + texts;
                                           },
                                           false},
                                     Shape{"600 texts before the image data and 300 after", 8, 2, 3,
                                           [](const std::string& raw, int) {
                                               const std::string texts = Repeated(
                                                   Chunk("tEXt", std::string("a\0b", 3)), 300);
                                               return texts + texts + Chunk("IDAT", Deflated(raw)) +
                                                      texts;
                                           },
                                           true});

INSTANTIATE_TEST_SUITE_P(Shapes, ImageDataShapeTest,
                         testing::Combine(kShapes, testing::Values(kSmall, kLarge)),
                         [](const auto& info) {
                             const std::string name = std::string(std::get<1>(info.param).name) +
                                                      " " + std::get<0>(info.param).name;
                             return CaseName(name.c_str());
                         });

// Where the inflaters differ: ISA-L and libdeflate each inflate a malformed stream that zlib,
// and so libspng, refuses. Each is the image data of a 1 x 1 grey picture, a dynamic block giving
// byte 0 and the end of the block a code each: the fast path shows its one black pixel where the
// build's inflater takes the stream, and libspng alone says the image data is damaged.
struct Quirk {
    const char* name;
    std::string hex;  // the zlib stream
    bool byIsal, byLibdeflate;
};

void PrintTo(const Quirk& quirk, std::ostream* out) { *out << quirk.name; }

class InflaterQuirkTest : public ImageDataPathTest, public testing::WithParamInterface<Quirk> {};

TEST_P(InflaterQuirkTest, ShowsWhereTheBuildsInflaterTakesIt) {
    const Quirk& quirk = GetParam();
    std::string header = BigEndian(1) + BigEndian(1);
    header += char(8);
    header.append(4, '\0');
    const std::string& hex = quirk.hex;
    std::string stream;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        stream += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    const std::string png =
        PngFiles::Signature() + Chunk("IHDR", header) + Chunk("IDAT", stream) + PngFiles::Iend();
    const Outcome fast = Load(png, PngDecoder::ImageDataPath::Fastest);
    const Outcome plain = Load(png, PngDecoder::ImageDataPath::Libspng);
    EXPECT_TRUE(plain.picture.pixels.empty());
    EXPECT_EQ(plain.refusal,
              Messages::DamagedPicture("shape.png", PngDecoder::Reason(SPNG_EIDAT_STREAM)));
    const bool shown = (IMAGE_DATA_INFLATED_BY_ISAL && quirk.byIsal) ||
                       (IMAGE_DATA_INFLATED_WHOLE && quirk.byLibdeflate);
    if (!shown) {
        // Refused on both paths.
        EXPECT_EQ(fast.refusal, plain.refusal);
        return;
    }
    ASSERT_EQ(fast.picture.width, 1u) << fast.refusal;
    EXPECT_EQ(fast.picture.pixels, (std::vector<std::uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(fast.picture.decodedBy, PngDecoder::ImageDataPath::Fastest);
    // A paint decodes it again from what was kept, by the same inflater.
    std::vector<std::uint8_t> again(4);
    PngDecoder::RowDecoder rows(fast.picture.kept, "shape.png");
    rows.Rows(0, PngDecoder::PixelRows{again.data(), 4, 1, 1});
    EXPECT_EQ(again, fast.picture.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, InflaterQuirkTest,
    testing::Values(
        // The literal code gives 1 bit to byte 0 and 2 bits to the end of the block, leaving a
        // quarter of the code space unused.
        Quirk{"an incomplete code",
              "780105e00190244992244922" + std::string(254, '0') + "101200020001", true, false},
        // 287 literal and length codes are declared, where deflate has 286.
        Quirk{"more codes than deflate has", "7801f5c081000000000010ffd5520800020001", false,
              true}),
    [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
