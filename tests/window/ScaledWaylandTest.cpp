// The program on a Wayland output scaled by 2, as GNOME and KDE run high-resolution screens: its
// pixels are the screen's, the picture shown 1:1, and the layout scaled as on X at the output's
// resolution, 192 pixels per inch. The same program on X at that resolution is the reference.
#include "ProgramTest.h"
#include "ScreenSearch.h"
#include "WestonSession.h"
#include "tests/common/StripPixels.h"
#include "tests/common/TestPictures.h"

#include <csignal>
#include <iostream>

namespace {

constexpr int kScale = 2;

// Where the strip and the edit box lie over a picture, in the client area's pixels.
struct Layout {
    int stripTop = -1;
    int stripEnd = -1;  // the first column right of the strip
    QRect editBox;
    bool operator==(const Layout&) const = default;
};

void PrintTo(const Layout& layout, std::ostream* out) {
    const QRect& e = layout.editBox;
    *out << "strip from row " << layout.stripTop << " and up to column " << layout.stripEnd
         << ", edit box " << e.width() << " x " << e.height() << " at " << e.x() << ", " << e.y();
}

// The layout `client` shows over `picture`: the strip from the first row that differs at the left
// edge and as far right as its bottom row differs, the edit box wherever the strip's rows differ
// from the picture seen through it.
Layout Measure(const QImage& client, const QImage& picture) {
    Layout layout;
    const auto differ = [](QRgb a, QRgb b) { return ((a ^ b) & 0xFFFFFF) != 0; };
    for (int y = 0; y < picture.height() && layout.stripTop < 0; ++y) {
        if (differ(client.pixel(2, y), picture.pixel(2, y))) layout.stripTop = y;
    }
    if (layout.stripTop < 0) return layout;
    const int bottom = picture.height() - 1;
    layout.stripEnd = 0;
    while (layout.stripEnd < picture.width() &&
           differ(client.pixel(layout.stripEnd, bottom), picture.pixel(layout.stripEnd, bottom)))
        ++layout.stripEnd;
    const QImage seen = SeenThroughStrip(picture, layout.stripTop, layout.stripEnd);
    for (int y = layout.stripTop; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (differ(client.pixel(x, y), seen.pixel(x, y))) layout.editBox |= QRect(x, y, 1, 1);
        }
    }
    return layout;
}

class ScaledWaylandTest : public ProgramTest {
protected:
    static void SetUpTestSuite() { weston_ = new WestonSession(kScale); }
    static void TearDownTestSuite() { delete weston_; }

    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(weston_->Problem(), "");
        ASSERT_TRUE(picture_.save(QString::fromStdString((folder_ / "test.png").string()), "PNG"));
    }

    // The layout on this test's X display at 96 pixels per inch times the output's scale.
    Layout OnX() {
        Start(LaunchOptions{{"QT_FONT_DPI=" + std::to_string(96 * kScale)}, {}, {}});
        WaitForMainWindow();
        EXPECT_EQ(client_.width, picture_.width());
        EXPECT_EQ(client_.height, picture_.height());
        // The window manager activates the window, and the edit box draws its focus; a Wayland
        // desktop without a seat activates nothing. Another window takes the activation, so
        // that the two are seen alike.
        const RunningProgram other({"xmessage", "-geometry", "+0+0", "elsewhere"}, folder_.string(),
                                   {});
        EXPECT_TRUE(WaitUntil([&] { return x_.ActiveWindow() != window_; }, 5s));
        const Layout layout = Measure(ToImage(x_.CaptureSettled(client_)), picture_);
        x_.RequestClose(window_);
        EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0));
        return layout;
    }

    static WestonSession* weston_;
    const QImage picture_ = Gradient(640, 480);
};

WestonSession* ScaledWaylandTest::weston_ = nullptr;

TEST_F(ScaledWaylandTest, ShowsThePictureInTheScreensPixelsLaidOutAsOnXAtItsResolution) {
    const Layout reference = OnX();
    ASSERT_GT(reference.stripTop, 0) << "no strip on X";
    std::cout << "on X at " << 96 * kScale
              << " pixels per inch: " << testing::PrintToString(reference) << "\n";

    const std::filesystem::path errors = folder_ / "stderr.txt";
    Start(LaunchOptions{weston_->ClientEnvironment(false), errors.string(), {}});
    // The rows above the strip, exact and at their natural size, somewhere on the screen.
    const QImage top = picture_.copy(0, 0, picture_.width(), reference.stripTop);
    QImage screen;
    std::optional<QPoint> where;
    ASSERT_TRUE(WaitUntil(
        [&] {
            screen = weston_->Screenshot();
            where = Find(screen, top, {});
            return where.has_value();
        },
        20s))
        << "the picture did not show 1:1; the program said: " << ReadAll(errors);
    const QImage client = screen.copy(where->x(), where->y(), picture_.width(), picture_.height());
    const Layout seen = Measure(client, picture_);
    std::cout << "on Wayland at scale " << kScale << ": " << testing::PrintToString(seen) << "\n";
    EXPECT_EQ(seen, reference);
    // Scaled, not the layout's own 55 rows: the resolution reached the layout.
    EXPECT_GT(picture_.height() - seen.stripTop, 55 * 3 / 2);
    // Outside the edit box, the strip is the picture seen through it, to the pixel.
    EXPECT_EQ(
        Mismatches(client, SeenThroughStrip(picture_, seen.stripTop, seen.stripEnd), seen.editBox),
        0);
    kill(program_->Pid(), SIGTERM);
    EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0));
}

}  // namespace
