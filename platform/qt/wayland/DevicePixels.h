// Qt's Wayland plugin draws a window at its output's scale: on an output scaled by 2, each of
// the program's pixels would cover 2 × 2 of the screen's, the picture shown twice its size.
#pragma once

namespace DevicePixels {

// Before the toolkit starts, where it tries Wayland first: on a scaled output, Qt's own scale
// factor set to the inverse of the output's makes the program's pixels the screen's, as on X,
// and the resolution text and layout are scaled by that of the output (a scale of 2 as 192
// pixels per inch where the desktop gives 96). Nothing changes where Qt could not start its
// Wayland plugin and would fall back to X.
void PrepareForWayland();

}  // namespace DevicePixels
