// The program on a Wayland desktop, started as a Wayland session starts it: with XWayland's
// DISPLAY beside WAYLAND_DISPLAY it goes to the X server, with WAYLAND_DISPLAY alone or when
// asked for in QT_QPA_PLATFORM to Qt's Wayland plugin; either way the same window, exact to the
// pixel. The desktop has no seat, so
// what ends the program is a closing request: WM_DELETE_WINDOW on X, and on Wayland SIGTERM,
// the one request a compositor's client can get from outside.
#include "ProgramTest.h"
#include "ScreenSearch.h"
#include "WestonSession.h"
#include "tests/common/StripPixels.h"
#include "tests/common/TestPictures.h"

#include <csignal>

namespace {

// Edit1 at 16, 16 inside Panel1 at -1, 425 for a 640 x 480 picture.
const QRect kEditBox(15, 441, 185, 21);

struct StartMode {
    const char* name;
    bool withX;             // DISPLAY set to XWayland's
    const char* requested;  // QT_QPA_PLATFORM, or nothing
    const char* plugin;     // the Qt platform plugin the program must end up on
    bool OnX() const { return std::string(plugin) == "xcb"; }
};

void PrintTo(const StartMode& mode, std::ostream* out) { *out << mode.name; }

class WaylandTest : public testing::TestWithParam<StartMode> {
protected:
    static void SetUpTestSuite() { weston_ = new WestonSession; }
    static void TearDownTestSuite() { delete weston_; }

    void SetUp() override {
        ASSERT_EQ(weston_->Problem(), "");
        // A window an earlier test's program closed may still be shown for a moment.
        ASSERT_TRUE(WaitUntil([] { return weston_->ShowsNoWindow(); }, 10s))
            << "the desktop is not bare";
        folder_ = std::filesystem::temp_directory_path() /
                  ("stripview-wayland-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        program_.reset();
        std::filesystem::remove_all(folder_);
    }

    void Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> environment = weston_->ClientEnvironment(GetParam().withX);
        if (GetParam().requested)
            environment.push_back(std::string("QT_QPA_PLATFORM=") + GetParam().requested);
        environment.insert(environment.end(), extra.begin(), extra.end());
        program_.emplace(STRIPVIEW_EXECUTABLE, folder_.string(),
                         LaunchOptions{environment, Errors().string(), {}});
    }
    std::filesystem::path Errors() const { return folder_ / "stderr.txt"; }

    // The program's visible X windows titled `title`, on XWayland.
    std::vector<Window> XWindows(const std::string& title) const {
        std::istringstream ids(RunCommand(
            "DISPLAY=" + weston_->XDisplay() + " xdotool search --all --onlyvisible --pid " +
            std::to_string(program_->Pid()) + " --name '^" + title + "$' 2>/dev/null"));
        std::vector<Window> windows;
        for (Window w; ids >> w;) windows.push_back(w);
        return windows;
    }

    // Asks the program to close: its main window's close button on X, SIGTERM on Wayland.
    void RequestClose() {
        if (GetParam().OnX()) {
            const std::vector<Window> windows = XWindows("Form1");
            ASSERT_EQ(windows.size(), 1u);
            XSession(weston_->XDisplay().c_str()).RequestDelete(windows[0]);
        } else {
            kill(program_->Pid(), SIGTERM);
        }
    }

    static WestonSession* weston_;
    std::filesystem::path folder_;
    std::optional<RunningProgram> program_;
};

WestonSession* WaylandTest::weston_ = nullptr;

TEST_P(WaylandTest, ShowsThePictureWithTheStripSeenThrough) {
    const QImage picture = Gradient(640, 480);
    ASSERT_TRUE(picture.save(QString::fromStdString((folder_ / "test.png").string()), "PNG"));
    Start({"QT_LOGGING_RULES=qt.qpa.plugin=true"});
    const QImage seen = SeenThroughStrip(picture, 425);
    QImage screen;
    std::optional<QPoint> where;
    ASSERT_TRUE(WaitUntil(
        [&] {
            screen = weston_->Screenshot();
            where = Find(screen, seen, kEditBox);
            return where.has_value();
        },
        20s))
        << "the picture did not show; the program said: " << ReadAll(Errors());
    EXPECT_NE(ReadAll(Errors()).find("Successfully loaded Qt platform plugin \"" +
                                     std::string(GetParam().plugin) + "\""),
              std::string::npos);
    const QImage window = screen.copy(where->x(), where->y(), 640, 480);
    EXPECT_EQ(window.pixel(100, 475) & 0xFFFFFF, 0x696969u) << "white shows as 105";
    EXPECT_EQ(window.pixel(100, 462) & 0xFFFFFF, 0x000000u) << "black stays black";
    // The edit box's text: dark glyphs on its field, which is light over the picture, or the
    // selection's blue behind them once the box has the focus (on X, where the window is
    // activated).
    int textPixels = 0;
    for (int y = kEditBox.top() + 3; y <= kEditBox.bottom() - 3; ++y) {
        for (int x = kEditBox.left() + 3; x <= kEditBox.right() - 3; ++x) {
            const QRgb p = window.pixel(x, y);
            const bool selection = qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) > 100;
            if (qGray(p) < 80 || selection) ++textPixels;
        }
    }
    EXPECT_GT(textPixels, 40) << "the edit box shows no text";
    RequestClose();
    EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0));
}

// The report comes before the designed window, alone.
TEST_P(WaylandTest, ReportsAFolderNamedTestPngBeforeTheWindow) {
    std::filesystem::create_directory(folder_ / "test.png");
    Start({"WAYLAND_DEBUG=client"});  // each window's title, as the program gives it
    const auto reported = [&] { return !ReportLines(ReadAll(Errors())).empty(); };
    ASSERT_TRUE(WaitUntil(reported, 15s)) << ReadAll(Errors());
    ASSERT_TRUE(WaitUntil([&] { return !weston_->ShowsNoWindow(); }, 10s)) << "nothing showed";
    if (GetParam().OnX()) {
        std::vector<Window> boxes;
        ASSERT_TRUE(WaitUntil([&] { return !(boxes = XWindows("stripview")).empty(); }, 10s));
        EXPECT_TRUE(XWindows("Form1").empty()) << "the window came with the report";
        XSession(weston_->XDisplay().c_str()).RequestDelete(boxes[0]);  // the box's close button
        ASSERT_TRUE(WaitUntil([&] { return XWindows("Form1").size() == 1; }, 10s))
            << "no window after the report";
    } else {
        // No seat, no OK to press: the box is seen, and the closing request ends the program.
        const std::string log = ReadAll(Errors());
        EXPECT_NE(log.find("set_title(\"stripview\")"), std::string::npos) << "no box";
        EXPECT_EQ(log.find("set_title(\"Form1\")"), std::string::npos) << "the window came first";
    }
    RequestClose();
    EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(StartModes, WaylandTest,
                         testing::Values(StartMode{"WithXWayland", true, nullptr, "xcb"},
                                         StartMode{"WaylandAlone", false, nullptr, "wayland"},
                                         StartMode{"WaylandAskedFor", true, "wayland", "wayland"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
