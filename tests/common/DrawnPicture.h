// A picture's pixels as a paint gets them: drawn onto a transparent canvas, composed by source
// so that they arrive unchanged, premultiplied ARGB32.
#pragma once

#include "platform/graphics/TPngImage.h"
#include "platform/qt/graphics/QtCanvas.h"

#include <QImage>
#include <QPainter>

// The part `area` of the picture; the whole of it by default.
inline QImage Drawn(const TGraphic& picture, QRect area = {}) {
    if (area.isNull()) area = QRect(0, 0, picture.Width(), picture.Height());
    QImage canvas(area.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    TCanvas target(painter);
    picture.Draw(target, {-area.x(), -area.y()}, {0, 0, area.width(), area.height()});
    return canvas;
}
