// A windowless control's peer: the control paints on its parent window's surface, beneath the
// windowed siblings, when the parent paints.
#pragma once

#include "platform/controls/ControlPeer.h"

#include "platform/win32/WindowsApi.h"

class WindowlessPeer : public ControlPeer {
public:
    // Paints the control's part of `area` (the parent's client coordinates) on `dc`, over
    // `beneath`, the colour the parent has painted there.
    virtual void Paint(HDC dc, const RECT& area, COLORREF beneath) = 0;
};
