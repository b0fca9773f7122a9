#include "Win32Graphics.h"

#include "platform/system/windows/Utf16.h"

namespace Win32Graphics {

COLORREF ColorOf(TColor color) {
    switch (color) {
        case Graphics::clBtnFace: return GetSysColor(COLOR_BTNFACE);
        case Graphics::clWindow: return GetSysColor(COLOR_WINDOW);
        case Graphics::clWindowText: return GetSysColor(COLOR_WINDOWTEXT);
        case Graphics::clHighlight: return GetSysColor(COLOR_HIGHLIGHT);
        case Graphics::clHighlightText: return GetSysColor(COLOR_HIGHLIGHTTEXT);
        default: break;
    }
    // A fixed colour is 0x00BBGGRR, as a COLORREF is.
    return COLORREF(static_cast<unsigned>(color) & 0xFFFFFF);
}

GdiObject<HFONT> FontOf(const TFont& font) {
    const Graphics::TFontStyles style = font.Style();
    // A negative height asks for the characters' height, a positive one for the cell's, as TFont
    // describes them. Glyphs the face lacks come from the faces the system links to it.
    return GdiObject<HFONT>(
        CreateFontW(font.Height(), 0, 0, 0, style.Contains(Graphics::fsBold) ? FW_BOLD : FW_NORMAL,
                    style.Contains(Graphics::fsItalic), style.Contains(Graphics::fsUnderline),
                    style.Contains(Graphics::fsStrikeOut), WindowsApi::kDefaultCharset,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, Utf16(font.Name()).c_str()));
}

}  // namespace Win32Graphics
