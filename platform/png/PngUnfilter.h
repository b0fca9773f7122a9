// Undoing the filters a PNG encoder put on each scanline before compressing it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace PngDecoder {

// Unfilters one scanline: `filtered` (`length` bytes, the filter-type byte left off) into `out`,
// given `previous`, the scanline above unfiltered (zeros for the first of a pass). `bpp` is the
// bytes of one pixel, 1 where pixels are smaller. It may read up to kRowSlack bytes past the
// end of `filtered` and `previous` and write as many past the end of `out`, so each needs that
// room. False for a filter type above 4.
constexpr std::size_t kRowSlack = 4;
bool Unfilter(std::uint8_t filter, const std::uint8_t* filtered, const std::uint8_t* previous,
              std::uint8_t* out, std::size_t length, std::size_t bpp);

}  // namespace PngDecoder
