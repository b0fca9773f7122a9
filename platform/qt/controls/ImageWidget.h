// A picture's widget: windowless in the program's terms, it lies beneath its windowed siblings
// and paints the picture 1:1 from its top-left corner.
#pragma once

#include "PeerWidget.h"
#include "platform/controls/TImage.h"

class ImageWidget : public PeerWidget<ControlPeer> {
public:
    explicit ImageWidget(TImage& image);
    void Changed(ControlPeer::Change change) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // An opaque picture that covers the widget hides the form beneath, which then is not painted
    // there: for a large picture, a pass over the window's whole buffer less.
    void FollowOpacity();

    TImage& image_;
};
