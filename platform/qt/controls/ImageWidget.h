// A picture's widget: windowless in the program's terms, it lies beneath its windowed siblings
// and paints the picture 1:1 from its top-left corner.
#pragma once

#include "PeerWidget.h"
#include "platform/controls/TImage.h"

class ImageWidget : public PeerWidget<ControlPeer> {
public:
    explicit ImageWidget(TImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TImage& image_;
};
