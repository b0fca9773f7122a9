// Colours and fonts as the layout description and the program name them.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>

namespace Graphics {
Q_NAMESPACE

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
Q_ENUM_NS(TColor)

enum TFontCharset { DEFAULT_CHARSET, ANSI_CHARSET, SHIFTJIS_CHARSET };
Q_ENUM_NS(TFontCharset)

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

// The colour that a TColor stands for under the given palette.
QColor ColorToQColor(TColor color, const QPalette& palette);

}  // namespace Graphics

using Graphics::TColor;

// A font as described by name and character height; notifies its owner on every change.
class TFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    // Negative: the characters' height in pixels; positive: the height of a text line.
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    // Glyphs missing from the face come from fallback fonts, so the charset only records intent.
    Q_PROPERTY(Graphics::TFontCharset Charset MEMBER charset_)
    Q_PROPERTY(Graphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(Graphics::TFontStyles Style READ Style WRITE SetStyle)

public:
    explicit TFont(QObject* owner = nullptr);

    QString Name() const { return name_; }
    void SetName(const QString& name);
    int Height() const { return height_; }
    void SetHeight(int height);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    Graphics::TFontStyles Style() const { return style_; }
    void SetStyle(Graphics::TFontStyles style);

    QFont ToQFont() const;

signals:
    void Changed();

private:
    QString name_ = QStringLiteral("Tahoma");
    int height_ = -11;
    Graphics::TFontCharset charset_ = Graphics::DEFAULT_CHARSET;
    TColor color_ = Graphics::clWindowText;
    Graphics::TFontStyles style_;
};
