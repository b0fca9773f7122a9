#include "PlatformChoice.h"

#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

#include <QByteArrayList>
#include <QtGlobal>

#include <xcb/xcb.h>

namespace {

// A bare connection is enough to know: Xlib's would also set up its locale and extensions,
// which Qt's own connection does again right after.
bool XServerReachable() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);  // xcb_connect returns an object to free even on failure
    return reachable;
}

bool IsWayland(const QByteArray& name) { return name.startsWith("wayland"); }

Exception NoDisplay() {
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    return Exception(display.empty() ? Messages::NoDisplaySet()
                                     : Messages::DisplayUnreachable(display));
}

}  // namespace

namespace PlatformChoice {

Choice Prepare() {
    const QByteArray requested = qgetenv("QT_QPA_PLATFORM");
    if (requested.isEmpty()) {
        // Qt would prefer a Wayland compositor where it finds one. An X server, XWayland
        // included, lets the form be placed where it is designed to be, centred on the desktop;
        // a Wayland compositor places every window itself.
        if (XServerReachable()) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            return Choice::X;
        }
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return Choice::Wayland;
        throw NoDisplay();
    }
    const QByteArrayList names = requested.split(';');
    bool wayland = false;
    QByteArray first;
    for (const QByteArray& name : names) {
        const QByteArray plugin = name.split(':').first();  // "xcb:option=value"
        if (plugin.isEmpty()) continue;
        if (first.isEmpty()) first = plugin;
        if (IsWayland(plugin)) {
            wayland = true;
        } else if (plugin != "xcb") {
            return Choice::Other;  // a platform without a window system of the desktop's
        }
    }
    const bool x = XServerReachable();
    // Qt tries the platforms of a list in turn: without a Wayland plugin or compositor, the
    // window goes to the X server.
    if (wayland && x && !names.contains("xcb")) qputenv("QT_QPA_PLATFORM", requested + ";xcb");
    const Choice tried = IsWayland(first) ? Choice::Wayland : Choice::X;
    if (x) return tried;
    // Left to Qt, which may reach a Wayland compositor; only it knows its plugins.
    if (wayland && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return Choice::Wayland;
    throw NoDisplay();
}

}  // namespace PlatformChoice
