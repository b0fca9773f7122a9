// Japanese typed through a real input method (fcitx5 with mozc, in a session of the test's
// own): the reading shows as preedit text inside the see-through edit box, converts, and the
// committed text replaces the selected sample text, while the strip around the edit box stays
// the exact blend of the picture under it.
#include "tests/common/StripPixels.h"
#include "tests/common/TestPictures.h"
#include "CopiesForOtherUsers.h"
#include "ProgramTest.h"

#include <csignal>

namespace {

const Rect kEditBox{15, 441, 185, 21};      // Edit1 at 16, 16 inside Panel1 at -1, 425
const Rect kInsideFrame{18, 444, 179, 15};  // where the text goes, inside the focus frame

// Pixels of dark text inside the edit box's white field: the field shows at least 150 in every
// channel, text drawn in black at most 105.
int TextPixels(const Screenshot& shot) {
    int count = 0;
    for (int y = kInsideFrame.y; y < kInsideFrame.y + kInsideFrame.height; ++y) {
        for (int x = kInsideFrame.x; x < kInsideFrame.x + kInsideFrame.width; ++x) {
            const std::uint32_t p = shot.At(x, y);
            if ((p >> 16) < 110 && ((p >> 8) & 0xFF) < 110 && (p & 0xFF) < 110) ++count;
        }
    }
    return count;
}

// Pixels of the edit box that differ between two shots. The caret alone, blinking, makes at
// most its height.
int EditBoxDifferences(const Screenshot& a, const Screenshot& b) {
    int count = 0;
    for (int y = kEditBox.y; y < kEditBox.y + kEditBox.height; ++y) {
        for (int x = kEditBox.x; x < kEditBox.x + kEditBox.width; ++x)
            count += a.At(x, y) != b.At(x, y);
    }
    return count;
}
constexpr int kMoreThanTheCaret = 20;

QRect ToQRect(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

class InputMethodTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(picture_.save(QString::fromStdString((folder_ / "test.png").string()), "PNG"));
        session_ = (folder_ / "session.pid").string();
        // As root, the session and the program in it run as nobody.
        Start({{}, {}, {forTheSession_.Copy(INPUT_METHOD_SESSION), "run", session_}},
              forTheSession_.Copy(STRIPVIEW_EXECUTABLE));
        ASSERT_TRUE(WaitUntil([&] { return !ReadAll(session_).empty(); }, 20s))
            << "the input method session did not start the program";
        windowOwner_ = std::stoi(ReadAll(session_));
        WaitForMainWindow();
    }
    void TearDown() override {
        // Ending the program lets the session end its input method too.
        if (windowOwner_ > 0) kill(windowOwner_, SIGTERM);
        if (program_) program_->WaitForExit(15s);
        ProgramTest::TearDown();
    }

    // What fcitx5-remote says in the session: 1 once an input box has an input context, 2
    // with the input method on.
    std::string Remote() {
        return RunCommand(std::string(INPUT_METHOD_SESSION) + " remote " + session_ +
                          " 2>/dev/null");
    }

    // The client once its edit box shows more than a caret's change from `before`.
    Screenshot ChangedFrom(const Screenshot& before) {
        Screenshot shot = before;
        WaitUntil(
            [&] {
                shot = x_.CaptureSettled(client_);
                return EditBoxDifferences(shot, before) > kMoreThanTheCaret;
            },
            5s);
        return shot;
    }

    const QImage picture_ = Gradient(640, 480);
    std::string session_;
    CopiesForOtherUsers forTheSession_;
};

TEST_F(InputMethodTest, ConvertsAReadingAndCommitsItOverTheSelection) {
    ASSERT_EQ(client_.width, 640);
    EXPECT_EQ(Mismatches(ToImage(shot_), SeenThroughStrip(picture_, 425), ToQRect(kEditBox)), 0);
    EXPECT_GT(CountHighlight(shot_, kInsideFrame), 50) << "the sample text starts selected";
    ASSERT_TRUE(WaitUntil([&] { return Remote() == "1\n"; }, 10s)) << Remote();
    RunCommand("xdotool key ctrl+space");
    ASSERT_TRUE(WaitUntil([&] { return Remote() == "2\n"; }, 5s)) << Remote();

    RunCommand("xdotool type --delay 50 nihongo");
    const Screenshot reading = ChangedFrom(shot_);
    EXPECT_EQ(Mismatches(ToImage(reading), SeenThroughStrip(picture_, 425), ToQRect(kEditBox)), 0);
    // Only a few edge pixels of the text itself may look like the highlight.
    EXPECT_LT(CountHighlight(reading, kInsideFrame), 10) << "the selection gave way to the reading";
    EXPECT_GT(TextPixels(reading), 40) << "the reading shows inside the edit box";

    RunCommand("xdotool key space");
    const Screenshot converted = ChangedFrom(reading);
    EXPECT_GT(EditBoxDifferences(converted, reading), kMoreThanTheCaret) << "the conversion shows";
    EXPECT_EQ(Mismatches(ToImage(converted), SeenThroughStrip(picture_, 425), ToQRect(kEditBox)), 0);

    RunCommand("xdotool key Return");
    const Screenshot committed = ChangedFrom(converted);
    EXPECT_GT(EditBoxDifferences(committed, converted), kMoreThanTheCaret) << "the commit shows";
    EXPECT_EQ(Mismatches(ToImage(committed), SeenThroughStrip(picture_, 425), ToQRect(kEditBox)), 0);
    EXPECT_GT(TextPixels(committed), 40);
    EXPECT_EQ(CopyWith("ctrl+a ctrl+c"), "日本語") << "the committed text replaced the whole sample text";
}

}  // namespace
