// The image data decoded by ISA-L and our own unfiltering must give what libspng alone gives:
// the same pixels, or the same refusal, but for the few malformed streams ISA-L inflates and
// zlib refuses (the last test). Cases here are the shapes of image data encoders rarely write,
// where the fast path must decline and leave the verdict to libspng, and the damage it must not
// let through. Pixels of every colour type, bit depth and interlacing are checked against the
// PNG suite's references in PngSuiteTest.
#include "platform/png/Reasons.h"
#include "platform/qt/graphics/PngQImage.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"
#include "tests/common/CaseName.h"
#include "tests/common/PngChunks.h"

#include <gtest/gtest.h>
#include <spng.h>
#include <cstdio>
#include <functional>
#include <ostream>

namespace {

constexpr int kWidth = 7;
constexpr int kHeight = 10;

// Rows of pseudo-random samples, their filter types going round all five.
QByteArray FilteredRows(int bytesPerPixel) {
    QByteArray raw;
    quint32 seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
        raw.append(char(y % 5));
        for (int i = 0; i < kWidth * bytesPerPixel; ++i) {
            seed = seed * 1103515245u + 12345u;
            raw.append(char(seed >> 24));
        }
    }
    return raw;
}

QByteArray Header(int bitDepth, char colourType) {
    QByteArray data = BigEndian(kWidth) + BigEndian(kHeight);
    data.append(char(bitDepth)).append(colourType).append(3, '\0');
    return Chunk("IHDR", data);
}

