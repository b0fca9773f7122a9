// Window handles, extended styles and layered windows.
#include "platform/controls/TPanel.h"
#include "platform/forms/TForm.h"
#include "platform/qt/controls/PeerWidget.h"
#include "platform/qt/loader/Loader.h"
#include "platform/qt/winapi/LayeredWindowEffect.h"
#include "platform/qt/winapi/include/windows.h"

#include <gtest/gtest.h>

namespace {

// Checks the Windows-style calls on handles of a form and its panel: a style is written through
// the handle, the layering call is made, and the result is read from the Qt widget behind the
// control. A child window shows its opacity as a graphics effect, a top-level one as window
// opacity. The manifest findings are shared by the whole process, so the fixture keeps the
// original ones and restores them after each test. The last test needs no window and checks the
// blending arithmetic alone.
class WindowServicesTest : public testing::Test {
protected:
    void SetUp() override { panel_ = new TPanel(&form_); }
    void TearDown() override { Loader::SetProcessFindings(original_); }

    // Looks the effect up afresh at each call, so no test holds a pointer to one that has since
    // been removed. It is null when the widget has no effect or one of another class.
    LayeredWindowEffect* Effect() const {
        return qobject_cast<LayeredWindowEffect*>(WidgetOf(*panel_)->graphicsEffect());
    }

    const Loader::ManifestFindings original_ = Loader::ProcessFindings();
    TForm form_;
    TPanel* panel_;
};

TEST_F(WindowServicesTest, HandlesNameTheirControlUntilItGoes) {
    const HWND child = panel_->Handle();
    EXPECT_EQ(panel_->Handle(), child);
    EXPECT_NE(form_.Handle(), child);
    SetWindowLongW(child, GWL_EXSTYLE, WS_EX_LAYERED);
    EXPECT_EQ(GetWindowLongW(child, GWL_EXSTYLE), WS_EX_LAYERED);
    // From here on panel_ dangles and only the handle's value may be used; TearDown does not touch
    // the panel. The style set above must not outlive the control, so the same query now gives 0.
    delete panel_;
    EXPECT_EQ(GetWindowLongW(child, GWL_EXSTYLE), 0);
    EXPECT_EQ(SetLayeredWindowAttributes(child, 0, 150, LWA_ALPHA), FALSE);
}

TEST_F(WindowServicesTest, ExtendedStyleKeepsItsOtherBits) {
    const HWND window = panel_->Handle();
    EXPECT_EQ(SetWindowLongW(window, GWL_EXSTYLE, 0x100), 0);
    // SetWindowLongW returns the previous value, here the 0x100 stored by the call before.
    // Reading, adding the bit and writing back is what keeps the other bits.
    EXPECT_EQ(
        SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_LAYERED),
        0x100);
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE), 0x100 | WS_EX_LAYERED);
    EXPECT_EQ(GetWindowLongW(window, -16), 0) << "only the extended style is kept";
}

TEST_F(WindowServicesTest, LayersAChildWindowWhereTheManifestAllows) {
    const HWND window = panel_->Handle();
    EXPECT_EQ(SetLayeredWindowAttributes(window, 0, 150, LWA_ALPHA), FALSE) << "not layered yet";
    SetWindowLongW(window, GWL_EXSTYLE, WS_EX_LAYERED);
    EXPECT_EQ(SetLayeredWindowAttributes(window, 0, 150, LWA_COLORKEY), FALSE);

    // Only the first finding is varied; the second is passed on as it was. The style is already
    // set and the flag is right, so the refusal can come from this finding alone.
    Loader::SetProcessFindings({false, original_.themedControls});
    EXPECT_EQ(SetLayeredWindowAttributes(window, 0, 150, LWA_ALPHA), FALSE);
    EXPECT_EQ(Effect(), nullptr) << "the strip stays opaque, as on an older system";

    Loader::SetProcessFindings({true, original_.themedControls});
    EXPECT_EQ(SetLayeredWindowAttributes(window, 0, 150, LWA_ALPHA), TRUE);
    ASSERT_NE(Effect(), nullptr);
    EXPECT_EQ(Effect()->Alpha(), 150);

    SetWindowLongW(window, GWL_EXSTYLE, 0);
    EXPECT_EQ(Effect(), nullptr) << "opaque again without the layered style";
}

TEST_F(WindowServicesTest, LayersATopLevelWindowAsAWhole) {
    const HWND window = form_.Handle();
    SetWindowLongW(window, GWL_EXSTYLE, WS_EX_LAYERED);
    EXPECT_EQ(SetLayeredWindowAttributes(window, 0, 150, LWA_ALPHA), TRUE);
    // 150 / 255 is about 0.588; the tolerance is one step of the 0 to 255 scale.
    EXPECT_NEAR(WidgetOf(form_)->windowOpacity(), 150 / 255.0, 1 / 255.0);
    EXPECT_EQ(WidgetOf(form_)->graphicsEffect(), nullptr);
}

TEST(LayeredCompositionTest, BlendsEveryPairOfValuesExactly) {
    // All 256 x 256 pairs of a window value over a value beneath, at three opacities.
    for (const int alpha : {0, 150, 255}) {
        QImage beneath(256, 256, QImage::Format_RGB32);
        QImage window(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                // Red carries the row number beneath and the column number in the window, so pixel
                // x, y tests the pair x over y. Compose writes its result into beneath, which is
                // why both images are built anew for each opacity.
                beneath.setPixel(x, y, qRgb(y, y, 255 - y));
                window.setPixel(x, y, qRgb(x, 255 - x, x));
            }
        }
        LayeredWindowEffect::Compose(beneath, window, QPoint(0, 0), beneath.rect(), alpha);
        int wrong = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                // Rounded to the nearest value: at 150, 200 over 100 gives (30000 + 10500 + 127) /
                // 255 = 159. At 0 this is y, at 255 it is x.
                const int expected = (alpha * x + (255 - alpha) * y + 127) / 255;
                // Counting gives one failure for each opacity instead of up to 65536.
                wrong += qRed(beneath.pixel(x, y)) != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << "alpha " << alpha;
    }
}

}  // namespace
