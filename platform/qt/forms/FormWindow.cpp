/*
 * Keeps a form and its Qt window in step: the form's changes arrive through Changed, while new
 * sizes and an accepted closing go back to it from Qt's events. The first Show may wait for the
 * frame's margins. Showing then raises a Show event, which places the window, and the first
 * activation sets the tab order and focus. The flags shown_ and activated_ hold those steps to a
 * single run.
 */
#include "FormWindow.h"

#include "FormAccessibility.h"
#include "platform/forms/FirstFocus.h"
#include "platform/qt/x11/FirstActivation.h"
#include "platform/qt/x11/FrameExtents.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Qt's widgets as the first-focus rule asks about them.
class QtFocusWindows final : public FocusWindows {
public:
    // isVisibleTo asks whether the control would show along with its window, so a hidden parent in
    // between rules it out but a window not yet up does not.
    bool Reachable(const TWinControl& control) const override {
        const QWidget* widget = WidgetOf(control);
        return widget && widget->isEnabled() && widget->isVisibleTo(widget->window());
    }
    bool TabStop(const TWinControl& control) const override {
        return WidgetOf(control)->focusPolicy() & Qt::TabFocus;
    }
    void Focus(TWinControl& control) const override {
        WidgetOf(control)->setFocus(Qt::TabFocusReason);
    }
};

}  // namespace

FormWindow::FormWindow(TForm& form) : PeerWidget(form), form_(form) {
    DescribeFormsAsWindows();
    setWindowFlag(Qt::Window);
    setAutoFillBackground(true);
    ApplyColor(ResolvedColor());
    setWindowTitle(QString::fromStdString(form.Caption()));
    ApplyFont();
    resize(form.ClientWidth(), form.ClientHeight());
}

void FormWindow::Changed(Change change) {
    switch (change) {
        case Change::Bounds: resize(form_.ClientWidth(), form_.ClientHeight()); break;
        case Change::Caption: setWindowTitle(QString::fromStdString(form_.Caption())); break;
        case Change::Font: ApplyFont(); break;
        default: PeerWidget::Changed(change); break;
    }
}

void FormWindow::ApplyFont() {
    setFont(QtGraphics::FontOf(*form_.Font()));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText,
                     QtGraphics::ColorOf(form_.Font()->Color(), QGuiApplication::palette()));
    setPalette(palette);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    form_.ClientResized(width(), height());
}

void FormWindow::Show() {
    if (shown_) {
        show();
        return;
    }
    if (form_.Position() != Controls::poDesktopCenter) {
        ShowFirstTime();
        return;
    }
    X11::RequestFrameExtents(*this, [this](std::optional<QMargins> frame) {
        // Set before showing, because the Show event places the window by it. An untold frame
        // counts as zero margins, which centres the client area alone until a late answer.
        frame_ = frame.value_or(QMargins());
        ShowFirstTime();
        if (!frame) X11::WatchFrameExtents(*this, [this](QMargins late) { PlaceAgain(late); });
    });
}

void FormWindow::ShowFirstTime() {
    show();
    X11::ActivateOnceMapped(*this);
}

void FormWindow::PlaceAgain(QMargins frame) {
    // A window the user has moved meanwhile stays where it is.
    if (geometry().topLeft() != placedAt_) return;
    frame_ = frame;
    PlaceOnScreen();
}

void FormWindow::PlaceOnScreen() {
    if (form_.Position() != Controls::poDesktopCenter) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // The client area goes inside the frame.
    const QRect desktop = screen->virtualGeometry();
    const QSize outer = size().grownBy(frame_);
    const Placement::Point corner =
        Placement::CentreOn({desktop.x(), desktop.y(), desktop.width(), desktop.height()},
                            {outer.width(), outer.height()});
    // A 400 x 300 client area with margins of 4 left, right and below and 24 above is 408 x 328
    // outside. Centred on 1920 x 1080, the frame's corner is (756, 376) and the client area, which
    // setGeometry positions, starts at (760, 400).
    placedAt_ = QPoint(corner.x + frame_.left(), corner.y + frame_.top());
    setGeometry(QRect(placedAt_, size()));
}

void FormWindow::ApplyTabOrder(const TWinControl& control) {
    const std::vector<TWinControl*> ordered = control.TabOrderedControls();
    // Starting at the second control, each is chained after its predecessor; with fewer than two
    // there is nothing to chain.
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        QWidget* previous = WidgetOf(*ordered[i - 1]);
        QWidget* next = WidgetOf(*ordered[i]);
        if (previous && next) QWidget::setTabOrder(previous, next);
    }
    for (const TWinControl* child : ordered) ApplyTabOrder(*child);
}

void FormWindow::ActivateFirstControl() {
    ApplyTabOrder(form_);
    FocusFirstControl(form_, QtFocusWindows());
}

bool FormWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
            // Qt sends this event just before the window appears, and again when it is shown
            // later; placing it only once keeps the position the user gave it.
            if (!shown_) {
                shown_ = true;
                PlaceOnScreen();
            }
            break;
        case QEvent::WindowActivate:
            if (!activated_) {
                activated_ = true;
                ActivateFirstControl();
            }
            break;
        default: break;
    }
    return QWidget::event(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A refused close leaves the window open, so the form hears only of an accepted one.
    if (event->isAccepted()) form_.Closed();
}
