// The program under each window manager it may meet, and under none: each on an X server of its
// own, the window centred by its outer frame as that manager tells it, active with the edit
// box's text selected, and closed with exit code 0.
#include "tests/common/TestPictures.h"
#include "ProgramTest.h"

#include <poll.h>
#include <unistd.h>

namespace {

struct Manager {
    const char* name;
    std::vector<std::string> command;  // empty: no window manager
    int starts;                        // more for a manager whose fault came now and then
};

void PrintTo(const Manager& manager, std::ostream* out) { *out << manager.name; }

const Manager kManagers[] = {
    {"openbox", {"openbox", "--sm-disable"}, 1},
    {"icewm", {"icewm"}, 1},
    {"fluxbox", {"fluxbox"}, 1},
    {"xfwm4_without_compositor", {"xfwm4", "--compositor=off"}, 5},
    {"xfwm4_with_compositor", {"xfwm4"}, 5},
    {"metacity", {"metacity", "--sm-disable"}, 1},
    {"mutter", {"mutter", "--x11", "--replace", "--sm-disable"}, 1},
    {"none", {}, 1},
};

// The picture: 640 x 400, so the strip starts at row 345 and Edit1 lies at 16, 16 inside it.
constexpr int kWidth = 640, kHeight = 400;
const Rect kEditBox{15, kHeight - 55 + 16, 185, 21};

bool OnPath(const std::string& name) {
    return RunCommand("command -v '" + name + "' >/dev/null && echo found") == "found\n";
}

// Starts `command` (its first word found on PATH) with `environment` into `running`, which ends
// it when it goes.
void StartCommand(std::optional<RunningProgram>& running, const std::vector<std::string>& command,
                  const std::vector<std::string>& environment, const std::string& folder,
                  const std::string& errorOutput) {
    running.emplace(command, folder, LaunchOptions{environment, errorOutput, {}});
}

class WindowManagerTest : public testing::TestWithParam<Manager> {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("stripview-wm-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        ASSERT_TRUE(Gradient(kWidth, kHeight)
                        .save(QString::fromStdString((folder_ / "test.png").string()), "PNG"));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Starts Xvfb on a display it picks itself and connects to it.
    void StartServer() {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        // The server writes its display's number to the pipe's end it is handed.
        const std::vector<std::string> command = {"Xvfb", "-displayfd", std::to_string(pipeFds[1]),
                                                  "-screen", "0", "1600x1200x24", "-nolisten",
                                                  "tcp"};
        StartCommand(server_, command, {}, folder_.string(), (folder_ / "xvfb.txt").string());
        close(pipeFds[1]);
        std::string number;
        pollfd wait{pipeFds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10'000) == 1 && read(pipeFds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(pipeFds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb named no display: " << ReadAll(folder_ / "xvfb.txt");
        display_ = ":" + number;
        x_.emplace(display_.c_str());
        ASSERT_TRUE(x_->Connected()) << "cannot connect to " << display_;
    }

    std::filesystem::path folder_;
    std::string display_;
    std::optional<RunningProgram> server_;
    std::optional<XSession> x_;
    std::optional<RunningProgram> manager_;
};

TEST_P(WindowManagerTest, CentredByTheOuterFrameActiveWithTheTextSelectedAndClosesCleanly) {
    const Manager& manager = GetParam();
    if (!manager.command.empty() && !OnPath(manager.command[0])) {
        GTEST_SKIP() << manager.command[0] << " is not installed";
    }
    StartServer();
    if (HasFatalFailure()) return;
    const std::string displayVariable = "DISPLAY=" + display_;
    if (!manager.command.empty()) {
        StartCommand(manager_, manager.command, {displayVariable}, folder_.string(),
                     (folder_ / "manager.txt").string());
        if (!WaitUntil([&] { return x_->ManagerRunning(); }, 20s)) {
            GTEST_SKIP() << manager.name << " did not claim the screen: "
                         << ReadAll(folder_ / "manager.txt");
        }
    }
    const Rect screen = x_->Screen();
    for (int start = 1; start <= manager.starts; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        RunningProgram program(STRIPVIEW_EXECUTABLE, folder_.string(),
                               {{displayVariable, "QT_QPA_PLATFORM=xcb"}, {}, {}});
        Window window = 0;
        ASSERT_TRUE(WaitUntil(
            [&] { return (window = x_->FindViewable(program.Pid(), "Form1")) != 0; }, 15s))
            << "no window appeared";

        const bool active = WaitUntil(
            [&] {
                return manager.command.empty() ? x_->FocusWithin(window)
                                               : x_->ActiveWindow() == window;
            },
            5s);
        EXPECT_TRUE(active) << "the window is not active";

        // Left, right, top, bottom; none without a manager, and perhaps only once it is mapped.
        std::vector<long> frame(4, 0);
        if (!manager.command.empty()) {
            EXPECT_TRUE(WaitUntil([&] { return x_->FrameExtents(window).size() == 4; }, 5s))
                << "no _NET_FRAME_EXTENTS";
            if (x_->FrameExtents(window).size() == 4) frame = x_->FrameExtents(window);
        }
        const long outerWidth = kWidth + frame[0] + frame[1];
        const long outerHeight = kHeight + frame[2] + frame[3];
        const Rect expected{int(screen.width / 2 - outerWidth / 2 + frame[0]),
                            int(screen.height / 2 - outerHeight / 2 + frame[2]), kWidth, kHeight};
        // A manager that tells the frame only once the window is up sees it placed again.
        WaitUntil([&] { return x_->ClientArea(window) == expected; }, 5s);
        const Rect client = x_->ClientArea(window);
        EXPECT_EQ(client, expected) << "frame " << frame[0] << ", " << frame[1] << ", "
                                    << frame[2] << ", " << frame[3];

        // Painted once the window is up, which a compositing manager shows a moment later.
        EXPECT_TRUE(WaitUntil(
            [&] { return CountHighlight(x_->CaptureSettled(client), kEditBox) > 50; }, 5s))
            << "the edit box's text is not selected";

        x_->RequestDelete(window);
        EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Managers, WindowManagerTest, testing::ValuesIn(kManagers),
                         [](const testing::TestParamInfo<Manager>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
