/*
 * Gives a panel its child window and paints what lies over the background: the bevel, if there is
 * one, then the caption. The parent's window must exist first. PaintOver reads the panel's state
 * anew at each painting, so Changed only has to move the window or invalidate it.
 */
#include "PanelWindow.h"

#include "WindowClasses.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/windows/Utf16.h"
#include "platform/win32/graphics/Win32Graphics.h"

namespace {

// The colour of text on the panel: its font's.
COLORREF TextColor(const TControl& control) {
    const TFont* font = control.Font();
    return Win32Graphics::ColorOf(font ? font->Color() : Graphics::clWindowText);
}

void FillLine(HDC dc, const RECT& line, const GdiObject<HBRUSH>& brush) {
    FillRect(dc, &line, brush.get());
}

}  // namespace

PanelWindow::PanelWindow(TPanel& panel) : ContainerWindow(panel), panel_(panel) {
    Create(0, WindowClasses::Panel, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
           panel.BoundsRect(), ParentWindow(panel));
}

void PanelWindow::Changed(Change change) {
    if (change == Change::Bounds)
        Place(panel_.BoundsRect());
    else if (Window())
        InvalidateRect(Window(), nullptr, FALSE);
}

void PanelWindow::PaintOver(HDC dc, const RECT&) {
    RECT client;
    GetClientRect(Window(), &client);
    if (panel_.BevelOuter() != Controls::bvNone) PaintBevel(dc, client);
    if (panel_.Caption().empty()) return;
    // The font is the form's and is only borrowed: while still selected into a DC it could not be
    // deleted.
    const HGDIOBJ previousFont = Font() ? SelectObject(dc, Font()) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColor(panel_));
    // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX shows an ampersand as itself.
    DrawTextW(dc, Utf16(panel_.Caption()).c_str(), -1, &client,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (previousFont) SelectObject(dc, previousFont);
}

// One pixel's line along each edge: raised, lit from the top left; lowered, the other way.
void PanelWindow::PaintBevel(HDC dc, const RECT& client) const {
    const bool raised = panel_.BevelOuter() == Controls::bvRaised;
    const GdiObject<HBRUSH> light(CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT)));
    const GdiObject<HBRUSH> dark(CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW)));
    const auto& topLeft = raised ? light : dark;
    const auto& bottomRight = raised ? dark : light;
    const LONG right = client.right, bottom = client.bottom;
    // A RECT leaves out its right and bottom edges: in a client of 100 x 40 the last lines are x =
    // 99 and y = 39. The later fills win the top right and bottom left corners.
    FillLine(dc, {0, 0, right, 1}, topLeft);
    FillLine(dc, {0, 0, 1, bottom}, topLeft);
    FillLine(dc, {0, bottom - 1, right, bottom}, bottomRight);
    FillLine(dc, {right - 1, 0, right, bottom}, bottomRight);
}
