/*
 * Paints in layers: the background, then the bevel over its edges, then the caption on top,
 * reading the panel's properties afresh at each paint.
 */
#include "PanelWidget.h"

#include <QPainter>

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With ParentBackground set nothing is filled, so the parent's own background shows through.
    if (!panel_.ParentBackground()) painter.fillRect(rect(), ResolvedColor());
    if (panel_.BevelOuter() != Controls::bvNone) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const bool raised = panel_.BevelOuter() == Controls::bvRaised;
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.setPen(raised ? light : dark);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        // Drawn second, these lines take the two corners they share with the first pair.
        painter.setPen(raised ? dark : light);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (!panel_.Caption().empty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(panel_.Caption()));
    }
}
