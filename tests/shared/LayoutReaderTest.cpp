// The layout reader on the main form's own layout: the designed window, how it follows its
// client size and the screen, and the faults a layout can hold, each named in its message.
// Reading a layout needs no window system.
#include "platform/controls/TEdit.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPanel.h"
#include "platform/forms/TForm.h"
#include "platform/system/SysUtils.h"
#include "tests/common/CaseName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace Placement {
// Only declared here: the definition lies in PlacementTest.cpp, so the two files must be linked
// into one program. Defining it here as well would clash with that one.
void PrintTo(const Rect& r, std::ostream* os);
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }
}  // namespace Placement

namespace {

using Placement::Rect;
using Placement::Size;

// The main form's class as its layout sees it: its fields and its handler.
class TLayoutForm : public TForm {
public:
    // Null until a layout is read; the reader fills each field with the component of that name, by
    // way of the table in Class().
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TEdit* Edit1 = nullptr;
    // Does nothing, but must exist and be listed below, so that a layout naming it as a handler
    // can be read.
    void FormCreate(TObject*) {}

    // Ties the names in a layout to the members of this class. The form goes by "TForm1", whatever
    // the C++ class is called, and a layout for another class is refused. The member pointers
    // carry the type of each field, which lets the reader refuse a TEdit named Panel1. The object
    // is static because callers get a reference to it.
    const FormClass& Class() const override {
        static const FormClassOf<TLayoutForm> type("TForm1",
                                                   {{"Panel1", &TLayoutForm::Panel1},
                                                    {"Image1", &TLayoutForm::Image1},
                                                    {"Edit1", &TLayoutForm::Edit1}},
                                                   {{"FormCreate", &TLayoutForm::FormCreate}});
        return type;
    }
};

// Measured as at design time: 96 pixels per inch, text 13 pixels high.
TForm::ScreenMetrics DesignMetrics() {
    // Resolution first, then the function that measures the text height for a font. With these
    // values nothing is scaled, so tests can expect the layout's own numbers.
    return {96, [](const TFont&) { return 13; }};
}

// MAIN_LAYOUT is a path set by the build. A file that cannot be opened gives an empty string here,
// and the fault shows only when the layout is read.
std::string MainLayout() {
    std::ifstream file(MAIN_LAYOUT, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Each call reads the layout into a new form, so no test sees sizes left by another. "TFORM1" is
// the name that messages give the layout when its text is not JSON.
std::unique_ptr<TLayoutForm> BuildMainForm(const TForm::ScreenMetrics& metrics = DesignMetrics()) {
    auto form = std::make_unique<TLayoutForm>();
    form->ReadLayout(MainLayout(), "TFORM1", metrics);
    return form;
}

// Left, top, width and height, as the layout gives them.
Rect Bounds(const TControl* control) { return control->BoundsRect(); }
Size ClientSize(const TForm& form) { return {form.ClientWidth(), form.ClientHeight()}; }

TEST(MainFormLayoutTest, BuildsTheDesignedWindow) {
    const auto form = BuildMainForm();
    EXPECT_EQ(form->Caption(), "Form1");
    EXPECT_EQ(ClientSize(*form), Size(489, 351));
    // Stops the test here if a field was not filled, since the lines below go through these
    // pointers.
    ASSERT_TRUE(form->Image1 && form->Panel1 && form->Edit1);
    EXPECT_EQ(Bounds(form->Image1), Rect(0, 0, 489, 351));
    // The strip ends at the bottom edge, 296 + 55 = 351, and starts one column left of the client
    // area, so it ends at 488 and leaves the last column of 489 uncovered.
    EXPECT_EQ(Bounds(form->Panel1), Rect(-1, 296, 489, 55));
    EXPECT_EQ(Bounds(form->Edit1), Rect(16, 16, 185, 21));
    EXPECT_EQ(form->Edit1->Parent(), form->Panel1);
    EXPECT_EQ(form->Edit1->Text(), "エディットボックス");
    EXPECT_EQ(form->Panel1->Caption(), "");
    EXPECT_EQ(form->Panel1->BevelOuter(), Controls::bvNone);
    EXPECT_EQ(form->Panel1->Color(), Graphics::clBlack);
    EXPECT_FALSE(form->Panel1->ParentBackground());
    EXPECT_EQ(form->Font()->Name(), "Tahoma");
    EXPECT_EQ(form->Font()->Height(), -11);
    EXPECT_EQ(form->Position(), Controls::poDesktopCenter);
    // The picture comes first, the strip over it.
    EXPECT_EQ(form->Controls(), (std::vector<TControl*>{form->Image1, form->Panel1}));
    // The edit box is missing here because its parent is the panel, not the form; the picture
    // takes no part in the tab order.
    EXPECT_EQ(form->TabOrderedControls(), (std::vector<TWinControl*>{form->Panel1}));
}

// The strip keeps its height and its distance from the bottom, and stretches with the width. At
// 800 x 600 its top is 600 - 55 = 545; at a height of 30 it is 30 - 55 = -25, above the client
// area and not held back at 0. The edit box stays put, as its place is relative to the strip.
TEST(MainFormLayoutTest, FollowsTheClientSize) {
    struct Case {
        Size client;
        Rect strip;
    };
    const Case cases[] = {
        {{800, 600}, {-1, 545, 800, 55}},
        {{640, 480}, {-1, 425, 640, 55}},
        {{200, 30}, {-1, -25, 200, 55}},
        // Beyond what a window can be, the window system's limit applies.
        {{40000, 33000}, {-1, 32767 - 55, 32767, 55}},
    };
    for (const Case& c : cases) {
        const auto form = BuildMainForm();
        form->SetClientWidth(c.client.width);
        form->SetClientHeight(c.client.height);
        // The same limit applied to the expectation: 40000 x 33000 becomes 32767 x 32767.
        const Size client{std::min(c.client.width, 32767), std::min(c.client.height, 32767)};
        EXPECT_EQ(ClientSize(*form), client);
        EXPECT_EQ(Bounds(form->Image1), Rect(0, 0, client.width, client.height));
        EXPECT_EQ(Bounds(form->Panel1), c.strip);
        EXPECT_EQ(Bounds(form->Edit1), Rect(16, 16, 185, 21));
    }
}

// Here both sizes arrive in one call, as a report of what has already happened to the window, and
// the controls must follow as they do for the setters: 200 - 55 = 145.
TEST(MainFormLayoutTest, FollowsTheWindowResizedByTheUser) {
    const auto form = BuildMainForm();
    form->ClientResized(300, 200);
    EXPECT_EQ(ClientSize(*form), Size(300, 200));
    EXPECT_EQ(Bounds(form->Image1), Rect(0, 0, 300, 200));
    EXPECT_EQ(Bounds(form->Panel1), Rect(-1, 145, 300, 55));
}

// The layout was designed for text 13 high and 16 is measured, so each number is multiplied by
// 16/13 and rounded: 489 gives 601.8 and so 602, 55 gives 67.7 and so 68. Left and top scale too,
// 296 to 364, and the strip still ends at the bottom: 364 + 68 = 432.
TEST(MainFormLayoutTest, ScalesToTheMeasuredTextHeight) {
    const auto form = BuildMainForm({96, [](const TFont&) { return 16; }});
    EXPECT_EQ(ClientSize(*form), Size(602, 432));
    EXPECT_EQ(form->DesignSize(), Size(602, 432));
    EXPECT_EQ(Bounds(form->Panel1), Rect(-1, 364, 602, 68));
    EXPECT_EQ(Bounds(form->Edit1), Rect(20, 20, 228, 26));
    // The scaled strip still follows the client area by its scaled margins.
    form->SetClientHeight(500);
    // The client area grew by 500 - 432 = 68, and the top moves by as much, from 364 to 432. This
    // works only if the design size was scaled along with the controls, as checked above.
    EXPECT_EQ(Bounds(form->Panel1), Rect(-1, 432, 602, 68));
}

// The font is scaled before it is measured: -11 * 120 / 96 is -13.75, rounded to -14, and the
// measuring function must already see that height. The resolution alone does not resize the
// window; only a differing text height does.
TEST(MainFormLayoutTest, ScalesTheFontToTheScreenResolution) {
    int measuredHeight = 0;
    const auto form = BuildMainForm({120, [&](const TFont& font) {
                                         measuredHeight = font.Height();
                                         return 13;
                                     }});
    EXPECT_EQ(form->Font()->Height(), -14);
    EXPECT_EQ(measuredHeight, -14);
    EXPECT_EQ(ClientSize(*form), Size(489, 351));  // the measured height matched: no rescaling
}

// A height of 0 means that nothing could be measured. Taken as a factor, 0/13 would shrink every
// control to nothing.
TEST(MainFormLayoutTest, StaysAsMadeWhereTheTextHeightCannotBeMeasured) {
    const auto form = BuildMainForm({96, [](const TFont&) { return 0; }});
    EXPECT_EQ(ClientSize(*form), Size(489, 351));
    EXPECT_EQ(Bounds(form->Panel1), Rect(-1, 296, 489, 55));
    EXPECT_EQ(Bounds(form->Edit1), Rect(16, 16, 185, 21));
}

// A form read from text works without a window system, but has no peer. What needs a real window,
// or the layout from the program's resources, throws instead of returning something unusable.
TEST(MainFormLayoutTest, AControlsWindowNeedsARunningWindowSystem) {
    const auto form = BuildMainForm();
    EXPECT_THROW(form->Panel1->Handle(), EInvalidOperation);
    EXPECT_EQ(form->Peer(), nullptr);
    EXPECT_THROW(form->ReadLayoutResource(), EInvalidOperation);
}

// A layout with one fault, and a piece of text that the error message must contain for the user to
// find it.
struct BrokenLayout {
    const char* what;
    const char* json;
    const char* named;  // what the message must name
};
void PrintTo(const BrokenLayout& c, std::ostream* os) { *os << c.what; }

class BrokenLayoutTest : public testing::TestWithParam<BrokenLayout> {};

// A property whose value lies inside 100000 lists.
const char* DeeplyNested() {
    // Static, because the table keeps only the pointer, which must stay valid until the test runs.
    // The brackets are balanced, so the depth is the only fault in the text.
    static const std::string json =
        R"({"class": "TForm1", "name": "Form1", "properties": {"Left": )" +
        std::string(100000, '[') + std::string(100000, ']') + "}}";
    return json.c_str();
}

// Only EReadError counts as the right failure; another exception leaves the test as an error. The
// form is new for each row, as a failed reading may leave it half built.
TEST_P(BrokenLayoutTest, FailsNamingTheFault) {
    const BrokenLayout& c = GetParam();
    TLayoutForm form;
    try {
        form.ReadLayout(c.json, "TFORM1", DesignMetrics());
        FAIL() << c.what << ": no error";
    } catch (const EReadError& error) {
        EXPECT_NE(error.Message().find(c.named), std::string::npos)
            << c.what << ": " << error.what();
    }
}

// Most rows are the smallest layout that shows their fault. A fault deep down must be named by its
// whole path, Form1.Panel1.Edit1. Numbers must appear as they were written: 3000000000 lies beyond
// a 32-bit int, whose largest value is 2147483647, and 1e400 beyond a double, which ends near
// 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLayoutTest,
    testing::Values(
        BrokenLayout{"not JSON", R"({"class": "TForm1", )", "TFORM1"},
        BrokenLayout{"another form's layout", R"({"class": "TForm2", "name": "Form2"})", "TForm2"},
        BrokenLayout{"unknown property", R"({"class": "TForm1", "name": "Form1",
            "properties": {"Colr": "clBlack"}})",
                     "Colr"},
        BrokenLayout{"unknown enumeration key", R"({"class": "TForm1", "name": "Form1",
            "properties": {"Position": "poNowhere"}})",
                     "poNowhere"},
        BrokenLayout{"unknown flag", R"({"class": "TForm1", "name": "Form1", "components": [
            {"class": "TPanel", "name": "Panel1",
             "properties": {"Anchors": ["akLeft", "akMiddle"]}}]})",
                     "akMiddle"},
        BrokenLayout{"a number that is none of its enumeration's values", R"({"class": "TForm1",
            "name": "Form1", "properties": {"Position": 2}})",
                     "Position"},
        BrokenLayout{"fraction for a whole number", R"({"class": "TForm1", "name": "Form1",
            "properties": {"ClientWidth": 48.5}})",
                     "48.5"},
        BrokenLayout{"text for a boolean", R"({"class": "TForm1", "name": "Form1",
            "properties": {"OldCreateOrder": "no"}})",
                     "OldCreateOrder"},
        BrokenLayout{"unknown sub-property", R"({"class": "TForm1", "name": "Form1",
            "properties": {"Font": {"Size": 9}}})",
                     "Form1.Font"},
        BrokenLayout{"unknown class", R"({"class": "TForm1", "name": "Form1", "components": [
            {"class": "TButton", "name": "Button1"}]})",
                     "TButton"},
        BrokenLayout{"component without a name", R"({"class": "TForm1", "name": "Form1",
            "components": [{"class": "TPanel"}]})",
                     "Form1"},
        BrokenLayout{"field of another class", R"({"class": "TForm1", "name": "Form1",
            "components": [{"class": "TEdit", "name": "Panel1"}]})",
                     "Panel1"},
        BrokenLayout{"unknown property deep down", R"({"class": "TForm1", "name": "Form1",
            "components": [{"class": "TPanel", "name": "Panel1", "components": [
              {"class": "TEdit", "name": "Edit1", "properties": {"Txt": "x"}}]}]})",
                     "Form1.Panel1.Edit1"},
        BrokenLayout{"no resolution to scale against", R"({"class": "TForm1", "name": "Form1",
            "properties": {"PixelsPerInch": 0}})",
                     "PixelsPerInch"},
        BrokenLayout{"no text height to scale against", R"({"class": "TForm1", "name": "Form1",
            "properties": {"TextHeight": -13}})",
                     "TextHeight"},
        BrokenLayout{"a number beyond any layout", R"({"class": "TForm1", "name": "Form1",
            "properties": {"ClientWidth": 3000000000}})",
                     "3000000000"},
        BrokenLayout{"missing handler", R"({"class": "TForm1", "name": "Form1",
            "properties": {"OnCreate": "FormShow"}})",
                     "FormShow"},
        BrokenLayout{"a number beyond what a double holds", R"({"class": "TForm1",
            "name": "Form1", "properties": {"ClientWidth": 1e400}})",
                     "1e400"},
        BrokenLayout{"nesting beyond any layout", DeeplyNested(), "1024"}),
    NameByWhat());

}  // namespace
