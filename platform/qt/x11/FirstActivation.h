// The keyboard focus for a newly shown top-level window, asked for by the program itself.
#pragma once

class QWidget;

namespace X11 {

// Asks for the keyboard focus for `window` once it is mapped, stamped with the time of the
// latest event the program has had. Without a window manager nobody else gives it the focus;
// a manager may stamp its own focus request with an older time than its last focus change,
// which the X server then refuses. Does nothing on another window system.
void ActivateOnceMapped(QWidget& window);

}  // namespace X11
