/*
 * Ties a window handle to the object that answers its messages, through the window's user data and
 * its procedure. A window of our classes is tied while CreateWindowExW still runs, at WM_NCCREATE;
 * a control of the system's is tied afterwards, when its procedure is replaced. From then on
 * Procedure finds the object and hands it each message through the virtual Message, whose fallback
 * is Default. Detach cuts the tie, either from Destroy or when the system sends WM_NCDESTROY
 * first.
 */
#include "NativeWindow.h"

#include "platform/controls/TControl.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

namespace {

HWND MakeWindow(DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style,
                const Placement::Rect& bounds, HWND parent, void* creator) {
    const HWND window = CreateWindowExW(exStyle, className, text.c_str(), style, bounds.left,
                                        bounds.top, bounds.width, bounds.height, parent, nullptr,
                                        GetModuleHandleW(nullptr), creator);
    if (!window) throw Exception(Messages::SystemReason(int(GetLastError())));
    return window;
}

}  // namespace

// A derived object is already gone here, so one whose window shows its fonts or icons calls
// Destroy in its own destructor; this second call then finds no window.
NativeWindow::~NativeWindow() { Destroy(); }

NativeWindow* NativeWindow::Of(HWND window) {
    // Another window's user data may hold anything, so it is read as an object only where the
    // procedure is ours. It is still nullptr for a window already detached.
    if (!window || GetWindowLongPtrW(window, GWLP_WNDPROC) != LONG_PTR(&Procedure)) return nullptr;
    return reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK NativeWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* creator = static_cast<NativeWindow*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (creator) {
            creator->window_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(creator));
        }
    }
    auto* owner = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Some messages come before WM_NCCREATE, such as a top-level window's WM_GETMINMAXINFO, and
    // others after Detach; no object is tied then.
    if (!owner) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The last message: the window is the system's to finish.
        const WNDPROC procedure = owner->classProcedure_;
        owner->Detach();
        // Detach has cleared window_, so Default would pass on a null handle; the call uses the
        // `window` parameter instead.
        return procedure ? CallWindowProcW(procedure, window, message, wParam, lParam)
                         : DefWindowProcW(window, message, wParam, lParam);
    }
    return owner->Message(message, wParam, lParam);
}

void NativeWindow::Create(DWORD exStyle, const wchar_t* className, const std::wstring& text,
                          DWORD style, const Placement::Rect& bounds, HWND parent) {
    Made(MakeWindow(exStyle, className, text, style, bounds, parent, this), parent);
}

void NativeWindow::CreateControl(DWORD exStyle, const wchar_t* className, const std::wstring& text,
                                 DWORD style, const Placement::Rect& bounds, HWND parent) {
    const HWND window = MakeWindow(exStyle, className, text, style, bounds, parent, nullptr);
    window_ = window;
    // The user data goes in before the procedure: a message reaching Procedure without it would go
    // to DefWindowProcW and bypass the control's class.
    SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(this));
    classProcedure_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, LONG_PTR(&Procedure)));
    Made(window, parent);
}

void NativeWindow::Made(HWND window, HWND parent) {
    window_ = window;
    // A top-level window has no form above it to ask, so its maker sets the font.
    if (!parent) return;
    // Every control writes in the form's font, as the form gives it on to its children.
    if (const LRESULT font = SendMessageW(GetAncestor(parent, GA_ROOT), WM_GETFONT, 0, 0))
        SendMessageW(window, WM_SETFONT, WPARAM(font), FALSE);
}

void NativeWindow::Destroy() {
    const HWND window = window_;
    if (!window) return;
    // Its last messages go to the class alone: this object may be half gone.
    Detach();
    DestroyWindow(window);
}

void NativeWindow::Detach() {
    if (!window_) return;
    // A window of our own classes keeps Procedure, which with empty user data falls back to
    // DefWindowProcW.
    if (classProcedure_) SetWindowLongPtrW(window_, GWLP_WNDPROC, LONG_PTR(classProcedure_));
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
}

LRESULT NativeWindow::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT NativeWindow::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return classProcedure_ ? CallWindowProcW(classProcedure_, window_, message, wParam, lParam)
                           : DefWindowProcW(window_, message, wParam, lParam);
}

void NativeWindow::Place(const Placement::Rect& bounds) {
    if (!window_) return;
    SetWindowPos(window_, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND ParentWindow(const TControl& control) {
    const TControl* parent = control.Parent();
    // With nullptr the system refuses a WS_CHILD window and MakeWindow throws, so the parent's
    // peer has to be made first.
    return parent && parent->Peer() ? parent->Peer()->Handle() : nullptr;
}
