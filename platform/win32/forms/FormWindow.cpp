/*
 * Keeps a form and its top-level window in step, in both directions. The constructor makes the
 * window hidden, with font and icons; Show places it the first time and shows it. Changes to the
 * form arrive through Changed, while the user's resizing, activating and closing arrive through
 * Message. The flags shown_ and activated_ separate the first showing and activation from later
 * ones, and focused_ carries the focus from a deactivation to the next activation.
 */
#include "FormWindow.h"

#include "platform/forms/FirstFocus.h"
#include "platform/system/windows/Utf16.h"
#include "platform/win32/controls/FocusCause.h"
#include "platform/win32/controls/WindowClasses.h"
#include "platform/win32/graphics/Win32Graphics.h"

namespace {

// Both creating and measuring use these styles; were they to differ, the client area would miss
// the form's size.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = 0;

// The outer size of a window whose client area is `width` x `height`.
SIZE OuterSize(int width, int height) {
    // The rectangle grows outwards from the client, so its left and top turn negative. With a
    // frame of 8 and a top of 31, 400 x 300 becomes {-8, -31, 408, 308}, which is 416 x 339.
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// The windows as the first-focus rule asks about them.
class Win32FocusWindows final : public FocusWindows {
public:
    // IsWindowVisible also asks about the window's parents, so a control on a hidden panel is not
    // reachable.
    bool Reachable(const TWinControl& control) const override {
        const HWND window = WindowOf(control);
        return window && IsWindowVisible(window) && IsWindowEnabled(window);
    }
    bool TabStop(const TWinControl& control) const override {
        return GetWindowLongW(WindowOf(control), GWL_STYLE) & WS_TABSTOP;
    }
    void Focus(TWinControl& control) const override { SetFocus(WindowOf(control)); }

private:
    static HWND WindowOf(const TWinControl& control) {
        return control.Peer() ? control.Peer()->Handle() : nullptr;
    }
};

BOOL CALLBACK GiveFont(HWND child, LPARAM font) {
    // The font stays the form's: WM_SETFONT hands over no ownership.
    SendMessageW(child, WM_SETFONT, WPARAM(font), TRUE);
    return TRUE;
}

HICON LoadMainIcon(int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    // Loaded without LR_SHARED, the icon is ours to destroy; null where there is no such resource.
    return HICON(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size,
                            LR_DEFAULTCOLOR));
}

}  // namespace

FormWindow::FormWindow(TForm& form) : ContainerWindow(form), form_(form) {
    const SIZE outer = OuterSize(form.ClientWidth(), form.ClientHeight());
    Create(kExStyle, WindowClasses::Form, Utf16(form.Caption()), kStyle,
           {form.Left(), form.Top(), int(outer.cx), int(outer.cy)}, nullptr);
    ApplyFont();
    ApplyIcons();
}

FormWindow::~FormWindow() {
    // The window goes before the font and icons it shows.
    Destroy();
    if (bigIcon_) DestroyIcon(bigIcon_);
    if (smallIcon_) DestroyIcon(smallIcon_);
}

void FormWindow::Changed(Change change) {
    if (!Window()) return;
    switch (change) {
        case Change::Bounds: ResizeToClient(); break;
        case Change::Caption: SetWindowTextW(Window(), Utf16(form_.Caption()).c_str()); break;
        case Change::Font: ApplyFont(); break;
        default: InvalidateRect(Window(), nullptr, FALSE); break;
    }
}

void FormWindow::ApplyFont() {
    GdiObject<HFONT> font = Win32Graphics::FontOf(*form_.Font());
    const WPARAM handle = WPARAM(font.get());
    SendMessageW(Window(), WM_SETFONT, handle, TRUE);
    // Reaches windows at every depth, so an edit box on a panel is included.
    EnumChildWindows(Window(), GiveFont, LPARAM(handle));
    ownFont_ = std::move(font);  // the previous one once nothing shows it any more
}

void FormWindow::ApplyIcons() {
    bigIcon_ = LoadMainIcon(SM_CXICON);
    smallIcon_ = LoadMainIcon(SM_CXSMICON);
    if (bigIcon_) SendMessageW(Window(), WM_SETICON, ICON_BIG, LPARAM(bigIcon_));
    if (smallIcon_) SendMessageW(Window(), WM_SETICON, ICON_SMALL, LPARAM(smallIcon_));
}

void FormWindow::ResizeToClient() {
    RECT client;
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    GetClientRect(Window(), &client);
    // The window's own resizing told the form; nothing to follow then.
    if (client.right == form_.ClientWidth() && client.bottom == form_.ClientHeight()) return;
    const SIZE outer = OuterSize(form_.ClientWidth(), form_.ClientHeight());
    SetWindowPos(Window(), nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::PlaceOnDesktop() {
    RECT outer;
    GetWindowRect(Window(), &outer);
    // The origin may be negative: with a second 1920-pixel monitor left of the main one, the
    // desktop runs from -1920 for 3840 pixels, and its middle is x = 0.
    const Placement::Rect desktop{
        GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const Placement::Point corner = Placement::CentreOn(
        desktop, {int(outer.right - outer.left), int(outer.bottom - outer.top)});
    SetWindowPos(Window(), nullptr, corner.x, corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::Show() {
    if (!Window()) return;
    if (shown_) {
        ShowWindow(Window(), SW_SHOW);
        return;
    }
    shown_ = true;
    // Placed while still hidden, so that it does not jump on the screen.
    if (form_.Position() == Controls::poDesktopCenter) PlaceOnDesktop();
    // As the program was asked to start (normal, minimised, maximised).
    ShowWindow(Window(), SW_SHOWDEFAULT);
    UpdateWindow(Window());
}

LRESULT FormWindow::Activated(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        // The focus has not left yet when this message comes. If it is on the form itself, the
        // control noted earlier is kept.
        if (focus && IsChild(Window(), focus)) focused_ = focus;
        return Default(WM_ACTIVATE, wParam, lParam);
    }
    // Returning before activated_ is set leaves the first focus for an activation in which the
    // form is not minimised.
    if (HIWORD(wParam)) return Default(WM_ACTIVATE, wParam, lParam);  // minimised
    if (!activated_) {
        activated_ = true;
        // Default handling would put the focus on the form itself, so it is skipped once a control
        // has it.
        if (FocusFirstControl(form_, Win32FocusWindows())) return 0;
    } else if (focused_ && IsChild(Window(), focused_)) {
        // SetFocus sends its messages before it returns, so the cause is still set when the
        // control is told.
        const FocusCause::Scope restore(FocusCause::Cause::Restore);
        SetFocus(focused_);
        return 0;
    }
    return Default(WM_ACTIVATE, wParam, lParam);
}

LRESULT FormWindow::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            // A minimised window reports a client of 0 x 0, which must not become the form's size.
            if (wParam != SIZE_MINIMIZED) form_.ClientResized(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_ACTIVATE: return Activated(wParam, lParam);
        case WM_CLOSE:
            // The form is told first, while its window still exists.
            form_.Closed();
            return Default(message, wParam, lParam);  // destroys the window
        default: return ContainerWindow::Message(message, wParam, lParam);
    }
}
