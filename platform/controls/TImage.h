// A windowless control that shows a picture at its natural size from its top-left corner;
// what the picture does not cover shows the parent's surface, what lies beyond is cut off.
#pragma once

#include "TWinControl.h"
#include "platform/graphics/TPicture.h"

class TImage : public TGraphicControl {
public:
    explicit TImage(TControl* parent);
    TPicture* Picture() { return &picture_; }
    const TPicture* Picture() const { return &picture_; }
    const TGraphic* ShownPicture() const override { return picture_.Graphic(); }

protected:
    std::unique_ptr<ControlPeer> MakePeer(WindowSystem& system) override;

private:
    TPicture picture_;
};
