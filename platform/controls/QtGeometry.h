// Placement's plain measures to Qt's and back, for the controls built on Qt's widgets.
#pragma once

#include "ControlTypes.h"
#include "Placement.h"

#include <QPoint>
#include <QRect>
#include <QSize>

inline QRect ToQt(const Placement::Rect& r) { return QRect(r.left, r.top, r.width, r.height); }
inline QSize ToQt(Placement::Size s) { return QSize(s.width, s.height); }
inline QPoint ToQt(Placement::Point p) { return QPoint(p.x, p.y); }

// Takes width() and height() rather than right() and bottom(), which in QRect lie one pixel short
// of left + width and top + height.
inline Placement::Rect FromQt(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline Placement::Size FromQt(QSize s) { return {s.width(), s.height()}; }

// Turns the set of edges into four separate flags, in the order left, top, right, bottom that
// Anchors declares.
inline Placement::Anchors FromQt(Controls::TAnchors anchors) {
    return {anchors.Contains(Controls::akLeft), anchors.Contains(Controls::akTop),
            anchors.Contains(Controls::akRight), anchors.Contains(Controls::akBottom)};
}
