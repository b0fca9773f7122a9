/*
 * Rebuilds one scanline from its filtered bytes and the finished scanline above. Unfilter picks
 * the way: SSE2 code that takes a whole pixel at a time for the chained filters on 3- and 4-byte
 * pixels, byte loops for the rest. Both must give the same bytes, so a change to one has to be
 * matched in the other. Nothing is kept between calls, and the caller hands in the previous row
 * each time.
 */
#include "PngUnfilter.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace PngDecoder {
namespace {

// The values are PNG's filter-type bytes, so the order is fixed; Unfilter also relies on kPaeth
// being the last.
enum Filter : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

// Of left, above and upper left, the one nearest to left + above - upper left; ties go in
// that order.
inline std::uint8_t Paeth(int a, int b, int c) {
    // With p = a + b - c, the distance from p to a is |b - c|, and to b |a - c|. For a = 10, b =
    // 20, c = 15, p is 15, the distances are 5, 5 and 0, and c is taken.
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return std::uint8_t(a);
    return std::uint8_t(pb <= pc ? b : c);
}

void UnfilterBytes(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* up,
                   std::uint8_t* out, std::size_t length, std::size_t bpp) {
    const std::size_t lead = bpp < length ? bpp : length;  // bytes without a left neighbour
    switch (filter) {
        case kSub:
            std::memcpy(out, in, lead);
            // Runs front to back because out[i - bpp] must already be unfiltered.
            for (std::size_t i = lead; i < length; ++i) out[i] = std::uint8_t(in[i] + out[i - bpp]);
            break;
        case kUp:
            for (std::size_t i = 0; i < length; ++i) out[i] = std::uint8_t(in[i] + up[i]);
            break;
        case kAverage:
            for (std::size_t i = 0; i < lead; ++i) out[i] = std::uint8_t(in[i] + (up[i] >> 1));
            // The sum is taken as int, so its ninth bit survives: 200 and 100 average to 150.
            for (std::size_t i = lead; i < length; ++i)
                out[i] = std::uint8_t(in[i] + ((out[i - bpp] + up[i]) >> 1));
            break;
        case kPaeth:
            // With left and upper left zero, Paeth always picks the byte above, so the lead needs
            // only an addition.
            for (std::size_t i = 0; i < lead; ++i) out[i] = std::uint8_t(in[i] + up[i]);
            for (std::size_t i = lead; i < length; ++i)
                out[i] = std::uint8_t(in[i] + Paeth(out[i - bpp], up[i], up[i - bpp]));
            break;
        default: std::memcpy(out, in, length); break;
    }
}

#if defined(__SSE2__)
// Sub, Average and Paeth chain each pixel to the one on its left; for 3- and 4-byte pixels
// one pixel's channels go together through SSE2 registers. A 3-byte pixel is moved as four
// bytes: the channels do not mix, and the byte past the row is slack its owner left.
inline __m128i LoadPixel(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(int(v));
}

// For a 3-byte pixel the fourth byte lands on the next pixel's place and is overwritten by the
// next store. `out` must therefore not be the same buffer as `in`, or the next filtered pixel
// would be spoilt before it is loaded.
inline void StorePixel(std::uint8_t* p, __m128i pixel) {
    const auto v = std::uint32_t(_mm_cvtsi128_si32(pixel));
    std::memcpy(p, &v, 4);
}

// Each lane of `mask` must be all ones or all zeros, as the comparisons give it.
inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

inline __m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

template <std::size_t Bpp>
void UnfilterPixels(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* up,
                    std::uint8_t* out, std::size_t length) {
    const __m128i zero = _mm_setzero_si128();
    // Zeros stand for the neighbours the first pixel lacks, so no separate lead is needed.
    __m128i a = zero;  // left, unfiltered
    __m128i c = zero;  // upper left
    switch (filter) {
        case kSub:
            for (std::size_t i = 0; i < length; i += Bpp) {
                a = _mm_add_epi8(a, LoadPixel(in + i));
                StorePixel(out + i, a);
            }
            break;
        case kAverage:
            for (std::size_t i = 0; i < length; i += Bpp) {
                const __m128i b = LoadPixel(up + i);
                // _mm_avg_epu8 rounds up; the filter's average rounds down.
                const __m128i odd = _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1));
                // For 3 and 4, _mm_avg_epu8 gives 4; the sum is odd, so 1 comes off and 3 is left.
                const __m128i average = _mm_sub_epi8(_mm_avg_epu8(a, b), odd);
                a = _mm_add_epi8(average, LoadPixel(in + i));
                StorePixel(out + i, a);
            }
            break;
        case kPaeth:
            for (std::size_t i = 0; i < length; i += Bpp) {
                // Widened to 16 bits because the differences reach from -510 to 510.
                const __m128i b = _mm_unpacklo_epi8(LoadPixel(up + i), zero);
                const __m128i pa = Abs16(_mm_sub_epi16(b, c));
                const __m128i pb = Abs16(_mm_sub_epi16(a, c));
                const __m128i pc = Abs16(_mm_add_epi16(_mm_sub_epi16(a, c), _mm_sub_epi16(b, c)));
                const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
                // Testing pa before pb keeps the tie order of Paeth above.
                const __m128i nearest = Select(_mm_cmpeq_epi16(smallest, pa), a,
                                               Select(_mm_cmpeq_epi16(smallest, pb), b, c));
                // `nearest` lies within 0 to 255, so packing changes no value; the addition then
                // wraps modulo 256 as the filter requires.
                const __m128i pixel =
                    _mm_add_epi8(_mm_packus_epi16(nearest, nearest), LoadPixel(in + i));
                StorePixel(out + i, pixel);
                a = _mm_unpacklo_epi8(pixel, zero);
                // The pixel above this one is the upper left of the next.
                c = b;
            }
            break;
    }
}
#endif

}  // namespace

bool Unfilter(std::uint8_t filter, const std::uint8_t* filtered, const std::uint8_t* previous,
              std::uint8_t* out, std::size_t length, std::size_t bpp) {
    // Checked before anything is written, so `out` is untouched on false.
    if (filter > kPaeth) return false;
#if defined(__SSE2__)
    const bool chained = filter == kSub || filter == kAverage || filter == kPaeth;
    // The vector loop steps by whole pixels. In a 30-byte row the last step starts at 27 and
    // touches byte 30, one past the end.
    if (chained && bpp == 3 && length % 3 == 0) {
        UnfilterPixels<3>(filter, filtered, previous, out, length);
        return true;
    }
    if (chained && bpp == 4 && length % 4 == 0) {
        UnfilterPixels<4>(filter, filtered, previous, out, length);
        return true;
    }
#endif
    UnfilterBytes(filter, filtered, previous, out, length, bpp);
    return true;
}

}  // namespace PngDecoder
