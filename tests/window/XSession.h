// Drives the real program on an X server with a window manager, as a user would: starts it in a
// folder, finds its window, reads its pixels from the screen, types, resizes and closes it.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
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
    // Connects to `display`, or to $DISPLAY; Connected() tells whether that worked.
    explicit XSession(const char* display = nullptr);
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
    // The window the window manager has made active, or 0.
    Window ActiveWindow();
    // Whether a window manager has claimed the screen (_NET_SUPPORTING_WM_CHECK on the root).
    bool ManagerRunning();
    // Whether the X input focus is on `window` or inside it.
    bool FocusWithin(Window window);
    // A viewable window of a process titled `title`, framed or not, or 0.
    Window FindViewable(int pid, const std::string& title);
    // The window that holds the clipboard, or 0; clearing it leaves it to no one.
    Window ClipboardOwner();
    void ClearClipboard();

    Screenshot Capture(const Rect& area);
    // Captures `area` until two captures 100 ms apart agree.
    Screenshot CaptureSettled(const Rect& area);

    void RequestResize(Window window, int width, int height);
    // Asks the window manager to maximise the window, or to restore it.
    void RequestMaximized(Window window, bool maximized);
    void RequestClose(Window window);
    // Sends the window WM_DELETE_WINDOW itself, as a window manager does to close it.
    void RequestDelete(Window window);

private:
    unsigned long Intern(const char* name);
    Window FindViewableBelow(Window parent, int pid, const std::string& title, int depth);
    // Sends a ClientMessage about `window` of `type` with `data` to `to`, for `mask`.
    void SendMessage(Window to, long mask, Window window, const char* type,
                     std::initializer_list<long> data);
    std::vector<unsigned long> Cardinals(Window window, const char* property, unsigned long type);

    _XDisplay* display_;
};

// How a program is started besides its working directory.
struct LaunchOptions {
    // "NAME=value" sets a variable, "NAME" alone removes it.
    std::vector<std::string> environment;
    // A file that takes the program's standard error; empty: the test's own.
    std::string errorOutput;
    // A command the program is started through, its arguments before the program's path.
    std::vector<std::string> through;
};

// The program running in its own process group, in a given working directory.
class RunningProgram {
public:
    RunningProgram(const std::string& executable, const std::string& workingDirectory,
                   const LaunchOptions& options = {});
    // The program and its arguments in `command`; `options.through` goes unused.
    RunningProgram(std::vector<std::string> command, const std::string& workingDirectory,
                   const LaunchOptions& options);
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
