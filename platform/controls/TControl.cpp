#include "TControl.h"

#include "Placement.h"
#include "QtGeometry.h"

#include <QApplication>

TControl::TControl(QWidget* parent) : QWidget(parent) {}

const Properties::Table<TControl>& TControl::PropertyTable() {
    static const Properties::Table<TControl> table{
        Properties::Setter("Left", &TControl::SetLeft),
        Properties::Setter("Top", &TControl::SetTop),
        Properties::Setter("Width", &TControl::SetWidth),
        Properties::Setter("Height", &TControl::SetHeight),
        Properties::Setter("Align", &TControl::SetAlign),
        Properties::Setter("Anchors", &TControl::SetAnchors),
        Properties::Setter("Color", &TControl::SetColor),
    };
    return table;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    designed_ = QRect(left, top, width, height);
    const auto* parent = qobject_cast<const TControl*>(parentWidget());
    if (parent && !loading_)
        anchoredAgainst_ = parent->size();
    else
        anchoredAgainst_.reset();
    UpdatePlacement();
}

void TControl::SetAlign(Controls::TAlign align) {
    if (align == align_) return;
    align_ = align;
    UpdatePlacement();
}

void TControl::SetAnchors(Controls::TAnchors anchors) {
    if (anchors == anchors_) return;
    anchors_ = anchors;
    UpdatePlacement();
}

void TControl::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    ApplyColor(ResolvedColor());
    update();
}

void TControl::ApplyColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
}

QColor TControl::ResolvedColor() const {
    return Graphics::ColorToQColor(color_, QApplication::palette());
}

void TControl::UpdatePlacement() {
    const auto* parent = qobject_cast<const TControl*>(parentWidget());
    QRect bounds = designed_;
    if (parent) {
        bounds = ToQt(Placement::PlaceControl(
            FromQt(designed_), FromQt(anchoredAgainst_.value_or(parent->DesignClientSize())),
            FromQt(parent->size()), align_ == Controls::alClient, FromQt(anchors_)));
    }
    if (parent || !isWindow()) setGeometry(bounds);
    // Hidden widgets get their resize event only when shown; the children must follow now.
    AlignControls();
}

QList<TControl*> TControl::ChildControls() const {
    return findChildren<TControl*>(Qt::FindDirectChildrenOnly);
}

void TControl::AlignControls() {
    for (TControl* control : ChildControls()) control->UpdatePlacement();
}

void TControl::ScaleControls(int numerator, int denominator) {
    designed_ = ToQt(Placement::ScaleRect(FromQt(designed_), numerator, denominator));
    if (anchoredAgainst_) {
        anchoredAgainst_ =
            ToQt(Placement::ScaleSize(FromQt(*anchoredAgainst_), numerator, denominator));
    }
    for (TControl* control : ChildControls()) control->ScaleControls(numerator, denominator);
}

void TControl::SetLoading(bool loading) {
    loading_ = loading;
    for (TControl* control : ChildControls()) control->SetLoading(loading);
}

void TControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    AlignControls();
}
