// <windows.h> for the platform's own files. Its character set macros spell names that the
// layout's font enumeration (GraphicsTypes.h) holds too, so they give way to it; the value GDI
// wants is kept under a name of its own.
#pragma once

#include <windows.h>

namespace WindowsApi {
constexpr BYTE kDefaultCharset = DEFAULT_CHARSET;
}

#undef DEFAULT_CHARSET
#undef ANSI_CHARSET
#undef SHIFTJIS_CHARSET
