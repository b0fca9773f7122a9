#include "Graphics.h"

#include "platform/forms/QtPropertyValues.h"

namespace Graphics {

QColor ColorToQColor(TColor color, const QPalette& palette) {
    switch (color) {
        case clBtnFace: return palette.color(QPalette::Window);
        case clWindow: return palette.color(QPalette::Base);
        case clWindowText: return palette.color(QPalette::WindowText);
        case clHighlight: return palette.color(QPalette::Highlight);
        case clHighlightText: return palette.color(QPalette::HighlightedText);
        default: break;
    }
    const auto bgr = static_cast<unsigned>(color);
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace Graphics

TFont::TFont(QObject* owner) : QObject(owner) {}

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

void TFont::SetName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    emit Changed();
}

void TFont::SetHeight(int height) {
    if (height == height_) return;
    height_ = height;
    emit Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    emit Changed();
}

void TFont::SetStyle(Graphics::TFontStyles style) {
    if (style == style_) return;
    style_ = style;
    emit Changed();
}

QFont TFont::ToQFont() const {
    QFont font(name_);
    // A line height is close enough to the character height for the faces we get.
    font.setPixelSize(qMax(1, qAbs(height_)));
    font.setBold(style_.Contains(Graphics::fsBold));
    font.setItalic(style_.Contains(Graphics::fsItalic));
    font.setUnderline(style_.Contains(Graphics::fsUnderline));
    font.setStrikeOut(style_.Contains(Graphics::fsStrikeOut));
    return font;
}
