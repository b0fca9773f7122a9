#include "FirstActivation.h"

#include <QGuiApplication>
#include <QWidget>

namespace X11 {

void ActivateOnceMapped(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // Qt's X11 window holds the request until the server reports the window mapped, then sets
    // the input focus itself where no manager takes _NET_ACTIVE_WINDOW requests.
    window.activateWindow();
}

}  // namespace X11
