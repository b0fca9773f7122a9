// The base of every control: bounds, alignment and anchors, colour. A control keeps the bounds
// it was laid out with and the parent client size they were laid out against, and is placed
// anew from them whenever its parent's client area changes size.
#pragma once

#include "ControlTypes.h"
#include "platform/forms/Properties.h"
#include "platform/graphics/Graphics.h"

#include <QWidget>
#include <optional>

// The root of the class tree, as event handlers name their sender.
using TObject = QObject;

class TControl : public QWidget {
    Q_OBJECT

public:
    explicit TControl(QWidget* parent);
    static const Properties::Table<TControl>& PropertyTable();

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    // Moves the control; its anchors are measured from here on against the parent's current
    // client size (while its form is being read, against the parent's designed size).
    void SetBounds(int left, int top, int width, int height);

    Controls::TAlign Align() const { return align_; }
    void SetAlign(Controls::TAlign align);
    Controls::TAnchors Anchors() const { return anchors_; }
    void SetAnchors(Controls::TAnchors anchors);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    // Whether the control has a window of its own; windowed controls lie above windowless ones.
    virtual bool Windowed() const = 0;

    // The client size its children's anchors are measured against while being read.
    virtual QSize DesignClientSize() const { return designed_.size(); }

    // Places every child control for this control's current client size.
    void AlignControls();
    // Multiplies the laid-out positions and sizes of this control's subtree by num / den.
    virtual void ScaleControls(int numerator, int denominator);
    // Between these calls the control and its subtree are being read from a layout.
    void SetLoading(bool loading);
    bool Loading() const { return loading_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    QColor ResolvedColor() const;
    // Shows the control's colour where the control shows it: its background by default.
    virtual void ApplyColor(const QColor& color);

private:
    void UpdatePlacement();
    // The controls lying directly on this one, in creation order.
    QList<TControl*> ChildControls() const;

    QRect designed_;
    std::optional<QSize> anchoredAgainst_;  // empty: the parent's designed client size
    Controls::TAlign align_ = Controls::alNone;
    Controls::TAnchors anchors_{Controls::akLeft, Controls::akTop};
    TColor color_ = Graphics::clBtnFace;
    bool loading_ = false;
};
