// A window of the system whose messages one of our objects answers: a window of one of our
// classes (WindowClasses.h), or a control of the system's classes whose messages come here
// before they reach the class's own procedure. The object destroys the window when it goes;
// a window the system destroys first (with its parent) is let go of.
#pragma once

#include "platform/base/Placement.h"

#include "platform/win32/WindowsApi.h"

#include <string>

class NativeWindow {
public:
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;
    virtual ~NativeWindow();

    HWND Window() const { return window_; }
    // The object answering `window`'s messages; nullptr for a window that is not ours.
    static NativeWindow* Of(HWND window);
    // The procedure of our window classes, and of the system's controls we answer for.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The brush a control of the system's classes is drawn on when it asks its parent
    // (WM_CTLCOLOREDIT); nullptr for the system's own.
    virtual HBRUSH ControlColor(HDC) { return nullptr; }

protected:
    NativeWindow() = default;
    // Makes a window of one of our classes. A child window gets the form's font. Throws
    // Exception where the system refuses.
    void Create(DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style,
                const Placement::Rect& bounds, HWND parent);
    // Makes a child window of the system's class `className`, its messages coming here first.
    void CreateControl(DWORD exStyle, const wchar_t* className, const std::wstring& text,
                       DWORD style, const Placement::Rect& bounds, HWND parent);
    // Destroys the window now, before what it uses goes.
    void Destroy();

    virtual LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    // What the window's class does with a message.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    // Moves the window within its parent's client area.
    void Place(const Placement::Rect& bounds);

private:
    void Made(HWND window, HWND parent);
    void Detach();

    HWND window_ = nullptr;
    WNDPROC classProcedure_ = nullptr;  // the system class's own, where it is one of those
};

// The window of the control's parent, which exists before the control's own.
class TControl;
HWND ParentWindow(const TControl& control);
