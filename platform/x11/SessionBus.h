// Qt's accessibility bridge on X11 connects to the D-Bus session bus as soon as the first control
// changes, and the program waits for the connection: several milliseconds, tens on a busy
// machine. Connected beforehand on a thread of its own, the bus is there when the bridge asks.
#pragma once

#include <thread>

namespace SessionBus {

// Call once the QApplication exists. Starts connecting where the platform's accessibility
// bridge will use the session bus (xcb); elsewhere returns an empty thread and connects nothing.
std::jthread ConnectAhead();

}  // namespace SessionBus
