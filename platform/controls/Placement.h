// Where controls go, as pure functions of numbers: how a control follows its parent's client
// area, how a layout made at one text size is scaled to another, and where a form is centred.
#pragma once

#include "ControlTypes.h"

#include <QRect>
#include <QSize>

namespace Placement {

// Bounds relative to the parent's client area for a parent client of size `parent`, given the
// control's bounds as laid out against a parent client of size `designParent`.
//  - alClient fills the parent.
//  - Anchored to both opposite edges, a side keeps both distances and stretches.
//  - Anchored to one edge, it keeps that distance and its size.
//  - Anchored to neither, it keeps its size and moves by half the change, staying centred.
// A size never goes below zero.
QRect PlaceControl(const QRect& designed, QSize designParent, QSize parent, Controls::TAlign align,
                   Controls::TAnchors anchors);

// value * numerator / denominator, rounded to nearest with halves away from zero.
int MulDiv(int value, int numerator, int denominator);

QRect ScaleRect(const QRect& rect, int numerator, int denominator);
QSize ScaleSize(QSize size, int numerator, int denominator);

// The top-left corner that centres a window of outer size `window` on `desktop`, kept inside
// the desktop's left and top edges.
QPoint CentreOn(const QRect& desktop, QSize window);

}  // namespace Placement
