// The same window in every locale: the layout does not depend on the language's fonts, and the
// error report reaches standard error in the locale's character set. Started from a launcher
// with startup notification, the font rules are set up another way (before Qt starts, not beside
// it), with the same window.
#include "ProgramTest.h"

namespace {

struct LocaleCase {
    const char* locale;
    const char* charmap;      // what `locale charmap` says under it
    const char* launch = "";  // a variable a launcher adds, if any
};

const LocaleCase kLocales[] = {
    {"C", "ANSI_X3.4-1968"},
    {"en_US.UTF-8", "UTF-8"},
    {"ja_JP.UTF-8", "UTF-8"},
    {"ja_JP.eucJP", "EUC-JP"},
    {"ja_JP.UTF-8", "UTF-8", "DESKTOP_STARTUP_ID=stripview-test_TIME0"},
};

class LocaleWindowTest : public ProgramTest {};

TEST_F(LocaleWindowTest, SameWindowAndTheSameReportInEveryLocale) {
    std::optional<Screenshot> first;
    for (const LocaleCase& c : kLocales) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.launch);
        const std::string lc = std::string("LC_ALL=") + c.locale;
        ASSERT_EQ(RunCommand(lc + " locale charmap 2>/dev/null"), std::string(c.charmap) + "\n")
            << "the locale is missing: scripts/setup.sh generates it";
        const std::filesystem::path errors = folder_ / "stderr.txt";
        std::vector<std::string> environment = {"LANG=" + std::string(c.locale), lc, "LANGUAGE"};
        if (*c.launch) environment.push_back(c.launch);
        Start({environment, errors.string(), {}});
        DismissErrorBox();
        WaitForMainWindow();
        EXPECT_EQ(client_.width, 489);
        EXPECT_EQ(client_.height, 351);
        // The strip's 55 rows, and the edit box where the layout puts it.
        EXPECT_EQ(CountOther(shot_, {0, 295, 488, 1}, kBlack), 488);
        EXPECT_EQ(NotBlackBounds(shot_, {0, 296, 488, 55}), (Rect{15, 312, 185, 21}));
        if (first) {
            EXPECT_TRUE(shot_ == *first) << "the window differs from the C locale's";
        } else {
            first = shot_;
        }

        // One line, in the locale's character set where that can hold it, else in UTF-8.
        const std::string expected = "stripview: フォルダー \"" + folder_.string() +
                                     "\" にファイル \"test.png\" が見つかりません。";
        const std::string text =
            std::string(c.charmap) == "EUC-JP"
                ? RunCommand("iconv -f EUC-JP -t UTF-8 '" + errors.string() + "'")
                : ReadAll(errors);
        EXPECT_EQ(ReportLines(text), std::vector<std::string>{expected}) << text;

        x_.RequestClose(window_);
        EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0));
    }
}

}  // namespace
