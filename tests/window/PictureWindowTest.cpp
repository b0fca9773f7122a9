// The program showing a test.png, on a real X server: the picture at its natural size and the
// strip composed over it at 150/255, exact to the pixel.
#include "../common/TestPictures.h"
#include "ProgramTest.h"
#include "StripPixels.h"

#include <QImage>

namespace {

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
    const Rect edit{15, 441, 185, 21};  // Edit1 at 16, 16 inside Panel1 at -1, 425
    EXPECT_EQ(Mismatches(shot_, picture, 425, edit), 0);
    EXPECT_EQ(shot_.At(100, 475), 0x696969u) << "white shows as 105";
    EXPECT_EQ(shot_.At(100, 462), 0x000000u) << "black stays black";
    EXPECT_EQ(shot_.At(639, 475), 0xFFFFFFu) << "the last column is not covered";
    EXPECT_GT(CountHighlight(shot_, edit), 50) << "the edit box with its text selected";
}

TEST_F(PictureWindowTest, CoversAPictureLowerThanTheStripWhole) {
    const QImage picture = Gradient(300, 40);
    ShowPicture(picture);
    ASSERT_EQ(client_.height, 40);
    EXPECT_EQ(Mismatches(shot_, picture, 0, {15, 0, 185, 22}), 0);
}

TEST_F(PictureWindowTest, TypingInTheSeeThroughEditBoxKeepsItSeeThrough) {
    const QImage picture = Gradient(640, 480);
    ShowPicture(picture);
    RunCommand("xdotool type --delay 20 abc");
    RunCommand("xdotool key ctrl+a ctrl+c");
    EXPECT_EQ(Clipboard(), "abc");
    RunCommand("xdotool key End");
    // Let the caret blink a few times: each repaint composes afresh, never over itself.
    std::this_thread::sleep_for(1500ms);
    const Screenshot shot = x_.CaptureSettled(client_);
    const Rect edit{15, 441, 185, 21};
    EXPECT_EQ(Mismatches(shot, picture, 425, edit), 0);
    // The edit box's white field over the picture, at 150/255.
    const QRgb under = picture.pixel(190, 451);
    EXPECT_EQ(int(shot.At(190, 451) & 0xFF), (150 * 255 + 105 * qBlue(under) + 127) / 255);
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
