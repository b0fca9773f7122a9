#include "LayeredWindowEffect.h"

#include <QPaintEngine>
#include <QPainter>

namespace {

bool IsComposable(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// One channel: the window's premultiplied value w with the window pixel's alpha wa, over b.
inline uint Blend(uint w, uint wa, uint b, uint alpha) {
    const uint numerator = alpha * w * 255 + (255 * 255 - alpha * wa) * b;
    return (numerator + 255 * 255 / 2) / (255 * 255);
}

}  // namespace

LayeredWindowEffect::LayeredWindowEffect(QWidget* window, int alpha)
    : window_(window), alpha_(alpha) {}

void LayeredWindowEffect::SetAlpha(int alpha) {
    if (alpha == alpha_) return;
    alpha_ = alpha;
    update();
}

void LayeredWindowEffect::Compose(QImage& beneath, const QImage& window, QPoint windowOrigin,
                                  const QRect& area, int alpha) {
    const QRect rect = area & beneath.rect() & window.rect().translated(windowOrigin);
    const uint a = uint(alpha);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(beneath.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(window.constScanLine(y - windowOrigin.y()));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb w = in[x - windowOrigin.x()];
            const QRgb b = out[x];
            const uint wa = qAlpha(w);
            out[x] = qRgba(Blend(qRed(w), wa, qRed(b), a), Blend(qGreen(w), wa, qGreen(b), a),
                           Blend(qBlue(w), wa, qBlue(b), a), Blend(wa, wa, qAlpha(b), a));
        }
    }
}

void LayeredWindowEffect::draw(QPainter* painter) {
    QPaintDevice* device = painter->device();
    auto* target = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    if (!window_ || !target || !IsComposable(target->format()) ||
        target->devicePixelRatio() != 1.0) {
        // Not a surface we can compose on exactly: let the painter blend, within one step.
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, NoPad);
        if (pixmap.isNull()) return;
        painter->save();
        painter->setWorldTransform(QTransform());
        painter->setOpacity(alpha_ / 255.0);
        painter->drawPixmap(offset, pixmap);
        painter->restore();
        return;
    }
    // Only what is being repainted now lies freshly painted beneath; outside it the target
    // already holds the composed result. So only that part of the window is rendered: a caret's
    // blink repaints a few pixels, not the whole strip.
    const QRect bounds = sourceBoundingRect(Qt::DeviceCoordinates).toAlignedRect();
    const QRegion repainted = painter->paintEngine()->systemClip().isEmpty()
                                  ? QRegion(target->rect())
                                  : painter->paintEngine()->systemClip();
    const QRegion fresh = repainted & bounds;
    for (const QRect& area : fresh) {
        QImage window(area.size(), QImage::Format_ARGB32_Premultiplied);
        window.fill(Qt::transparent);
        // While the effect draws, rendering the window paints it and its children plainly.
        window_->render(&window, QPoint(), QRegion(area.translated(-bounds.topLeft())),
                        QWidget::DrawChildren);
        Compose(*target, window, area.topLeft(), area, alpha_);
    }
}
