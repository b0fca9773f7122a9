// A control's peer on Qt: a widget that shows the control. It follows the control's bounds and
// colour as the control tells it; the control keeps every property itself. The widget is the Qt
// widget that does the control's work itself where there is one, so that the control is one
// object to the keyboard focus and to accessibility, not a wrapper around it.
#pragma once

#include "platform/controls/ControlPeer.h"
#include "platform/controls/TControl.h"
#include "platform/qt/graphics/QtGraphics.h"
#include "platform/qt/winapi/include/windows.h"

#include <QApplication>
#include <QWidget>

// The widget showing `control`; nullptr while it has no peer.
QWidget* WidgetOf(const TControl& control);

template <class Peer, class Widget = QWidget>
class PeerWidget : public Widget, public Peer {
public:
    // Lies on the widget of the control's parent; a form has none and is a window of its own.
    explicit PeerWidget(TControl& control)
        : Widget(control.Parent() ? WidgetOf(*control.Parent()) : nullptr), control_(control) {
        if (control.Parent()) PeerWidget::Changed(ControlPeer::Change::Bounds);
        if (this->parentWidget() && this->parentWidget()->isVisible()) this->show();
    }

    void Changed(ControlPeer::Change change) override {
        switch (change) {
            case ControlPeer::Change::Bounds: {
                const Placement::Rect bounds = control_.BoundsRect();
                this->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
                break;
            }
            case ControlPeer::Change::Color:
                ApplyColor(ResolvedColor());
                this->update();
                break;
            default: this->update(); break;
        }
    }

    HWND Handle() override { return control_.Windowed() ? WindowTable::HandleOf(*this) : nullptr; }

protected:
    TControl& Control() const { return control_; }
    QColor ResolvedColor() const {
        return QtGraphics::ColorOf(control_.Color(), QApplication::palette());
    }
    // Shows the control's colour where the control shows it: its background by default.
    virtual void ApplyColor(const QColor& color) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, color);
        this->setPalette(palette);
    }

private:
    TControl& control_;
};
