// Colours and fonts as the toolkit shows them.
#pragma once

#include "GraphicsTypes.h"
#include "platform/forms/Properties.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>

namespace Graphics {

// The colour that a TColor stands for under the given palette.
QColor ColorToQColor(TColor color, const QPalette& palette);

}  // namespace Graphics

// A font as described by name and character height; notifies its owner on every change.
class TFont : public QObject {
    Q_OBJECT

public:
    explicit TFont(QObject* owner = nullptr);
    static const Properties::Table<TFont>& PropertyTable();

    QString Name() const { return name_; }
    void SetName(const QString& name);
    // Negative: the characters' height in pixels; positive: the height of a text line.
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
    // Glyphs missing from the face come from fallback fonts, so the charset only records intent.
    Graphics::TFontCharset charset_ = Graphics::DEFAULT_CHARSET;
    TColor color_ = Graphics::clWindowText;
    Graphics::TFontStyles style_;
};
