// A control with a window of its own: it can take the focus and holds a place in the tab order.
#pragma once

#include "TControl.h"
#include "WindowHandle.h"

#include <vector>

class TWinControl : public TControl {
public:
    explicit TWinControl(TControl* parent);
    static const Properties::Table<TWinControl>& PropertyTable();

    bool Windowed() const override { return true; }

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    // The windowed children in the order the keyboard focus goes through them.
    std::vector<TWinControl*> TabOrderedControls() const;

    // The control's window handle, made (with its parents' windows) on first use.
    HWND Handle();

    // Called when the control becomes the form's active control.
    virtual void DoEnter() {}

private:
    int tabOrder_ = -1;
    // The window system paints every window through a back buffer here, so strips never
    // flicker; the flags are kept for descriptions that set them.
    bool doubleBuffered_ = false;
    bool parentDoubleBuffered_ = true;
};

// A control without a window: it paints on its parent's surface, beneath the windowed siblings.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    bool Windowed() const override { return false; }
};
