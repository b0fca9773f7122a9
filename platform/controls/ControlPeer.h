// A control's side in the window system: the window (or, for a windowless control, the surface
// part) that shows it. The window system makes it when the control first needs a window; the
// control owns it, keeps every property itself, and tells it what changed.
#pragma once

#include "WindowHandle.h"

#include <string>

class ControlPeer {
public:
    // What changed in the control; the peer reads the new state from the control.
    enum class Change { Bounds, Color, Appearance, Caption, Font };

    virtual ~ControlPeer() = default;
    virtual void Changed(Change change) = 0;
    // The window system's handle of a windowed control's window; nullptr for a windowless one.
    virtual HWND Handle() { return nullptr; }
};

// An edit box's window holds the text, which the user changes.
class EditPeer : public ControlPeer {
public:
    virtual std::string Text() const = 0;  // UTF-8
    virtual void SetText(const std::string& text) = 0;
    virtual void SelectAll() = 0;
};

// A form's top-level window.
class FormPeer : public ControlPeer {
public:
    // Shows the window. The first time, it orders the keyboard focus among the windowed
    // controls by their TabOrder, places the window on the screen, and gives it the focus.
    virtual void Show() = 0;
};
