// The widths of the frame the window manager puts around a top-level window, asked for before
// the window is first shown so that it can be placed by its outer size (EWMH
// _NET_REQUEST_FRAME_EXTENTS). The answer comes as an event: the event loop runs meanwhile.
#pragma once

#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

namespace X11 {

using FrameAnswer = std::function<void(std::optional<QMargins> frame)>;
using FrameArrival = std::function<void(QMargins frame)>;

// Asks the window manager for the frame it will give `window` and calls `answered` from the
// event loop once the window manager has said: at once with nothing where no X11 window manager
// answers such requests, after half a second with whatever it has said by then, never once
// `window` is gone.
void RequestFrameExtents(QWidget& window, FrameAnswer answered);

// Calls `arrived` from the event loop the first time from now on that the window manager sets
// the frame of `window`, as managers that answer no request do once they have framed it; never
// without an X11 display, never once `window` is gone.
void WatchFrameExtents(QWidget& window, FrameArrival arrived);

}  // namespace X11
