// The height of a line of text that layouts are scaled by: GDI's tmHeight for the font, a
// negative height asking for the characters' height. The main form was laid out at 13 pixels
// for Tahoma's 11-pixel characters at 96 pixels an inch, and must not be scaled where the screen
// is the same. Windows has Tahoma; Wine has its own (fonts-wine).
#include "platform/graphics/Graphics.h"
#include "platform/win32/forms/Win32WindowSystem.h"

#include <gtest/gtest.h>

namespace {

TEST(TextHeightTest, IsThirteenPixelsForTheMainFormsFont) {
    Win32WindowSystem system;
    ASSERT_EQ(system.PixelsPerInch(), 96);
    TFont font;  // Tahoma, -11
    ASSERT_EQ(font.Name(), "Tahoma");
    ASSERT_EQ(font.Height(), -11);
    EXPECT_EQ(system.TextHeight(font), 13);
}

}  // namespace
