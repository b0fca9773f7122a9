// The application's icon, given to its windows once the first of them has been painted.
#pragma once

#include <QString>

// Reads the icon group at `path` (a Windows .ico file: every size in it) and makes it the
// application's icon right after the first window's first paint. Decoding the icon and sending
// it to the window system would otherwise delay the picture; set on a window that already
// exists, it also goes to the window system once rather than twice.
void SetApplicationIconAfterFirstPaint(const QString& path);
