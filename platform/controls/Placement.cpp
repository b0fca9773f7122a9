/*
 * Does the placement arithmetic on Qt's rectangles, sizes and points, without touching a widget or
 * keeping state. One helper places a span along one axis, and MulDiv gives both scaling functions
 * the same rounding.
 */
#include "Placement.h"

#include <cstdint>
#include <cstdlib>

namespace Placement {
namespace {

struct Span {
    int start;
    int length;
};

Span PlaceSpan(Span designed, int designParent, int parent, bool nearEdge, bool farEdge) {
    const int growth = parent - designParent;
    if (nearEdge && farEdge) return {designed.start, designed.length + growth};
    if (farEdge) return {designed.start + growth, designed.length};
    if (nearEdge) return {designed.start, designed.length};
    // The division truncates towards zero, so a growth of 5 moves the span by 2 and a growth of -5
    // by -2.
    return {designed.start + growth / 2, designed.length};
}

}  // namespace

QRect PlaceControl(const QRect& designed, QSize designParent, QSize parent, Controls::TAlign align,
                   Controls::TAnchors anchors) {
    if (align == Controls::alClient) return QRect(0, 0, parent.width(), parent.height());
    const Span x =
        PlaceSpan({designed.left(), designed.width()}, designParent.width(), parent.width(),
                  anchors.testFlag(Controls::akLeft), anchors.testFlag(Controls::akRight));
    const Span y =
        PlaceSpan({designed.top(), designed.height()}, designParent.height(), parent.height(),
                  anchors.testFlag(Controls::akTop), anchors.testFlag(Controls::akBottom));
    // Shrinking can take a stretched length below zero: length 80 with growth -90 gives -10, which
    // becomes 0. The start is left as computed.
    return QRect(x.start, y.start, qMax(0, x.length), qMax(0, y.length));
}

int MulDiv(int value, int numerator, int denominator) {
    const std::int64_t product = std::int64_t(value) * numerator;
    const std::int64_t half = std::llabs(denominator) / 2;
    // The sign is set aside because integer division truncates; rounding the magnitude treats both
    // signs alike. For -7 / 2, (7 + 1) / 2 = 4 becomes -4.
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Width and height are scaled by themselves, not taken from scaled edges, so equal widths stay
// equal wherever they stand. The right edge can differ by a pixel: left 1 and width 1 at 3/2
// become 2 and 2, ending at 4, though 2 scales to 3.
QRect ScaleRect(const QRect& rect, int numerator, int denominator) {
    return QRect(MulDiv(rect.left(), numerator, denominator),
                 MulDiv(rect.top(), numerator, denominator),
                 MulDiv(rect.width(), numerator, denominator),
                 MulDiv(rect.height(), numerator, denominator));
}

QSize ScaleSize(QSize size, int numerator, int denominator) {
    return QSize(MulDiv(size.width(), numerator, denominator),
                 MulDiv(size.height(), numerator, denominator));
}

QPoint CentreOn(const QRect& desktop, QSize window) {
    const int left = desktop.width() / 2 + desktop.left() - window.width() / 2;
    const int top = desktop.height() / 2 + desktop.top() - window.height() / 2;
    return QPoint(qMax(left, desktop.left()), qMax(top, desktop.top()));
}

}  // namespace Placement
