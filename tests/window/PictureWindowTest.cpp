// The program showing a test.png, on a real X server: the picture at its natural size and the
// strip composed over it at 150/255, exact to the pixel.
#include "tests/common/StripPixels.h"
#include "tests/common/TestPictures.h"
#include "ProgramTest.h"

#include <QImage>

namespace {

// Edit1 at 16, 16 inside Panel1 at -1, 425 for a 640 x 480 picture.
const QRect kEditBox(15, 441, 185, 21);

class PictureWindowTest : public ProgramTest {
protected:
    void ShowPicture(const QImage& picture) {
        ASSERT_TRUE(picture.save(QString::fromStdString((folder_ / "test.png").string()), "PNG"));
        Start();
        WaitForMainWindow();
    }
};

TEST_F(PictureWindowTest, ShowsThePictureWithTheStripSeenThrough) {
    const QImage picture = Gradient(640, 480);
    ShowPicture(picture);
    ASSERT_EQ(client_.width, 640);
    ASSERT_EQ(client_.height, 480);
    EXPECT_EQ(Mismatches(ToImage(shot_), SeenThroughStrip(picture, 425), kEditBox), 0);
    EXPECT_EQ(shot_.At(100, 475), 0x696969u) << "white shows as 105";
    EXPECT_EQ(shot_.At(100, 462), 0x000000u) << "black stays black";
    EXPECT_EQ(shot_.At(639, 475), 0xFFFFFFu) << "the last column is not covered";
    EXPECT_GT(CountHighlight(shot_, AsRect(kEditBox)), 50) << "the edit box with its text selected";
}

TEST_F(PictureWindowTest, CoversAPictureLowerThanTheStripWhole) {
    const QImage picture = Gradient(300, 40);
    ShowPicture(picture);
    ASSERT_EQ(client_.height, 40);
    EXPECT_EQ(Mismatches(ToImage(shot_), SeenThroughStrip(picture, 0), QRect(15, 0, 185, 22)), 0);
}

TEST_F(PictureWindowTest, TypingInTheSeeThroughEditBoxKeepsItSeeThrough) {
    const QImage picture = Gradient(640, 480);
    ShowPicture(picture);
    RunCommand("xdotool type --delay 20 abc");
    EXPECT_EQ(CopyWith("ctrl+a ctrl+c"), "abc");
    RunCommand("xdotool key End");
    // Let the caret blink a few times: each repaint composes afresh, never over itself.
    const Rect editOnScreen = AsRect(kEditBox.translated(client_.x, client_.y));
    Screenshot edit = x_.Capture(editOnScreen);
    int changes = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            Screenshot now = x_.Capture(editOnScreen);
            if (now != edit) ++changes;
            edit = std::move(now);
            return changes >= 4;
        },
        10s))
        << "the caret does not blink";
    const Screenshot shot = x_.CaptureSettled(client_);
    EXPECT_EQ(Mismatches(ToImage(shot), SeenThroughStrip(picture, 425), kEditBox), 0);
    // The edit box's white field over the picture, at 150/255.
    EXPECT_EQ(int(shot.At(190, 451) & 0xFF), Composed(255, qBlue(picture.pixel(190, 451))));
}

// Every way the window's pixels get lost and come back shows the same picture again, drawn
// from what the program holds: maximised, restored, and uncovered by another window.
TEST_F(PictureWindowTest, ALargePictureComesBackWholeAfterMaximiseRestoreAndUncover) {
    const QImage picture = Gradient(1200, 900);
    ShowPicture(picture);
    ASSERT_EQ(client_.width, 1200);
    ASSERT_EQ(client_.height, 900);
    const QRect edit(15, 861, 185, 21);  // Edit1 at 16, 16 inside Panel1 at -1, 845
    const QImage seen = SeenThroughStrip(picture, 845);
    // Pixels of the client that differ from the picture under the strip, outside the edit box.
    const auto wrongIn = [&](const Screenshot& shot, bool quiet = false) {
        return Mismatches(ToImage(shot), seen, edit, quiet);
    };
    EXPECT_EQ(wrongIn(shot_), 0) << "first shown";

    x_.RequestMaximized(window_, true);
    ASSERT_TRUE(WaitUntil([&] { return x_.ClientArea(window_).height > 900 + 55; }, 10s));
    const Rect maximised = x_.ClientArea(window_);
    ASSERT_GT(maximised.width, 1200);
    Screenshot shot = x_.CaptureSettled(maximised);
    // The strip has moved down to the new bottom edge, below the whole picture.
    EXPECT_EQ(Mismatches(ToImage(shot), SeenThroughStrip(picture, picture.height()), QRect()), 0)
        << "maximised";
    const QRgb face = shot.At(maximised.width - 1, 0);
    const int low = maximised.height - 3;
    EXPECT_EQ(shot.At(1300, low), uint32_t(qRgb(Composed(0, qRed(face)), Composed(0, qGreen(face)),
                                                Composed(0, qBlue(face))) &
                                           0xFFFFFF))
        << "the strip over the form's colour";

    x_.RequestMaximized(window_, false);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const Rect area = x_.ClientArea(window_);
            return area.width == 1200 && area.height == 900;
        },
        10s));
    client_ = x_.ClientArea(window_);
    EXPECT_EQ(wrongIn(x_.CaptureSettled(client_)), 0) << "restored";

    // A window over the whole screen for two seconds, then gone.
    RunCommand("xmessage -geometry 1600x1200+0+0 -timeout 2 cover >/dev/null 2>&1 &");
    const bool covered = WaitUntil([&] { return wrongIn(x_.Capture(client_), true) > 0; }, 5s);
    ASSERT_TRUE(covered) << "the covering window never showed";
    ASSERT_TRUE(WaitUntil([&] { return wrongIn(x_.Capture(client_), true) == 0; }, 10s))
        << "uncovered";
    EXPECT_EQ(wrongIn(x_.CaptureSettled(client_)), 0) << "uncovered";
}

TEST_F(PictureWindowTest, DoesNotLookBesideTheExecutable) {
    const std::filesystem::path beside =
        std::filesystem::path(STRIPVIEW_EXECUTABLE).parent_path() / "test.png";
    ASSERT_FALSE(std::filesystem::exists(beside)) << "a test.png is in the way: " << beside;
    ASSERT_TRUE(Gradient(64, 64).save(QString::fromStdString(beside.string()), "PNG"));
    Start();
    DismissErrorBox();
    std::filesystem::remove(beside);
    WaitForMainWindow();
    EXPECT_EQ(client_.width, 489);
    EXPECT_EQ(client_.height, 351);
}

}  // namespace
