// first_paint: launches a command on $DISPLAY and reports how long its first top-level window
// took to be mapped, to be first drawn into and to be drawn over whole (X Damage), then the
// memory the command and the X server hold while the window shows.
//
//   first_paint [--server-pid PID] [--settle MS] [--timeout MS] -- COMMAND [ARGUMENT...]
//
// Prints one line: map_ms=… damage_ms=… covered_ms=… pss_kib=… server_pss_kib=… peak_kib=…
// The X server should have no window manager, so a client's window is a child of the root.
// Memory is the proportional set size (/proc/PID/smaps_rollup), so pages that the command
// shares with the server (MIT-SHM) count once over both; it is read once no drawing has come
// for --settle milliseconds; peak_kib is the most the command ever had resident (VmHWM), its
// window buffer's shared pages included. The command is ended with SIGTERM afterwards.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A field of a process's /proc file, in KiB, or -1 when it cannot be read.
long ProcessKib(pid_t pid, const char* file, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
    }
    return -1;
}

// Pss of a process.
long ProportionalSetSize(pid_t pid) { return ProcessKib(pid, "smaps_rollup", "Pss:"); }

// The most a process has had resident, its window buffer's shared memory included.
long PeakResidentSize(pid_t pid) { return ProcessKib(pid, "status", "VmHWM:"); }

// The server frees what the previous client held a moment after that client is gone: waits
// until its size holds still (within 256 KiB over 100 ms, for at most 3 s).
long SettledSize(pid_t pid) {
    long size = ProportionalSetSize(pid);
    for (int i = 0; i < 30; ++i) {
        usleep(100'000);
        const long next = ProportionalSetSize(pid);
        if (std::labs(next - size) < 256) return next;
        size = next;
    }
    return size;
}

pid_t Launch(char** command) {
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    return pid;
}

struct Options {
    pid_t serverPid = 0;
    int settleMs = 500;
    int timeoutMs = 60000;
    char** command = nullptr;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--" && i + 1 < argc) {
            options.command = argv + i + 1;
            return true;
        }
        if (i + 1 >= argc) return false;
        if (arg == "--server-pid")
            options.serverPid = std::atoi(argv[++i]);
        else if (arg == "--settle")
            options.settleMs = std::atoi(argv[++i]);
        else if (arg == "--timeout")
            options.timeoutMs = std::atoi(argv[++i]);
        else
            return false;
    }
    return false;
}

// A window may be gone by the time we ask about it; that is no reason to stop measuring.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Waits for the next X event for at most `ms` milliseconds; false on timeout.
bool NextEvent(Display* display, XEvent& event, int ms) {
    if (!XPending(display)) {
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, ms) <= 0) return false;
    }
    XNextEvent(display, &event);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: first_paint [--server-pid PID] [--settle MS] [--timeout MS] -- "
                     "COMMAND [ARGUMENT...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_paint: cannot open display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_paint: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const long serverBefore = options.serverPid ? SettledSize(options.serverPid) : 0;
    const Clock::time_point start = Clock::now();
    const pid_t child = Launch(options.command);

    // Damage objects are made as windows are created, so no drawing before the map is missed.
    Window shown = 0;
    long shownArea = 0;
    XserverRegion drawn = XFixesCreateRegion(display, nullptr, 0);
    double mapMs = -1, damageMs = -1, coveredMs = -1;
    Clock::time_point lastDrawing = start;
    XEvent event;
    while (MillisecondsSince(start) < options.timeoutMs) {
        const int wait = shown && damageMs >= 0 ? options.settleMs : 100;
        if (!NextEvent(display, event, wait)) {
            if (shown && damageMs >= 0 && MillisecondsSince(lastDrawing) >= options.settleMs) {
                break;
            }
            continue;
        }
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (event.type == MapNotify && event.xmap.event == root && !shown) {
            shown = event.xmap.window;
            mapMs = MillisecondsSince(start);
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, shown, &attributes))
                shownArea = long(attributes.width) * attributes.height;
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
            if (damage->drawable != shown) continue;
            lastDrawing = Clock::now();
            if (damageMs < 0) damageMs = MillisecondsSince(start);
            if (coveredMs >= 0) continue;
            XRectangle area = damage->area;
            XserverRegion part = XFixesCreateRegion(display, &area, 1);
            XFixesUnionRegion(display, drawn, drawn, part);
            XFixesDestroyRegion(display, part);
            int count = 0;
            XRectangle bounds;
            XRectangle* rects = XFixesFetchRegionAndBounds(display, drawn, &count, &bounds);
            long covered = 0;
            for (int i = 0; i < count; ++i) covered += long(rects[i].width) * rects[i].height;
            if (rects) XFree(rects);
            if (covered >= shownArea) coveredMs = MillisecondsSince(start);
        }
    }
    const long pss = ProportionalSetSize(child);
    const long peak = PeakResidentSize(child);
    const long serverAfter = options.serverPid ? ProportionalSetSize(options.serverPid) : 0;
    std::printf(
        "map_ms=%.1f damage_ms=%.1f covered_ms=%.1f pss_kib=%ld server_pss_kib=%ld "
        "peak_kib=%ld\n",
        mapMs, damageMs, coveredMs, pss, serverAfter - serverBefore, peak);
    std::fflush(stdout);

    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return shown && damageMs >= 0 ? 0 : 1;
}
