// Fonts as the layout describes them; the window system makes its own font from one.
#pragma once

#include "GraphicsTypes.h"
#include "platform/base/PropertyTable.h"

#include <functional>
#include <string>

// A font as described by name and character height.
class TFont {
public:
    static const Properties::Table<TFont>& PropertyTable();

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    // Negative: the characters' height in pixels; positive: the height of a text line.
    int Height() const { return height_; }
    void SetHeight(int height);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    Graphics::TFontStyles Style() const { return style_; }
    void SetStyle(Graphics::TFontStyles style);

    // Called after each change.
    std::function<void()> OnChange;

private:
    void Change();

    std::string name_ = "Tahoma";
    int height_ = -11;
    // Glyphs missing from the face come from fallback fonts, so the charset only records intent.
    Graphics::TFontCharset charset_ = Graphics::DEFAULT_CHARSET;
    TColor color_ = Graphics::clWindowText;
    Graphics::TFontStyles style_;
};
