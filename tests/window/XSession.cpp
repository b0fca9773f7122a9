/*
 * Reads and steers windows on an X display through Xlib, and starts and ends the programs that own
 * them. Window facts come mostly from properties, and one that is missing reads as an empty
 * result. A process id links the two halves: the started program supplies it, and the window
 * searches compare it with _NET_WM_PID. Requests are synchronised with the X server, which does
 * not mean that a window manager or client has acted yet, so callers poll for the effect.
 * Connected() must hold before the other session methods are used, since they hand display_
 * straight to Xlib.
 */
#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

// Windows come and go while the tests look at them (an error box closing, say); a request on a
// window that has just gone answers nothing rather than ending the test run.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XSession::XSession(const char* display) : display_(XOpenDisplay(display)) {
    // Xlib keeps one error handler for the whole process, so this covers every open session, and
    // its default handler would exit on the first failed request.
    XSetErrorHandler(IgnoreErrors);
}

XSession::~XSession() {
    if (display_) XCloseDisplay(display_);
}

unsigned long XSession::Intern(const char* name) { return XInternAtom(display_, name, False); }

std::vector<unsigned long> XSession::Cardinals(Window window, const char* property,
                                               unsigned long type) {
    Atom actualType;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // The server returns no items when the property is missing or has another type, so both end as
    // an empty vector.
    if (XGetWindowProperty(display_, window, Intern(property), 0, 4096, False, type, &actualType,
                           &format, &count, &remaining, &data) == Success &&
        data && format == 32) {
        // Xlib hands over format 32 items as C longs, even where a long has 64 bits; reading them
        // as 32-bit integers would split each value in two.
        const auto* longs = reinterpret_cast<unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
}

std::vector<Window> XSession::ClientsOf(int pid) {
    std::vector<Window> windows;
    for (unsigned long window :
         Cardinals(DefaultRootWindow(display_), "_NET_CLIENT_LIST", XA_WINDOW)) {
        const auto owner = Cardinals(window, "_NET_WM_PID", XA_CARDINAL);
        // A listed window without _NET_WM_PID is passed over, as nothing ties it to a process.
        if (!owner.empty() && int(owner[0]) == pid) windows.push_back(window);
    }
    return windows;
}

Rect XSession::ClientArea(Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0, y = 0;
    Window child;
    // A managed window's own x and y are relative to its frame, so its origin is translated to the
    // root to get screen coordinates.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::vector<long> XSession::FrameExtents(Window window) {
    const auto values = Cardinals(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    return std::vector<long>(values.begin(), values.end());
}

std::string XSession::Title(Window window) {
    Atom actualType;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so at most 4096 bytes of the title are read. Its items are
    // single bytes, which makes `count` the length in bytes.
    if (XGetWindowProperty(display_, window, Intern("_NET_WM_NAME"), 0, 1024, False,
                           Intern("UTF8_STRING"), &actualType, &format, &count, &remaining,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    if (data) XFree(data);
    return title;
}

std::vector<std::string> XSession::WindowClass(Window window) {
    XClassHint hint{};
    std::vector<std::string> names;
    if (XGetClassHint(display_, window, &hint)) {
        names = {hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return names;
}

bool XSession::SkipsTaskbar(Window window) {
    const Atom skip = Intern("_NET_WM_STATE_SKIP_TASKBAR");
    for (unsigned long state : Cardinals(window, "_NET_WM_STATE", XA_ATOM)) {
        if (state == skip) return true;
    }
    return false;
}

std::vector<int> XSession::IconSizes(Window window) {
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    std::vector<int> sizes;
    // Width, height, then width * height pixels, for each image in turn.
    if (XGetWindowProperty(display_, window, Intern("_NET_WM_ICON"), 0, 1 << 22, False, XA_CARDINAL,
                           &type, &format, &count, &remaining, &data) == Success &&
        data && format == 32) {
        const auto* v = reinterpret_cast<const unsigned long*>(data);
        // Each step skips two size items and the pixels. With a 16 x 16 and a 32 x 32 image, i
        // goes 0, 258, 1284; the last equals `count` and ends the loop, leaving 16016 and 32032.
        // The test on i + 2 keeps both size items inside the data.
        for (unsigned long i = 0; i + 2 <= count; i += 2 + v[i] * v[i + 1]) {
            sizes.push_back(int(v[i] * 1000 + v[i + 1]));
        }
    }
    if (data) XFree(data);
    return sizes;
}

Rect XSession::Screen() {
    const int screen = DefaultScreen(display_);
    return {0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

Window XSession::ActiveWindow() {
    const auto active = Cardinals(DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : active[0];
}

bool XSession::ManagerRunning() {
    return !Cardinals(DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

// Climbs from the focused window towards the root until it meets `window`. Reaching a top-level
// window without a match means that the focus is elsewhere.
bool XSession::FocusWithin(Window window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    // PointerRoot (1) and None (0) are no windows; a child of `window` has it as an ancestor.
    while (focus > 1) {
        if (focus == window) return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, focus, &root, &parent, &children, &count)) return false;
        // Only the parent is wanted, but XQueryTree allocates the list of children too.
        if (children) XFree(children);
        if (parent == root) return false;
        focus = parent;
    }
    return false;
}

Window XSession::FindViewable(int pid, const std::string& title) {
    // A window manager's frame holds the client a level or two down.
    return FindViewableBelow(DefaultRootWindow(display_), pid, title, 3);
}

Window XSession::FindViewableBelow(Window parent, int pid, const std::string& title, int depth) {
    Window root = 0, parentOfParent = 0, *children = nullptr;
    unsigned int count = 0;
    // The depth is tested first, so that no child list is allocated at the limit. Starting from 3
    // at the root, the search covers the root's children and two levels below them.
    if (depth == 0 || !XQueryTree(display_, parent, &root, &parentOfParent, &children, &count)) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // A window is viewable only if all its ancestors are mapped, so skipping one that is not
        // loses no viewable window beneath it.
        if (!XGetWindowAttributes(display_, children[i], &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        const auto owner = Cardinals(children[i], "_NET_WM_PID", XA_CARDINAL);
        if (!owner.empty() && int(owner[0]) == pid && Title(children[i]) == title) {
            found = children[i];
        } else {
            // A frame usually fails the pid or title test, so the search goes on inside it; the
            // first match ends the loops at every level.
            found = FindViewableBelow(children[i], pid, title, depth - 1);
        }
    }
    if (children) XFree(children);
    return found;
}

Window XSession::ClipboardOwner() { return XGetSelectionOwner(display_, Intern("CLIPBOARD")); }

void XSession::ClearClipboard() {
    XSetSelectionOwner(display_, Intern("CLIPBOARD"), None, CurrentTime);
    // Xlib buffers requests; this sends them and waits until the server has handled them, so a
    // following query sees the clipboard without an owner.
    XSync(display_, False);
}

Screenshot XSession::Capture(const Rect& area) {
    // Reading the root window takes in whatever covers the area, not one window's content. An area
    // reaching off the screen is an X error, which the handler swallows and which shows up here as
    // a null image.
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y,
                              unsigned(area.width), unsigned(area.height), AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("XGetImage failed");
    Screenshot shot{area, {}};
    shot.pixels.reserve(std::size_t(area.width) * area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            // Row by row, as Screenshot::At expects. The mask drops any bits above the 24 of the
            // colour, which would otherwise upset comparisons: 0xFF102030 becomes 0x102030.
            shot.pixels.push_back(std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return shot;
}

// Settled means unchanged over one pause, not painted: a window still blank can settle too, so a
// caller waiting for content has to poll around this. After 50 differing rounds, at least 5 s, it
// returns the last capture, with no sign that it was still changing.
Screenshot XSession::CaptureSettled(const Rect& area) {
    Screenshot previous = Capture(area);
    for (int attempt = 0; attempt < 50; ++attempt) {
        struct timespec pause {
            0, 100'000'000
        };
        nanosleep(&pause, nullptr);
        Screenshot current = Capture(area);
        if (current == previous) return current;
        previous = std::move(current);
    }
    return previous;
}

void XSession::RequestResize(Window window, int width, int height) {
    XResizeWindow(display_, window, unsigned(width), unsigned(height));
    XSync(display_, False);
}

// `data` may hold five longs at most, the room in a format 32 message; those not given stay 0 from
// the zeroed event.
void XSession::SendMessage(Window to, long mask, Window window, const char* type,
                           std::initializer_list<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(type);
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    XSendEvent(display_, to, False, mask, &event);
    XSync(display_, False);
}

void XSession::RequestMaximized(Window window, bool maximized) {
    // Window managers listen on the root with these masks, so the message goes there and names the
    // window it is about. Both directions travel in one message, to change together.
    SendMessage(
        DefaultRootWindow(display_), SubstructureRedirectMask | SubstructureNotifyMask, window,
        "_NET_WM_STATE",
        {maximized ? 1 : 0,  // _NET_WM_STATE_ADD or _REMOVE
         long(Intern("_NET_WM_STATE_MAXIMIZED_VERT")), long(Intern("_NET_WM_STATE_MAXIMIZED_HORZ")),
         2});  // a request on the user's behalf
}

void XSession::RequestClose(Window window) {
    // This leaves the closing to the window manager, so it has no effect where none runs;
    // RequestDelete does not need one.
    SendMessage(DefaultRootWindow(display_), SubstructureRedirectMask | SubstructureNotifyMask,
                window, "_NET_CLOSE_WINDOW", {CurrentTime, 2});  // a request on the user's behalf
}

void XSession::RequestDelete(Window window) {
    // With an empty event mask the server delivers the event to the client that created the
    // window, without a window manager in between.
    SendMessage(window, NoEventMask, window, "WM_PROTOCOLS",
                {long(Intern("WM_DELETE_WINDOW")), CurrentTime});
}

namespace {

std::vector<std::string> Through(const LaunchOptions& options, const std::string& executable) {
    // {"env", "-i"} and "/bin/app" give env -i /bin/app. Pid() is then the process started as env,
    // which stays the program's own only if the wrapper replaces itself with it.
    std::vector<std::string> command = options.through;
    command.push_back(executable);
    return command;
}

}  // namespace

RunningProgram::RunningProgram(const std::string& executable, const std::string& workingDirectory,
                               const LaunchOptions& options)
    : RunningProgram(Through(options, executable), workingDirectory, options) {}

RunningProgram::RunningProgram(std::vector<std::string> command,
                               const std::string& workingDirectory, const LaunchOptions& options) {
    // argv points into the strings of `command`, which must stay unchanged until execvp; the null
    // pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        setpgid(0, 0);  // so that whatever it starts can be ended with it
        // _exit keeps the child from running the test's exit handlers or flushing its copied
        // output buffers. Code 126 means the preparation failed, 127 that the command could not be
        // run.
        if (chdir(workingDirectory.c_str()) != 0) _exit(126);
        for (const std::string& entry : options.environment) {
            const auto equals = entry.find('=');
            if (equals == std::string::npos) {
                unsetenv(entry.c_str());
            } else {
                // The first '=' divides the entry, so "A=b=c" sets A to "b=c", and "A=" sets it to
                // the empty string. A PATH given here also governs execvp's search.
                setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
            }
        }
        if (!options.errorOutput.empty()) {
            // Opened after the chdir, so a relative path lies in the program's working directory.
            const int fd = open(options.errorOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (pid_ > 0) setpgid(pid_, pid_);  // also here, lest a kill come before the child's own
}

RunningProgram::~RunningProgram() {
    if (pid_ > 0 && !reaped_) {
        // The negative pid addresses the whole process group. Once reaped, the pid may belong to
        // another process, hence the check on reaped_.
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> RunningProgram::WaitForExit(std::chrono::milliseconds timeout) {
    int status = 0;
    // WNOHANG makes waitpid return 0 while the program runs. The status can be collected once:
    // after a success, another call finds no child and runs into its timeout.
    const bool ended = WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, timeout);
    if (!ended) return std::nullopt;
    reaped_ = true;
    // Death by a signal is told as a shell does: SIGKILL, 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Takes standard output alone, with its trailing newline. The exit status is dropped, and a
// command that could not be started gives an empty string.
std::string RunCommand(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}
