// Starting without a usable display: one clear line and a failure status, not an abort; a
// Wayland platform that cannot start leaves the window to the X server; platforms without a
// desktop's window system run the program as well.
#include "ProgramTest.h"

#include <csignal>

namespace {

class DisplayTest : public ProgramTest {
protected:
    std::filesystem::path Errors() const { return folder_ / "stderr.txt"; }
};

TEST_F(DisplayTest, WithoutADisplayEndsWithOneLineAndStatusOne) {
    struct Case {
        const char* what;
        std::vector<std::string> environment;
        const char* says;
    };
    const Case cases[] = {
        {"no DISPLAY", {"DISPLAY", "QT_QPA_PLATFORM"}, "環境変数 DISPLAY が設定されていません。"},
        {"no server there", {"DISPLAY=:32767", "QT_QPA_PLATFORM"}, "\":32767\" に接続できません。"},
        {"Wayland asked for, nothing there",
         {"DISPLAY", "QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY"},
         "環境変数 DISPLAY が設定されていません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start({c.environment, Errors().string(), {}});
        EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(1));
        const std::string output = ReadAll(Errors());
        const std::vector<std::string> lines = ReportLines(output);
        ASSERT_EQ(lines.size(), 1u) << output;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_EQ(output, lines[0] + "\n") << "nothing but the one line";
    }
}

TEST_F(DisplayTest, AWaylandPlatformWithoutItsPluginFallsBackToX) {
    Start({{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY"}, Errors().string(), {}});
    DismissErrorBox();
    WaitForMainWindow();
    EXPECT_EQ(client_.width, 489);
    EXPECT_EQ(client_.height, 351);
}

// Nothing written for X may run on them. Each runs until asked to end; SIGTERM is that request.
TEST_F(DisplayTest, RunsOnPlatformsWithoutAWindowSystemOfTheDesktops) {
    for (const char* platform : {"offscreen", "minimal", "vnc:port=0"}) {
        SCOPED_TRACE(platform);
        Start({{std::string("QT_QPA_PLATFORM=") + platform}, Errors().string(), {}});
        ASSERT_EQ(program_->WaitForExit(5s), std::nullopt) << ReadAll(Errors());
        kill(program_->Pid(), SIGTERM);
        EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0)) << ReadAll(Errors());
    }
}

}  // namespace
