/*
 * Asks the window manager for a window's frame widths and polls for the reply. The root window's
 * list of supported atoms is checked first, so that a manager without the request costs no wait.
 * The reply arrives as a property on the window itself, which ReadExtents fetches until it is
 * complete or time runs out.
 */
#include "FrameExtents.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace X11 {
namespace {

std::optional<QMargins> ReadExtents(Display* display, ::Window window, Atom property) {
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    std::optional<QMargins> extents;
    if (XGetWindowProperty(display, window, property, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        data && format == 32 && count == 4) {
        // Xlib hands over format 32 items as longs, even where a long has 64 bits. The property's
        // order is left, right, top, bottom, so 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4).
        const auto* v = reinterpret_cast<const long*>(data);
        extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));  // left, top, right, bottom
    }
    // Xlib allocated the data, so it is freed even when its shape was rejected.
    if (data) XFree(data);
    return extents;
}

}  // namespace

std::optional<QMargins> RequestFrameExtents(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return std::nullopt;
    Display* display = x11->display();
    // Asking for the id creates the native window if there is none yet, so the request works
    // before the first show.
    const ::Window id = window.winId();
    const ::Window root = DefaultRootWindow(display);
    const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);

    // Only a window manager that supports the request answers it.
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    bool answers = false;
    if (XGetWindowProperty(display, root, supported, 0, 1024, False, XA_ATOM, &type, &format,
                           &count, &remaining, &data) == Success &&
        data) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        answers = std::find(atoms, atoms + count, request) != atoms + count;
    }
    if (data) XFree(data);
    if (!answers) return std::nullopt;

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // Xlib buffers requests; this sends the message before the wait begins.
    XFlush(display);

    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 500) {
        if (auto extents = ReadExtents(display, id, property)) return extents;
        QThread::msleep(5);
    }
    return std::nullopt;
}

}  // namespace X11
