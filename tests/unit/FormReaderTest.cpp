/*
 * Builds forms from JSON layouts and checks the result against worked-out geometry. The first
 * group creates the main form, with default or chosen screen metrics, then resizes it to see that
 * the strip keeps to the bottom edge. The table after it feeds faulty layouts straight to a bare
 * form's reader and looks for the culprit's name in the error. The last test goes through the
 * application object instead, to see what a failed creation leaves behind.
 */
#include "platform/forms/TApplication.h"
#include "platform/system/SysUtils.h"
#include "tests/common/CaseName.h"

#include "../common/MainForm.h"

#include <gtest/gtest.h>

namespace {

TEST(MainFormLayoutTest, BuildsTheDesignedWindow) {
    // With no metrics passed, the sizes come out as designed, so the numbers below are the
    // unscaled baseline for the scaling tests.
    const auto form = BuildMainForm();
    EXPECT_EQ(form->Caption(), "Form1");
    EXPECT_EQ(form->size(), QSize(489, 351));
    ASSERT_TRUE(form->Image1 && form->Panel1 && form->Edit1);
    EXPECT_EQ(Bounds(form->Image1), QRect(0, 0, 489, 351));
    EXPECT_EQ(Bounds(form->Panel1), QRect(-1, 296, 489, 55));
    EXPECT_EQ(Bounds(form->Edit1), QRect(16, 16, 185, 21));
    EXPECT_EQ(form->Edit1->parentWidget(), form->Panel1);
    EXPECT_EQ(form->Edit1->Text(), QString::fromUtf8("エディットボックス"));
    EXPECT_EQ(form->Panel1->Caption(), "");
    EXPECT_EQ(form->Panel1->BevelOuter(), Controls::bvNone);
    EXPECT_EQ(form->Font()->Name(), "Tahoma");
    EXPECT_EQ(form->font().pixelSize(), 11);
    // The windowed strip lies above the windowless picture.
    const QObjectList& stack = form->children();
    // Qt stacks sibling widgets in the order of the children list, so the higher index is the one
    // on top.
    EXPECT_LT(stack.indexOf(form->Image1), stack.indexOf(form->Panel1));
}

TEST(MainFormLayoutTest, FollowsTheClientSize) {
    struct Case {
        QSize client;
        QRect strip;
    };
    // The strip keeps its height of 55 and its distance of 0 from the bottom, so its top is the
    // client height less 55: 600 gives 545, and 30 gives -25, above the client area. Its left edge
    // stays at -1 while its width follows the client's.
    const Case cases[] = {
        {{800, 600}, {-1, 545, 800, 55}},
        {{640, 480}, {-1, 425, 640, 55}},
        {{200, 30}, {-1, -25, 200, 55}},
        // Beyond what an X11 window can be, the window system's limit applies.
        {{40000, 33000}, {-1, 32767 - 55, 32767, 55}},
    };
    for (const Case& c : cases) {
        const auto form = BuildMainForm();
        form->SetClientWidth(c.client.width());
        form->SetClientHeight(c.client.height());
        // Each dimension is cut on its own, so 40000 x 33000 becomes 32767 x 32767, while the
        // smaller cases pass unchanged.
        const QSize client = c.client.boundedTo(QSize(32767, 32767));
        EXPECT_EQ(form->size(), client);
        EXPECT_EQ(Bounds(form->Image1), QRect(QPoint(0, 0), client));
        EXPECT_EQ(Bounds(form->Panel1), c.strip);
        // The edit box is placed relative to the strip, so it keeps these bounds however far the
        // strip moves.
        EXPECT_EQ(Bounds(form->Edit1), QRect(16, 16, 185, 21));
    }
}

TEST(MainFormLayoutTest, ScalesToTheMeasuredTextHeight) {
    // The metrics are the pixels per inch and a function that measures the text height. Measuring
    // 16 where the layout was designed at 13 scales it by 16/13, each number rounded to nearest:
    // 489 becomes 601.8, so 602, and the strip's 55 becomes 67.7, so 68.
    const auto form = BuildMainForm({96, [](const QFont&) { return 16; }});
    EXPECT_EQ(form->size(), QSize(602, 432));
    EXPECT_EQ(form->DesignSize(), QSize(602, 432));
    EXPECT_EQ(Bounds(form->Panel1), QRect(-1, 364, 602, 68));
    EXPECT_EQ(Bounds(form->Edit1), QRect(20, 20, 228, 26));
    // The scaled strip still follows the client area by its scaled margins.
    form->SetClientHeight(500);
    // The strip's scaled top and height, 364 + 68, reach exactly the scaled client height of 432.
    // Growing to 500 adds 68 to the top, which gives 432 again.
    EXPECT_EQ(Bounds(form->Panel1), QRect(-1, 432, 602, 68));
}

TEST(MainFormLayoutTest, ScalesTheFontToTheScreenResolution) {
    int measuredPixelSize = 0;
    const auto form = BuildMainForm({120, [&](const QFont& font) {
                                         measuredPixelSize = font.pixelSize();
                                         return 13;
                                     }});
    // 11 pixels at 96 per inch are 13.75 at 120, rounded to 14; the sign stays negative, as it
    // asks for the characters' height. The measuring function must see this scaled font, not the
    // designed one, or the text height would be compared for the wrong size.
    EXPECT_EQ(form->Font()->Height(), -14);
    EXPECT_EQ(measuredPixelSize, 14);
    EXPECT_EQ(form->size(), QSize(489, 351));  // the measured height matched: no rescaling
}

// Holds bare pointers, so the texts must outlive the test run, as literals and static strings do.
struct BrokenLayout {
    const char* what;
    const char* json;
    const char* named;  // what the message must name
};
// Found by GoogleTest through argument-dependent lookup; failures then show the row's description
// instead of its raw pointers.
void PrintTo(const BrokenLayout& c, std::ostream* os) { *os << c.what; }

class BrokenLayoutTest : public testing::TestWithParam<BrokenLayout> {};

// A property whose value lies inside 100000 lists.
const char* DeeplyNested() {
    // Static, because the table keeps only the pointer. The closing braces end the properties and
    // the form, so the depth is the only thing wrong with the text.
    static const std::string json =
        R"({"class": "TForm1", "name": "Form1", "properties": {"Left": )" +
        std::string(100000, '[') + std::string(100000, ']') + "}}";
    return json.c_str();
}

TEST_P(BrokenLayoutTest, FailsNamingTheFault) {
    const BrokenLayout& c = GetParam();
    TForm1 form;
    try {
        // The layout's own name is passed in capitals, apart from the class name inside the JSON.
        // Where the text cannot be parsed at all, it is the one name the error can give, which the
        // first row expects.
        form.ReadLayout(QByteArray(c.json), "TFORM1", DesignMetrics());
        FAIL() << c.what << ": no error";
    } catch (const EReadError& error) {
        // Only part of the message is compared, so its wording may change as long as the culprit
        // stays in it. An exception of another type is not caught here and fails the test.
        EXPECT_NE(error.Message().find(c.named), std::string::npos)
            << c.what << ": " << error.what();
    }
}

// Each row should hold a single fault, or the reader may stop at another one and name that
// instead. Faults in nested components expect the whole path, such as Form1.Panel1.Edit1. Numbers
// out of range expect the digits as written: 3000000000 is above the largest 32-bit int,
// 2147483647, and 1e400 is above what a double can hold.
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

// A form class under a name that has no layout, so creating it must fail while reading.
class TMissingLayoutForm : public TForm {
public:
    const FormClass& Class() const override {
        static const FormClassOf<TMissingLayoutForm> type("TMissingLayoutForm");
        return type;
    }
};

TEST(CreateFormTest, ResetsTheReferenceWhenTheLayoutIsMissing) {
    // A non-null marker that must not be dereferenced: starting from null, the test could not tell
    // a reset reference from an untouched one.
    TMissingLayoutForm* form = reinterpret_cast<TMissingLayoutForm*>(0x1);
    EXPECT_THROW(Application->CreateForm(form), EReadError);
    EXPECT_EQ(form, nullptr);
    // A form that failed to load must not stay registered as the main form. This also needs that
    // no earlier test in the process left one there.
    EXPECT_EQ(Application->MainForm(), nullptr);
}

}  // namespace
