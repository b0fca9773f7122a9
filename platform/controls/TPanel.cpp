#include "TPanel.h"

#include "platform/forms/QtPropertyValues.h"

#include <QPainter>

TPanel::TPanel(QWidget* parent) : TWinControl(parent) {}

const Properties::Table<TPanel>& TPanel::PropertyTable() {
    static const Properties::Table<TPanel> table(
        TWinControl::PropertyTable(),
        {
            Properties::Setter("Caption", &TPanel::SetCaption),
            Properties::Setter("BevelOuter", &TPanel::SetBevelOuter),
            Properties::Setter("ParentBackground", &TPanel::SetParentBackground),
        });
    return table;
}

void TPanel::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void TPanel::SetBevelOuter(Controls::TBevelCut bevel) {
    if (bevel == bevelOuter_) return;
    bevelOuter_ = bevel;
    update();
}

void TPanel::SetParentBackground(bool parentBackground) {
    if (parentBackground == parentBackground_) return;
    parentBackground_ = parentBackground;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!parentBackground_) painter.fillRect(rect(), ResolvedColor());
    if (bevelOuter_ != Controls::bvNone) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const bool raised = bevelOuter_ == Controls::bvRaised;
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.setPen(raised ? light : dark);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(raised ? dark : light);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, caption_);
    }
}
