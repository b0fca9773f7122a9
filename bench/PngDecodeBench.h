// What the Linux and the Windows png_decode_bench share: the pictures, by kind and side, and plain
// libspng's decoding of them. The Linux benchmark writes the pictures into the temporary folder;
// the Windows one reads the same files, so both decode the same bytes.
#pragma once

#include <benchmark/benchmark.h>
#include <spng.h>

#include <cstdio>
#include <memory>
#include <string>

// The kinds of picture a viewer meets, each stressing another part of the decoder.
enum Kind { kPhoto, kFlat, kNoisy, kDeep, kPalette, kInterlaced };
inline const char* const kKindNames[] = {"photo",  "flat",    "noisy",
                                         "16-bit", "palette", "interlaced"};

inline std::string BenchPictureName(Kind kind, int side) {
    return std::string("stripview-bench-") + kKindNames[kind] + "-" + std::to_string(side) + ".png";
}

// A decoding benchmark's arguments: every kind at two sides.
inline void EveryKindAtTwoSides(benchmark::internal::Benchmark* bench) {
    bench->ArgsProduct({{kPhoto, kFlat, kNoisy, kDeep, kPalette, kInterlaced}, {1024, 4096}})
        ->Unit(benchmark::kMillisecond);
}

// Plain libspng, 8-bit RGBA, into fresh memory: the yardstick our decoder builds on.
inline bool DecodeWithPlainLibspng(std::FILE* file) {
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_file(ctx, file);
    std::size_t size = 0;
    int error = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
    const std::unique_ptr<unsigned char[]> pixels(new unsigned char[size]);
    if (!error) error = spng_decode_image(ctx, pixels.get(), size, SPNG_FMT_RGBA8, 0);
    spng_ctx_free(ctx);
    return error == 0;
}
