/*
 * Checks the integer arithmetic of window layout against tables of worked results: a control's
 * rectangle carried from its designed parent to the actual one, a scaling with rounding, and the
 * centring of a window on a desktop. The placement table is a parameterised suite, so each row
 * runs and fails as a test of its own, while the other two tables are loops inside a single test
 * that print their inputs on failure. Expected values are exact to the pixel, so a change of
 * rounding in the code under test shows up here.
 */
#include "platform/base/Placement.h"

#include "tests/common/CaseName.h"

#include <gtest/gtest.h>

// Found by the test framework next to the types, for readable failures.
namespace Placement {
// Prints left,top then width x height, so {-1, 296, 489, 55} reads "-1,296 489x55". The last two
// numbers are a size, not the right and bottom edges.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << r.left << "," << r.top << " " << r.width << "x" << r.height;
}
void PrintTo(const Point& p, std::ostream* os) { *os << p.x << "," << p.y; }
}  // namespace Placement

using Placement::Anchors;
using Placement::PlaceControl;
using Placement::Point;
using Placement::Rect;
using Placement::Size;

namespace {

// The rows below fill these fields by position, so a new field or a changed order means going
// through the whole table. The designed rectangle is relative to designParent, the expected one to
// parent.
struct PlaceCase {
    const char* what;
    Rect designed;
    Size designParent;
    Size parent;
    bool fillsParent;
    Anchors anchors;
    Rect expected;
};
// Has to stay in the same namespace as PlaceCase: the framework finds it by the argument's type,
// and would otherwise print the parameter as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

// Left, top, right, bottom.
const Anchors kStrip{true, false, true, true};
// With neither right nor bottom set, the parent's growth changes nothing: place and size stay as
// designed.
const Anchors kTopLeft{true, true, false, false};

class PlaceControlTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceControlTest, PlacesAsAnchored) {
    // The parameter is owned by the framework and outlives the test body, so a reference is
    // enough.
    const PlaceCase& c = GetParam();
    EXPECT_EQ(PlaceControl(c.designed, c.designParent, c.parent, c.fillsParent, c.anchors),
              c.expected)
        << c.what;
}

// The strip's designed margins are -1 on the left, 489 - (-1 + 489) = 1 on the right and 351 -
// (296 + 55) = 0 at the bottom. At 800x600 the width becomes 800 - 1 + 1 = 800 and the top 600 -
// 55 = 545. In a client 40 high the top goes to 40 - 55 = -15: it is not held at zero. Right and
// bottom anchors alone move by the full growth, 10 + 50 and 20 + 20; no anchors move by half of
// it, 10 + 25 and 20 + 10. Filling the parent overrides the anchors.
INSTANTIATE_TEST_SUITE_P(Table, PlaceControlTest,
                         testing::Values(PlaceCase{"strip at design size",
                                                   {-1, 296, 489, 55},
                                                   {489, 351},
                                                   {489, 351},
                                                   false,
                                                   kStrip,
                                                   {-1, 296, 489, 55}},
                                         PlaceCase{"strip at 800x600",
                                                   {-1, 296, 489, 55},
                                                   {489, 351},
                                                   {800, 600},
                                                   false,
                                                   kStrip,
                                                   {-1, 545, 800, 55}},
                                         PlaceCase{"strip at 640x480",
                                                   {-1, 296, 489, 55},
                                                   {489, 351},
                                                   {640, 480},
                                                   false,
                                                   kStrip,
                                                   {-1, 425, 640, 55}},
                                         PlaceCase{"strip in a client lower than itself",
                                                   {-1, 296, 489, 55},
                                                   {489, 351},
                                                   {300, 40},
                                                   false,
                                                   kStrip,
                                                   {-1, -15, 300, 55}},
                                         PlaceCase{"strip in a client narrower than its margins",
                                                   {-1, 296, 489, 55},
                                                   {489, 351},
                                                   {0, 351},
                                                   false,
                                                   kStrip,
                                                   {-1, 296, 0, 55}},
                                         PlaceCase{"edit box keeps its top-left place",
                                                   {16, 16, 185, 21},
                                                   {489, 55},
                                                   {800, 55},
                                                   false,
                                                   kTopLeft,
                                                   {16, 16, 185, 21}},
                                         PlaceCase{"client alignment fills",
                                                   {0, 0, 489, 351},
                                                   {489, 351},
                                                   {640, 480},
                                                   true,
                                                   kTopLeft,
                                                   {0, 0, 640, 480}},
                                         PlaceCase{"right and bottom only keep the size",
                                                   {10, 20, 30, 40},
                                                   {100, 100},
                                                   {150, 120},
                                                   false,
                                                   Anchors{false, false, true, true},
                                                   {60, 40, 30, 40}},
                                         PlaceCase{"no anchors keep it centred",
                                                   {10, 20, 30, 40},
                                                   {100, 100},
                                                   {150, 120},
                                                   false,
                                                   Anchors{},
                                                   {35, 30, 30, 40}}),
                         NameByWhat());

// Halves tell this rounding from its neighbours: truncation gives 0 for 1/2, and adding a half and
// rounding down gives 0 for -1/2, where 1 and -1 are expected.
TEST(MulDivTest, RoundsToNearestWithHalvesAwayFromZero) {
    struct Case {
        int value, numerator, denominator, expected;
    };
    // 489 * 16 / 13 is 601.8 and gives 602, 296 * 16 / 13 is 364.3 and gives 364, and -11 * 120 /
    // 96 is -13.75 and gives -14. The last row has its minus sign in the numerator: -2.5 must
    // still go away from zero, to -3.
    const Case cases[] = {
        {296, 16, 13, 364},  {489, 16, 13, 602}, {55, 16, 13, 68}, {-1, 16, 13, -1},
        {-11, 120, 96, -14}, {1, 1, 2, 1},       {-1, 1, 2, -1},   {3, 1, 2, 2},
        {0, 5, 7, 0},        {351, 13, 13, 351}, {5, -1, 2, -3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Placement::MulDiv(c.value, c.numerator, c.denominator), c.expected)
            << c.value << " * " << c.numerator << " / " << c.denominator;
    }
}

// The desktop's size and the window's are halved separately, each rounded down, before
// subtracting. Halving their difference instead would put some odd-sized windows one pixel off.
TEST(CentreOnTest, CentresOnTheDesktopWithIntegerHalves) {
    struct Case {
        Rect desktop;
        Size window;
        Point expected;
    };
    // A width of 491 on 1600 gives 800 - 245 = 555, whereas (1600 - 491) / 2 would be 554. Across
    // two monitors the desktop's own left edge counts too: -1280 + 1440 - 250 = -90, a valid
    // negative place. The last window would start at 400 - 500 = -100 and is held at 0.
    const Case cases[] = {
        {{0, 0, 1600, 1200}, {491, 374}, {555, 413}},
        {{0, 0, 1600, 1200}, {490, 373}, {555, 414}},
        // Two monitors side by side, the left one at a negative offset.
        {{-1280, 0, 2880, 1024}, {500, 400}, {-90, 312}},
        // Larger than the desktop: kept inside its left and top edges.
        {{0, 0, 800, 600}, {1000, 900}, {0, 0}},
    };
    for (const Case& c : cases) {
        // The window's width is enough to name the failing row as long as no two rows share one.
        EXPECT_EQ(Placement::CentreOn(c.desktop, c.window), c.expected) << c.window.width;
    }
}

}  // namespace
