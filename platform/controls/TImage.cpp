#include "TImage.h"

#include <QPaintEvent>
#include <QPainter>
#include <exception>

TImage::TImage(QWidget* parent) : TGraphicControl(parent), picture_(new TPicture(this)) {
    connect(picture_, &TPicture::Changed, this, [this] {
        shown_ = false;
        update();
    });
}

void TImage::paintEvent(QPaintEvent* event) {
    TGraphic* graphic = picture_->Graphic();
    if (!graphic || graphic->Empty()) return;
    QPainter painter(this);
    try {
        graphic->Draw(painter, QPoint(0, 0), event->rect());
    } catch (const std::exception&) {
        // The pixels could not be had again, short of memory most likely; no exception may
        // leave an event handler. The parent's colour shows there until a later paint succeeds.
        painter.fillRect(event->rect(),
                         parentWidget() ? parentWidget()->palette().window() : palette().window());
        return;
    }
    if (shown_) return;
    shown_ = true;
    // Once painted, the window's backing store holds the picture. Queued, so that the pixels
    // go after this paint has reached the screen, not before.
    QMetaObject::invokeMethod(
        this,
        [this, graphic] {
            if (picture_->Graphic() == graphic) graphic->ReleasePixels();
        },
        Qt::QueuedConnection);
}
