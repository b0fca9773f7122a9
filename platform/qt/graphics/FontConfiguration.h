// Fontconfig's configuration, read ahead while the toolkit starts: fontconfig parses every file
// of it, and the forms' first text would otherwise wait for that on the main thread.
#pragma once

#include <thread>

namespace FontConfiguration {

// Reads the system's and the user's configuration (FONTCONFIG_FILE honoured) and the fonts it
// names, and makes it fontconfig's current one.
void Load();

// Load on a thread of its own, for a start that does other work meanwhile. Join the thread
// before anything asks fontconfig (loads a font, measures or draws text). The caller's
// environment must not change until then; where the toolkit's start would change it, or where
// no thread can be made, it loads at once and the thread returned is empty.
std::jthread LoadConcurrently();

}  // namespace FontConfiguration
