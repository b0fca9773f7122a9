// The faces that stand in for the layout's fonts where those are not installed. Fontconfig
// ranks a font's languages above a family it only guessed at, so without a rule of our own
// "Tahoma" would become a Japanese face under a Japanese locale, with another text height, and
// the form would scale differently from one locale to the next.
#pragma once

namespace FontSubstitutes {

// Adds the program's substitution rules to fontconfig's configuration (the system's and the
// user's, FONTCONFIG_FILE honoured). Call before the toolkit starts.
void Install();

}  // namespace FontSubstitutes
