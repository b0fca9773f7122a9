// A window that controls lie on: it paints its background and its windowless controls through a
// buffer, so that they do not flicker, keeps the form's font for what it writes, and lets its
// children of the system's classes ask for their colours.
#pragma once

#include "NativeWindow.h"

class TWinControl;

class ContainerWindow : public NativeWindow {
public:
    // Paints `area` of the client as it lies beneath the windowed children: the background and
    // the windowless controls. A child that shows its parent's background draws this too.
    void PaintBeneath(HDC dc, const RECT& area);
    // The colour painted beneath the windowless controls.
    COLORREF BackgroundColor() const;

protected:
    explicit ContainerWindow(TWinControl& control) : control_(control) {}
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Whether the window fills itself with its control's colour rather than showing its parent's
    // background.
    virtual bool OwnBackground() const { return true; }
    // Paints what lies over the windowless controls (a panel's bevel and caption).
    virtual void PaintOver(HDC, const RECT&) {}
    HFONT Font() const { return font_; }

private:
    void Paint();
    void PaintAll(HDC dc, const RECT& area);
    ContainerWindow* ParentContainer() const;

    TWinControl& control_;
    HFONT font_ = nullptr;  // the form's, given with WM_SETFONT
};
