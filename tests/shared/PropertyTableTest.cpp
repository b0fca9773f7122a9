// The property tables on plain objects: each kind of layout value, read as the setter's or the
// member's type, and a base's properties reached through a derived class's table.
#include "platform/base/Properties.h"
#include "platform/controls/ControlTypes.h"
#include "platform/graphics/GraphicsTypes.h"

#include "tests/common/CaseName.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// The object behind the sample's "Font" property. It has a table of its own, so its height is
// reached in two steps: first the font, then "Height" within it.
struct TSampleFont {
    int height = 0;
    static const Properties::Table<TSampleFont>& PropertyTable() {
        // Built on the first call and kept until the program ends, so the reference returned stays
        // valid and all objects of the class share one table.
        static const Properties::Table<TSampleFont> table{
            Properties::Member("Height", &TSampleFont::height)};
        return table;
    }
};

// One property goes through a setter and one straight to a member, so both ways are also tried
// from a derived object.
class TSampleBase {
public:
    static const Properties::Table<TSampleBase>& PropertyTable() {
        static const Properties::Table<TSampleBase> table{
            Properties::Setter("Left", &TSampleBase::SetLeft),
            Properties::Member("Anchors", &TSampleBase::anchors),
        };
        return table;
    }
    void SetLeft(int value) { left = value; }

    int left = 0;
    // Left and top together print as 3 in State, the starting value the flag cases replace.
    Controls::TAnchors anchors{Controls::akLeft, Controls::akTop};
};

// Something before the base, so that the base lies at an offset of its own inside the object.
struct TLeading {
    // Stays 0 in every expected state: a write to the base's "Left" that missed the base's offset
    // could land here and be noticed.
    long long leading = 0;
};

class TSample : public TLeading, public TSampleBase {
public:
    static const Properties::Table<TSample>& PropertyTable() {
        // The base's table comes first and the class's own entries follow, which is how "Left" and
        // "Anchors" are found on a TSample without being listed again.
        static const Properties::Table<TSample> table(
            TSampleBase::PropertyTable(), {
                                              Properties::Member("Visible", &TSample::visible),
                                              Properties::Setter("Caption", &TSample::SetCaption),
                                              Properties::Setter("Align", &TSample::SetAlign),
                                              Properties::Member("Color", &TSample::color),
                                              Properties::Member("Size", &TSample::size),
                                              Properties::Nested("Font", &TSample::Font),
                                          });
        return table;
    }
    void SetCaption(const std::string& text) { caption = text; }
    void SetAlign(Controls::TAlign value) { align = value; }
    // Lends the font without giving it away: the pointer is good only while the sample lives.
    TSampleFont* Font() const { return font.get(); }

    bool visible = false;
    std::string caption;
    Controls::TAlign align = Controls::alNone;
    // Prints as -1 in State, which the colour cases rely on as the text to replace.
    TColor color = Graphics::clBtnFace;
    Placement::Size size;
    // Never null in a new sample; owning it this way also makes TSample impossible to copy.
    std::unique_ptr<TSampleFont> font = std::make_unique<TSampleFont>();
};

// Puts the fields into one line, so comparing it finds a wrong value in the property set and a
// stray change in any of the others. The font's height is left out and checked on its own.
std::string State(const TSample& s) {
    std::ostringstream state;
    state << "leading=" << s.leading << " left=" << s.left << " anchors=" << s.anchors.Bits()
          << " visible=" << s.visible << " caption=" << s.caption << " align=" << s.align
          << " color=" << s.color << " size=" << s.size.width << "x" << s.size.height;
    return state.str();
}

const std::string kUnchanged = State(TSample());

struct ValueCase {
    const char* what;
    const char* property;
    // JSON source, parsed by the test: a text needs its own quotes inside the literal, so "\"12\""
    // is a string and "12" a number.
    const char* json;
    bool accepted;
    std::string state;  // the object's afterwards
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.what; }

class PropertyValueTest : public testing::TestWithParam<ValueCase> {};

// Each case starts from a new object. A refused value must return false and also leave the state
// as it was.
TEST_P(PropertyValueTest, SetsWhatTheKindAllows) {
    const ValueCase& c = GetParam();
    TSample sample;
    const auto property = Properties::Of(sample).Find(c.property);
    ASSERT_TRUE(property) << c.property;
    EXPECT_FALSE(property->HoldsObject());
    EXPECT_EQ(property->Set(nlohmann::json::parse(c.json)), c.accepted);
    EXPECT_EQ(State(sample), c.state);
}

