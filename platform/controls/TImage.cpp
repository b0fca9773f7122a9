#include "TImage.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : TGraphicControl(parent), picture_(new TPicture(this)) {
    connect(picture_, &TPicture::Changed, this, qOverload<>(&QWidget::update));
}

void TImage::paintEvent(QPaintEvent*) {
    const TGraphic* graphic = picture_->Graphic();
    if (!graphic || graphic->Empty()) return;
    QPainter painter(this);
    graphic->Draw(painter, QPoint(0, 0));
}
