// The program's window as a user meets it, on a real X server with a window manager.
#include "XSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t kBlack = 0x000000;
const std::string kSampleText = "エディットボックス";

// Pixels of `area` (relative to the shot) whose colour is not `colour`.
int CountOther(const Screenshot& shot, const Rect& area, std::uint32_t colour,
               const Rect& except = {0, 0, 0, 0}) {
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const bool excepted = x >= except.x && x < except.x + except.width &&
                                  y >= except.y && y < except.y + except.height;
            if (!excepted && shot.At(x, y) != colour) ++count;
        }
    }
    return count;
}

// Pixels of the selection highlight (the palette's blue) within `area`.
int CountHighlight(const Screenshot& shot, const Rect& area) {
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

std::string Clipboard() { return RunCommand("timeout 5 xclip -o -selection clipboard"); }

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x_.Connected()) << "needs an X display with a window manager: run "
                                       "scripts/test.sh, which starts them";
        folder_ = std::filesystem::temp_directory_path() /
                  ("stripview-window-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        program_.emplace(STRIPVIEW_EXECUTABLE, folder_.string());
        std::vector<Window> windows;
        ASSERT_TRUE(WaitUntil([&] { return !(windows = x_.ClientsOf(program_->Pid())).empty(); },
                              15s))
            << "no window appeared";
        window_ = windows.front();
        client_ = x_.ClientArea(window_);
        shot_ = x_.CaptureSettled(client_);
    }

    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The edit box inside the strip, in client coordinates, for a client of height `height`.
    static Rect EditBox(int height) { return {-1 + 16, height - 55 + 16, 185, 21}; }

    XSession x_;
    std::filesystem::path folder_;
    std::optional<RunningProgram> program_;
    Window window_ = 0;
    Rect client_{};
    Screenshot shot_;
};

TEST_F(MainWindowTest, OpensOneWindowAtTheDesignedSizeCentredOnTheDesktop) {
    EXPECT_EQ(client_.width, 489);
    EXPECT_EQ(client_.height, 351);
    const std::vector<long> frame = x_.FrameExtents(window_);  // left, right, top, bottom
    ASSERT_EQ(frame.size(), 4u);
    const Rect screen = x_.Screen();
    const long outerWidth = client_.width + frame[0] + frame[1];
    const long outerHeight = client_.height + frame[2] + frame[3];
    EXPECT_EQ(client_.x - frame[0], screen.width / 2 - outerWidth / 2);
    EXPECT_EQ(client_.y - frame[2], screen.height / 2 - outerHeight / 2);

    EXPECT_EQ(x_.ClientsOf(program_->Pid()).size(), 1u);
    EXPECT_EQ(x_.Title(window_), "Form1");
    EXPECT_FALSE(x_.SkipsTaskbar(window_));
}

TEST_F(MainWindowTest, CarriesTheApplicationIconInEverySize) {
    const std::vector<int> sizes = x_.IconSizes(window_);
    for (int size : {16, 24, 32, 48, 256}) {
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), size * 1000 + size), sizes.end())
            << size << " x " << size;
    }
}

TEST_F(MainWindowTest, ShowsAnOpaqueBlackStripHoldingTheEditBox) {
    const Rect edit = EditBox(351);
    EXPECT_EQ(CountOther(shot_, {0, 296, 488, 55}, kBlack, edit), 0);
    // The strip ends one column short of the right edge and starts at row 296.
    EXPECT_EQ(CountOther(shot_, {488, 296, 1, 55}, kBlack), 55);
    EXPECT_EQ(CountOther(shot_, {0, 295, 488, 1}, kBlack), 488);
    // The edit box shows its white field and, selected, its text.
    EXPECT_GT(CountOther(shot_, edit, kBlack), edit.width * edit.height / 2);
    EXPECT_GT(CountHighlight(shot_, edit), 100);
}

TEST_F(MainWindowTest, EditBoxHasTheFocusAndTypingReplacesItsText) {
    RunCommand("xdotool key ctrl+c");
    EXPECT_EQ(Clipboard(), kSampleText) << "the whole sample text is selected";

    RunCommand("xdotool type --delay 20 abc");
    RunCommand("xdotool key ctrl+a ctrl+c");
    EXPECT_EQ(Clipboard(), "abc");
}

TEST_F(MainWindowTest, ResizingCarriesTheStripAndEditBoxAlong) {
    x_.RequestResize(window_, 800, 600);
    ASSERT_TRUE(WaitUntil([&] { return x_.ClientArea(window_).width == 800 &&
                                       x_.ClientArea(window_).height == 600; },
                          5s));
    const Screenshot shot = x_.CaptureSettled(x_.ClientArea(window_));
    const Rect edit = EditBox(600);
    EXPECT_EQ(CountOther(shot, {0, 545, 799, 55}, kBlack, edit), 0);
    EXPECT_EQ(CountOther(shot, {0, 544, 799, 1}, kBlack), 799);
    EXPECT_EQ(CountOther(shot, {799, 545, 1, 55}, kBlack), 55);
    EXPECT_GT(CountHighlight(shot, edit), 100);
}

TEST_F(MainWindowTest, ClosingThroughTheWindowManagerEndsWithExitCodeZero) {
    x_.RequestClose(window_);
    EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0));
}

}  // namespace
