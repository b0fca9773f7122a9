// Colours and font attributes as the layout description and the program name them.
#pragma once

#include "platform/base/EnumKeys.h"
#include "platform/base/Flags.h"

#include <array>

namespace Graphics {

// A colour: 0x00BBGGRR for a fixed colour, a negative value for one of the system's colours,
// which follow the desktop's palette.
enum TColor : int {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clNavy = 0x800000,
    clGray = 0x808080,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clBlue = 0xFF0000,
    clWhite = 0xFFFFFF,
    clBtnFace = -1,        // face of buttons and dialogs
    clWindow = -2,         // background of edit boxes
    clWindowText = -3,     // text in windows
    clHighlight = -4,      // background of selected items
    clHighlightText = -5,  // text of selected items
};
constexpr auto KeysOf(TColor) {
    return std::to_array<EnumKey>({
        {"clBlack", clBlack},
        {"clMaroon", clMaroon},
        {"clGreen", clGreen},
        {"clNavy", clNavy},
        {"clGray", clGray},
        {"clRed", clRed},
        {"clLime", clLime},
        {"clBlue", clBlue},
        {"clWhite", clWhite},
        {"clBtnFace", clBtnFace},
        {"clWindow", clWindow},
        {"clWindowText", clWindowText},
        {"clHighlight", clHighlight},
        {"clHighlightText", clHighlightText},
    });
}
// Every number is a colour, named or not.
constexpr bool AnyNumberIsValue(TColor) { return true; }

enum TFontCharset { DEFAULT_CHARSET, ANSI_CHARSET, SHIFTJIS_CHARSET };
constexpr auto KeysOf(TFontCharset) {
    return std::to_array<EnumKey>({{"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                   {"ANSI_CHARSET", ANSI_CHARSET},
                                   {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET}});
}

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = Flags<TFontStyle>;
constexpr auto KeysOf(TFontStyle) {
    return std::to_array<EnumKey>({{"fsBold", fsBold},
                                   {"fsItalic", fsItalic},
                                   {"fsUnderline", fsUnderline},
                                   {"fsStrikeOut", fsStrikeOut}});
}

}  // namespace Graphics

using Graphics::TColor;
