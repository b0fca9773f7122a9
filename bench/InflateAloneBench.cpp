// The image data inflated alone, as the decoder inflates it (by ISA-L, or zlib in the 32-bit
// Windows build): the IDAT chunks' data are read into memory first and inflated into one reused
// buffer of the decoder's piece size, so that neither the file, nor the unfiltering, nor the
// picture's fresh memory is timed. In both png_decode_bench programs, to tell the inflate's own
// speed on each system from the rest of the decoding. Where the build inflates whole streams
// (libdeflate, in the 32-bit Windows build), BM_InflateWhole times that too: the chunks' data
// gathered into one piece and inflated into one reused buffer of all the rows.
#include "PngDecodeBench.h"
#include "platform/png/ImageDataStream.h"
#include "platform/png/PngChunkFormat.h"
#if IMAGE_DATA_INFLATED_WHOLE
#include "platform/png/WholeStreamInflate.h"
#endif

#include <algorithm>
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

// The benchmark picture's IDAT chunks' data; none where it is missing, with an error given.
std::vector<std::vector<std::uint8_t>> BenchImageData(benchmark::State& state) {
    const char* folder = std::getenv("STRIPVIEW_BENCH_PICTURES");
    const std::filesystem::path path =
        (folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) /
        BenchPictureName(Kind(state.range(0)), int(state.range(1)));
    state.SetLabel(kKindNames[state.range(0)]);
    auto chunks = ImageDataChunks(path);
    if (chunks.empty()) state.SkipWithError("picture missing: run BM_PngDecoder on Linux first");
    return chunks;
}

// Streams the chunks through `out` over and over: the bytes inflated, or -1 where the stream
// is damaged.
long long Stream(const std::vector<std::vector<std::uint8_t>>& chunks,
                 std::span<std::uint8_t> out) {
    std::size_t next = 0;
    ImageDataStream stream([&]() -> std::optional<std::span<const std::uint8_t>> {
        if (next == chunks.size()) return std::nullopt;
        return std::span<const std::uint8_t>(chunks[next++]);
    });
    long long total = 0;
    long got = 0;
    while ((got = stream.Inflate(out.data(), out.size())) > 0) total += got;
    return got < 0 || !stream.EndsHere() ? -1 : total;
}

void BM_InflateAlone(benchmark::State& state) {
    const auto chunks = BenchImageData(state);
    if (chunks.empty()) return;
    std::vector<std::uint8_t> out(512 << 10);
    for (auto _ : state) {
        if (Stream(chunks, out) < 0) state.SkipWithError("the stream is damaged");
        benchmark::DoNotOptimize(out.data());
    }
}

#if IMAGE_DATA_INFLATED_WHOLE
void BM_InflateWhole(benchmark::State& state) {
    const auto chunks = BenchImageData(state);
    if (chunks.empty()) return;
    std::vector<std::uint8_t> piece(512 << 10);
    const long long rows = Stream(chunks, piece);
    std::vector<std::uint8_t> gathered, out(std::size_t(std::max(rows, 0LL)));
    for (const auto& chunk : chunks) gathered.insert(gathered.end(), chunk.begin(), chunk.end());
    for (auto _ : state) {
        if (!InflateWholeStream(gathered, out)) state.SkipWithError("the stream is damaged");
        benchmark::DoNotOptimize(out.data());
    }
}
#endif

}  // namespace

BENCHMARK(BM_InflateAlone)->Apply(EveryKindAtTwoSides);
#if IMAGE_DATA_INFLATED_WHOLE
BENCHMARK(BM_InflateWhole)->Apply(EveryKindAtTwoSides);
#endif
