// A control with a window of its own: it can take the focus and holds a place in the tab order.
#pragma once

#include "TControl.h"
#include "platform/winapi/WindowHandle.h"

class TWinControl : public TControl {
    Q_OBJECT

public:
    explicit TWinControl(QWidget* parent);
    static const Properties::Table<TWinControl>& PropertyTable();

    bool Windowed() const override { return true; }

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    // Chains the windowed children into Qt's focus order by their TabOrder, recursively.
    void ApplyTabOrder();

    // The control's window handle, made (with its parents' handles) on first use.
    HWND Handle();

    // Called when the control becomes the form's active control.
    virtual void DoEnter() {}

private:
    int tabOrder_ = -1;
    // Qt paints every widget through the window's back buffer, so strips never flicker; the
    // flags are kept for descriptions that set them.
    bool doubleBuffered_ = false;
    bool parentDoubleBuffered_ = true;
};

// A control without a window: it paints on its parent's surface, beneath the windowed siblings.
class TGraphicControl : public TControl {
    Q_OBJECT

public:
    explicit TGraphicControl(QWidget* parent);
    bool Windowed() const override { return false; }
};
