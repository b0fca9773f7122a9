// What a window can be on the window systems we run on.
#pragma once

namespace WindowLimits {

// The longest side a window can have: X11 carries sizes in 16-bit signed numbers, and Windows
// keeps window coordinates within the same range. A larger client area is cut to it.
constexpr int MaxWindowSide = 32767;

}  // namespace WindowLimits
