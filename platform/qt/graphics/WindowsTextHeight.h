// A font's text height as the layouts were measured: GDI's (the text metric's height), which
// takes the face's Windows ascent and descent from its OS/2 table. Qt's own line height takes
// the typographic ones instead where the face asks for them, as Tahoma does (11 pixels instead
// of 13 at 11).
#pragma once

#include <QFont>

namespace WindowsTextHeight {

// In pixels; Qt's line height for a face without the OS/2 table (no TrueType or OpenType font).
int Of(const QFont& font);

}  // namespace WindowsTextHeight
