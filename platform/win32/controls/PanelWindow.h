// A panel's window, of our class: its colour or its parent's background, the bevel, the centred
// caption in the form's font.
#pragma once

#include "ContainerWindow.h"
#include "platform/controls/TPanel.h"

class PanelWindow final : public ControlPeer, public ContainerWindow {
public:
    explicit PanelWindow(TPanel& panel);
    void Changed(Change change) override;
    HWND Handle() override { return Window(); }

protected:
    bool OwnBackground() const override { return !panel_.ParentBackground(); }
    void PaintOver(HDC dc, const RECT& area) override;

private:
    void PaintBevel(HDC dc, const RECT& client) const;

    TPanel& panel_;
};
