// What pictures draw on: a device context, and the colour already painted beneath the picture,
// which its translucent pixels are composed over.
#pragma once

#include "platform/win32/WindowsApi.h"

class TCanvas {
public:
    TCanvas(HDC dc, COLORREF beneath) : dc(dc), beneath(beneath) {}
    HDC dc;
    COLORREF beneath;
};
