// Picks the toolkit's window system before the toolkit starts. Qt ends the process with an
// abort when no platform it tries can start; checking first turns that into a clear error.
#pragma once

namespace PlatformChoice {

enum class Choice {
    X,        // Qt's X platform
    Wayland,  // Qt's Wayland plugin, tried first
    Other,    // a platform QT_QPA_PLATFORM names, left to Qt
};

// Picks X where a server is reachable and no platform is named in QT_QPA_PLATFORM, else Wayland
// where a compositor is named in WAYLAND_DISPLAY; lets a requested Wayland platform fall back to
// X; and throws Exception when neither can be reached. Other platforms that QT_QPA_PLATFORM
// names (offscreen, say) are left as they are.
Choice Prepare();

}  // namespace PlatformChoice
