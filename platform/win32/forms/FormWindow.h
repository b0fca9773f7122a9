// A form's top-level window, of our class: the client area is the form's client size, the
// frame the system's around it. Shown the first time, a form centred on the desktop is placed by
// its outer size on the rectangle spanning all monitors. At its first activation the first
// control in tab order that takes the focus gets it; later activations give the focus back to
// the control that had it.
#pragma once

#include "platform/forms/TForm.h"
#include "platform/win32/controls/ContainerWindow.h"
#include "platform/win32/graphics/GdiObject.h"

class FormWindow final : public FormPeer, public ContainerWindow {
public:
    explicit FormWindow(TForm& form);
    ~FormWindow() override;

    void Changed(Change change) override;
    void Show() override;
    HWND Handle() override { return Window(); }

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyFont();
    void ApplyIcons();
    void ResizeToClient();
    void PlaceOnDesktop();
    LRESULT Activated(WPARAM wParam, LPARAM lParam);

    TForm& form_;
    GdiObject<HFONT> ownFont_;  // given to every window of the form
    HICON bigIcon_ = nullptr, smallIcon_ = nullptr;
    bool shown_ = false;
    bool activated_ = false;
    HWND focused_ = nullptr;  // the control that had the focus when the form was deactivated
};
