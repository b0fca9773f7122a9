/*
 * Blends a widget's rendered pixels over what is already in the target image, in whole-number
 * arithmetic. A changed alpha schedules a repaint; draw then fetches the source as a pixmap and
 * hands each repainted rectangle to Compose, which runs Blend on every channel. Targets whose
 * pixels can't be reached as 32-bit QRgb go through QPainter instead.
 */
#include "LayeredWindowEffect.h"

#include <QPaintEngine>
#include <QPainter>

namespace {

bool IsComposable(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// One channel: the window's premultiplied value w with the window pixel's alpha wa, over b.
inline uint Blend(uint w, uint wa, uint b, uint alpha) {
    // Both terms are scaled by 255 * 255, so one division rounds once. With alpha 128, w 200, wa
    // 255 and b 100 the numerator is 9766500, which gives 150. Alpha must stay within 0 to 255, or
    // the unsigned subtraction wraps.
    const uint numerator = alpha * w * 255 + (255 * 255 - alpha * wa) * b;
    return (numerator + 255 * 255 / 2) / (255 * 255);
}

}  // namespace

LayeredWindowEffect::LayeredWindowEffect(int alpha, QObject* parent)
    : QGraphicsEffect(parent), alpha_(alpha) {}

void LayeredWindowEffect::SetAlpha(int alpha) {
    if (alpha == alpha_) return;
    alpha_ = alpha;
    update();
}

void LayeredWindowEffect::Compose(QImage& beneath, const QImage& window, QPoint windowOrigin,
                                  const QRect& area, int alpha) {
    // Clipping to both images keeps every scan line and column index below in bounds; an empty
    // intersection runs no loop.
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
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, NoPad);
    if (pixmap.isNull()) return;
    QPaintDevice* device = painter->device();
    auto* target = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    if (!target || !IsComposable(target->format()) || target->devicePixelRatio() != 1.0) {
        // Not a surface we can compose on exactly: let the painter blend, within one step.
        painter->save();
        // The pixmap and its offset are already in device coordinates, so a remaining transform
        // would apply twice.
        painter->setWorldTransform(QTransform());
        painter->setOpacity(alpha_ / 255.0);
        painter->drawPixmap(offset, pixmap);
        painter->restore();
        return;
    }
    QImage window = pixmap.toImage();
    // Compose reads raw premultiplied QRgb values, so other layouts are converted first.
    if (!IsComposable(window.format())) window.convertTo(QImage::Format_ARGB32_Premultiplied);
    // Only what is being repainted now lies freshly painted beneath; outside it the target
    // already holds the composed result.
    const QRegion repainted = painter->paintEngine()->systemClip().isEmpty()
                                  ? QRegion(target->rect())
                                  : painter->paintEngine()->systemClip();
    for (const QRect& area : repainted) Compose(*target, window, offset, area, alpha_);
}
