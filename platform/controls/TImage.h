// A windowless control that shows a picture at its natural size from its top-left corner;
// what the picture does not cover shows the parent's surface, what lies beyond is cut off.
#pragma once

#include "TWinControl.h"
#include "platform/graphics/TGraphic.h"

class TImage : public TGraphicControl {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);
    TPicture* Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPicture* picture_;
    bool shown_ = false;  // the picture has been painted since it was set
};
