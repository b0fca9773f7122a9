// Drives the real program on an X server with a window manager, as a user would: starts it in a
// folder, finds its window, reads its pixels from the screen, types, resizes and closes it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

// Kept free of Xlib's header, whose macros clash with test frameworks.
struct _XDisplay;
using Window = unsigned long;

struct Rect {
    int x, y, width, height;
    bool operator==(const Rect&) const = default;
};

// Pixels of a rectangle of the screen, 0xRRGGBB each.
struct Screenshot {
    Rect area;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * area.width + x]; }
    bool operator==(const Screenshot&) const = default;
};

class XSession {
public:
    XSession();  // connects to $DISPLAY; Connected() tells whether that worked
    ~XSession();
    bool Connected() const { return display_ != nullptr; }

    // The managed top-level windows of a process, from the window manager's client list.
    std::vector<Window> ClientsOf(int pid);
    // The client area in screen coordinates.
    Rect ClientArea(Window window);
    // Left, right, top and bottom widths of the window manager's frame.
    std::vector<long> FrameExtents(Window window);
    std::string Title(Window window);
    // WM_CLASS: the instance name and the class name.
    std::vector<std::string> WindowClass(Window window);
    bool SkipsTaskbar(Window window);
    // The sizes of the images in the window's icon (_NET_WM_ICON), as width * 1000 + height.
    std::vector<int> IconSizes(Window window);
    // The width and height of the whole screen.
    Rect Screen();

    Screenshot Capture(const Rect& area);
    // Captures `area` until two captures 100 ms apart agree.
    Screenshot CaptureSettled(const Rect& area);

    void RequestResize(Window window, int width, int height);
    // Asks the window manager to maximise the window, or to restore it.
    void RequestMaximized(Window window, bool maximized);
    void RequestClose(Window window);

private:
    unsigned long Intern(const char* name);
    std::vector<unsigned long> Cardinals(Window window, const char* property, unsigned long type);

    _XDisplay* display_;
};

// The program running in its own process, in a given working directory.
class RunningProgram {
public:
    RunningProgram(const std::string& executable, const std::string& workingDirectory);
    ~RunningProgram();
    int Pid() const { return pid_; }
    // The exit code once the process has ended within `timeout`, or nothing.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

private:
    int pid_;
    bool reaped_ = false;
};

// Runs a shell command and returns what it printed.
std::string RunCommand(const std::string& command);

// Polls `condition` every 50 ms until it holds or `timeout` passes.
template <class F>
bool WaitUntil(F condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        struct timespec pause {
            0, 50'000'000
        };
        nanosleep(&pause, nullptr);
    }
    return true;
}
