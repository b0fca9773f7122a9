// The buffer a top-level window is painted into before it goes to the screen.
#pragma once

class QWidget;

// Allocates the window's buffer at the window's present size and, up to the size of a 4096 x
// 4096 window's, maps all of its memory at once, so that the first paint does not stop at every
// page. Call when the size is final,
// before the window is first painted; a later resize allocates anew as usual. Returns false
// where the memory for the buffer was refused: the toolkit would paint through nothing, so the
// window must not be shown at that size. On window systems whose buffer is made only with the
// first frame (Wayland), it does nothing and returns true.
bool PrepareWindowBuffer(QWidget& window);
