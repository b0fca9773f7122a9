// Colours and fonts as Qt shows them.
#pragma once

#include "platform/graphics/Graphics.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace QtGraphics {

// The colour that a TColor stands for under the given palette.
QColor ColorOf(TColor color, const QPalette& palette);

// Qt's font for a described one.
QFont FontOf(const TFont& font);

}  // namespace QtGraphics
