/*
 * Repaints when the picture changes and gets its peer from the window system.
 */
#include "TImage.h"

#include "WindowSystem.h"

TImage::TImage(TControl* parent) : TGraphicControl(parent) {
    picture_.OnChange = [this] { Invalidate(); };
}

std::unique_ptr<ControlPeer> TImage::MakePeer(WindowSystem& system) {
    return system.MakeImage(*this);
}
