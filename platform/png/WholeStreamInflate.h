// A whole zlib stream inflated in one call by libdeflate, where the build has no ISA-L: 1.5 to
// 23 times as fast as zlib's streaming inflate in the 32-bit Windows build (bench/README.md),
// but only from all of the stream at once into all of its output.
#pragma once

#include <cstdint>
#include <span>

namespace PngDecoder {

// Whether `in` begins with a zlib stream that inflates to exactly `out`, its Adler-32 right;
// what follows the stream in `in` is not looked at. `out` holds rubbish where not, as where
// libdeflate's state cannot be had.
bool InflateWholeStream(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);

}  // namespace PngDecoder