QByteArray Deflated(const QByteArray& raw, int windowBits = 15) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    QByteArray packed(int(deflateBound(&stream, uLong(raw.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    stream.avail_in = uInt(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    packed.truncate(int(stream.total_out));
    deflateEnd(&stream);
    return packed;
}

// The zlib stream in IDAT chunks of `piece` bytes each.
QByteArray InChunks(const QByteArray& stream, int piece) {
    QByteArray chunks;
    for (int at = 0; at < stream.size(); at += piece)
        chunks += Chunk("IDAT", stream.mid(at, piece));
    return chunks;
}

struct Shape {
    const char* name;
    int bitDepth;
    char colourType;
    int bytesPerPixel;
    std::function<QByteArray(const QByteArray& raw)> imageData;  // IDAT chunks
    bool decodes;
    bool fast = true;  // decoded by the fast path, not left to libspng
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

QByteArray Png(const Shape& shape) {
    return PngSignature() + Header(shape.bitDepth, shape.colourType) +
           shape.imageData(FilteredRows(shape.bytesPerPixel)) + Iend();
}

struct Outcome {
    QImage image;
    QString refusal;
    PngDecoder::ImageDataPath decodedBy = PngDecoder::ImageDataPath::Libspng;
};

Outcome Load(QByteArray bytes, PngDecoder::ImageDataPath path) {
    std::FILE* file = fmemopen(bytes.data(), std::size_t(bytes.size()), "rb");
    Outcome outcome;
    try {
        PngDecoder::LoadedImage loaded = PngDecoder::LoadImage(file, "shape.png", {}, path);
        outcome.image = std::move(loaded.image);
        outcome.decodedBy = loaded.kept.path;
    } catch (const EInvalidGraphic& refusal) {
        outcome.refusal = QString::fromStdString(refusal.Message());
    }
    std::fclose(file);
    return outcome;
}

QByteArray Flipped(QByteArray bytes, qsizetype at) {
    bytes[at] = char(bytes[at] ^ 0x5A);
    return bytes;
}

class ImageDataPathTest : public testing::TestWithParam<Shape> {};

TEST_P(ImageDataPathTest, GivesWhatLibspngAloneGives) {
    const QByteArray png = Png(GetParam());
    const Outcome fast = Load(png, PngDecoder::ImageDataPath::Fastest);
    const Outcome plain = Load(png, PngDecoder::ImageDataPath::Libspng);
    EXPECT_EQ(fast.refusal, plain.refusal);
    EXPECT_EQ(fast.image, plain.image);
    EXPECT_EQ(!fast.image.isNull(), GetParam().decodes) << fast.refusal.toStdString();
    if (GetParam().decodes) {
        EXPECT_EQ(fast.decodedBy == PngDecoder::ImageDataPath::Fastest, GetParam().fast);
    }
}

const auto one = [](const QByteArray& raw) { return Chunk("IDAT", Deflated(raw)); };

INSTANTIATE_TEST_SUITE_P(
    Shapes, ImageDataPathTest,
    testing::Values(
        Shape{"rgb in one chunk", 8, 2, 3, one, true},
        Shape{"rgba in one chunk", 8, 6, 4, one, true},
        Shape{"16-bit rgba in one chunk", 16, 6, 8, one, true},
        Shape{"grey in one chunk", 8, 0, 1, one, true},
        Shape{"rgb in chunks of one byte", 8, 2, 3,
              [](const QByteArray& raw) { return InChunks(Deflated(raw), 1); }, true},
        Shape{"empty chunks between", 8, 2, 3,
              [](const QByteArray& raw) {
                  const QByteArray stream = Deflated(raw);
                  return Chunk("IDAT", {}) + Chunk("IDAT", stream.left(5)) + Chunk("IDAT", {}) +
                         Chunk("IDAT", stream.mid(5)) + Chunk("IDAT", {});
              },
              true},
        Shape{"a window of 1 KiB", 8, 2, 3,
              [](const QByteArray& raw) { return Chunk("IDAT", Deflated(raw, 10)); }, true, false},
        Shape{"bytes after the stream", 8, 2, 3,
              [](const QByteArray& raw) { return Chunk("IDAT", Deflated(raw) + "junk"); }, true},
        Shape{"more rows than the picture", 8, 2, 3,
              [](const QByteArray& raw) { return Chunk("IDAT", Deflated(raw + raw.left(22))); },
              true, false},
        Shape{"a row short", 8, 2, 3,
              [](const QByteArray& raw) { return Chunk("IDAT", Deflated(raw.chopped(22))); },
              false},
        Shape{"the stream cut short", 8, 2, 3,
              [](const QByteArray& raw) { return Chunk("IDAT", Deflated(raw).chopped(12)); },
              false},
        Shape{"a wrong checksum", 8, 2, 3,
              [](const QByteArray& raw) {
                  const QByteArray stream = Deflated(raw);
                  return Chunk("IDAT", Flipped(stream, stream.size() - 1));
              },
              false},
        Shape{"a filter type of 5", 8, 2, 3,
              [](const QByteArray& raw) {
                  QByteArray bad = raw;
                  bad[3 * (1 + kWidth * 3)] = 5;
                  return Chunk("IDAT", Deflated(bad));
              },
              false},
        Shape{"a damaged block", 8, 2, 3,
              [](const QByteArray& raw) { return Chunk("IDAT", Flipped(Deflated(raw), 2)); },
              false},
        Shape{"the second chunk's crc wrong", 8, 2, 3,
              [](const QByteArray& raw) {
                  const QByteArray chunks = InChunks(Deflated(raw), 40);
                  return Flipped(chunks, (12 + 40) + 8 + 40 + 1);
              },
              false},
        Shape{"another chunk between image chunks", 8, 2, 3,
              [](const QByteArray& raw) {
                  const QByteArray stream = Deflated(raw);
                  return Chunk("IDAT", stream.left(30)) + Chunk("tEXt", "a\0b") +
                         Chunk("IDAT", stream.mid(30));
              },
              false},
        // libspng's limits count the chunks before and after the image data together.
        Shape{"600 texts before the image data and 600 after", 8, 2, 3,
              [](const QByteArray& raw) {
                  const QByteArray texts = Chunk("tEXt", QByteArray("a\0b", 3)).repeated(600);
                  return texts + Chunk("IDAT", Deflated(raw)) + texts;
              },
              false},
        Shape{"600 texts before the image data and 300 after", 8, 2, 3,
              [](const QByteArray& raw) {
                  const QByteArray texts = Chunk("tEXt", QByteArray("a\0b", 3)).repeated(300);
                  return texts + texts + Chunk("IDAT", Deflated(raw)) + texts;
              },
              true}),
    [](const auto& info) { return CaseName(info.param.name); });

// Where the two inflaters differ: ISA-L inflates a dynamic block whose Huffman code is
// incomplete, which zlib, and so libspng, refuses. A 1 x 1 grey picture whose literal code gives
// 1 bit to byte 0 and 2 bits to the end of the block, leaving a quarter of the code space unused:
// the fast path shows its one black pixel, libspng alone says the image data is damaged.
TEST(ImageDataPathTest, IsalInflatesAnIncompleteCodeThatZlibRefuses) {
    QByteArray header = BigEndian(1) + BigEndian(1);
    header.append(char(8)).append(char(0)).append(3, '\0');
    const QByteArray stream =
        QByteArray::fromHex("780105e00190244992244922" + QByteArray(254, '0') + "101200020001");
    const QByteArray png = PngSignature() + Chunk("IHDR", header) + Chunk("IDAT", stream) + Iend();
    const Outcome fast = Load(png, PngDecoder::ImageDataPath::Fastest);
    const Outcome plain = Load(png, PngDecoder::ImageDataPath::Libspng);
    ASSERT_EQ(fast.image.size(), QSize(1, 1)) << fast.refusal.toStdString();
    EXPECT_EQ(fast.image.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_TRUE(plain.image.isNull());
    EXPECT_EQ(plain.refusal, QString::fromStdString(Messages::DamagedPicture(
                                 "shape.png", PngDecoder::Reason(SPNG_EIDAT_STREAM))));
}

}  // namespace
