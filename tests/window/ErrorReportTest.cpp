// The error report as a user meets it: a box, and the same words as one line on standard
// error, in the build's language but for the names, readable without a Japanese font too.
#include "tests/common/LatinWords.h"
#include "tests/common/TestPictures.h"
#include "CopiesForOtherUsers.h"
#include "ProgramTest.h"

#include <sys/stat.h>

#include <functional>

namespace {

// A fontconfig configuration of the user's that hides every font with Japanese in it.
void HideJapaneseFonts(const std::filesystem::path& configHome) {
    std::filesystem::create_directories(configHome / "fontconfig");
    // Rejects by language alone, so a font of any family goes if fontconfig lists it for ja. It
    // takes effect only for a process whose XDG_CONFIG_HOME is `configHome`.
    std::ofstream(configHome / "fontconfig" / "fonts.conf") << R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont><rejectfont>
    <pattern><patelt name="lang"><string>ja</string></patelt></pattern>
  </rejectfont></selectfont>
</fontconfig>
)";
}

struct ReportCase {
    const char* what;
    std::function<void(const std::filesystem::path& folder)> prepare;
    // A fragment looked for anywhere in the line, so it may start in mid-sentence, after a path.
    const char* says;
    bool namesFolder;                 // opening failed: where was it looked for?
    // An XDG_CONFIG_HOME value is relative to the test folder; an entry of any other form is
    // ignored.
    std::vector<std::string> launch;  // environment, or "nobody" to run as an ordinary user
};

class ErrorReportTest : public ProgramTest {};

// Each case is a full run of the program: prepare the folder, start, dismiss the box, check the
// line, close the window.
TEST_F(ErrorReportTest, GoesToStandardErrorAsOneLineInTheBuildsLanguage) {
    const auto png = [](const std::filesystem::path& folder) {
        Gradient(64, 64).save(QString::fromStdString((folder / "test.png").string()), "PNG");
    };
    const ReportCase cases[] = {
        {"missing", [](auto&) {}, "にファイル \"test.png\" が見つかりません。", true, {}},
        {"cut short",
         [&](const std::filesystem::path& folder) {
             // A PNG's signature and IHDR chunk fill the first 33 bytes, so 100 keep the file
             // recognisable as PNG but end it before the picture does.
             png(folder);
             std::filesystem::resize_file(folder / "test.png", 100);
         },
         "を読み込めません: ファイルが途中で終わっています。",
         false,
         {}},
        {"no PNG",
         [](const std::filesystem::path& folder) {
             std::ofstream(folder / "test.png") << "GIF89a";
         },
         "は PNG 画像ではありません。",
         false,
         {}},
        {"a folder",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directory(folder / "test.png");
         },
         "は通常のファイルではないため開けません。",
         true,
         {}},
        {"unreadable",
         [&](const std::filesystem::path& folder) {
             png(folder);
             chmod((folder / "test.png").c_str(), 0);
         },
         "を開くアクセス権がありません。",
         true,
         {"nobody"}},  // root reads any file
        {"no Japanese font",
         [](const std::filesystem::path& folder) { HideJapaneseFonts(folder / "config"); },
         "にファイル \"test.png\" が見つかりません。",
         true,
         {"XDG_CONFIG_HOME=config"}},
    };
    // Outlives the loop, as the program runs from the copy; the folder goes when the test returns,
    // also by a failed ASSERT.
    CopiesForOtherUsers forNobody;
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a case would meet the files of the one before: "no Japanese font" expects
        // no test.png, yet "unreadable" leaves one.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        c.prepare(folder_);
        // Beside the folder, not in it: /tmp/a gives /tmp/a.stderr. Emptying the folder therefore
        // does not remove it, and the loop does so itself.
        const std::filesystem::path errors =
            folder_.parent_path() / (folder_.filename().string() + ".stderr");
        // The C locale asks for no Japanese, so the Japanese expected below cannot come from the
        // user's settings.
        LaunchOptions options{{"LC_ALL=C", "LANG=C"}, errors.string(), {}};
        std::string executable = STRIPVIEW_EXECUTABLE;
        for (const std::string& entry : c.launch) {
            if (entry == "nobody") {
                options.through = {"setpriv", "--reuid=nobody", "--regid=nogroup",
                                   "--clear-groups"};
                executable = forNobody.Copy(STRIPVIEW_EXECUTABLE);
            } else if (entry.rfind("XDG_CONFIG_HOME=", 0) == 0) {
                // 16 is the length of "XDG_CONFIG_HOME=", so "config" becomes the folder that
                // `prepare` wrote to.
                const std::string home = (folder_ / entry.substr(16)).string();
                // Both checks are needed: with the configuration no Japanese font is left, without
                // it there is one. Otherwise the case would pass without hiding anything.
                ASSERT_EQ(RunCommand("XDG_CONFIG_HOME=" + home + " fc-list :lang=ja"), "")
                    << "the Japanese fonts are not hidden";
                ASSERT_NE(RunCommand("fc-list :lang=ja"), "") << "no Japanese font to hide";
                options.environment.push_back("XDG_CONFIG_HOME=" + home);
            }
        }
        Start(options, executable);
        // The box comes before the main window, which must still open after the failure.
        DismissErrorBox();
        WaitForMainWindow();
        EXPECT_EQ(client_.width, 489);
        const std::vector<std::string> lines = ReportLines(ReadAll(errors));
        // Removed before the assertions, so that a failing one leaves no file behind.
        std::filesystem::remove(errors);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        if (c.namesFolder) {
            EXPECT_NE(lines[0].find("フォルダー \"" + folder_.string() + "\""), std::string::npos)
                << "names the folder it looked in: " << lines[0];
        }
        const QString line = QString::fromStdString(lines[0]);
        EXPECT_EQ(
            LatinWords(line, {"stripview: ", "test.png", QString::fromStdString(folder_.string())}),
            QStringList())
            << lines[0];
        // A picture that failed to load does not change the exit status. The wait also ends this
        // run before the next case empties its folder.
        x_.RequestClose(window_);
        EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0));
    }
}

}  // namespace
