// Picks the toolkit's window system before the toolkit starts. Qt ends the process with an
// abort when no platform it tries can start; checking first turns that into a clear error.
#pragma once

namespace DisplayPlatform {

// Lets a requested Wayland platform fall back to X, and throws Exception when no X server can
// be reached for a window system the toolkit would need one for. Other platforms that
// QT_QPA_PLATFORM names (offscreen, say) are left as they are.
void Prepare();

}  // namespace DisplayPlatform
