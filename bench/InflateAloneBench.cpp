// The image data inflated alone, as the decoder inflates it (by ISA-L, or zlib in the 32-bit
// Windows build): the IDAT chunks' data are read into memory first and inflated into one reused
// buffer of the decoder's piece size, so that neither the file, nor the unfiltering, nor the
// picture's fresh memory is timed. In both png_decode_bench programs, to tell the inflate's own
// speed on each system from the rest of the decoding.
#include "PngDecodeBench.h"
#include "platform/png/ImageDataStream.h"
#include "platform/png/PngChunkFormat.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

namespace {

using namespace PngDecoder;

// The IDAT chunks' data of the picture the decoding benchmarks read, in the file's order.
std::vector<std::vector<std::uint8_t>> ImageDataChunks(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::vector<std::uint8_t>> chunks;
    for (std::size_t at = 8; at + kChunkHead + kChunkCrc <= file.size();) {
        const std::size_t length = ReadU32(file.data() + at);
        if (at + kChunkHead + length + kChunkCrc > file.size()) break;
        const auto* data = file.data() + at + kChunkHead;
        if (IsType(file.data() + at, "IDAT")) chunks.emplace_back(data, data + length);
        at += kChunkHead + length + kChunkCrc;
    }
    return chunks;
}

void BM_InflateAlone(benchmark::State& state) {
    const char* folder = std::getenv("STRIPVIEW_BENCH_PICTURES");
    const std::filesystem::path path =
        (folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) /
        BenchPictureName(Kind(state.range(0)), int(state.range(1)));
    state.SetLabel(kKindNames[state.range(0)]);
    const auto chunks = ImageDataChunks(path);
    if (chunks.empty()) {
        state.SkipWithError("picture missing: run BM_PngDecoder on Linux first");
        return;
    }
    std::vector<std::uint8_t> out(512 << 10);
    for (auto _ : state) {
        std::size_t next = 0;
        ImageDataStream stream([&]() -> std::optional<std::span<const std::uint8_t>> {
            if (next == chunks.size()) return std::nullopt;
            return std::span<const std::uint8_t>(chunks[next++]);
        });
        long got = 0;
        while ((got = stream.Inflate(out.data(), out.size())) == long(out.size())) {
        }
        if (got < 0 || !stream.EndsHere()) state.SkipWithError("the stream is damaged");
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

BENCHMARK(BM_InflateAlone)->Apply(EveryKindAtTwoSides);
