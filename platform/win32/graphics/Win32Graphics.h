// Colours and fonts as GDI shows them.
#pragma once

#include "GdiObject.h"
#include "platform/graphics/Graphics.h"

#include "platform/win32/WindowsApi.h"

namespace Win32Graphics {

// The colour a TColor stands for in the desktop's present palette.
COLORREF ColorOf(TColor color);

// GDI's font for a described one.
GdiObject<HFONT> FontOf(const TFont& font);

}  // namespace Win32Graphics
