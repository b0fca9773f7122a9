// Where controls go, as pure functions of numbers: how a control follows its parent's client
// area, how a layout made at one text size is scaled to another, and where a form is centred.
// Device pixels throughout; no window system in it.
#pragma once

namespace Placement {

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};
struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};
// The parent's edges whose distance a control keeps.
struct Anchors {
    bool left = false, top = false, right = false, bottom = false;
};

// Bounds relative to the parent's client area for a parent client of size `parent`, given the
// control's bounds as laid out against a parent client of size `designParent`.
//  - A control that fills its parent (alClient) fills it.
//  - Anchored to both opposite edges, a side keeps both distances and stretches.
//  - Anchored to one edge, it keeps that distance and its size.
//  - Anchored to neither, it keeps its size and moves by half the change, staying centred.
// A size never goes below zero.
Rect PlaceControl(const Rect& designed, Size designParent, Size parent, bool fillsParent,
                  Anchors anchors);

// value * numerator / denominator, rounded to nearest with halves away from zero.
int MulDiv(int value, int numerator, int denominator);

Rect ScaleRect(const Rect& rect, int numerator, int denominator);
Size ScaleSize(Size size, int numerator, int denominator);

// The top-left corner that centres a window of outer size `window` on `desktop`, kept inside
// the desktop's left and top edges.
Point CentreOn(const Rect& desktop, Size window);

}  // namespace Placement
