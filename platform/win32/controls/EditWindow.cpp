/*
 * Connects a TEdit with the system's EDIT control. Property changes come in through Changed, and
 * text passes through UTF-8 and UTF-16 conversion on its way. The field's brush is kept here and
 * handed out when the parent container is asked for colours. Message marks focus that comes from a
 * click, so that DoEnter runs just for focus given by the program or the keyboard.
 */
#include "EditWindow.h"

#include "FocusCause.h"
#include "platform/system/windows/Utf16.h"
#include "platform/win32/graphics/Win32Graphics.h"

EditWindow::EditWindow(TEdit& edit) : edit_(edit) {
    CreateControl(WS_EX_CLIENTEDGE, L"EDIT", L"",
                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, edit.BoundsRect(),
                  ParentWindow(edit));
    // Builds the brush for the initial colour, which creating the window does not do.
    Changed(Change::Color);
}

void EditWindow::Changed(Change change) {
    switch (change) {
        case Change::Bounds: Place(edit_.BoundsRect()); return;
        case Change::Color:
            // With the system's window colour there is no brush, and ControlColor then leaves the
            // colours to Windows.
            brush_.reset(edit_.Color() == Graphics::clWindow
                             ? nullptr
                             : CreateSolidBrush(Win32Graphics::ColorOf(edit_.Color())));
            break;
        default: break;
    }
    if (Window()) InvalidateRect(Window(), nullptr, TRUE);
}

std::string EditWindow::Text() const {
    if (!Window()) return {};
    // One more for the terminator: a text of 5 characters gets room for 6, and the count copied,
    // 5, becomes the final size.
    std::wstring text(std::size_t(GetWindowTextLengthW(Window())) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(Window(), text.data(), int(text.size()))));
    return Utf8(text);
}

void EditWindow::SetText(const std::string& text) {
    if (Window()) SetWindowTextW(Window(), Utf16(text).c_str());
}

void EditWindow::SelectAll() {
    if (Window()) SendMessageW(Window(), EM_SETSEL, 0, -1);
}

HBRUSH EditWindow::ControlColor(HDC dc) {
    if (!brush_) return nullptr;
    // Text is drawn on its own background colour, which must match the brush or the letters would
    // stand in boxes.
    SetBkColor(dc, Win32Graphics::ColorOf(edit_.Color()));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return brush_.get();
}

LRESULT EditWindow::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            // The control takes the focus itself while it handles the click.
            const FocusCause::Scope click(FocusCause::Cause::Click);
            // WM_SETFOCUS arrives nested inside this call, while the scope still says Click, so
            // DoEnter is skipped and the caret stays where the user clicked.
            return Default(message, wParam, lParam);
        }
        case WM_SETFOCUS: {
            // The control handles the focus first, so that DoEnter finds it already focused.
            const LRESULT result = Default(message, wParam, lParam);
            if (FocusCause::Current() == FocusCause::Cause::Program) edit_.DoEnter();
            return result;
        }
        default: return Default(message, wParam, lParam);
    }
}
