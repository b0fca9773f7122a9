/*
 * Holds a font's described attributes and calls OnChange when a setter alters one; setting an
 * equal value is silent.
 */
#include "Graphics.h"

#include "platform/base/Properties.h"

const Properties::Table<TFont>& TFont::PropertyTable() {
    static const Properties::Table<TFont> table{
        Properties::Setter("Name", &TFont::SetName),
        Properties::Setter("Height", &TFont::SetHeight),
        Properties::Member("Charset", &TFont::charset_),
        Properties::Setter("Color", &TFont::SetColor),
        Properties::Setter("Style", &TFont::SetStyle),
    };
    return table;
}

void TFont::Change() {
    if (OnChange) OnChange();
}

void TFont::SetName(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    Change();
}

void TFont::SetHeight(int height) {
    if (height == height_) return;
    // Stored before Change, so the listener already reads the new height.
    height_ = height;
    Change();
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Change();
}

void TFont::SetStyle(Graphics::TFontStyles style) {
    if (style == style_) return;
    style_ = style;
    Change();
}
