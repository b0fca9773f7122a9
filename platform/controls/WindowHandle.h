// The window handle type alone, for headers that hand handles on without calling the window
// services (those are in Windows.h).
#pragma once

struct HWND__;
using HWND = HWND__*;
