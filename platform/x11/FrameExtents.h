// The widths of the frame the window manager puts around a top-level window, asked for before
// the window is first shown so that it can be placed by its outer size.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace X11 {

// Asks the window manager for the frame it will give `window` (EWMH _NET_REQUEST_FRAME_EXTENTS)
// and waits briefly for the answer; nothing where there is no X11 window manager to ask.
std::optional<QMargins> RequestFrameExtents(QWidget& window);

}  // namespace X11
