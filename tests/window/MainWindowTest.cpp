// The program's window as a user meets it, on a real X server with a window manager.
#include "ProgramTest.h"

#include <fstream>

namespace {

// Without test.png: the error report, then the window as designed.
class MainWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Start();
        DismissErrorBox();
        WaitForMainWindow();
    }

    // The edit box inside the strip, in client coordinates, for a client of height `height`.
    static Rect EditBox(int height) { return {-1 + 16, height - 55 + 16, 185, 21}; }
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

TEST_F(MainWindowTest, WindowClassMatchesTheDesktopEntry) {
    // Docks match a window to its launcher by StartupWMClass against WM_CLASS's class name.
    std::ifstream entry(DESKTOP_ENTRY);
    std::string line, startupClass;
    while (std::getline(entry, line)) {
        if (line.rfind("StartupWMClass=", 0) == 0) startupClass = line.substr(15);
    }
    ASSERT_FALSE(startupClass.empty()) << DESKTOP_ENTRY;
    const std::vector<std::string> names = x_.WindowClass(window_);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], startupClass);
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
    EXPECT_EQ(CopyWith("ctrl+c"), kSampleText) << "the whole sample text is selected";

    RunCommand("xdotool type --delay 20 abc");
    EXPECT_EQ(CopyWith("ctrl+a ctrl+c"), "abc");
}

TEST_F(MainWindowTest, AClickPlacesTheCaretWithoutSelectingAll) {
    // The click into the text puts the caret there; what was typed goes in beside the text.
    const Rect edit = EditBox(351);
    RunCommand("xdotool mousemove " + std::to_string(client_.x + edit.x + 40) + " " +
               std::to_string(client_.y + edit.y + 10) + " click 1");
    RunCommand("xdotool type Z");
    const std::string text = CopyWith("ctrl+a ctrl+c");
    EXPECT_NE(text, "Z") << "the click selected all";
    EXPECT_EQ(text.size(), kSampleText.size() + 1) << text;
    EXPECT_NE(text.find('Z'), std::string::npos) << text;
}

TEST_F(MainWindowTest, ResizingCarriesTheStripAndEditBoxAlong) {
    x_.RequestResize(window_, 800, 600);
    ASSERT_TRUE(WaitUntil(
        [&] { return x_.ClientArea(window_).width == 800 && x_.ClientArea(window_).height == 600; },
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
