// Enumerations that a layout description sets on controls and forms by name.
#pragma once

#include <QObject>

namespace Controls {
Q_NAMESPACE

// How a control follows its parent's client area.
enum TAlign {
    alNone,    // placed by its bounds and anchors
    alClient,  // fills the parent's client area
};
Q_ENUM_NS(TAlign)

// The parent's edges whose distance the control keeps when the parent's client area changes.
enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)

// Where a form first appears on the screen.
enum TPosition {
    poDesigned,       // at its Left and Top
    poDesktopCenter,  // centred on the rectangle spanning all monitors
};
Q_ENUM_NS(TPosition)

// The style of a panel's outer bevel.
enum TBevelCut { bvNone, bvLowered, bvRaised };
Q_ENUM_NS(TBevelCut)

}  // namespace Controls

Q_DECLARE_OPERATORS_FOR_FLAGS(Controls::TAnchors)
