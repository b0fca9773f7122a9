// A Wayland desktop of the test's own: weston on its headless backend, drawing with pixman
// (without it the output stays empty), with XWayland for X clients, and the screen read with
// weston's screenshooter, which its debug option allows. It has no seat: no keyboard or pointer
// reaches its clients.
#pragma once

#include "XSession.h"

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class WestonSession {
public:
    // Starts weston with one output of 1024 x 768 of its logical pixels, each drawn as
    // `scale` x `scale` of the screen's; Problem() says what went wrong, if anything.
    explicit WestonSession(int scale = 1);
    ~WestonSession();
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;

    const std::string& Problem() const { return problem_; }
    // XWayland's display, ":N".
    const std::string& XDisplay() const { return xDisplay_; }
    // What a client of this desktop has in its environment: its runtime folder and the
    // compositor's socket, and DISPLAY too if `withX`; no platform named.
    std::vector<std::string> ClientEnvironment(bool withX) const;
    // The whole output in the screen's pixels, or a null image where the screenshooter failed.
    QImage Screenshot() const;
    // Whether the screen shows the plain background alone.
    bool ShowsNoWindow() const;

private:
    std::filesystem::path runtime_;  // XDG_RUNTIME_DIR, only weston's
    std::optional<RunningProgram> weston_;
    std::string xDisplay_;
    std::string problem_;
};
