// A picture's peer: windowless, it paints the picture 1:1 from its top-left corner on its parent
// window's surface when the parent paints; what lies beyond its bounds is cut off.
#pragma once

#include "WindowlessPeer.h"
#include "platform/controls/TImage.h"

class ImagePeer final : public WindowlessPeer {
public:
    explicit ImagePeer(TImage& image);
    ~ImagePeer() override;
    void Changed(Change change) override;
    void Paint(HDC dc, const RECT& area, COLORREF beneath) override;

private:
    // Has the parent paint `bounds` of its client again.
    void Invalidate(const Placement::Rect& bounds) const;

    TImage& image_;
    Placement::Rect shown_;  // where the picture was last placed
};
