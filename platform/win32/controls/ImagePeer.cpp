#include "ImagePeer.h"

#include "NativeWindow.h"
#include "platform/win32/graphics/Win32Canvas.h"

#include <algorithm>
#include <exception>

ImagePeer::ImagePeer(TImage& image) : image_(image), shown_(image.BoundsRect()) {
    Invalidate(shown_);
}

ImagePeer::~ImagePeer() { Invalidate(shown_); }

void ImagePeer::Changed(Change change) {
    if (change == Change::Bounds) {
        Invalidate(shown_);
        shown_ = image_.BoundsRect();
    }
    Invalidate(shown_);
}

void ImagePeer::Invalidate(const Placement::Rect& bounds) const {
    // A parent without its window any more has nothing to repaint (and a null window would
    // have every window repainted).
    const HWND parent = ParentWindow(image_);
    if (!parent) return;
    const RECT area{bounds.left, bounds.top, bounds.left + bounds.width,
                    bounds.top + bounds.height};
    InvalidateRect(parent, &area, FALSE);
}

void ImagePeer::Paint(HDC dc, const RECT& area, COLORREF beneath) {
    const TGraphic* graphic = image_.Picture()->Graphic();
    if (!graphic || graphic->Empty()) return;
    const Placement::Rect bounds = image_.BoundsRect();
    const int left = std::max<int>(area.left, bounds.left);
    const int top = std::max<int>(area.top, bounds.top);
    const int right = std::min<int>(area.right, bounds.left + bounds.width);
    const int bottom = std::min<int>(area.bottom, bounds.top + bounds.height);
    if (left >= right || top >= bottom) return;
    try {
        TCanvas canvas(dc, beneath);
        graphic->Draw(canvas, {bounds.left, bounds.top}, {left, top, right - left, bottom - top});
    } catch (const std::exception&) {
        // No memory to compose the rows with; no exception may leave a window's message. The
        // parent's colour shows there until a later paint succeeds.
    }
}
