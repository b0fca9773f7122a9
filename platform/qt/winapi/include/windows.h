// The window services the program calls, on Qt: window handles, extended styles, layered
// windows. A program includes it as <windows.h>, as it would on Windows. A handle names a
// windowed control's widget in the window table; it is made on first use of the control's
// Handle and goes when the widget goes.
#pragma once

#include "platform/controls/WindowHandle.h"

#include <cstdint>

class QWidget;

using LONG = std::int32_t;
using DWORD = std::uint32_t;
using BYTE = std::uint8_t;
using BOOL = int;
using COLORREF = DWORD;

constexpr int GWL_EXSTYLE = -20;
constexpr LONG WS_EX_LAYERED = 0x00080000;  // composed with its layered attributes
constexpr DWORD LWA_COLORKEY = 1;           // one colour shows through (not provided)
constexpr DWORD LWA_ALPHA = 2;              // the whole window at a constant opacity

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// The extended style of a window; 0 for an unknown handle or index.
LONG GetWindowLongW(HWND window, int index);
// Sets it and returns the previous value; 0 for an unknown handle or index. Taking
// WS_EX_LAYERED away makes the window opaque again.
LONG SetWindowLongW(HWND window, int index, LONG value);
// Composes a layered window at constant opacity alpha / 255 over what lies beneath it: a
// top-level window through the window manager, a child window (with its own children) by our
// own composition. Fails for a window without WS_EX_LAYERED, for a child window where the
// manifest does not allow layered children, and for LWA_COLORKEY.
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);

namespace WindowTable {
// The handle of `widget`, made on first call.
HWND HandleOf(QWidget& widget);
}  // namespace WindowTable
