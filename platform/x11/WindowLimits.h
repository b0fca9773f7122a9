// What the X11 protocol allows a window.
#pragma once

namespace X11 {

// The longest side an X11 window can have; a larger client area is cut to it.
constexpr int MaxWindowSide = 32767;

}  // namespace X11
