// The form is measured in the same face whatever fonts fontconfig is given: the strip's 55 rows
// and the edit box where the layout puts it, and the edit box's Japanese from the Japanese font,
// where fontconfig's own choice for "Tahoma" would be another face of another text height.
#include "ProgramTest.h"

namespace {

struct FontsCase {
    const char* what;
    std::vector<std::string> families;  // the fonts fontconfig is given, by the folders they lie in
    const char* locale;
    const char* fontconfigChoice;  // what fontconfig itself makes of "Tahoma" there
};

const FontsCase kFontSets[] = {
    {"Nimbus Sans without DejaVu Sans", {"Nimbus Sans", "IPAGothic"}, "C", "Nimbus Sans"},
    {"the same under a Japanese locale", {"Nimbus Sans", "IPAGothic"}, "ja_JP.UTF-8", "IPAGothic"},
    {"DejaVu Sans", {"DejaVu Sans", "IPAGothic"}, "C", "DejaVu Sans"},
    {"the Japanese font alone", {"IPAGothic"}, "C", "IPAGothic"},
};

// The file of the font that fontconfig matches to `pattern` under `environment` (assignments for
// the shell), links followed: a link may lie in a folder of other fonts.
std::filesystem::path MatchedFile(const std::string& pattern, const std::string& environment = "") {
    return std::filesystem::canonical(
        RunCommand("env " + environment + " fc-match -f '%{file}' '" + pattern + "'"));
}

// A configuration with the folders of `families` for its only fonts and the system's rules.
std::filesystem::path WriteConfiguration(const std::filesystem::path& folder,
                                         const std::vector<std::string>& families) {
    const std::filesystem::path file = folder / "fonts.conf";
    std::ofstream out(file);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
           "<fontconfig>\n";
    for (const std::string& family : families) {
        out << "  <dir>" << MatchedFile(family).parent_path().string() << "</dir>\n";
    }
    out << "  <cachedir>" << (folder / "font-cache").string() << "</cachedir>\n"
        << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n";
    return file;
}

class FontChoiceTest : public ProgramTest {};

TEST_F(FontChoiceTest, SameWindowWhateverFontsFontconfigHas) {
    std::optional<Screenshot> first;
    for (const FontsCase& c : kFontSets) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(folder_ / "config");
        const std::vector<std::string> fonts = {
            "FONTCONFIG_FILE=" + WriteConfiguration(folder_, c.families).string(),
            "XDG_CONFIG_HOME=" + (folder_ / "config").string(),  // no user's fonts
            std::string("LANG=") + c.locale, std::string("LC_ALL=") + c.locale};
        std::string assignments;
        for (const std::string& variable : fonts) assignments += "'" + variable + "' ";
        ASSERT_EQ(MatchedFile("Tahoma", assignments), MatchedFile(c.fontconfigChoice))
            << "the case does not give fontconfig the choice it says";

        std::vector<std::string> environment = fonts;
        environment.push_back("LANGUAGE");
        Start({environment, {}, {}});
        DismissErrorBox();  // no test.png: the strip is opaque
        WaitForMainWindow();
        EXPECT_EQ(client_.width, 489);
        EXPECT_EQ(client_.height, 351);
        EXPECT_EQ(CountOther(shot_, {0, 295, 488, 1}, kBlack), 488) << "the strip is higher";
        EXPECT_EQ(NotBlackBounds(shot_, {0, 296, 488, 55}), (Rect{15, 312, 185, 21}));
        if (first) {
            EXPECT_TRUE(shot_ == *first) << "the window differs from the first case's";
        } else {
            first = shot_;
        }
        x_.RequestClose(window_);
        EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0));
        std::filesystem::remove_all(folder_ / "font-cache");
    }
}

}  // namespace
