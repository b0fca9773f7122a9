// Decoding speed of the Windows build's decoder, as the program decodes test.png, against plain
// libspng, on the pictures the Linux png_decode_bench writes (PngDecodeBench.h), read from the
// folder STRIPVIEW_BENCH_PICTURES names (the temporary folder by default). Under Wine:
//   STRIPVIEW_BENCH_PICTURES='Z:\tmp' scripts/wine-run.sh PREFIX png_decode_bench.exe [flags]
#include "PngDecodeBench.h"
#include "platform/png/PngDecoder.h"
#include "platform/system/FileStream.h"
#include "platform/system/SysUtils.h"
#include "platform/win32/graphics/GdiPngPixels.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

std::filesystem::path PicturePath(benchmark::State& state) {
    const char* folder = std::getenv("STRIPVIEW_BENCH_PICTURES");
    const std::filesystem::path path =
        (folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) /
        BenchPictureName(Kind(state.range(0)), int(state.range(1)));
    state.SetLabel(kKindNames[state.range(0)]);
    return path;
}

template <class Decode>
void DecodeFile(benchmark::State& state, Decode decode) {
    const std::filesystem::path path = PicturePath(state);
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("picture missing: run the Linux png_decode_bench first");
        return;
    }
    for (auto _ : state) {
        // Opened as the program opens test.png, buffered as it reads it.
        const TFileStream stream(path);
        if (!decode(stream.File())) state.SkipWithError("refused");
    }
}

// Ours: what the program does with test.png, GDI's premultiplied pixels included.
void BM_PngDecoder(benchmark::State& state) {
    DecodeFile(state, [](std::FILE* file) {
        try {
            benchmark::DoNotOptimize(GdiPngPixels::Decode(file, "bench", {}));
            return true;
        } catch (const EInvalidGraphic&) {
            return false;
        }
    });
}

// Ours with libspng decoding the image data too, as the 32-bit build did before zlib inflated on
// our own path, and the 64-bit one before it had ISA-L: GdiPngPixels::Decode's steps, the path
// aside.
void BM_PngDecoderLibspngPath(benchmark::State& state) {
    DecodeFile(state, [](std::FILE* file) {
        std::unique_ptr<std::uint8_t[]> bits;
        try {
            PngDecoder::Load(
                file, "bench",
                [&](std::uint32_t width, std::uint32_t height) {
                    bits.reset(new std::uint8_t[std::size_t(width) * height * 4]);
                    return PngDecoder::PixelRows{bits.get(), std::size_t(width) * 4, width, height,
                                                 true};
                },
                {}, PngDecoder::ImageDataPath::Libspng);
        } catch (const EInvalidGraphic&) {
            return false;
        }
        benchmark::DoNotOptimize(bits.get());
        return true;
    });
}

// Plain libspng, 8-bit RGBA, into fresh memory, as on Linux.
void BM_Libspng(benchmark::State& state) { DecodeFile(state, DecodeWithPlainLibspng); }

}  // namespace

BENCHMARK(BM_PngDecoder)->Apply(EveryKindAtTwoSides);
BENCHMARK(BM_PngDecoderLibspngPath)->Apply(EveryKindAtTwoSides);
BENCHMARK(BM_Libspng)->Apply(EveryKindAtTwoSides);

BENCHMARK_MAIN();
