#include "SessionBus.h"

#include <QDBusConnection>
#include <QGuiApplication>

namespace SessionBus {

std::jthread ConnectAhead() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    // Qt keeps the connection once made, for every thread; the bridge then finds it (or waits
    // for it under Qt's own lock while it is being made).
    return std::jthread([] { QDBusConnection::sessionBus(); });
}

}  // namespace SessionBus
