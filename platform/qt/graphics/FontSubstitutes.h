// The faces that stand in for the layout's fonts where those are not installed. Fontconfig
// ranks a font's languages above a family it only guessed at, so without a rule of our own
// "Tahoma" would become a Japanese face under a Japanese locale, with another text height, and
// the form would scale differently from one locale to the next.
#pragma once

#include <thread>

namespace FontSubstitutes {

// Adds the program's substitution rules to fontconfig's configuration (the system's and the
// user's, FONTCONFIG_FILE honoured). Call before the toolkit starts.
void Install();

// Install on a thread of its own, for a start that does other work meanwhile: fontconfig
// parses every file of its configuration. Join the thread before anything measures or draws
// text. The caller's environment must not change until then; where the toolkit's start would
// change it, or where no thread can be made, the rules are installed at once and the thread
// returned is empty.
std::jthread InstallConcurrently();

}  // namespace FontSubstitutes
