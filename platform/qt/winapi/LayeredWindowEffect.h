// Composes a child window, with its own children, at constant opacity over what its parent has
// painted beneath it: each channel becomes (alpha * window + (255 - alpha) * beneath) / 255,
// rounded to nearest, exactly. Qt's opacity effects work in 256ths and would be off by one.
#pragma once

#include <QGraphicsEffect>
#include <QPointer>
#include <QWidget>

class LayeredWindowEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    // `window` is the widget the effect is set on; only its repainted part is rendered anew.
    LayeredWindowEffect(QWidget* window, int alpha);
    int Alpha() const { return alpha_; }
    void SetAlpha(int alpha);

    // Composes `window` (premultiplied) over `beneath` within `area` of both, in place; both
    // images are 32-bit ARGB, `window` at `windowOrigin` in `beneath`'s coordinates.
    static void Compose(QImage& beneath, const QImage& window, QPoint windowOrigin,
                        const QRect& area, int alpha);

protected:
    void draw(QPainter* painter) override;

private:
    QPointer<QWidget> window_;
    int alpha_;
};
