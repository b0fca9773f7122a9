// Decoding speed of libspng (what TPngImage uses) against libpng on the same pictures, and how
// each treats the PNG test suite. Run: build/bench/png_decode_bench
#include "platform/graphics/PngDecoder.h"
#include "platform/system/SysUtils.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>
#include <QDir>
#include <QImage>
#include <random>

namespace {

// A photo-like picture: smooth gradients with a little noise, as a camera gives.
QString MakePicture(int side) {
    const QString path = QDir::temp().filePath(QStringLiteral("stripview-bench-%1.png").arg(side));
    if (QFile::exists(path)) return path;
    QImage picture(side, side, QImage::Format_RGB32);
    std::mt19937 noise(1);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int n = int(noise() % 9) - 4;
            row[x] = qRgb(qBound(0, x * 255 / side + n, 255), qBound(0, y * 255 / side + n, 255),
                          qBound(0, (x + y) * 127 / side + n, 255));
        }
    }
    picture.save(path, "PNG");
    return path;
}

// libpng, set up to give what libspng gives: 8-bit RGBA, tRNS applied, no gamma.
bool DecodeWithLibpng(std::FILE* file, std::vector<unsigned char>& pixels,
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
    pixels.resize(std::size_t(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + std::size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool DecodeWithLibspng(std::FILE* file) {
    try {
        benchmark::DoNotOptimize(PngDecoder::Decode(file, QStringLiteral("bench")));
        return true;
    } catch (const EInvalidGraphic&) {
        return false;
    }
}

template <class Decode>
void DecodeFile(benchmark::State& state, const QString& path, Decode decode) {
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
        benchmark::DoNotOptimize(decode(file));
        std::fclose(file);
    }
}

void BM_Libspng(benchmark::State& state) {
    DecodeFile(state, MakePicture(int(state.range(0))), DecodeWithLibspng);
}

// Fresh memory each time, as a program that loads one picture gets.
void BM_Libpng(benchmark::State& state) {
    DecodeFile(state, MakePicture(int(state.range(0))), [](std::FILE* file) {
        std::vector<unsigned char> pixels;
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
    std::vector<unsigned char> pixels;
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

BENCHMARK(BM_Libspng)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libpng)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Premultiply)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibspngSuite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngSuite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseOversizedHeader)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
