/*
 * Runs a private weston compositor in a temporary runtime folder and reads its screen back as
 * images. The constructor writes the configuration, launches weston and blocks until both the
 * Wayland socket and XWayland are ready, or leaves the reason in problem_. Callers check that
 * first, since the client environment and the screenshots rely on the folder, socket and display
 * name set up there. Each screen reading runs the screenshooter afresh, and the bare-desktop check
 * compares that picture with the configured background colour.
 */
#include "WestonSession.h"

#include "ProgramTest.h"

#include <cstdlib>
#include <fstream>
#include <regex>

namespace {

constexpr const char* kSocket = "stripview-test";
// Held without alpha: the configuration puts 0xff before its six digits, giving 0xff204060, and
// ShowsNoWindow masks alpha off before comparing.
constexpr QRgb kBackground = 0x204060;

}  // namespace

WestonSession::WestonSession(int scale) {
    // mkdtemp replaces the XXXXXX in place, so runtime_ takes the name only after it succeeds and
    // stays empty on failure.
    std::string folder = (std::filesystem::temp_directory_path() / "stripview-weston-XXXXXX");
    if (!mkdtemp(folder.data())) {  // 0700, as a runtime folder must be
        problem_ = "no runtime folder";
        return;
    }
    runtime_ = folder;
    const std::filesystem::path log = runtime_ / "weston.log";
    // No panel, whose clock changes the screen, and a plain background: a screen without
    // windows is always the same.
    const std::filesystem::path config = runtime_ / "weston.ini";
    std::ofstream(config) << "[shell]\npanel-position=none\nbackground-color=0xff"
                          << QString::number(kBackground, 16).rightJustified(6, '0').toStdString()
                          << "\n";
    weston_.emplace(
        std::vector<std::string>{"weston", "--config=" + config.string(),
                                 "--backend=headless-backend.so", "--use-pixman", "--xwayland",
                                 "--debug", std::string("--socket=") + kSocket, "--width=1024",
                                 "--height=768", "--scale=" + std::to_string(scale),
                                 "--idle-time=0", "--log=" + log.string()},
        runtime_.string(),
        LaunchOptions{{"XDG_RUNTIME_DIR=" + runtime_.string(), "WAYLAND_DISPLAY", "DISPLAY"},
                      (runtime_ / "weston.err").string(),
                      {}});
    // XWayland's display is named in the log once weston listens for X clients.
    const std::regex listening("xserver listening on display (:[0-9]+)");
    const bool up = WaitUntil(
        [&] {
            std::smatch match;
            // The match points into this string, so it needs a name that outlives the search;
            // group 1 is the display with its colon, such as ":1".
            const std::string text = ReadAll(log);
            if (!std::filesystem::exists(runtime_ / kSocket) ||
                !std::regex_search(text, match, listening))
                return false;
            xDisplay_ = match[1];
            return true;
        },
        20s);
    if (!up) problem_ = "weston did not start: " + ReadAll(log) + ReadAll(runtime_ / "weston.err");
}

WestonSession::~WestonSession() {
    weston_.reset();  // ends weston and XWayland with it
    // Comes after weston's end, as its socket and logs live in this folder.
    if (!runtime_.empty()) std::filesystem::remove_all(runtime_);
}

std::vector<std::string> WestonSession::ClientEnvironment(bool withX) const {
    return {"XDG_RUNTIME_DIR=" + runtime_.string(), std::string("WAYLAND_DISPLAY=") + kSocket,
            withX ? "DISPLAY=" + xDisplay_ : "DISPLAY", "QT_QPA_PLATFORM"};
}

QImage WestonSession::Screenshot() const {
    // The screenshooter writes wayland-screenshot-<time>.png into its working folder.
    const std::filesystem::path shots = runtime_ / "shots";
    // Emptied before each shot, so the first entry found below is the new one and not an earlier
    // screen.
    std::filesystem::remove_all(shots);
    std::filesystem::create_directory(shots);
    RunCommand("cd '" + shots.string() + "' && XDG_RUNTIME_DIR='" + runtime_.string() +
               "' WAYLAND_DISPLAY=" + kSocket + " weston-screenshooter >/dev/null 2>&1");
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
        return QImage(QString::fromStdString(entry.path().string()))
            .convertToFormat(QImage::Format_RGB32);
    }
    return {};
}

bool WestonSession::ShowsNoWindow() const {
    const QImage screen = Screenshot();
    // A failed screenshot does not count as a bare desktop, so a caller waiting for one polls
    // again.
    if (screen.isNull()) return false;
    for (int y = 0; y < screen.height(); ++y) {
        // Screenshot converts to RGB32, four bytes a pixel, which lets a row be read as QRgb.
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if ((row[x] & 0xFFFFFF) != kBackground) return false;
        }
    }
    return true;
}
