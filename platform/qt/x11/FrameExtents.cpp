#include "FrameExtents.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace X11 {
namespace {

constexpr int kPatienceMs = 500;

std::optional<QMargins> ReadExtents(Display* display, ::Window window, Atom property) {
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    std::optional<QMargins> extents;
    if (XGetWindowProperty(display, window, property, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        data && format == 32 && count == 4) {
        const auto* v = reinterpret_cast<const long*>(data);
        extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));  // left, top, right, bottom
    }
    if (data) XFree(data);
    return extents;
}

// Only a window manager that lists the request among those it supports answers it.
bool WindowManagerAnswers(Display* display, Atom request) {
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    bool answers = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 1024, False, XA_ATOM,
                           &type, &format, &count, &remaining, &data) == Success &&
        data) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        answers = std::find(atoms, atoms + count, request) != atoms + count;
    }
    if (data) XFree(data);
    return answers;
}

// Waits for the window manager to set _NET_FRAME_EXTENTS on the window, which Qt's windows
// hear of as a property change, and answers once. With patience, it answers by then at the
// latest, with whatever the window holds. It belongs to the window and goes with it.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget& window, Display* display, Atom property, FrameAnswer answered,
               std::optional<int> patienceMs)
        : QObject(&window),
          display_(display),
          window_(window.winId()),
          property_(property),
          answered_(std::move(answered)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        // A last look before giving up: the answer may be in while its event still waits.
        if (patienceMs) {
            QTimer::singleShot(*patienceMs, this,
                               [this] { Answer(ReadExtents(display_, window_, property_)); });
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window != window_ || change->atom != property_) return false;
        if (auto extents = ReadExtents(display_, window_, property_)) {
            // Answered from the event loop proper, not from inside Qt's event reading.
            QMetaObject::invokeMethod(
                this, [this, extents] { Answer(extents); }, Qt::QueuedConnection);
        }
        return false;  // Qt takes note of the frame too
    }

private:
    void Answer(std::optional<QMargins> extents) {
        if (!answered_) return;
        const FrameAnswer answered = std::exchange(answered_, nullptr);
        deleteLater();
        answered(extents);
    }

    Display* display_;
    ::Window window_;
    Atom property_;
    FrameAnswer answered_;
};

Display* X11Display() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

}  // namespace

void RequestFrameExtents(QWidget& window, FrameAnswer answered) {
    Display* display = X11Display();
    const Atom request =
        display ? XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False) : Atom(None);
    if (!display || !WindowManagerAnswers(display, request)) {
        answered(std::nullopt);
        return;
    }
    const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    new FrameWatch(window, display, property, std::move(answered), kPatienceMs);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.winId();
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

void WatchFrameExtents(QWidget& window, FrameArrival arrived) {
    Display* display = X11Display();
    if (!display) return;
    const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    new FrameWatch(
        window, display, property,
        [arrived = std::move(arrived)](std::optional<QMargins> frame) {
            if (frame) arrived(*frame);
        },
        std::nullopt);
}

}  // namespace X11
