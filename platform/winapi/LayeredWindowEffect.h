// Composes a child window, with its own children, at constant opacity over what its parent has
// painted beneath it: each channel becomes (alpha * window + (255 - alpha) * beneath) / 255,
// rounded to nearest, exactly. Qt's opacity effects work in 256ths and would be off by one.
#pragma once

#include <QGraphicsEffect>

class LayeredWindowEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit LayeredWindowEffect(int alpha, QObject* parent = nullptr);
    int Alpha() const { return alpha_; }
    void SetAlpha(int alpha);

    // Composes `window` (premultiplied) over `beneath` within `area` of both, in place; both
    // images are 32-bit ARGB, `window` at `windowOrigin` in `beneath`'s coordinates.
    static void Compose(QImage& beneath, const QImage& window, QPoint windowOrigin,
                        const QRect& area, int alpha);

protected:
    void draw(QPainter* painter) override;

private:
    int alpha_;
};
