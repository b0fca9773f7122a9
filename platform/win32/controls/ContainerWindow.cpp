/*
 * Paints a container's background, its windowless controls and its own decoration in a single
 * pass. WM_PAINT leads to Paint, which sets up an off-screen bitmap and has PaintAll draw beneath
 * and then over the controls. A container without a background of its own first has its parent
 * draw there, and so on up the chain. Coordinates stay those of the window's client throughout;
 * viewport origins do the shifting.
 */
#include "ContainerWindow.h"

#include "WindowlessPeer.h"
#include "platform/controls/TWinControl.h"
#include "platform/win32/graphics/Win32Graphics.h"

LRESULT ContainerWindow::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: return 1;  // painted with the rest, in one go
        case WM_PAINT: Paint(); return 0;
        case WM_SETFONT:
            // The font is just remembered, never deleted here, so whoever sent it must keep it
            // alive while the window uses it.
            font_ = HFONT(wParam);
            if (LOWORD(lParam)) InvalidateRect(Window(), nullptr, FALSE);
            return 0;
        case WM_GETFONT: return LRESULT(font_);
        case WM_CTLCOLOREDIT:
            // The system asks the parent for an edit box's colours; the question goes on to the
            // child itself. A null brush means it wants the system's colours, and default handling
            // follows.
            if (NativeWindow* child = Of(HWND(lParam))) {
                if (const HBRUSH brush = child->ControlColor(HDC(wParam))) return LRESULT(brush);
            }
            break;
        default: break;
    }
    return NativeWindow::Message(message, wParam, lParam);
}

void ContainerWindow::Paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(Window(), &paint);
    const RECT& area = paint.rcPaint;
    const int width = area.right - area.left, height = area.bottom - area.top;
    const HDC buffer = width > 0 && height > 0 ? CreateCompatibleDC(dc) : nullptr;
    const GdiObject<HBITMAP> bitmap(buffer ? CreateCompatibleBitmap(dc, width, height) : nullptr);
    if (bitmap) {
        const HGDIOBJ previous = SelectObject(buffer, bitmap.get());
        // Lets drawing code use client coordinates on a bitmap as small as the area: with
        // area.left at 100, x = 100 lands on the bitmap's column 0.
        SetViewportOrgEx(buffer, -area.left, -area.top, nullptr);
        PaintAll(buffer, area);
        BitBlt(dc, area.left, area.top, width, height, buffer, area.left, area.top, SRCCOPY);
        // A bitmap cannot be deleted while selected into a DC, so it is taken out before its owner
        // goes out of scope.
        SelectObject(buffer, previous);
    } else if (width > 0 && height > 0) {
        PaintAll(dc, area);  // no memory for a buffer: straight to the window
    }
    if (buffer) DeleteDC(buffer);
    EndPaint(Window(), &paint);
}

void ContainerWindow::PaintAll(HDC dc, const RECT& area) {
    PaintBeneath(dc, area);
    PaintOver(dc, area);
}

void ContainerWindow::PaintBeneath(HDC dc, const RECT& area) {
    ContainerWindow* parent = OwnBackground() ? nullptr : ParentContainer();
    if (parent) {
        // The parent's client as it lies behind this window.
        POINT origin{0, 0};
        // For a window at (30, 40) in its parent, origin becomes (30, 40). Moving the viewport by
        // (-30, -40) puts the parent's point (30, 40) at this window's (0, 0), and the area moves
        // the other way to name the same pixels.
        MapWindowPoints(Window(), parent->Window(), &origin, 1);
        POINT previous;
        OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
        RECT beneath = area;
        OffsetRect(&beneath, origin.x, origin.y);
        parent->PaintBeneath(dc, beneath);
        // Must come before this window's own controls are painted, as they use its own
        // coordinates.
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    } else {
        const GdiObject<HBRUSH> brush(CreateSolidBrush(Win32Graphics::ColorOf(control_.Color())));
        FillRect(dc, &area, brush.get());
    }
    // Later controls lie over earlier ones.
    const COLORREF background = BackgroundColor();
    for (TControl* child : control_.Controls()) {
        if (child->Windowed()) continue;
        if (auto* peer = dynamic_cast<WindowlessPeer*>(child->Peer()))
            peer->Paint(dc, area, background);
    }
}

// Climbs the same way as PaintBeneath, so the colour given to windowless controls matches what was
// filled behind them.
COLORREF ContainerWindow::BackgroundColor() const {
    if (!OwnBackground()) {
        if (const ContainerWindow* parent = ParentContainer()) return parent->BackgroundColor();
    }
    return Win32Graphics::ColorOf(control_.Color());
}

// Null when the parent is not a container; callers then fall back on this control's own colour.
ContainerWindow* ContainerWindow::ParentContainer() const {
    return dynamic_cast<ContainerWindow*>(Of(GetParent(Window())));
}