// Gives the untouched state with one piece exchanged: With("left=0", "left=12") changes only that
// field. The piece must occur in kUnchanged, or replace throws std::out_of_range, so a changed
// default needs its rows here changed too.
std::string With(const char* from, const char* to) {
    std::string state = kUnchanged;
    return state.replace(state.find(from), std::string_view(from).size(), to);
}

// Numbers are accepted up to 16777216 and refused one above. An enumeration takes a number only if
// it is one of its values: 1 is alClient, 2 is refused. Flags replace the whole set, so akLeft and
// akBottom give 1 + 8 = 9 with akTop gone, and an empty list gives 0. Lists are taken whole or not
// at all: one unknown flag leaves 3, and [3, 4.5] leaves 0x0 without storing the 3.
INSTANTIATE_TEST_SUITE_P(
    Table, PropertyValueTest,
    testing::Values(
        ValueCase{"whole number through the base", "Left", "12", true, With("left=0", "left=12")},
        ValueCase{"negative number", "Left", "-1", true, With("left=0", "left=-1")},
        ValueCase{"largest number a layout holds", "Left", "16777216", true,
                  With("left=0", "left=16777216")},
        ValueCase{"number beyond a layout", "Left", "16777217", false, kUnchanged},
        ValueCase{"fraction", "Left", "1.5", false, kUnchanged},
        ValueCase{"number as text", "Left", "\"12\"", false, kUnchanged},
        ValueCase{"boolean", "Visible", "true", true, With("visible=0", "visible=1")},
        ValueCase{"number for a boolean", "Visible", "1", false, kUnchanged},
        ValueCase{"UTF-8 text", "Caption", "\"エディット\"", true,
                  With("caption=", "caption=エディット")},
        ValueCase{"number for text", "Caption", "1", false, kUnchanged},
        ValueCase{"enumeration key", "Align", "\"alClient\"", true, With("align=0", "align=1")},
        ValueCase{"enumeration value as a number", "Align", "1", true, With("align=0", "align=1")},
        ValueCase{"number none of the enumeration's values", "Align", "2", false, kUnchanged},
        ValueCase{"unknown enumeration key", "Align", "\"alTop\"", false, kUnchanged},
        ValueCase{"colour key", "Color", "\"clBlack\"", true, With("color=-1", "color=0")},
        ValueCase{"system colour key", "Color", "\"clWindow\"", true, With("color=-1", "color=-2")},
        ValueCase{"colour by number", "Color", "4227327", true, With("color=-1", "color=4227327")},
        ValueCase{"flags as keys", "Anchors", "[\"akLeft\", \"akBottom\"]", true,
                  With("anchors=3", "anchors=9")},
        ValueCase{"no flags", "Anchors", "[]", true, With("anchors=3", "anchors=0")},
        ValueCase{"a flag outside a list", "Anchors", "\"akLeft\"", false, kUnchanged},
        ValueCase{"unknown flag", "Anchors", "[\"akLeft\", \"akMiddle\"]", false, kUnchanged},
        ValueCase{"flag by number", "Anchors", "[1]", false, kUnchanged},
        ValueCase{"size", "Size", "[3, 4]", true, With("size=0x0", "size=3x4")},
        ValueCase{"size of one side", "Size", "[3]", false, kUnchanged},
        ValueCase{"fraction in a size", "Size", "[3, 4.5]", false, kUnchanged}),
    NameByWhat());

// A misspelling, a different case and an empty name all find nothing. "Height" does exist, but in
// the font's table, and the search does not go down into nested objects.
TEST(PropertyTableTest, NamesNoTableHoldsAreNotFound) {
    TSample sample;
    for (const char* name : {"Colr", "left", "", "Height"}) {
        EXPECT_FALSE(Properties::Of(sample).Find(name)) << name;
    }
}

TEST(PropertyTableTest, AnObjectPropertyGivesItsObject) {
    TSample sample;
    const auto font = Properties::Of(sample).Find("Font");
    // These checks must stop the test on failure, since the next lines dereference what was found.
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->HoldsObject());
    const auto nested = font->Nested();
    ASSERT_TRUE(nested);
    const auto height = nested->Find("Height");
    ASSERT_TRUE(height);
    // The value has to arrive in the sample's own font, not in a copy of it.
    EXPECT_TRUE(height->Set(-11));
    EXPECT_EQ(sample.font->height, -11);
    // State leaves the font out, so an unchanged line shows that nothing else in the sample was
    // written.
    EXPECT_EQ(State(sample), kUnchanged);
}

}  // namespace
