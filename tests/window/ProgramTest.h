// The fixture of the window tests: the real program started in a folder of its own, with the
// helpers that read its pixels.
#pragma once

#include "XSession.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QRect>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace std::chrono_literals;

inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

inline constexpr std::uint32_t kBlack = 0x000000;
inline const std::string kSampleText = "エディットボックス";

// Pixels of `area` (relative to the shot) whose colour is not `colour`.
inline int CountOther(const Screenshot& shot, const Rect& area, std::uint32_t colour,
                      const Rect& except = {0, 0, 0, 0}) {
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const bool excepted = x >= except.x && x < except.x + except.width && y >= except.y &&
                                  y < except.y + except.height;
            if (!excepted && shot.At(x, y) != colour) ++count;
        }
    }
    return count;
}

// The bounding box of the pixels in `area` that are not black.
inline Rect NotBlackBounds(const Screenshot& shot, const Rect& area) {
    int left = area.x + area.width, top = area.y + area.height, right = -1, bottom = -1;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (shot.At(x, y) == kBlack) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

// Pixels of the selection highlight (the palette's blue) within `area`.
inline int CountHighlight(const Screenshot& shot, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::uint32_t p = shot.At(x, y);
            const int r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (b > 150 && r < 100 && g > 100 && g < 180) ++count;
        }
    }
    return count;
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lines of the program's error report among what it wrote to standard error; the toolkit
// may add warnings of its own.
inline std::vector<std::string> ReportLines(const std::string& errorOutput) {
    std::vector<std::string> lines;
    std::istringstream in(errorOutput);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("stripview: ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

// The screen's pixels as an image, for comparing with the picture the program was shown.
inline QImage ToImage(const Screenshot& shot) {
    QImage image(shot.area.width, shot.area.height, QImage::Format_RGB32);
    for (int y = 0; y < shot.area.height; ++y) {
        for (int x = 0; x < shot.area.width; ++x) image.setPixel(x, y, shot.At(x, y));
    }
    return image;
}

inline Rect AsRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Starts the program in a folder of its own, with or without a test.png there.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x_.Connected()) << "needs an X display with a window manager: run "
                                       "scripts/test.sh, which starts them";
        folder_ = std::filesystem::temp_directory_path() /
                  ("stripview-window-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void Start(const LaunchOptions& options = {},
               const std::string& executable = STRIPVIEW_EXECUTABLE) {
        program_.emplace(executable, folder_.string(), options);
        windowOwner_ = program_->Pid();
    }

    // The program's window titled `title`, once it is up.
    Window WaitForWindow(const std::string& title) {
        Window found = 0;
        WaitUntil(
            [&] {
                for (Window w : x_.ClientsOf(windowOwner_)) {
                    if (x_.Title(w) == title) found = w;
                }
                return found != 0;
            },
            15s);
        return found;
    }

    // Waits for the main window to be up and active, and captures its client area once painted.
    void WaitForMainWindow() {
        window_ = WaitForWindow("Form1");
        ASSERT_NE(window_, 0u) << "no main window appeared";
        ASSERT_TRUE(WaitUntil([&] { return x_.ActiveWindow() == window_; }, 5s))
            << "the main window did not become active";
        client_ = x_.ClientArea(window_);
        shot_ = x_.CaptureSettled(client_);
    }

    // Presses `keys` (a copy among them) and returns what the program put on the clipboard.
    std::string CopyWith(const std::string& keys) {
        x_.ClearClipboard();
        RunCommand("xdotool key " + keys);
        EXPECT_TRUE(WaitUntil([&] { return x_.ClipboardOwner() != 0; }, 5s)) << "nothing copied";
        return RunCommand("timeout 5 xclip -o -selection clipboard");
    }

    // Expects the one error report, and closes it with its OK button's key.
    void DismissErrorBox() {
        const Window box = WaitForWindow("stripview");
        ASSERT_NE(box, 0u) << "no error box appeared";
        EXPECT_EQ(x_.ClientsOf(windowOwner_).size(), 1u) << "the box comes alone";
        RunCommand("xdotool key Return");
    }

    XSession x_;
    std::filesystem::path folder_;
    std::optional<RunningProgram> program_;
    int windowOwner_ = 0;  // the process whose windows are the program's
    Window window_ = 0;
    Rect client_{};
    Screenshot shot_;
};
