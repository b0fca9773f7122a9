#include "ImageWidget.h"

#include "platform/qt/graphics/QtCanvas.h"

#include <QPaintEvent>
#include <exception>

ImageWidget::ImageWidget(TImage& image) : PeerWidget(image), image_(image) {
    FollowOpacity();
    if (!image.Parent()) return;
    for (const TControl* sibling : image.Parent()->Controls()) {
        QWidget* widget = WidgetOf(*sibling);
        if (sibling->Windowed() && widget) {
            stackUnder(widget);
            break;
        }
    }
}

void ImageWidget::Changed(ControlPeer::Change change) {
    PeerWidget::Changed(change);
    FollowOpacity();
}

void ImageWidget::FollowOpacity() {
    const TGraphic* graphic = image_.Picture()->Graphic();
    const bool covers = graphic && graphic->Opaque() && graphic->Width() >= width() &&
                        graphic->Height() >= height();
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void ImageWidget::paintEvent(QPaintEvent* event) {
    TGraphic* graphic = image_.Picture()->Graphic();
    if (!graphic || graphic->Empty()) return;
    QPainter painter(this);
    const QRect area = event->rect();
    try {
        TCanvas canvas(painter);
        graphic->Draw(canvas, {0, 0}, {area.x(), area.y(), area.width(), area.height()});
    } catch (const std::exception&) {
        // The pixels could not be had again, short of memory most likely; no exception may
        // leave an event handler. The parent's colour shows there until a later paint succeeds.
        painter.fillRect(area,
                         parentWidget() ? parentWidget()->palette().window() : palette().window());
    }
}
