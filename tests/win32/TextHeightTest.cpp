// The height of a line of text that layouts are scaled by: GDI's tmHeight for the font, a
// negative height asking for the characters' height. The main form was laid out at 13 pixels
// for Tahoma's 11-pixel characters at 96 pixels an inch, and must not be scaled where the screen
// is the same. Windows has Tahoma; Wine has its own (fonts-wine), which a prefix must be given.
// The face GDI chose is checked first: another (a fallback such as DejaVu Sans or Liberation
// Sans) measures 12 or 13 pixels by chance, which says nothing of Tahoma.
#include "platform/graphics/Graphics.h"
#include "platform/win32/forms/Win32WindowSystem.h"
#include "platform/win32/graphics/Win32Graphics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The face GDI gives the screen for a described font, as TextHeight measures it.
std::wstring FaceChosenFor(const TFont& font) {
    const HDC screen = GetDC(nullptr);
    const GdiObject<HFONT> handle = Win32Graphics::FontOf(font);
    wchar_t face[LF_FACESIZE] = {};
    if (screen && handle) {
        const HGDIOBJ previous = SelectObject(screen, handle.get());
        GetTextFaceW(screen, LF_FACESIZE, face);
        SelectObject(screen, previous);
    }
    if (screen) ReleaseDC(nullptr, screen);
    return face;
}

TEST(TextHeightTest, IsThirteenPixelsForTheMainFormsFont) {
    Win32WindowSystem system;
    ASSERT_EQ(system.PixelsPerInch(), 96);
    TFont font;  // Tahoma, -11
    ASSERT_EQ(font.Name(), "Tahoma");
    ASSERT_EQ(font.Height(), -11);
    ASSERT_EQ(FaceChosenFor(font), L"Tahoma") << "the prefix has no Tahoma: another face measured";
    EXPECT_EQ(system.TextHeight(font), 13);
}

}  // namespace
