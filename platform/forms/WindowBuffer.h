// The buffer a top-level window is painted into before it goes to the screen.
#pragma once

class QWidget;

// Allocates the window's buffer at the window's present size and maps all of its memory at
// once, so that the first paint does not stop at every page. Call when the size is final,
// before the window is first painted; a later resize allocates anew as usual.
void PrepareWindowBuffer(QWidget& window);
