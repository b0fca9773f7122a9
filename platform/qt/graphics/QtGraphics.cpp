/*
 * Translates platform-neutral colours and fonts into Qt's QColor and QFont, taking the named
 * system colours from the palette the caller passes.
 */
#include "QtGraphics.h"

#include <QString>

namespace QtGraphics {

QColor ColorOf(TColor color, const QPalette& palette) {
    switch (color) {
        case Graphics::clBtnFace: return palette.color(QPalette::Window);
        case Graphics::clWindow: return palette.color(QPalette::Base);
        case Graphics::clWindowText: return palette.color(QPalette::WindowText);
        case Graphics::clHighlight: return palette.color(QPalette::Highlight);
        case Graphics::clHighlightText: return palette.color(QPalette::HighlightedText);
        default: break;
    }
    // Red sits in the low byte and blue in the third: 0x0000FF gives QColor(255, 0, 0), 0xFF0000
    // pure blue.
    const auto bgr = static_cast<unsigned>(color);
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The height's sign is dropped, so -13 gives 13 pixels; 0 becomes 1 because Qt rejects a pixel
// size of zero.
QFont FontOf(const TFont& font) {
    QFont qtFont(QString::fromStdString(font.Name()));
    // A line height is close enough to the character height for the faces we get.
    qtFont.setPixelSize(qMax(1, qAbs(font.Height())));
    qtFont.setBold(font.Style().Contains(Graphics::fsBold));
    qtFont.setItalic(font.Style().Contains(Graphics::fsItalic));
    qtFont.setUnderline(font.Style().Contains(Graphics::fsUnderline));
    qtFont.setStrikeOut(font.Style().Contains(Graphics::fsStrikeOut));
    return qtFont;
}

}  // namespace QtGraphics
