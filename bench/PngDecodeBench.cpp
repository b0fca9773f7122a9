// Decoding speed of our decoder (libspng, what TPngImage uses) against plain libpng on the same
// pictures of every kind, and how each treats the PNG test suite.
// Run: build/bench/png_decode_bench [--benchmark_filter=REGEX]
#include "PngDecodeBench.h"
#include "platform/qt/graphics/PngQImage.h"
#include "platform/system/FileStream.h"
#include "platform/system/SysUtils.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>
#include <zlib.h>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// One sample of a picture of the given kind: smooth gradients with a little noise for a photo,
// large single-coloured blocks for a flat picture (a screenshot, a drawing), pure noise.
unsigned Sample(Kind kind, int x, int y, int channel, int side, std::mt19937& noise) {
    const int gradient[] = {x * 255 / side, y * 255 / side, (x + y) * 127 / side};
    switch (kind) {
        case kFlat: return ((x / 97 + y / 61 + channel) % 5) * 60;
        case kNoisy: return noise() & 0xFF;
        default: return unsigned(qBound(0, gradient[channel] + int(noise() % 9) - 4, 255));
    }
}

// Writes the picture with libpng, which (unlike Qt) writes every bit depth, palettes and
// interlacing.
void WritePicture(const QString& path, Kind kind, int side) {
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    const int depth = kind == kDeep ? 16 : 8;
    const int type = kind == kPalette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, side, side, depth, type,
                 kind == kInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] = {png_byte(i), png_byte(255 - i), png_byte((i * 7) & 0xFF)};
    if (kind == kPalette) png_set_PLTE(png, info, palette.data(), 256);
    png_write_info(png, info);
    const int channels = kind == kPalette ? 1 : 3;
    std::vector<png_byte> pixels(std::size_t(side) * side * channels * depth / 8);
    std::mt19937 noise(1);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            for (int c = 0; c < channels; ++c) {
                const std::size_t at = (std::size_t(y) * side + x) * channels + c;
                const unsigned v = Sample(kind, x, y, c, side, noise);
                if (depth == 16) {
                    const unsigned wide = v * 257 + (noise() & 0xFF);
                    pixels[2 * at] = png_byte(std::min(wide, 65535u) >> 8);
                    pixels[2 * at + 1] = png_byte(std::min(wide, 65535u));
                } else {
                    pixels[at] = png_byte(v);
                }
            }
        }
    }
    std::vector<png_bytep> rows(side);
    for (int y = 0; y < side; ++y) rows[y] = pixels.data() + std::size_t(y) * pixels.size() / side;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

QString MakePicture(Kind kind, int side) {
    const QString path =
        QDir::temp().filePath(QString::fromStdString(BenchPictureName(kind, side)));
    if (!QFile::exists(path)) WritePicture(path, kind, side);
    return path;
}

// libpng, set up to give what libspng gives: 8-bit RGBA, tRNS applied, no gamma.
bool DecodeWithLibpng(std::FILE* file, std::unique_ptr<unsigned char[]>& pixels,
                      std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Left uninitialised, as a decoder's own buffer is: the decoder's writes touch it first.
    pixels.reset(new unsigned char[std::size_t(width) * height * 4]);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.get() + std::size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool DecodeWithLibspng(std::FILE* file) {
    try {
        benchmark::DoNotOptimize(PngDecoder::LoadImage(file, "bench").image);
        return true;
    } catch (const EInvalidGraphic&) {
        return false;
    }
}

template <class Decode>
void DecodeFile(benchmark::State& state, const QString& path, Decode decode) {
    for (auto _ : state) {
        // Opened as the program opens test.png, buffered as it reads it.
        const TFileStream stream(PathFromUtf8(path.toStdString()));
        benchmark::DoNotOptimize(decode(stream.File()));
    }
}

// Arguments: the picture's kind and its side. Ours: TPngImage's decoder, checks included.
void BM_PngDecoder(benchmark::State& state) {
    state.SetLabel(kKindNames[state.range(0)]);
    DecodeFile(state, MakePicture(Kind(state.range(0)), int(state.range(1))), DecodeWithLibspng);
}

// Plain libspng, 8-bit RGBA, into fresh memory: the yardstick our decoder builds on.
void BM_Libspng(benchmark::State& state) {
    state.SetLabel(kKindNames[state.range(0)]);
    DecodeFile(state, MakePicture(Kind(state.range(0)), int(state.range(1))),
               DecodeWithPlainLibspng);
}

// Fresh memory each time, as a program that loads one picture gets.
void BM_Libpng(benchmark::State& state) {
    state.SetLabel(kKindNames[state.range(0)]);
    DecodeFile(state, MakePicture(Kind(state.range(0)), int(state.range(1))), [](std::FILE* file) {
        std::unique_ptr<unsigned char[]> pixels;
        std::vector<png_bytep> rows;
        return DecodeWithLibpng(file, pixels, rows);
    });
}

// What TPngImage adds to libspng's decoding: premultiplying the alpha, in place.
void BM_Premultiply(benchmark::State& state) {
    const int side = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QImage image(side, side, QImage::Format_RGBA8888);
        image.fill(Qt::gray);
        state.ResumeTiming();
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The whole PNG test suite; "refused" counts the pictures the decoder would not take.
template <class Decode>
void DecodeSuite(benchmark::State& state, Decode decode) {
    const QDir suite(QStringLiteral(PNGSUITE_DIR "/png"));
    const QStringList files = suite.entryList({"*.png"}, QDir::Files);
    int refused = 0;
    for (auto _ : state) {
        refused = 0;
        for (const QString& name : files) {
            std::FILE* file = std::fopen(suite.filePath(name).toLocal8Bit().constData(), "rb");
            refused += !decode(file);
            std::fclose(file);
        }
    }
    state.counters["refused"] = refused;
    state.counters["pictures"] = double(files.size());
}

void BM_LibspngSuite(benchmark::State& state) { DecodeSuite(state, DecodeWithLibspng); }

void BM_LibpngSuite(benchmark::State& state) {
    std::unique_ptr<unsigned char[]> pixels;
    std::vector<png_bytep> rows;
    DecodeSuite(state, [&](std::FILE* file) { return DecodeWithLibpng(file, pixels, rows); });
}

// A header that promises 100000 x 100000 pixels: refused before anything is allocated.
void BM_RefuseOversizedHeader(benchmark::State& state) {
    unsigned char png[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0,    0,    13, 'I',
                             'H',  'D', 'R', 0,   1,    0x86, 0xA0, 0,    1, 0x86, 0xA0, 8,  6};
    const uLong crc = crc32(0, png + 12, 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    for (auto _ : state) {
        std::FILE* file = fmemopen(png, sizeof png, "rb");
        benchmark::DoNotOptimize(DecodeWithLibspng(file));
        std::fclose(file);
    }
}

}  // namespace

// Every kind at two sides: ours against plain libspng and libpng.
BENCHMARK(BM_PngDecoder)->Apply(EveryKindAtTwoSides);
BENCHMARK(BM_Libspng)->Apply(EveryKindAtTwoSides);
BENCHMARK(BM_Libpng)->Apply(EveryKindAtTwoSides);
BENCHMARK(BM_Premultiply)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibspngSuite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngSuite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseOversizedHeader)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
