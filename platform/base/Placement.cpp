/*
 * Computes control and window positions by integer arithmetic alone and keeps no state.
 * PlaceControl handles the two axes as independent spans and cuts negative lengths only once both
 * are placed; the scaling functions pass each number through MulDiv, so they share its rounding.
 */
#include "Placement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Placement {
namespace {

struct Span {
    int start;
    int length;
};

// With start 10 and length 80 in a parent that grows from 100 to 140, growth is 40: both edges
// give length 120, the far edge alone start 50, neither edge start 30.
Span PlaceSpan(Span designed, int designParent, int parent, bool nearEdge, bool farEdge) {
    const int growth = parent - designParent;
    if (nearEdge && farEdge) return {designed.start, designed.length + growth};
    if (farEdge) return {designed.start + growth, designed.length};
    if (nearEdge) return {designed.start, designed.length};
    return {designed.start + growth / 2, designed.length};
}

}  // namespace

Rect PlaceControl(const Rect& designed, Size designParent, Size parent, bool fillsParent,
                  Anchors anchors) {
    if (fillsParent) return {0, 0, parent.width, parent.height};
    const Span x = PlaceSpan({designed.left, designed.width}, designParent.width, parent.width,
                             anchors.left, anchors.right);
    const Span y = PlaceSpan({designed.top, designed.height}, designParent.height, parent.height,
                             anchors.top, anchors.bottom);
    return {x.start, y.start, std::max(0, x.length), std::max(0, y.length)};
}

int MulDiv(int value, int numerator, int denominator) {
    // The product of two ints can exceed 32 bits. Adding half to the magnitude rounds it: 5 * 3 /
    // 2 gives (15 + 1) / 2 = 8, and -5 gives -8. The denominator must not be zero.
    const std::int64_t product = std::int64_t(value) * numerator;
    const std::int64_t half = std::llabs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

Rect ScaleRect(const Rect& rect, int numerator, int denominator) {
    return {MulDiv(rect.left, numerator, denominator), MulDiv(rect.top, numerator, denominator),
            MulDiv(rect.width, numerator, denominator),
            MulDiv(rect.height, numerator, denominator)};
}

Size ScaleSize(Size size, int numerator, int denominator) {
    return {MulDiv(size.width, numerator, denominator),
            MulDiv(size.height, numerator, denominator)};
}

Point CentreOn(const Rect& desktop, Size window) {
    const int left = desktop.width / 2 + desktop.left - window.width / 2;
    const int top = desktop.height / 2 + desktop.top - window.height / 2;
    // A window larger than the desktop would start before it: width 1000 and window 1200 give
    // -100, raised to 0.
    return {std::max(left, desktop.left), std::max(top, desktop.top)};
}

}  // namespace Placement
